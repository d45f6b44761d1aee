/*
 * Runs the arena part of the integration test as chains of asynchronous steps, each of which
 * reports its result through the callback it is given. The steps share pvpState: GetPvps fills it
 * from the opponent answer, the two play steps read their duel data from it and clear it once a
 * duel has been completed without an error. A play step therefore needs a GetPvps before it, and a
 * second duel needs a second GetPvps. TestPvp takes one player through claiming, duels and
 * leaderboards, while FillLegendLeague repeats a shorter chain to create many players.
 */
#include <fmt/format.h>

#include "base/Bind.h"
#include "battle/modes/EncounterEndData.h"
#include "content/GameConfig.h"
#include "content/world/LocationConfig.h"
#include "content/world/LockConfig.h"
#include "core/logging/GrixLogger.h"
#include "features/encounters/logic/EncounterProgression.h"
#include "features/hero/logic/HeroProgression.h"
#include "features/inbox/logic/InboxProgression.h"
#include "features/leaderboards/logic/PvpPeriodProgression.h"
#include "features/pvp/logic/PvpProgression.h"
#include "features/units/logic/UnitProgression.h"
#include "messages/client/LevelPlayData.h"
#include "messages/config/PvpConfigDto.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/CompleteEncounterResponse.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/StartEncounterResponse.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/pvp/PvpEncounter.h"
#include "progress/pvp/PvpProgressionData.h"
#include "progression/HeadlessGlobals.h"
#include "progression/UserProgression.h"
#include "tools/integration/GeneratedBattleResult.h"
#include "tools/integration/PlatformIntegrationTest.h"

namespace grix {
namespace {

// Passed to Cheat_SetLeague as it stands, so it must be a league that the loaded content has.
constexpr int kLegendLeague = 5;
// Sets the length of FillLegendLeague: three steps for each player, 600 steps at 200 players.
constexpr int kLegendPlayers = 200;
constexpr int kLegendHeroLevel = 8;
constexpr int kLowestRandomRating = 10;
constexpr int kRandomRatingsEnd = 1000;

/// The one handler of an opponent request: it answers its own step once and then leaves the event alone, so that the
/// handlers of other steps, and later answers, are none of its business.
struct PvpDataWait : Tracked {
    // Taken over from GetPvps, because the answer arrives through an event and not through a
    // callback of the request.
    TestCallback callback;
    // Guards against completing the step twice, which would set off the rest of the chain a second
    // time.
    bool answered = false;
};

}  // namespace

// The order matters. The refused claim comes before any duel, while the player must have nothing
// to claim, and the successful claim comes after the won duel. The won duel clears pvpState, so
// GetPvps stands in the list twice, once ahead of each duel. The hero level is raised before the
// first request for opponents.
void PlatformIntegrationTest::TestPvp(TestCallback callback) {
    IntegrationTestRunner::RunTests(
        {Step("ResetProgress", &PlatformIntegrationTest::ResetProgress),
         Step("Get4UnitLineupAndSetForPvpAndCampaign", &PlatformIntegrationTest::Get4UnitLineupAndSetForPvpAndCampaign),
         Step("CompleteFirstLocation", &PlatformIntegrationTest::CompleteFirstLocation),
         {"SetHeroLevelToPvpUnlock", Bind(this,
                                          [this](TestCallback done) {
                                              const LocationConfig* pvp = gameConfig.standardLocations.pvp;
                                              // Content without an arena ends the chain here with
                                              // a clear error, before the unlock level is read
                                              // through the pointer.
                                              if (pvp == nullptr) {
                                                  Complete(done, Error("VALIDATION_ERROR",
                                                                       "The content has no arena location"));
                                                  return;
                                              }
                                              // The level is taken from the content, so the test
                                              // follows a changed unlock level. An arena without
                                              // unlock criteria gives level 0.
                                              userProgression.heroProgression->Cheat_SetHeroLevel(
                                                  pvp->unlockCriteria ? pvp->unlockCriteria->minHeroLevel : 0);
                                              Complete(done, std::nullopt);
                                          })},
         Step("Wait2", &PlatformIntegrationTest::Wait2),
         Step("GetPvps", &PlatformIntegrationTest::GetPvps),
         Step("FailClaimPvpPeriodReward", &PlatformIntegrationTest::FailClaimPvpPeriodReward),
         Step("PlayWinPvpGame", &PlatformIntegrationTest::PlayWinPvpGame),
         Step("SucceedClaimPvpPeriodReward", &PlatformIntegrationTest::SucceedClaimPvpPeriodReward),
         Step("GetPvps", &PlatformIntegrationTest::GetPvps),
         Step("PlayPvpGame", &PlatformIntegrationTest::PlayPvpGame),
         Step("GetPvpLeaderboard", &PlatformIntegrationTest::GetPvpLeaderboard),
         Step("GetPvpTrophyLeaderboard", &PlatformIntegrationTest::GetPvpTrophyLeaderboard)},
        std::move(callback));
}

// Creates the players one after another in a single chain. Between two players the event queue is
// waited for and a pause is made, so the events of one player are dealt with before NewUser starts
// the next.
void PlatformIntegrationTest::FillLegendLeague(TestCallback callback) {
    std::vector<NamedTestMethod> steps;
    // Three steps are pushed in each pass of the loop; a fourth one there would call for a factor
    // of 4 here.
    steps.reserve(3 * kLegendPlayers);
    for (int player = 0; player < kLegendPlayers; ++player) {
        steps.push_back(
            Step("TestNewUserAndPutInLegendLeague", &PlatformIntegrationTest::TestNewUserAndPutInLegendLeague));
        steps.push_back({"WaitForEmptyGameEventQueue", &PlatformIntegrationTest::WaitForEmptyGameEventQueue});
        steps.push_back(Step("Wait2", &PlatformIntegrationTest::Wait2));
    }
    IntegrationTestRunner::RunTests(std::move(steps), std::move(callback));
}

// Builds one complete player: new user, line-up, first location, hero level, league, rating and
// one duel. GetPvps runs again after the league was changed, so that PlayPvpGame fights an
// opponent from an answer given after the change and not one offered before it.
void PlatformIntegrationTest::TestNewUserAndPutInLegendLeague(TestCallback callback) {
    GrixLogger::LogDebug("TestCreatePvpPlayer");
    IntegrationTestRunner::RunTests(
        {Step("NewUser", &PlatformIntegrationTest::NewUser),
         Step("Get4UnitLineupAndSetForPvpAndCampaign", &PlatformIntegrationTest::Get4UnitLineupAndSetForPvpAndCampaign),
         Step("PlayFirstLocation", &PlatformIntegrationTest::PlayFirstLocation),
         {"SetHeroLevel8", Bind(this,
                                [this](TestCallback done) {
                                    // A fixed level is used here, where TestPvp reads the unlock
                                    // level of the arena from the content.
                                    userProgression.heroProgression->Cheat_SetHeroLevel(kLegendHeroLevel);
                                    Complete(done, std::nullopt);
                                })},
         Step("Wait2", &PlatformIntegrationTest::Wait2),
         Step("GetPvps", &PlatformIntegrationTest::GetPvps),
         Step("CheatSetInLegendLeague", &PlatformIntegrationTest::CheatSetInLegendLeague),
         Step("GetPvps", &PlatformIntegrationTest::GetPvps),
         Step("CheatSetRatingABitRandomly", &PlatformIntegrationTest::CheatSetRatingABitRandomly),
         Step("PlayPvpGame", &PlatformIntegrationTest::PlayPvpGame)},
        std::move(callback));
}

// Turns the opponent event into a single step result. A handler is subscribed, the request is
// sent, and the first answer is stored in pvpState before the step completes. A refused request
// fails the step and leaves the earlier pvpState as it was.
void PlatformIntegrationTest::GetPvps(TestCallback callback) {
    PvpProgression& pvp = *userProgression.pvpProgression;
    // The address of this object is the key of the subscription. The handler holds a share of it,
    // so the key stays valid after this method has returned.
    auto wait = std::make_shared<PvpDataWait>();
    wait->callback = std::move(callback);
    pvp.onGetPvpData.Subscribe(
        wait.get(), [this, wait, &pvp](bool success, const std::vector<PvpEncounterProgressionData>* encounters,
                                       const std::string* encounterSetId) {
            if (wait->answered) {
                return;
            }
            // Set before the unsubscribing and before the callback, so an event raised from inside
            // either of them finds the step already answered.
            wait->answered = true;
            // Only this step's handler goes: another step's wait, or the game's own, keeps its answers.
            pvp.onGetPvpData.Unsubscribe(wait.get());
            if (!success) {
                Complete(wait->callback, Error("VALIDATION_ERROR",
                                               "The arena's opponents were refused or the line-up is not complete"));
                return;
            }
            // Null pointers are accepted and leave the default values in place. A successful
            // answer without encounters thus still passes this step, with an empty list, and it is
            // the play steps that then report that there is no duel.
            PvpResponseData answer;
            if (encounters != nullptr) {
                answer.pvpEncounters = *encounters;
            }
            if (encounterSetId != nullptr) {
                answer.encounterSetId = *encounterSetId;
            }
            // Stored before Complete, since the next step may start inside that call and reads
            // pvpState.
            pvpState = std::move(answer);
            Complete(wait->callback, std::nullopt);
        });
    // Sent last, so that an answer given during the call itself already meets the subscribed
    // handler.
    pvp.RequestPvpData(true, false);
}

// Completes only when the league change has been answered, and hands on its error, so the
// following GetPvps does not run ahead of the change.
void PlatformIntegrationTest::CheatSetInLegendLeague(TestCallback callback) {
    userProgression.pvpProgression->Cheat_SetLeague(kLegendLeague,
                                                    [callback](MaybeError error) { Complete(callback, error); });
}

// Completes at once, as the rating call takes no callback here. The random value spreads the
// ratings of the players that FillLegendLeague creates.
void PlatformIntegrationTest::CheatSetRatingABitRandomly(TestCallback callback) {
    userProgression.pvpProgression->Cheat_SetRating(random.Next(kLowestRandomRating, kRandomRatingsEnd));
    Complete(callback, std::nullopt);
}

// Wins a duel without playing it: the encounter is started, a winning result is generated for it,
// and that result is reported as the completion. Compared with PlayPvpGame it builds a much barer
// encounter, with no opponent, reward or equipment filled in here.
void PlatformIntegrationTest::PlayWinPvpGame(TestCallback callback) {
    // Two cases are told apart for the log: no opponent answer is held at all, or an answer is
    // held but offers no duel, which the next check reports.
    if (!pvpState) {
        GrixLogger::LogError("PVP STATE NULL :(");
        Complete(callback, Error("PVP STATE NULL", "PVP STATE NULL"));
        return;
    }
    if (pvpState->pvpEncounters.empty()) {
        constexpr const char* kNoEncounters = "NO PVP ENCOUNTERS IN PVP STATE. PVP RESET?";
        GrixLogger::LogError(kNoEncounters);
        Complete(callback, Error(kNoEncounters, kNoEncounters));
        return;
    }
    const LocationConfig* location = gameConfig.standardLocations.pvp;
    if (location == nullptr) {
        Complete(callback, Error("VALIDATION_ERROR", "The content has no arena location"));
        return;
    }
    const std::vector<const UnitTypeConfig*> lineup = userProgression.unitProgression->GetUnitLineup(
        {UnitElement::YELLOW, UnitElement::RED, UnitElement::GREEN, UnitElement::PURPLE}, GameMode::Pvp);
    auto encounter = std::make_shared<Encounter>(location, LocationConfigExtension::GetLevelAsset(*location, 0), 0);
    encounter->pvp = std::make_shared<PvpEncounter>();
    // The one value taken from the opponent answer; it ties the encounter to the set that was
    // offered.
    encounter->pvp->encounterSetId = pvpState->encounterSetId;
    GrixLogger::LogDebug("Pvp encounters in state: {}", pvpState->pvpEncounters.size());
    // The same line-up is given for both unit arguments, as in PlayPvpGame.
    encounter->UpdatePlayerUnits(lineup, lineup, userProgressionData, gameConfig);

    EncounterProgression& encounters = *userProgression.encounterProgression;
    encounters.StartEncounter(
        encounter,
        Bind(this,
             [this, encounter, callback](std::optional<StartEncounterResponse> started, MaybeError error) {
                 // A missing response counts as a failure even without an error. FakeError then
                 // stands in, because completing with an empty error would pass the step.
                 if (error || !started) {
                     Complete(callback, error ? error : Error::FakeError());
                     return;
                 }
                 // A duel never played is won as the developers win it.
                 const GeneratedBattleResult result = GeneratedBattleResult::Duel(*encounter, true);
                 const LevelPlayData& playData = result.playData;
                 // The round id from the start response goes into the end data, so the completion
                 // belongs to the round that was just started. This is why the result can be sent
                 // only from inside the start callback.
                 userProgression.encounterProgression->CompleteEncounter(
                     encounter, &playData, DummyEncounterEndData(started->gameRoundId, true, true),
                     Bind(this,
                          [this, callback](MaybeError completed, std::optional<CompleteEncounterResponse>) {
                              // Here an empty error means success. Only then is the offer used up,
                              // so the next duel needs a fresh GetPvps; after a failure pvpState
                              // is kept.
                              if (!completed) {
                                  pvpState.reset();
                              }
                              Complete(callback, completed);
                          }),
                     nullptr);
             }),
        nullptr, false, false, false);
}

// Fights the first offered duel in full. The opponent, the rating changes and the rules of the
// current tier go into a PvpEncounter, the encounter is filled from it, and StartAndPlay carries
// out the fight. Every check stands before the start, so a missing duel or arena fails the step
// without starting an encounter.
void PlatformIntegrationTest::PlayPvpGame(TestCallback callback) {
    if (!pvpState || pvpState->pvpEncounters.empty()) {
        Complete(callback, Error("VALIDATION_ERROR", "No duel is on offer to fight"));
        return;
    }
    const LocationConfig* location = gameConfig.standardLocations.pvp;
    if (location == nullptr) {
        Complete(callback, Error("VALIDATION_ERROR", "The content has no arena location"));
        return;
    }
    // The first duel on offer, as the arena's screen builds it.
    const PvpProgressionData& pvp = userProgressionData.pvp;
    // Refers into pvpState, so it must not be used once pvpState has been reset, which the
    // completion callback below does.
    const PvpEncounterProgressionData& offered = pvpState->pvpEncounters.front();
    const PvpLeagueDto* league = pvp.GetCurrentPvpLeagueConfigData();
    // The tier index is checked against both ends of the list. With three tiers, 0 to 2 select a
    // tier, while -1 or 3 gives null, as does a missing league. Without a tier, coinFlip and
    // startWith2Moves are both passed as false.
    const PvpTierConfigDto* tier = league != nullptr && pvp.GetActualTierIndex() >= 0 &&
                                           pvp.GetActualTierIndex() < static_cast<int>(league->tiers.size())
                                       ? &league->tiers[static_cast<size_t>(pvp.GetActualTierIndex())]
                                       : nullptr;
    auto duel = std::make_shared<PvpEncounter>(
        userProgressionData, universe, gameConfig, HeadlessGlobals::GetHeadless().menuSetup, offered.opponent,
        offered.ratingGain, offered.ratingLoss, offered.reducedRatingLoss, PvpEncounterProgressionData::GetScoreGain(),
        pvpState->encounterSetId, tier != nullptr && tier->coinFlip, tier != nullptr && tier->startWith2Moves,
        pvp.GetActualSeasonNumber(), pvp.leagueIndex, pvp.GetCurrentPosition());
    auto encounter = std::make_shared<Encounter>(location, LocationConfigExtension::GetLevelAsset(*location, 0), 0);
    encounter->pvp = duel;
    encounter->reward = location->GetReward(0, false);
    // Read from the match that the duel holds, so the duel must be built before the encounter is
    // filled.
    encounter->enemyLevel = duel->match->opponentLevel;
    encounter->playerEquipment = userProgressionData.hero.equipmentMap;
    encounter->opponentEquipment = duel->opponentProgressionData.equipment;
    // The opponent's spells are set against the player's own progression, which is why
    // userProgressionData goes in beside the spell configs.
    encounter->SetOpponentSpellsLimitedByPlayerProgression(duel->match->spellConfigs, userProgressionData);
    const std::vector<const UnitTypeConfig*> lineup = userProgression.unitProgression->GetUnitLineup(
        {UnitElement::YELLOW, UnitElement::RED, UnitElement::GREEN, UnitElement::PURPLE}, GameMode::Pvp);
    encounter->UpdatePlayerUnits(lineup, lineup, userProgressionData, gameConfig);
    StartAndPlay(encounter, Bind(this, [this, callback](const MaybeError& completed) {
                     if (!completed) {
                         pvpState.reset();
                     }
                     Complete(callback, completed);
                 }));
}

// The name means that the claim must not be possible; the step itself passes when there is nothing
// to claim.
void PlatformIntegrationTest::FailClaimPvpPeriodReward(TestCallback callback) {
    ClaimPvpPeriodReward(std::move(callback), false);
}

void PlatformIntegrationTest::SucceedClaimPvpPeriodReward(TestCallback callback) {
    ClaimPvpPeriodReward(std::move(callback), true);
}

// Serves both claim steps. A bool given to Complete means failure when it is true: without
// shouldClaim a claimable result fails the step, and with it an empty result list does. Only the
// second case sends a claim.
void PlatformIntegrationTest::ClaimPvpPeriodReward(TestCallback callback, bool shouldClaim) {
    PvpPeriodProgression& period = *userProgression.pvpPeriodProgression;
    if (!shouldClaim) {
        // The back end lists the period of now from the first duel on offer, so a result that could be claimed now is
        // what a player who has fought no duel must not have.
        Complete(callback, period.CanClaim());
        return;
    }
    // After the won duel there must be at least one period result. With none, the step fails here,
    // before any end time is changed.
    if (userProgressionData.pvp.period.results.empty()) {
        Complete(callback, true);
        return;
    }
    // A period that is still running cannot be claimed, so its end time is changed by the cheat
    // instead of waiting for it. A result that is already claimable is left untouched.
    if (!period.CanClaim()) {
        period.Cheat_SetPeriodResultEndTime();
    }
    // The return value tells whether a claim was sent. If it was, the callback completes the step;
    // if not, the branch below does, so the step does not hang.
    const bool claiming = period.ClaimNextClaimablePeriod(
        Bind(this, [this, callback](const PeriodResultProgressionData&, const std::shared_ptr<RewardResult>& reward,
                                    const MaybeError& error) {
            userProgression.inboxProgression->ClaimRewardResult(reward);
            if (!error) {
                GrixLogger::LogDebug("Claimed pvp period result");
            }
            Complete(callback, error);
        }));
    if (!claiming) {
        // No claim went out, so no answer will come.
        Complete(callback, Error("VALIDATION_ERROR", "No pvp period result can be claimed now"));
    }
}

// Refuses to send a second request while one is pending, so this step is not mixed up with an
// answer that belongs to someone else.
void PlatformIntegrationTest::GetPvpLeaderboard(TestCallback callback) {
    PvpProgression& pvp = *userProgression.pvpProgression;
    if (pvp.IsWaitingForLeaderboard()) {
        Complete(callback, Error("NOT_ALLOWED", "A pvp leaderboard request is already waiting"));
        return;
    }
    // The handler captures only the callback and passes the error through unchanged, so the step
    // checks that the request is answered without an error, not what the leaderboard contains.
    pvp.RequestLeaderboard(gameConfig, [callback](MaybeError error) { Complete(callback, error); }, false);
}

// Like GetPvpLeaderboard, it passes or fails on the returned error alone, but without a check for
// a pending request.
void PlatformIntegrationTest::GetPvpTrophyLeaderboard(TestCallback callback) {
    userProgression.pvpProgression->RequestTrophyLeaderboard(
        [callback](MaybeError error) { Complete(callback, error); });
}

}  // namespace grix
