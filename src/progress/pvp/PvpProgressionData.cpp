/*
 * Tracks the player's arena rating, score, tier and season results, along with the part of each
 * gain that has not been shown yet. A finished duel changes the real values and the unclaimed
 * amounts together, so the visible values stay put until the claim methods hand those amounts out.
 * InitExtendedPvpTiers has to run first, because tier changes are judged against the score ranges
 * it builds. CheckForTierUp then moves the current tier, while the visible tier waits for
 * ClaimTierUp.
 */
#include "progress/pvp/PvpProgressionData.h"

#include <algorithm>
#include <utility>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/modes/PvpConfig.h"
#include "content/parser/RewardReaders.h"
#include "content/tuning/BuffConfig.h"
#include "core/collections/ListExtensions.h"
#include "core/logging/GrixLogger.h"
#include "core/time/TimeManager.h"
#include "progress/UserProgressionData.h"
#include "progress/buffs/BuffsProgressionData.h"
#include "progress/pvp/PvpEncounter.h"

namespace grix {

namespace {

// Stands in while the actual group size is not positive, which keeps divisions by the group size
// valid.
constexpr int kFallbackGroupSize = 1000;

// Searches from the back, so "newest" means last in the list. The pointer leads into the given
// vector and is valid only until that vector changes.
template <class Predicate>
const PvpSeasonResult* FindNewestResult(const std::vector<PvpSeasonResult>& results, Predicate predicate) {
    const auto found = std::find_if(results.rbegin(), results.rend(), predicate);
    return found != results.rend() ? &*found : nullptr;
}

}  // namespace

void PvpSeasonState::Describe(Archive& archive) {
    GRIX_FIELDS(archive, season, topTierStartRating, seasonStartedOn, seasonEndOn, nextSeasonStartOn);
}

void PvpSeasonResult::Describe(Archive& archive) {
    GRIX_FIELDS(archive, season, newRating, finalRating, finalTier, finalPoints, finalPosition, numPlayers, trophyId,
                finalTitleId, titleUpgraded, rewardConfig, finalLeagueIndex, newLeagueIndex, hasClaimed);
}

// The unclaimed amounts, hasTieredUp and the tier ranges are not in this list. The ranges are
// worked out again by InitExtendedPvpTiers from the score and the season listed here.
void PvpProgressionData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, rating, highestRating, highestClaimedTierForLeague, highestLeague, titleId, leagueIndex,
                playerPosition, group, actualGroupSize, score, eligibleForTierRewardIndex, eligibleForRewardConfig,
                season, seasonResults);
}

void PvpProgressionData::Reset(bool resetNonSyncedData, bool keepLeaguesCache) {
    titleId.clear();
    rating = 0;
    highestRating = 0;
    highestLeague = 0;
    // Tiers count from 0, so -1 means that none has been claimed.
    highestClaimedTierForLeague = -1;
    score = 0;
    ClearTierReward();

    season.Reset();
    seasonResults.clear();
    period = {};

    leagueIndex = 0;
    actualGroupSize = 0;
    group.clear();
    playerPosition = 0;

    // The version goes together with the leagues, so it cannot outlive the list it belongs to.
    if (!keepLeaguesCache) {
        pvpLeagues.clear();
        leaguesVersion.clear();
    }
    if (resetNonSyncedData) {
        hasTieredUp = false;
        unclaimedRating = 0;
        unclaimedScore = 0;
    }
}

// Turns each tier's scoreDelta into an absolute range that starts where the previous one ended.
// The second-to-last tier instead ends at the season's top tier start, unless that lies below its
// own start. Deltas of 10, 20 and 30 with a top tier start of 50 give 0 to 10, 10 to 50 and 50 to
// 80.
void PvpProgressionData::InitExtendedPvpTiers(const std::vector<PvpTierConfigDto>& tiers) {
    const int lastIndex = static_cast<int>(tiers.size()) - 1;
    const int visibleScore = GetVisibleScore();
    // Used when no range holds the score, as when it has reached the end of the last tier. The
    // lower bound keeps the index at 0 for an empty list.
    int indexOfScore = std::max(lastIndex, 0);
    int start = 0;

    extendedPvpTiers.clear();
    visibleTier = {};
    for (int index = 0; index <= lastIndex; ++index) {
        const bool leadsToTopTier = index == lastIndex - 1 && season.topTierStartRating >= start;
        const int end = leadsToTopTier ? season.topTierStartRating : start + tiers[index].scoreDelta;
        const ExtendedPvpTier tier{start, end, index == lastIndex};
        extendedPvpTiers.push_back(tier);

        if (start <= score && score < end) {
            indexOfScore = index;
        }
        // The last tier has no upper limit here. In the ranges above, a score of 60 with 15
        // unclaimed is visible as 45, so the visible tier is the second while the current tier is
        // the third.
        if (visibleScore >= start && (visibleScore < end || tier.isLastTier)) {
            visibleTier = tier;
        }
        start = end;
    }
    MoveToTier(indexOfScore);
}

// A rating of 120 with 20 unclaimed shows as 100. After a loss the unclaimed amount can be
// negative, and the visible rating is then above the real one.
int PvpProgressionData::GetVisibleRating() const {
    return std::max(0, rating - unclaimedRating);
}

int PvpProgressionData::GetVisibleScore() const {
    return std::max(0, score - unclaimedScore);
}

// Positions count from the top, so a climb is negative: from 12 to 9 gives -3. If either position
// is unknown, the change is 0.
int64_t PvpProgressionData::GetUnclaimedPositionChange() const {
    return playerPosition && lastSeenPosition ? *playerPosition - *lastSeenPosition : 0;
}

int PvpProgressionData::GetStartScore(int tier) const {
    return GetCapped(extendedPvpTiers, tier).startScore;
}

int PvpProgressionData::GetEndScore(int tier) const {
    return GetCapped(extendedPvpTiers, tier).endScore;
}

int PvpProgressionData::GetTopTierScore() const {
    return GetLast(extendedPvpTiers).startScore;
}

bool PvpProgressionData::AllTiersCompleted() const {
    return !extendedPvpTiers.empty() && score >= extendedPvpTiers.back().endScore;
}

// With fewer than two tiers there is none before the last, which counts as completed.
// AllTiersCompleted, in contrast, is false for an empty list.
bool PvpProgressionData::SecondLastTierCompleted() const {
    return extendedPvpTiers.size() < 2 || score >= GetTopTierScore();
}

std::shared_ptr<const Reward> PvpProgressionData::GetUnclaimedTierUpReward() const {
    return GameConfigParser::GetReward(Content(), eligibleForRewardConfig, "Get unclaimed tier up reward");
}

std::optional<RewardConfigDto> PvpProgressionData::GetPvpTierRewardDto(int tier, int league) const {
    const PvpLeagueDto* leagueData = GetPvpLeagueConfigData(league);
    return leagueData != nullptr ? GetCapped(leagueData->tiers, tier).reward : std::nullopt;
}

std::shared_ptr<const Reward> PvpProgressionData::GetPvpTierReward(int tier, int league) const {
    const PvpLeagueDto* leagueData = GetPvpLeagueConfigData(league);
    const PvpTierConfigDto* tierData = leagueData != nullptr ? FindAt(leagueData->tiers, tier) : nullptr;
    if (tierData == nullptr) {
        return nullptr;
    }
    return GameConfigParser::GetReward(Content(), tierData->reward,
                                       fmt::format("GetPvpTierReward, league+tier : {} {}", league, tier));
}

const PvpLeagueDto* PvpProgressionData::GetPvpLeagueConfigData(int index) const {
    return FindAt(pvpLeagues, index);
}

std::string PvpProgressionData::GetCurrentLeagueVisualId() const {
    const PvpLeagueDto* league = GetCurrentPvpLeagueConfigData();
    return league != nullptr ? league->leagueVisualId : "";
}

int PvpProgressionData::GetGroupSize() const {
    if (actualGroupSize > 0) {
        return actualGroupSize;
    }
    GrixLogger::LogDebug("GetGroupSize failed to get actual group size, was: {}", actualGroupSize);
    return kFallbackGroupSize;
}

// Until the player has claimed the season reset, the previous number is shown: season 5 still
// appears as 4.
int PvpProgressionData::GetVisibleSeasonNumber() const {
    return HasUnclaimedSeasonReset() ? season.season - 1 : season.season;
}

const PvpSeasonResult* PvpProgressionData::GetLastSeasonResult() const {
    return seasonResults.empty() ? nullptr : &seasonResults.back();
}

const PvpSeasonResult* PvpProgressionData::GetUnclaimedSeasonResult() const {
    return FindNewestResult(seasonResults, [](const PvpSeasonResult& result) { return !result.hasClaimed; });
}

const PvpSeasonResult* PvpProgressionData::GetUnclaimedSeasonWithReward() const {
    return FindNewestResult(seasonResults,
                            [](const PvpSeasonResult& result) { return result.rewardConfig.has_value(); });
}

// Older results are marked too, since GetUnclaimedSeasonResult would otherwise return the next
// older one.
void PvpProgressionData::SetAllSeasonsAsClaimed() {
    for (PvpSeasonResult& result : seasonResults) {
        result.hasClaimed = true;
    }
}

// True in the gap between two seasons. With an end on day 10 and the next start on day 12, it
// holds on day 11 and no longer once day 12's start has passed. A missing date makes its own
// condition false, so without a next start it stays true after the end.
bool PvpProgressionData::IsSeasonEnding() const {
    const DateTime now = TimeManager::ServerTimeUtc();
    const bool ended = season.seasonEndOn && now > *season.seasonEndOn;
    const bool notStarted = season.seasonStartedOn && *season.seasonStartedOn > now;
    const bool nextStarted = season.nextSeasonStartOn && now > *season.nextSeasonStartOn;
    return (ended || notStarted) && !nextStarted;
}

void PvpProgressionData::CompletePvpEncounter(const PvpEncounter* encounter, bool victory, bool reducedRatingLoss) {
    if (encounter == nullptr) {
        return;
    }

    lastSeenPosition = encounter->playerPositionAtStart;
    if (victory) {
        AddRatingAndScore(encounter->ratingGain, encounter->scoreGain);
        CheckForTierUp();
    } else {
        // The loss is already a signed change and is therefore added. The score stays the same, so
        // no tier check is needed.
        AddRatingAndScore(encounter->GetRatingLoss(reducedRatingLoss), 0);
    }
}

// Adding the same amount to the real and the unclaimed value leaves the visible one unchanged: 100
// plus 20 gives 120, of which 20 is unclaimed.
void PvpProgressionData::AddRatingAndScore(int ratingGain, int scoreGain) {
    unclaimedRating += ratingGain;
    unclaimedScore += scoreGain;
    rating += ratingGain;
    score += scoreGain;
    UpdateHighestRating();
}

void PvpProgressionData::UpdateHighestRating() {
    highestRating = std::max(highestRating, rating);
}

void PvpProgressionData::CheckForTierUp() {
    // A tier-up that has not been shown yet blocks further checks, so visibleTier still matches
    // what the player last saw.
    if (hasTieredUp || extendedPvpTiers.empty()) {
        return;
    }

    // One gain can pass several tiers: with ranges ending at 10 and 50, a score of 55 moves from
    // tier 0 to tier 2. The reward is noted before MoveToTier, while tierIndex still names the
    // completed tier, and a reward that is still waiting is not replaced.
    while (!currentTier.isLastTier && score >= currentTier.endScore) {
        hasTieredUp = true;
        if (!HasUnclaimedTierUpReward()) {
            eligibleForTierRewardIndex = tierIndex;
            eligibleForRewardConfig = GetPvpTierRewardDto(tierIndex, leagueIndex);
        }
        MoveToTier(tierIndex + 1);
    }

    // Steps back when the score lies below the current tier's start: 45 in a tier starting at 50
    // returns to the tier before. The visible tier follows at once, as there is no tier-up to
    // show.
    if (tierIndex >= 1 && score < GetEndScore(tierIndex - 1)) {
        MoveToTier(tierIndex - 1);
        visibleTier = currentTier;
    }
}

int PvpProgressionData::ClaimRating() {
    return std::exchange(unclaimedRating, 0);
}

// With a tier-up pending, hands out only what fills the visible tier. For a tier ending at 50, a
// score of 60 and 15 unclaimed, that is 50 - 45 = 5; the other 10 remain for a call after
// ClaimTierUp.
int PvpProgressionData::ClaimScore() {
    const int shown = hasTieredUp ? visibleTier.endScore - GetVisibleScore() : unclaimedScore;
    unclaimedScore -= shown;
    return shown;
}

void PvpProgressionData::ClaimTierUp() {
    hasTieredUp = false;
    visibleTier = currentTier;
}

// The rating and score keep their gains, and the visible values jump to them. A tier reward that
// is waiting stays claimable.
void PvpProgressionData::DropUnclaimedGains() {
    unclaimedRating = 0;
    unclaimedScore = 0;
    lastSeenPosition.reset();
    if (hasTieredUp) {
        ClaimTierUp();
    }
}

// A claim in a league below the highest one leaves the records alone. The index is read before
// ClearTierReward sets it to -1.
void PvpProgressionData::ClaimTierUpReward() {
    if (leagueIndex >= highestLeague) {
        highestLeague = leagueIndex;
        highestClaimedTierForLeague = std::max(highestClaimedTierForLeague, eligibleForTierRewardIndex);
    }
    ClearTierReward();
}

// The unclaimed amount is replaced, not added to, so the visible rating becomes the one before the
// cheat: from 100 to 150 leaves 50 unclaimed.
void PvpProgressionData::Cheat_SetRating(int newRating) {
    const int oldRating = std::exchange(rating, std::max(0, newRating));
    unclaimedRating = rating - oldRating;
    UpdateHighestRating();
}

void PvpProgressionData::Cheat_SetScore(int newScore) {
    const int oldScore = std::exchange(score, std::max(0, newScore));
    unclaimedScore = score - oldScore;
    // Cleared first because CheckForTierUp returns early while it is set. The reward is cleared
    // afterwards, so the cheat leaves none to claim.
    hasTieredUp = false;
    CheckForTierUp();
    ClearTierReward();
}

void PvpProgressionData::Cheat_SetTier(int tier) {
    score = GetStartScore(tier);
    unclaimedScore = 0;
    hasTieredUp = false;
    ClearTierReward();
}

void PvpProgressionData::Cheat_NextSeason() {
    season.nextSeasonStartOn = TimeManager::ServerTimeUtc();
}

void PvpProgressionData::Cheat_PreviousSeason() {
    season.season = std::max(1, season.season - 1);
}

void PvpProgressionData::ClearTierReward() {
    eligibleForTierRewardIndex = -1;
    eligibleForRewardConfig.reset();
}

// Changes the index and the cached tier together so that they cannot drift apart. The visible tier
// is left to the caller.
void PvpProgressionData::MoveToTier(int index) {
    tierIndex = index;
    currentTier = Get(extendedPvpTiers, index);
}

// Buffs of equal priority keep the order in which they were found, so the first of them is
// returned. Without a buff the result is null.
const BuffConfig* PvpProgressionData::GetCurrentPositionBuff() const {
    const GameConfig& gameConfig = Content();
    BuffsProgressionData::Buffs buffs =
        Root().buffs.GetAvailableBuffs(gameConfig.standardLocations.pvp, GameMode::Pvp, TimeManager::ServerTimeUtc(),
                                       gameConfig.pvp->positionBuffGroupId);
    // The buff of the highest priority applies.
    std::ranges::stable_sort(buffs, std::greater<>(), &BuffConfig::priority);
    return buffs.empty() ? nullptr : buffs.front();
}

}  // namespace grix
