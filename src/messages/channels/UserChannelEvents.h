#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "messages/channels/ChannelEventDto.h"

namespace grix {

class Archive;

/// A new install registered the player's referral code.
struct NewInstallReferralRegisteredEventDto : ChannelEventDataDto {
    std::string referralUserId;
    int64_t referredOn = 0;

    void Describe(Archive& archive);
};

/// The quests of a referred player changed.
struct OtherPlayerQuestStateUpdateEventDto : ChannelEventDataDto {
    std::string childUserId;
    std::vector<std::string> completedQuestIds;
    std::vector<std::string> ignoredQuestIds;

    void Describe(Archive& archive);
};

/// New offers.
struct NewOfferAvailableChannelEventDto {
    std::vector<std::string> productIds;

    void Describe(Archive& archive);
};

/// New live events.
struct NewLiveEventAvailableChannelEventDto {
    std::vector<std::string> liveEventIds;
    bool refresh = false;

    void Describe(Archive& archive);
};

/// A guild-boss season started.
struct NewGuildBossSeasonAvailableChannelEventDto {
    int season = 0;

    void Describe(Archive& archive);
};

/// A guild-boss reward is ready.
struct NewGuildBossRewardAvailableChannelEventDto {
    void Describe(Archive&) {}
};

/// A new guild-boss set.
struct NewGuildBossSetAvailableChannelEventDto {
    std::string setId;

    void Describe(Archive& archive);
};

}  // namespace grix
