/*
 * Runs the requests of the arena and writes their answers into the player's saved progress or into
 * the leaderboards held here. Each request follows one pattern: refuse or skip if it may not run
 * now, mark it as pending, send it, and in the answer clear the mark first, then update the state,
 * then tell listeners or the caller. PvP data and claimed rewards go to the shared progression
 * data and are saved, while the leaderboards live only in this object. The developer operations
 * change the local state or the server's and, for leagues, ask for the PvP data again.
 */
#include "features/pvp/logic/PvpProgression.h"

#include <limits>
#include <utility>

#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/modes/PvpConfiguration.h"
#include "content/world/LocationConfig.h"
#include "core/logging/GrixLogger.h"
#include "core/time/TimeManager.h"
#include "features/leaderboards/logic/PvpLeaderboardParser.h"
#include "messages/responses/PvpResponses.h"
#include "messages/state/LeaderboardDtos.h"
#include "progress/UserProgressionData.h"
#include "progress/buffs/BuffsProgressionData.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/pvp/PvpOpponentProgressionData.h"
#include "progress/pvp/PvpProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "services/PlayerEventService.h"
#include "services/events/GameEventService.h"
#include "services/sync/ResponseDtoTranslator.h"

namespace grix {

namespace {

// Waits in seconds for repeated failures, used by both leaderboard trackers. The trackers are
// separate objects, so a failing rating leaderboard does not hold back the trophy one.
const std::vector<int> kLeaderboardRetrySeconds = {0, 3, 5, 10, 30};
constexpr float kLineupWarningSeconds = 5;

}  // namespace

// Keeps references to everything passed in, and to the pvp part of the user's progression data, so
// all of it must outlive this object.
PvpProgression::PvpProgression(UserProgression& userProgression, const Universe& universe, const GameConfig& gameConfig)
    : userProgression(userProgression),
      userProgressionData(userProgression.userProgressionData),
      universe(universe),
      gameConfig(gameConfig),
      pvpProgressionData(userProgression.userProgressionData.pvp),
      leaderboardRetryTracker(kLeaderboardRetrySeconds),
      trophyLeaderboardRetryTracker(kLeaderboardRetrySeconds) {
    // Progress that already has league data gets its extended tiers built here, from the league at
    // the stored index, without waiting for a request. An index without a league leaves them as
    // they are.
    if (pvpProgressionData.HasLeagueData()) {
        if (const PvpLeagueDto* league = pvpProgressionData.GetPvpLeagueConfigData(pvpProgressionData.leagueIndex)) {
            pvpProgressionData.InitExtendedPvpTiers(league->tiers);
        }
    }
}

// The result does not depend on showNotification; that flag only decides whether a missing lineup
// is also logged and shown to testers.
bool PvpProgression::ValidateFullCampaignLineupSet(bool showNotification) const {
    const bool set = userProgressionData.units.ValidateFullCampaignLineupSet();
    if (!set && showNotification) {
        GrixLogger::LogWarning("Full campaign lineup not set.");
        onQaNotification("Full campaign lineup not set.", kLineupWarningSeconds);
    }
    return set;
}

// Asks for the PvP state and reports through onGetPvpData. Without a full campaign lineup nothing
// is sent and the event reports failure before this method returns. A call skipped because another
// request is pending raises no event of its own; its caller hears the event of the pending one.
void PvpProgression::RequestPvpData(bool force, bool showDevErrorOnNoLineupSet) {
    if (!ValidateFullCampaignLineupSet(showDevErrorOnNoLineupSet)) {
        onGetPvpData(false, nullptr, nullptr);
        return;
    }
    if (IsWaitingForPvpData() && !force) {
        return;
    }
    // A count and not a flag, because forced requests can overlap: with two in flight, the first
    // answer lowers it from 2 to 1 and IsWaitingForPvpData stays true until the second.
    numGetPvpDataRequests++;
    userProgression.gameEventService.GetPvps(
        pvpProgressionData.leaguesVersion,
        Bind(this, [this](std::optional<GetPvpEncountersResponseDto> answer, MaybeError error) {
            // Lowered before any event is raised, so a listener that asks again from its handler
            // is not turned away by the request that just ended.
            numGetPvpDataRequests--;
            if (error || !answer) {
                onGetPvpData(false, nullptr, nullptr);
                return;
            }
            // State is applied and saved before the event, so listeners that read the progression
            // data see the new values.
            pvpProgressionData.didGetEncounters = true;
            ResponseDtoTranslator::ApplyPvpState(gameConfig, answer->pvpState, pvpProgressionData);
            userProgressionData.SaveNow();
            std::vector<PvpEncounterProgressionData> encounters;
            std::string encounterSetId;
            // An answer without a state still counts as success; listeners then get an empty list
            // and an empty set id, not null pointers.
            if (answer->pvpState) {
                encounters = ResponseDtoTranslator::GetPvpEncounters(*answer->pvpState, gameConfig);
                encounterSetId = answer->pvpState->encounterSetId;
            }
            // Both pointers refer to locals of this lambda. A listener that needs the encounters
            // later must copy them.
            onGetPvpData(true, &encounters, &encounterSetId);
        }));
}

// Fetches the rating leaderboard. The config is captured by reference, not copied, so it must stay
// alive until the answer has been handled.
void PvpProgression::RequestLeaderboard(const GameConfig& leaderboardGameConfig, EmptyEventCallback callback,
                                        bool useFakeLeaderboard) {
    // The fake path needs no connection and ignores a pending request; the event and the callback
    // both run before the method returns.
    if (useFakeLeaderboard) {
        FillFakeLeaderboard();
        onGetLeaderboard();
        CallIfSet(callback, MaybeError());
        return;
    }
    if (waitingForLeaderboard || !userProgression.gameServices.IsConnected()) {
        CallIfSet(callback, MaybeError(Error("NOT_ALLOWED", "Can't request leaderboard")));
        return;
    }
    // During the wait after a failure the call ends quietly: nothing is sent, and neither the
    // event nor the callback runs.
    if (leaderboardRetryTracker.WaitForRetry()) {
        return;
    }
    waitingForLeaderboard = true;
    userProgression.gameServices.playerEventService.GetPvpLeaderboard(
        Bind(this, [this, &leaderboardGameConfig, callback = std::move(callback)](
                       std::optional<GetPvpLeaderboardResponseDto> answer, MaybeError error) {
            // Cleared on failure as well, otherwise a single error would block every later
            // request.
            waitingForLeaderboard = false;
            if (error || !answer) {
                leaderboardRetryTracker.TriggerWaitForRetry();
            } else {
                leaderboardRetryTracker.ResetRetryCount();
                // An answer without a leaderboard keeps the previous one, but still resets the
                // retry count and raises the event.
                if (answer->leaderboard) {
                    PvpLeaderboardParser::UpdateLeaderboard(leaderboard, *answer->leaderboard,
                                                            userProgression.gameServices, universe,
                                                            std::numeric_limits<int32_t>::max(), leaderboardGameConfig);
                }
                // Listeners of the event run before the caller's own callback; on failure only the
                // callback runs.
                onGetLeaderboard();
            }
            CallIfSet(callback, error);
        }));
}

// Works like RequestLeaderboard, with its own pending flag and retry tracker, so both leaderboards
// can be loading at the same time. It has no fake variant.
void PvpProgression::RequestTrophyLeaderboard(EmptyEventCallback callback) {
    if (waitingForTrophyLeaderboard || !userProgression.gameServices.IsConnected()) {
        CallIfSet(callback, MaybeError(Error("NOT_ALLOWED", "Can't request trophy leaderboard")));
        return;
    }
    if (trophyLeaderboardRetryTracker.WaitForRetry()) {
        return;
    }
    waitingForTrophyLeaderboard = true;
    userProgression.gameServices.playerEventService.GetPvpTrophyLeaderboard(
        Bind(this, [this, callback = std::move(callback)](std::optional<GetPvpTrophyLeaderboardResponseDto> answer,
                                                          MaybeError error) {
            waitingForTrophyLeaderboard = false;
            if (error || !answer) {
                trophyLeaderboardRetryTracker.TriggerWaitForRetry();
            } else {
                trophyLeaderboardRetryTracker.ResetRetryCount();
                if (answer->leaderboard) {
                    UpdateTrophyLeaderboard(*answer->leaderboard);
                }
                onGetTrophyLeaderboard();
            }
            CallIfSet(callback, error);
        }));
}

// Turns one server entry into a row for the screens. The row is marked as the player's own by
// comparing user ids, and that mark is also passed to the avatar lookup, so it has to be set
// first.
PvpTrophyLeaderboardPlayer PvpProgression::ToTrophyPlayer(const PvpTrophyLeaderboardPlayerDto& entry,
                                                          const std::string& myUserId) const {
    PvpTrophyLeaderboardPlayer player{.userId = entry.userId,
                                      .displayName = entry.displayName,
                                      .titleId = entry.pvpTitleId,
                                      .trophyScore = entry.pvpTotalPoints,
                                      .position = entry.position,
                                      .isPlayer = entry.userId == myUserId,
                                      .avatarId = entry.avatarId};
    player.avatar = universe.GetAvatarEntry(entry.avatarId, player.isPlayer);
    const PvpConfiguration* configuration = universe.pvpConfiguration;
    // At most three trophies are taken: five ids give three entries, two ids give two. Without a
    // PvP configuration the entries are null but their number stays the same, so readers must
    // check each pointer.
    for (size_t i = 0; i < entry.pvpTrophies.size() && i < 3; i++) {
        player.trophies.push_back(configuration != nullptr ? configuration->GetTrophy(entry.pvpTrophies[i]) : nullptr);
    }
    return player;
}

// Replaces the whole trophy leaderboard. It raises no event itself; RequestTrophyLeaderboard does
// that after calling it.
void PvpProgression::UpdateTrophyLeaderboard(const PvpTrophyLeaderboardDto& pvpLeaderboardDto) {
    const std::string myUserId = userProgression.gameServices.GetLoginUser().userId;
    // Starting from an empty value keeps rows of the previous answer from staying in front of the
    // new ones.
    trophyLeaderboard = {};
    for (const PvpTrophyLeaderboardPlayerDto& entry : pvpLeaderboardDto.top) {
        trophyLeaderboard.topPlayers.push_back(ToTrophyPlayer(entry, myUserId));
    }
    // A player without a rank gets the largest possible position, which places them behind every
    // real rank.
    trophyLeaderboard.heroPosition = pvpLeaderboardDto.myRank.value_or(std::numeric_limits<int64_t>::max());
    for (const PvpTrophyLeaderboardPlayerDto& entry : pvpLeaderboardDto.local) {
        trophyLeaderboard.localPlayers.push_back(ToTrophyPlayer(entry, myUserId));
    }
}

// Fills the rating leaderboard with ten top players of the local group, five players from seed 400
// on and ten of the top group, with the player at position 42. It raises no event;
// RequestLeaderboard does so after calling it.
void PvpProgression::FillFakeLeaderboard() {
    constexpr int64_t playerPosition = 42;
    leaderboard.Reset();
    leaderboard.heroPosition = playerPosition;
    for (int seed = 0; seed < 10; seed++) {
        leaderboard.topPlayersLocalGroup.push_back(PvpLeaderboardParser::FakePlayer(seed, playerPosition, universe));
    }
    for (int seed = 400; seed < 405; seed++) {
        leaderboard.localPlayers.push_back(PvpLeaderboardParser::FakePlayer(seed, playerPosition, universe));
    }
    for (int seed = 0; seed < 10; seed++) {
        leaderboard.topPlayersTopGroup.push_back(PvpLeaderboardParser::FakePlayer(seed, -1, universe));
    }
}

// Claims the season-end reward. The flag allows one claim at a time, and a call made meanwhile is
// dropped without its callback being run.
void PvpProgression::ClaimSeasonReset(ClaimCallback onSeasonResetClaimed, std::shared_ptr<const Reward> rewardToClaim) {
    if (claimingSeasonResetReward) {
        return;
    }
    claimingSeasonResetReward = true;
    userProgression.gameEventService.ClaimPvpSeasonEndReward(
        Bind(this, [this, callback = std::move(onSeasonResetClaimed), rewardToClaim = std::move(rewardToClaim)](
                       std::optional<ClaimPvpRewardResponseDto> answer, MaybeError error) {
            claimingSeasonResetReward = false;
            std::shared_ptr<RewardResult> rewardResult;
            // Success means only that no error came back. Without a reward result the claim still
            // counts and the callback gets true with a null result.
            const bool success = !error;
            if (success) {
                if (answer && answer->rewardResult) {
                    rewardResult = userProgressionData.inbox.AddRewardResult(answer->rewardResult, rewardToClaim,
                                                                             "PvP season end reward", true);
                } else {
                    GrixLogger::LogDebug("Claiming season reset, but no eligible reward result found.");
                }
            }
            // A refused claim keeps every result claimable, with its reward, for the next try.
            if (success) {
                // Removes the reward from the first unclaimed result that has one, then stops.
                // This has to come before SetAllSeasonsAsClaimed, because the search relies on
                // hasClaimed still being false.
                for (PvpSeasonResult& season : pvpProgressionData.seasonResults) {
                    if (!season.hasClaimed && season.rewardConfig) {
                        season.rewardConfig.reset();
                        break;
                    }
                }
                pvpProgressionData.SetAllSeasonsAsClaimed();
                userProgressionData.SaveNow();
            }
            CallIfSet(callback, success, rewardResult);
        }));
}

// Claims the reward of a tier reached. A claim in flight, missing league data or no unclaimed
// reward each end the call without running the callback.
void PvpProgression::ClaimTierUpReward(ClaimCallback claimTierUpRewardCallback) {
    if (claimingTierUpReward) {
        GrixLogger::LogWarning("ClaimTierUpReward: Already claiming tier up reward. Skipping.");
        return;
    }
    if (!pvpProgressionData.HasLeagueData()) {
        GrixLogger::LogWarning("ClaimTierUpReward: Has no league data. Skipping.");
        return;
    }
    if (!pvpProgressionData.HasUnclaimedTierUpReward()) {
        return;
    }
    // Read before sending and kept by the lambda, so the answer is booked against the reward that
    // was open when the claim began, even if the progression data changes meanwhile.
    std::shared_ptr<const Reward> reward = pvpProgressionData.GetUnclaimedTierUpReward();
    claimingTierUpReward = true;
    userProgression.gameEventService.ClaimPvpTierUpReward(
        Bind(this, [this, reward, callback = std::move(claimTierUpRewardCallback)](
                       std::optional<ClaimPvpRewardResponseDto> answer, MaybeError error) {
            claimingTierUpReward = false;
            std::shared_ptr<RewardResult> rewardResult;
            const bool success = !error;
            if (success) {
                // Booked even if the answer has no reward result; the inbox then gets an empty one
                // along with the expected reward. The tier is marked as claimed only after that,
                // and a refused claim reaches neither step.
                rewardResult = userProgressionData.inbox.AddRewardResult(
                    answer ? Maybe<const RewardResultDto>(answer->rewardResult) : nullptr, reward, "PvP tier up reward",
                    true);
                pvpProgressionData.ClaimTierUpReward();
                userProgressionData.SaveNow();
            }
            CallIfSet(callback, success, rewardResult);
        }));
}

// Buffs are tested against server time, for the standard PvP location and mode, so the device
// clock does not decide.
bool PvpProgression::HasReducedRatingLoss() const {
    return userProgressionData.buffs.HasSpecialEffect(gameConfig.standardLocations.pvp, GameMode::Pvp,
                                                      TimeManager::ServerTimeUtc(),
                                                      SpecialBuffEffect::PvpReduceRatingLoss);
}

// Developer operations

void PvpProgression::Cheat_SetRating(int rating) {
    // Set locally first and then read back, so the server receives the rating as the progression
    // data holds it, not the raw argument.
    pvpProgressionData.Cheat_SetRating(rating);
    userProgressionData.SaveNow();
    userProgression.gameEventService.Cheat_SetPvpRating(pvpProgressionData.GetActualRating());
}

void PvpProgression::Cheat_SetScore(int score) {
    pvpProgressionData.Cheat_SetScore(score);
    userProgressionData.SaveNow();
    userProgression.gameEventService.Cheat_SetPvpScore(pvpProgressionData.GetActualScore());
}

void PvpProgression::Cheat_SetTier(int tierIndex) {
    pvpProgressionData.Cheat_SetTier(tierIndex);
    userProgressionData.SaveNow();
    // The server is told the score that results from the new tier, as there is no separate tier
    // call here.
    userProgression.gameEventService.Cheat_SetPvpScore(pvpProgressionData.GetActualScore());
}

void PvpProgression::Cheat_SetLeague(int leagueIndex, EmptyEventCallback eventCallback) {
    userProgression.gameEventService.Cheat_SetPvpLeague(leagueIndex, std::move(eventCallback));
    // Nothing is changed locally; the new league arrives with this refresh. It is forced so that a
    // pending request does not swallow it, and a missing lineup gives no tester warning.
    RequestPvpData(true, false);
}

void PvpProgression::Cheat_SetHighestLeague(int leagueIndex, EmptyEventCallback eventCallback) {
    userProgression.gameEventService.Cheat_SetHighestPvpLeague(leagueIndex, std::move(eventCallback));
    RequestPvpData(true, false);
}

void PvpProgression::Dev_ChangeTopTierStartOffset(int offset) {
    // Adds to the current offset and stops at zero: from the initial 100, a change of -30 gives 70
    // and a change of -150 gives 0.
    topTierStartOffset = std::max(0, topTierStartOffset + offset);
}

}  // namespace grix
