#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/Json.h"
#include "base/OrderedMap.h"
#include "messages/common/UnitsDto.h"
#include "messages/state/GuildBossDtos.h"
#include "messages/state/ProductsPlayerStateDto.h"
#include "messages/state/QuestsPlayerStateDto.h"
#include "sdk/GameConfigStateDto.h"

namespace grix {

/// The answer to "CHEAT__GET_GAME_CONFIG_STATE".
struct GetGameConfigStateResponseDto {
    std::optional<GameConfigStateDto> gameConfigState;

    void Describe(Archive& archive);
};

/// Spending in one bucket.
struct SpendBucketDto {
    int totalHc = 0;
    int totalGold = 0;
    int numEvents = 0;

    void Describe(Archive& archive);
};

/// Spending summary of one day.
struct SpendEventsDto {
    OrderedMap<std::string, SpendBucketDto> spendBuckets;

    void Describe(Archive& archive);
};

/// The answer to "CHEAT__GET_SEGMENTATION_DATA".
struct GetSegmentationDataResponseDto {
    std::vector<std::string> segmentIds;
    OrderedMap<std::string, RawJson> parameters;
    OrderedMap<std::string, SpendEventsDto> spendEvents;  ///< By date.

    void Describe(Archive& archive);
};

/// The answer to "CHEAT__GET_UNIT_POWER".
struct UnitPowerResponseDto {
    std::vector<UnitPowerDto> units;

    void Describe(Archive& archive);
};

/// The answer to "CHEAT__GET_ALL_GUILD_DUNGEONS".
struct CheatGetAllGuildDungeonsResponseDto {
    std::vector<CurrentGuildBossSetDto> guildBossSets;

    void Describe(Archive& archive);
};

/// One configured live event.
struct ScheduledLiveEventDto {
    std::string liveEventConfigId;
    std::string type;
    std::string startDate;
    std::string endDate;
    std::string name;
    std::string description;

    void Describe(Archive& archive);
};

/// One slot of a schedule.
struct LiveEventScheduleSlotDto {
    std::string slotId;
    std::string liveEventScheduleId;
    std::string liveEventGroupId;

    void Describe(Archive& archive);
};

/// One schedule.
struct LiveEventScheduleDto {
    std::string liveEventScheduleId;
    std::vector<LiveEventScheduleSlotDto> slots;

    int GetNumSlots() const { return static_cast<int>(slots.size()); }

    void Describe(Archive& archive);
};

/// The answer to "CHEAT__LIST_ALL_LIVE_EVENTS_2".
struct ListLiveEventsResponseDto {
    std::vector<ScheduledLiveEventDto> liveEvents;
    std::vector<LiveEventScheduleDto> liveEventSchedules;

    void Describe(Archive& archive);
};

/// The answer to "CHEAT__START_LIVE_EVENT_2" and "CHEAT__INSTANTIATE_QUEST".
struct CheatStartLiveEventResponseDto {
    bool created = false;
    std::string message;
    std::string liveEventId;

    void Describe(Archive& archive);
};

/// The answer to "CHEAT__SET_QUEST_OBJECTIVE_STATE".
struct CheatSetQuestObjectiveStateResponseDto {
    std::optional<QuestObjectivePlayerStateDto> objective;

    void Describe(Archive& archive);
};

/// The answer to "CHEAT__SET_LOYALTY_POINTS_DATA".
struct SetLoyaltyPointsResponseDto {
    std::optional<LoyaltyDto> loyalty;

    void Describe(Archive& archive);
};

/// The answer to "CHEAT__LIST_ALL_OFFERS".
struct GetAllOffersResponseDto {
    std::vector<DynamicProductDto> products;

    void Describe(Archive& archive);
};

/// The server's loot weight of each unit id.
struct UnitWeightsMap {
    OrderedMap<std::string, int> TOTAL;

    void Describe(Archive& archive);
};

/// The answer to "CHEAT__DEBUG_UNIT_WEIGHTS".
struct UnitWeightsResponseDto {
    UnitWeightsMap weightMap;

    void Describe(Archive& archive);
};

}  // namespace grix
