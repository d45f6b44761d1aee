// The guild-challenge record's attempts, time left, results, rewards and wipes.

#include <algorithm>

#include "base/Rounding.h"
#include "content/GameConfig.h"
#include "content/guilds/GuildConfig.h"
#include "content/items/ItemAmountConfig.h"
#include "content/loot/Reward.h"
#include "content/parser/RewardReaders.h"
#include "core/logging/GrixCrashlytics.h"
#include "core/logging/GrixLogger.h"
#include "core/time/TimeManager.h"
#include "progress/UserProgressionData.h"
#include "progress/cooldowns/SchedulerAndCooldownManager.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/guild/GuildChallengeProgressionData.h"
#include "progress/hero/HeroProgressionData.h"

namespace grix {

namespace {

// Participation is measured in percent, so passing 100 asks a tier for what it pays a player who
// took full part.
constexpr int fullParticipationPercent = 100;

// Returns a borrowed pointer that lives only as long as the live event keeps this cooldown. A
// missing event or cooldown is tracked under `errorName` and gives null. The cooldown's own
// `config` may still be empty, so callers that need it check it themselves.
const GeneralCooldownData* GetStartEncounterCooldown(const LiveEventProgressionData* liveEvent,
                                                     std::string_view errorName) {
    if (liveEvent == nullptr || liveEvent->startEncounterCooldown == nullptr) {
        // The id is read only when the event exists; a null event is reported with an empty id.
        GrixCrashlytics::TrackError(errorName, "No encounter cooldown exists for guild challenge live event: " +
                                                   (liveEvent != nullptr ? liveEvent->liveEventId : std::string()));
        return nullptr;
    }
    return liveEvent->startEncounterCooldown.get();
}

// Unlike GetStartEncounterCooldown this tracks no error: a missing event, cooldown or config just
// counts as 0 activations.
int GetMaxActivationsOf(const LiveEventProgressionData* liveEvent) {
    if (liveEvent == nullptr || liveEvent->startEncounterCooldown == nullptr ||
        !liveEvent->startEncounterCooldown->config.has_value()) {
        return 0;
    }
    return liveEvent->startEncounterCooldown->config->GetNumMaxActivations();
}

// The member pointer picks which reward table to search, so both kinds of reward share the same
// null checks. The result points into the game config and must not outlive it.
const ParticipationRewardTiersConfigs* FindRewardTiers(
    const GameConfig* gameConfig,
    const OrderedMap<std::string, ParticipationRewardTiersConfigs> GuildChallengeConfig::* rewards,
    const std::string& configId) {
    if (gameConfig == nullptr || !gameConfig->guild->guildChallenge.has_value()) {
        return nullptr;
    }
    // Unary `*` binds tighter than `.*`: the optional guild challenge config is unwrapped first,
    // then the member pointer selects the table in it.
    const auto& table = *gameConfig->guild->guildChallenge.*rewards;
    const auto found = table.find(configId);
    return found != table.end() ? &found->second : nullptr;
}

}  // namespace

// Attempts

int GuildChallengeProgressionData::GetNumberOfAttemptsLeft(const LiveEventProgressionData* liveEvent,
                                                           DateTime serverNow) const {
    const GeneralCooldownData* cooldown = GetStartEncounterCooldown(liveEvent, "Unable to get number of attempts left");
    return cooldown != nullptr ? SchedulerAndCooldownManager::GetNumCurrentAttempts(*cooldown, serverNow) : 0;
}

int GuildChallengeProgressionData::GetTotalNumberOfAttempts(const LiveEventProgressionData* liveEvent) const {
    const GeneralCooldownData* cooldown =
        GetStartEncounterCooldown(liveEvent, "Unable to get total number of attempts");
    return cooldown != nullptr && cooldown->config.has_value() ? cooldown->config->GetNumMaxActivations() : 0;
}

// Multiplies by the number of bouts, while GetNumAttemptsLeft multiplies by the members who are
// not spectators. The two can differ before any battle: 10 bouts and 8 active members at 3
// activations give a maximum of 30 but 24 left.
int GuildChallengeProgressionData::GetMaxAttempts(const GuildChallengeTeamData& team,
                                                  const LiveEventProgressionData* liveEvent) {
    return static_cast<int>(team.bouts.size()) * GetMaxActivationsOf(liveEvent);
}

int GuildChallengeProgressionData::GetNumAttemptsLeft(const GuildChallengeTeamData& team,
                                                      const LiveEventProgressionData* liveEvent) {
    // Both sides of the subtraction leave spectators out. With 8 active members, 3 activations
    // each and 5 attempts used, this gives 8 * 3 - 5 = 19.
    return team.GetNumActiveTeamMembers() * GetMaxActivationsOf(liveEvent) - team.GetNumAttemptsUsedForActiveMembers();
}

// Time left

TimeSpan GuildChallengeProgressionData::TimeUntilDuelsStart() const {
    return ClampTimeSpan(preparationPhaseEndsOn - TimeManager::ServerTimeUtc());
}

TimeSpan GuildChallengeProgressionData::TimeUntilBattlesEnd() const {
    return ClampTimeSpan(startDuelEndsOn - TimeManager::ServerTimeUtc());
}

TimeSpan GuildChallengeProgressionData::TimeUntilChallengeEnds(const LiveEventProgressionData* liveEvent) {
    return liveEvent != nullptr ? ClampTimeSpan(liveEvent->GetTimeUntilEnd().timeLeft) : TimeSpan::Zero();
}

// Lets the countdowns above stop at zero once their moment has passed, instead of going negative.
TimeSpan GuildChallengeProgressionData::ClampTimeSpan(TimeSpan timeSpan) {
    return timeSpan < TimeSpan::Zero() ? TimeSpan::Zero() : timeSpan;
}

// Result and rewards

int GuildChallengeProgressionData::GetResultGuildPoints() const {
    switch (result) {
        case GuildChallengeResult::Victory:
            return winPoints;
        case GuildChallengeResult::Loss:
            return lossPoints;
        // An unknown or invalid result earns no points.
        default:
            return 0;
    }
}

// Null when the game config or its guild challenge part is absent, or when the record's config id
// is not in the table. GetDuelWinParticipationRewardConfigs does the same with its own table and
// id.
const ParticipationRewardTiersConfigs* GuildChallengeProgressionData::GetParticipationRewardConfig() const {
    return FindRewardTiers(gameConfig, &GuildChallengeConfig::participationRewards, challengeWinRewardConfigId);
}

const ParticipationRewardTiersConfigs* GuildChallengeProgressionData::GetDuelWinParticipationRewardConfigs() const {
    return FindRewardTiers(gameConfig, &GuildChallengeConfig::duelWinRewards, duelWinRewardConfigId);
}

std::shared_ptr<const Reward> GuildChallengeProgressionData::GetUnclaimedChallengeEndReward() const {
    if (gameConfig == nullptr) {
        return nullptr;
    }
    return GameConfigParser::GetReward(*gameConfig, unclaimedChallengeWinReward, "guild challenge reward");
}

int GuildChallengeProgressionData::GetHeroLevel() const {
    return userProgressionData != nullptr ? userProgressionData->hero.level : 0;
}

// The tiers depend on the hero's level at the time of the call, with level 0 standing in when
// there is no user data. The pointers are not owned here.
std::vector<const ParticipationRewardTierConfig*> GuildChallengeProgressionData::GetDuelWinTiers() const {
    const ParticipationRewardTiersConfigs* configs = GetDuelWinParticipationRewardConfigs();
    return configs != nullptr ? configs->GetAllForHeroLevel(GetHeroLevel())
                              : std::vector<const ParticipationRewardTierConfig*>();
}

std::vector<std::shared_ptr<const Reward>> GuildChallengeProgressionData::GetDuelWinRewards() const {
    std::vector<std::shared_ptr<const Reward>> rewards;
    for (const ParticipationRewardTierConfig* tier : GetDuelWinTiers()) {
        std::shared_ptr<const Reward> reward = tier->GetRewardForParticipation(fullParticipationPercent);
        // A tier without a reward still gets an empty one, so that the entry at each index belongs
        // to the tier at that index and no entry is null.
        rewards.push_back(reward != nullptr ? reward : Reward::CreateFromItemAmounts({}));
    }
    return rewards;
}

// With `fullParticipation` this tells what the won duels would pay at 100 percent; otherwise it
// uses the player's real percentage, or 0 when no participation is recorded.
std::vector<ItemAmountConfig> GuildChallengeProgressionData::GetTotalDuelWonItemAmountsEarned(
    bool fullParticipation) const {
    int percent = fullParticipationPercent;
    if (!fullParticipation) {
        percent = participation.has_value() ? participation->GetPercentage() : 0;
    }

    std::vector<std::shared_ptr<const Reward>> tierRewards;
    for (const ParticipationRewardTierConfig* tier : GetDuelWinTiers()) {
        std::shared_ptr<const Reward> reward = tier->GetRewardForParticipation(percent);
        // The empty reward keeps the tier's place in the cycle below. Leaving it out would shift
        // the later duels onto the wrong tiers.
        tierRewards.push_back(reward != nullptr ? reward : Reward::CreateFromItemAmounts({}));
    }

    // Each duel that the guild won pays one tier's reward, the tiers taken in turn.
    std::vector<ItemAmountConfig> items;
    // Also keeps the modulo below from dividing by zero.
    if (tierRewards.empty()) {
        return items;
    }
    for (int duel = 0; duel < numDuelsWonByGuild; ++duel) {
        // With 3 tiers and 5 duels won, the duels take tiers 0, 1, 2, 0 and 1.
        ItemAmountUtil::Add(items, tierRewards[static_cast<size_t>(duel) % tierRewards.size()].get());
    }
    return items;
}

// Uses the player's real participation. Callers get null, not an empty reward, when nothing was
// earned.
std::shared_ptr<const Reward> GuildChallengeProgressionData::GetTotalDuelWonRewardEarned() const {
    const std::vector<ItemAmountConfig> items = GetTotalDuelWonItemAmountsEarned(false);
    return items.empty() ? nullptr : Reward::CreateFromItemAmounts(items);
}

// Looks only at the first tier and at the first percentage in it. A result of 0 can mean that the
// threshold is reached, but also that there is no participation, no tier or no match left to play.
int GuildChallengeProgressionData::GetNumMatchesLeftToPlayBeforeEligibleForDuelWinReward() const {
    if (!participation.has_value()) {
        return 0;
    }
    const std::vector<const ParticipationRewardTierConfig*> tiers = GetDuelWinTiers();
    if (tiers.empty() || tiers.front()->participationRewards.empty()) {
        return 0;
    }

    const int threshold = tiers.front()->participationRewards.front().percentage;
    const int current = participation->current;
    const int max = participation->max;
    if (current >= max) {
        return 0;
    }
    // Up to full participation: a first tier that only full participation reaches still has matches left.
    for (int more = 0; current + more <= max; ++more) {
        // Tries one more match at a time and lets GetPercentage decide, so its rounding holds here
        // too. With 3 of 10 played and a threshold of 50, the tries give 30, 40 and 50 percent,
        // and the answer is 2.
        if (Participation::GetPercentage(current + more, max) >= threshold) {
            return more;
        }
    }
    return 0;
}

// Averages over the line-ups of both teams, defeated or not, using their full damage and win
// scores rather than what is left of them. The score for winning a whole bout is not included.
int GuildChallengeProgressionData::CalculateAverageScoreToGetFromAnyBattle() const {
    int count = 0;
    int sum = 0;
    for (const GuildChallengeTeamData* team : {&ownTeam, &opponentTeam}) {
        for (const auto& bout : team->bouts) {
            if (bout == nullptr) {
                continue;
            }
            for (const auto& encounter : bout->encounters) {
                if (encounter != nullptr) {
                    count += 1;
                    sum += encounter->duelDamageScore + encounter->duelWinScore;
                }
            }
        }
    }
    if (count == 0) {
        return 0;
    }
    // Dividing as floats keeps the fraction for the rounding: 11 over 4 line-ups is 2.75 and
    // rounds to 3, where integer division would give 2.
    const float average = static_cast<float>(sum) / static_cast<float>(count);
    return RoundToInt(static_cast<double>(average));
}

// Wipes

void GuildChallengeProgressionData::InitUnclaimedWipes() {
    if (!wipes.has_value()) {
        return;
    }
    // Ascending order matters beyond this method: GetUnclaimedWipes and GetLastWipeIndex take the
    // last element as the newest wipe. With index 2 claimed, a list of 3, 1, 2, 4 becomes 3, 4.
    std::ranges::stable_sort(*wipes, {}, &GuildChallengeWipeData::wipeIndex);
    std::erase_if(*wipes, [&](const GuildChallengeWipeData& wipe) { return wipe.wipeIndex <= wipeIndexClaimed; });
}

bool GuildChallengeProgressionData::HasUnclaimedWipe(int wipeIndex) const {
    return wipes.has_value() &&
           std::ranges::find(*wipes, wipeIndex, &GuildChallengeWipeData::wipeIndex) != wipes->end();
}

std::optional<GuildChallengeUnclaimedWipes> GuildChallengeProgressionData::GetUnclaimedWipes() const {
    if (!HasUnclaimedWipes()) {
        return std::nullopt;
    }
    GuildChallengeUnclaimedWipes unclaimed;
    for (const GuildChallengeWipeData& wipe : *wipes) {
        // Entries up to the claimed index should be gone after InitUnclaimedWipes; one that is
        // still there is logged and left out of the counts.
        if (wipe.wipeIndex <= wipeIndexClaimed) {
            GrixLogger::LogError("Wipes contains already claimed wipe");
            continue;
        }
        // Whatever does not carry the own team's string counts for the opponent.
        if (wipe.wipedTeam == myTeamString) {
            unclaimed.numWipesOwnTeam += 1;
        } else {
            unclaimed.numWipesOpponentTeam += 1;
        }
    }
    // The score and fortification shown come from the newest wipe alone and are not summed over
    // the list.
    unclaimed.lastScoreReward = wipes->back().scoreReward;
    unclaimed.lastOffensiveFortificationPercentage = wipes->back().offensiveFortificationPercentage;
    return unclaimed;
}

// With nothing left to claim, the last claimed index is still the newest one known.
int GuildChallengeProgressionData::GetLastWipeIndex() const {
    return HasUnclaimedWipes() ? wipes->back().wipeIndex : wipeIndexClaimed;
}

bool GuildChallengeProgressionData::ClaimWipe(int wipeIndex) {
    if (!HasUnclaimedWipe(wipeIndex)) {
        GrixLogger::LogError("Failed to claim wipe, wipe does not exist with index: {}", wipeIndex);
        return false;
    }
    // Claiming a wipe also claims those before it: claiming 5 out of 4, 5, 6 leaves only 6. A
    // second claim of 5 then fails, because its entry is gone.
    std::erase_if(*wipes, [&](const GuildChallengeWipeData& wipe) { return wipe.wipeIndex <= wipeIndex; });
    wipeIndexClaimed = wipeIndex;
    return true;
}

// Reads and clears the flag in one step, so each time it is set just one caller is told to make
// the request.
bool GuildChallengeProgressionData::RequestGuildChallengeStateAfterWipe() {
    const bool requested = needsToRequestWipeData;
    needsToRequestWipeData = false;
    return requested;
}

}  // namespace grix
