#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/DateTime.h"
#include "base/OrderedMap.h"

namespace grix {

class UserProgressionData;
struct LiveEventEncounterGameModePlayerStateDto;
struct LiveEventEncounterPlayerStateDto;
struct LiveEventEncounterProgressionData;
struct LiveEventPlayerStateDto;
struct LiveEventProgressionData;
struct LiveEventQuestsPlayerStateDto;
struct LiveEventQuestsProgressionData;
struct LiveEventsPlayerStateDto;
struct LiveEventsProgressionData;
struct MaxLootConfigDto;
struct QuestPlayerStateDto;
struct QuestProgressionData;
struct QuestsProgressionData;
struct ScoreRewardsDto;
struct ScoreRewardsProgressionData;
struct TreasureHuntEncounterData;
struct TreasureHuntEncounterDto;
struct UnitExhaustedConfigDto;
struct UnitExhaustionConfig;

/// Compares the local live events with the live-event section of the server's full state, field by field, in
/// developer builds before a sync replaces them. Every comparison runs, so one pass logs every difference.
namespace LiveEventStateValidator {

using Encounters = std::vector<std::shared_ptr<LiveEventEncounterProgressionData>>;

/// True when the server sends no live-events record.
bool Validate(const LiveEventsPlayerStateDto* server, const LiveEventsProgressionData& client,
              const UserProgressionData& userProgressionData);
/// The walk over the server's events, their children included; events that the client lacks are skipped.
bool Validate(const std::vector<LiveEventPlayerStateDto>& server,
              const OrderedMap<std::string, UnitExhaustedConfigDto>& serverExhausts,
              const LiveEventsProgressionData& client, const QuestsProgressionData& quests);
bool ValidateLiveEventEncounters(const std::string& liveEventId, const Encounters& client,
                                 const std::vector<LiveEventEncounterPlayerStateDto>& server);
bool ValidateLiveEventGameModes(const std::string& liveEventId, const LiveEventProgressionData& client,
                                const LiveEventPlayerStateDto& server);
bool ValidateLiveEventScoreRewardLanes(const std::string& liveEventId,
                                       const std::vector<ScoreRewardsProgressionData>& client,
                                       const std::vector<ScoreRewardsDto>& server);
bool ValidateLiveEventScoreRewards(const std::string& liveEventId, const ScoreRewardsProgressionData& client,
                                   const ScoreRewardsDto* server);
bool ValidateQuestsState(const std::string& liveEventId, const LiveEventQuestsProgressionData* client,
                         const LiveEventQuestsPlayerStateDto* server, const QuestsProgressionData& quests);
bool ValidateQuestState(const std::string& questId, const std::string& liveEventId, const QuestProgressionData* client,
                        const QuestPlayerStateDto& server);
/// Every instance of the state has ended by now without being completed: the server may have dropped it.
bool IsClientQuestStateOld(const std::string& questStateId, const LiveEventQuestsProgressionData& client,
                           const QuestsProgressionData& quests, DateTime serverTime);
bool ValidateExhaustedConfig(const std::string& hint, const UnitExhaustionConfig* client,
                             const UnitExhaustedConfigDto* server);
bool ValidateScorePoolConfig(std::string_view hint, const LiveEventEncounterProgressionData& client,
                             const LiveEventEncounterPlayerStateDto& server);
bool ValidateMaxLoot(const std::string& liveEventId, const MaxLootConfigDto* server, const MaxLootConfigDto* client);
bool ValidateEncounterGameModeData(const std::string& liveEventId,
                                   const LiveEventEncounterGameModePlayerStateDto* server,
                                   const LiveEventEncounterProgressionData& client);
bool ValidateTreasureHuntEncounterGameMode(const std::string& liveEventId, const TreasureHuntEncounterDto* server,
                                           const TreasureHuntEncounterData* client);

}  // namespace LiveEventStateValidator

}  // namespace grix
