/*
 * Picks guild challenge rewards by the highest threshold that a value reaches, and finds
 * fortifications by id. Hero level chooses a reward tier, and participation then chooses a reward
 * within it; both steps share one search. The raw pointers returned for tiers lead into the
 * config's own lists, so they hold only while those lists stay unchanged.
 */
#include "content/guilds/GuildChallengeConfig.h"

namespace grix {

namespace {

/// The entry with the highest threshold that the value reaches, the last among equals.
template <class Entry>
const Entry* FindHighestReached(const std::vector<Entry>& entries, int Entry::* threshold, int value) {
    // Scans the whole list, so the entries may be in any order. With thresholds 50, 0 and 100, a
    // value of 75 finds 50.
    const Entry* best = nullptr;
    for (const Entry& entry : entries) {
        if (entry.*threshold <= value && (best == nullptr || entry.*threshold >= best->*threshold)) {
            best = &entry;
        }
    }
    return best;
}

}  // namespace

std::shared_ptr<const Reward> ParticipationRewardTierConfig::GetRewardForParticipation(int participation) const {
    const auto* best = FindHighestReached(participationRewards, &ParticipationRewardConfig::percentage, participation);
    return best == nullptr ? nullptr : best->reward;
}

const ParticipationRewardTierConfig* ParticipationRewardTiersConfigs::GetForHeroLevel(int heroLevel) const {
    return FindHighestReached(rewardTiers, &ParticipationRewardTierConfig::minHeroLevel, heroLevel);
}

std::vector<const ParticipationRewardTierConfig*> ParticipationRewardTiersConfigs::GetAllForHeroLevel(
    int heroLevel) const {
    // Several tiers may share a minimum level. The best one only supplies that level, and then
    // every tier with it is collected in list order; with no tier reached the result is empty.
    const ParticipationRewardTierConfig* best = GetForHeroLevel(heroLevel);
    std::vector<const ParticipationRewardTierConfig*> result;
    for (const ParticipationRewardTierConfig& tier : rewardTiers) {
        if (best != nullptr && tier.minHeroLevel == best->minHeroLevel) {
            result.push_back(&tier);
        }
    }
    return result;
}

const FortificationConfig* GuildChallengeConfig::GetFortificationConfig(
    const std::string& fortificationConfigId) const {
    return fortifications.Find(fortificationConfigId);
}

}  // namespace grix
