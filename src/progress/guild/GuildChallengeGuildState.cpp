/*
 * Tracks how the points of finished guild challenges fill a row of reward chests, oldest first.
 * Points wait as entries inside a chest until ClaimPointsForGuildChallenge moves those of one
 * challenge into its score and participation and then lets UpdateReward choose the reward if the
 * chest is full. The query methods look ahead without changing anything: which challenge comes
 * next, and whether claiming it would fill a chest. ClearNextClaimableChallengeScoreReward finally
 * drops the oldest full chest, which makes the next one the oldest. The list itself, its chests
 * and their entries may all be missing or null, so the methods check for that.
 */
#include "progress/guild/GuildChallengeGuildState.h"

#include <algorithm>

#include "content/GameConfig.h"
#include "content/guilds/GuildChallengeConfig.h"
#include "content/guilds/GuildConfig.h"
#include "core/logging/GrixLogger.h"

namespace grix {

// GuildChallengeRewardState

const ParticipationRewardTiersConfigs* GuildChallengeRewardState::GetParticipationRewardConfig(
    const GameConfig& gameConfig) const {
    // `guild` itself is not checked, so the game config has to hold one. The pointer returned
    // points into that config and lasts no longer than it does.
    if (!gameConfig.guild->guildChallenge.has_value()) {
        return nullptr;
    }
    const auto& rewards = gameConfig.guild->guildChallenge->participationRewards;
    const auto found = rewards.find(challengeRewardConfigId);
    return found != rewards.end() ? &found->second : nullptr;
}

bool GuildChallengeRewardState::HasUnclaimedChallengePoints(const std::string& guildChallengeId) const {
    return std::ranges::any_of(unclaimedChallengePoints, [&](const auto& entry) {
        return entry != nullptr && entry->guildChallengeId == guildChallengeId;
    });
}

std::shared_ptr<GuildChallengeProgressionScoreEntry>
GuildChallengeRewardState::GetFirstNonEmptyGuildChallengeScoreEntry() const {
    const auto found =
        std::ranges::find_if(unclaimedChallengePoints, [](const auto& entry) { return entry != nullptr; });
    // Null covers both an empty list and one that holds nothing but null entries, which
    // HasUnclaimedChallenges still counts as unclaimed.
    return found != unclaimedChallengePoints.end() ? *found : nullptr;
}

void GuildChallengeRewardState::AddParticipation(const std::optional<Participation>& addParticipation) {
    if (!addParticipation.has_value()) {
        return;
    }
    if (!participation.has_value()) {
        // Created on the first real contribution, so a chest without any keeps an empty
        // participation rather than one of zero.
        participation.emplace();
    }
    participation->Add(addParticipation);
}

void GuildChallengeRewardState::UpdateReward(const GameConfig& gameConfig, int heroLevel) {
    if (!IsClaimable()) {
        return;
    }
    // Cleared before the look-up, so a full chest without a matching config or hero-level tier
    // ends with no reward instead of an outdated one. Another claim into a full chest chooses
    // again from the new participation and hero level.
    reward = nullptr;
    const ParticipationRewardTiersConfigs* config = GetParticipationRewardConfig(gameConfig);
    const ParticipationRewardTierConfig* tier = config != nullptr ? config->GetForHeroLevel(heroLevel) : nullptr;
    if (tier == nullptr) {
        return;
    }
    const int percent = participation.has_value() ? participation->GetPercentage() : 0;
    reward = tier->GetRewardForParticipation(percent);
}

int GuildChallengeRewardState::GetScore(int& unclaimedPoints) const {
    const auto first = GetFirstNonEmptyGuildChallengeScoreEntry();
    // Just the first entry counts, not the sum: with entries of 30 and 20 points waiting, the
    // answer is 30.
    unclaimedPoints = first != nullptr ? first->points : 0;
    return currentScore;
}

int GuildChallengeRewardState::GetParticipation(int& unclaimedParticipationPercentage) const {
    const int result = participation.has_value() ? participation->GetPercentage() : 0;
    const auto first = GetFirstNonEmptyGuildChallengeScoreEntry();
    if (first == nullptr) {
        unclaimedParticipationPercentage = 0;
        return result;
    }

    // The sum is made on a copy, and the preview is the difference of two percentages, not the
    // entry's own. If the chest stands at 50 percent and the combined participation at 60, 50 is
    // returned and 10 goes to the out parameter.
    Participation combined = participation.value_or(Participation{});
    combined.Add(first->participation);
    unclaimedParticipationPercentage = combined.GetPercentage() - result;
    return result;
}

// GuildChallengeGuildState

GuildChallengeRewardState* GuildChallengeGuildState::GetOldestGuildChallengeRewardState() const {
    // The raw pointer stays owned by the list, so it should not be kept across
    // ClearNextClaimableChallengeScoreReward, which may erase that chest. It is also null if the
    // first element is.
    if (!guildChallengeRewardStates.has_value() || guildChallengeRewardStates->empty()) {
        return nullptr;
    }
    return guildChallengeRewardStates->front().get();
}

GuildChallengeRewardState* GuildChallengeGuildState::GetCurrentGuildChallengeRewardState() const {
    if (!guildChallengeRewardStates.has_value() || guildChallengeRewardStates->empty()) {
        return nullptr;
    }
    return guildChallengeRewardStates->back().get();
}

bool GuildChallengeGuildState::HasUnclaimedGuildChallengePoints(const std::string& guildChallengeId) const {
    if (!guildChallengeRewardStates.has_value()) {
        return false;
    }
    return std::ranges::any_of(*guildChallengeRewardStates, [&](const auto& state) {
        return state != nullptr && state->HasUnclaimedChallengePoints(guildChallengeId);
    });
}

std::optional<std::string> GuildChallengeGuildState::GetGuildChallengeIdOfNextClaimablePointsInAnyScoreState() const {
    if (!guildChallengeRewardStates.has_value()) {
        return std::nullopt;
    }
    for (const auto& state : *guildChallengeRewardStates) {
        if (state == nullptr || !state->HasUnclaimedChallenges()) {
            continue;
        }
        const auto first = state->GetFirstNonEmptyGuildChallengeScoreEntry();
        // A chest can pass the check above with null entries alone; the search then goes on to the
        // next chest.
        if (first != nullptr) {
            return first->guildChallengeId;
        }
    }
    return std::nullopt;
}

std::optional<std::string> GuildChallengeGuildState::GetGuildChallengeIdOfNextClaimablePointsInOldestScoreState()
    const {
    const GuildChallengeRewardState* oldest = GetOldestGuildChallengeRewardState();
    const auto first = oldest != nullptr ? oldest->GetFirstNonEmptyGuildChallengeScoreEntry() : nullptr;
    return first != nullptr ? std::optional(first->guildChallengeId) : std::nullopt;
}

// Walks the chests from the oldest and stops at the first that is full or holds the challenge.
// With a score of 80 and 100 needed, an entry of 20 points answers true and one of 19 false. A
// challenge found nowhere gives false unless a full chest comes first.
bool GuildChallengeGuildState::WouldClaimingNextPointsReachOrExceedScoreNeededForReward(
    const std::string& guildChallengeId) const {
    if (guildChallengeId.empty() || !guildChallengeRewardStates.has_value()) {
        return false;
    }
    for (const auto& state : *guildChallengeRewardStates) {
        if (state == nullptr) {
            continue;
        }
        // The points cannot go into an earlier chest that is full already.
        if (state->IsClaimable()) {
            return true;
        }
        for (const auto& entry : state->unclaimedChallengePoints) {
            if (entry != nullptr && entry->guildChallengeId == guildChallengeId) {
                return entry->points + state->currentScore >= state->scoreNeeded;
            }
        }
    }
    return false;
}

bool GuildChallengeGuildState::WouldClaimingNextPointsReachOrExceedScoreNeededForReward() const {
    const auto next = GetGuildChallengeIdOfNextClaimablePointsInAnyScoreState();
    return next.has_value() && WouldClaimingNextPointsReachOrExceedScoreNeededForReward(*next);
}

// With a score of 50 and entries A 30, B 20 and A 10, claiming A raises the score to 80 and then
// 90, leaves B waiting and returns the entry of 30. Null is returned when nothing matched.
std::shared_ptr<GuildChallengeProgressionScoreEntry> GuildChallengeGuildState::ClaimPointsForGuildChallenge(
    const std::optional<std::string>& guildChallengeId, const GameConfig& gameConfig, int heroLevel) {
    if (!guildChallengeId.has_value() || !guildChallengeRewardStates.has_value()) {
        return nullptr;
    }

    GrixLogger::AddBreadcrumb(LogTopic::GuildChallenge, "Claiming GCC points of {}", *guildChallengeId);
    std::shared_ptr<GuildChallengeProgressionScoreEntry> firstClaimed;
    for (const auto& state : *guildChallengeRewardStates) {
        if (state == nullptr || !state->HasUnclaimedChallenges()) {
            continue;
        }
        auto& entries = state->unclaimedChallengePoints;
        for (auto entry = entries.begin(); entry != entries.end();) {
            if (*entry == nullptr || (*entry)->guildChallengeId != *guildChallengeId) {
                ++entry;
                continue;
            }
            state->currentScore += (*entry)->points;
            GrixLogger::AddBreadcrumb(LogTopic::GuildChallenge, "Claiming GCC points: Increased score by {} to {}",
                                      (*entry)->points, state->currentScore);
            state->AddParticipation((*entry)->participation);
            if (firstClaimed == nullptr) {
                // This shared pointer keeps the entry alive for the caller after the erase below
                // takes it out of the chest.
                firstClaimed = *entry;
            }
            // Erasing yields the iterator of the next entry, so this path must not advance it as
            // well.
            entry = entries.erase(entry);
        }
        // Runs after the chest's last matching entry, so that the reward is chosen from the
        // complete participation.
        state->UpdateReward(gameConfig, heroLevel);
    }
    return firstClaimed;
}

void GuildChallengeGuildState::ClearNextClaimableChallengeScoreReward() {
    const GuildChallengeRewardState* oldest = GetOldestGuildChallengeRewardState();
    // A chest that is not yet full stays, so a call too early changes nothing. A non-null chest
    // also proves that the list exists and has a first element to erase.
    if (oldest != nullptr && oldest->IsClaimable()) {
        guildChallengeRewardStates->erase(guildChallengeRewardStates->begin());
    }
}

}  // namespace grix
