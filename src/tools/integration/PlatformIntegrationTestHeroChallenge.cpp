/*
 * Tests a hero challenge tournament from its start as a live event to the claim of three bouts of
 * three duels each. TestHeroChallengeLiveEvent builds the step list, in which one duel is really
 * played and the others are forfeited or given a generated result.
 * ValidatePvpTournamentRunEventStarted stores the running event in heroChallengeTestState, and
 * later steps fetch it through HeroChallengeEventOrFail. For each duel SetHeroChallengeLineup
 * chooses the creatures before a match step starts the encounter and ends it.
 * CleanPvpTournamentTestState drops the event at the end.
 */
#include <optional>

#include <fmt/format.h>

#include "base/Bind.h"
#include "base/DateTime.h"
#include "battle/modes/EncounterEndData.h"
#include "content/GameConfig.h"
#include "content/lineups/LineupRestriction.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "content/world/LockConfig.h"
#include "core/logging/GrixLogger.h"
#include "core/time/TimeManager.h"
#include "features/encounters/logic/EncounterProgression.h"
#include "features/hero/logic/HeroProgression.h"
#include "features/liveevents/logic/LiveEventsProgression.h"
#include "features/tournaments/logic/HeroChallengeDuels.h"
#include "features/tournaments/logic/HeroChallengeProgression.h"
#include "features/units/logic/UnitProgression.h"
#include "messages/client/LevelPlayData.h"
#include "messages/responses/DeveloperResponses.h"
#include "progress/UserProgressionData.h"
#include "progress/cooldowns/CooldownPoolsProgressionData.h"
#include "progress/encounters/CompleteEncounterResponse.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/HeroChallengeEncounter.h"
#include "progress/encounters/StartEncounterResponse.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventType.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/herochallenge/HeroChallengeProgressionData.h"
#include "progress/scores/ScoreRewardsProgressionData.h"
#include "progress/units/GameModeLineups.h"
#include "progress/units/UnitUtils.h"
#include "progression/HeadlessGlobals.h"
#include "progression/UserProgression.h"
#include "services/events/GameEventService.h"
#include "tools/integration/GeneratedBattleResult.h"
#include "tools/integration/PlatformIntegrationTest.h"

namespace grix {
namespace {

constexpr const char* kHeroChallengeEvent = "eventconfig_hero_challenge3";
constexpr int kHeroChallengeHeroLevel = 8;
// SetHeroChallengeLineup ends the creatures' rest when fewer than this are available, and writes
// no more than this.
constexpr size_t kLineupSize = 4;

}  // namespace

// Builds the whole list before anything runs. Each bout is made of a chosen opponent, three pairs
// of lineup and match, and a claim.
void PlatformIntegrationTest::TestHeroChallengeLiveEvent(TestCallback callback) {
    // Unset: the duel is played out.
    const auto lineupAndMatch = [this](std::vector<NamedTestMethod>& steps, std::optional<CompleteType> match) {
        steps.push_back(Step("SetHeroChallengeLineup", &PlatformIntegrationTest::SetHeroChallengeLineup));
        if (!match) {
            steps.push_back(Step("PlayHeroChallengeMatch", &PlatformIntegrationTest::PlayHeroChallengeMatch));
            return;
        }
        // There is no default: a value other than these three would add a lineup step without a
        // match.
        switch (*match) {
            case CompleteType::WIN:
                steps.push_back(
                    Step("StartWinHeroChallengeMatch", &PlatformIntegrationTest::StartWinHeroChallengeMatch));
                break;
            case CompleteType::LOSE:
                steps.push_back(
                    Step("StartLoseHeroChallengeMatch", &PlatformIntegrationTest::StartLoseHeroChallengeMatch));
                break;
            case CompleteType::FORFEIT:
                steps.push_back(
                    Step("StartForfeitHeroChallengeMatch", &PlatformIntegrationTest::StartForfeitHeroChallengeMatch));
                break;
        }
    };
    const auto claimAndCheck = [this](std::vector<NamedTestMethod>& steps, bool validateAgain) {
        steps.push_back(Step("ClaimBout", &PlatformIntegrationTest::ClaimBout));
        steps.push_back(Step("GetHeroChallengeState", &PlatformIntegrationTest::GetHeroChallengeState));
        // Validating again stores the event afresh, so the next bout works on what the player data
        // holds after the claim. The last bout goes without it, as only the cleanup follows.
        if (validateAgain) {
            steps.push_back(Step("ValidatePvpTournamentRunEventStarted",
                                 &PlatformIntegrationTest::ValidatePvpTournamentRunEventStarted));
            steps.push_back(Step("GetHeroChallengeState", &PlatformIntegrationTest::GetHeroChallengeState));
        }
    };

    // The order matters up to Join. Validation reads the event from the player data, so the event
    // is started, the queue emptied and a full sync done before it; Join in turn needs the event
    // that validation stores.
    std::vector<NamedTestMethod> steps = {
        Step("ResetProgress", &PlatformIntegrationTest::ResetProgress),
        Step("SummonAllUnits", &PlatformIntegrationTest::SummonAllUnits),
        Step("CompleteFirstLocation", &PlatformIntegrationTest::CompleteFirstLocation),
        {"SetHeroLevel8",
         Bind(this,
              [this](TestCallback done) {
                  // Level 8, or the tournament's own lock where the content sets it higher.
                  const LocationConfig* place = gameConfig.standardLocations.heroChallenge;
                  // Without a location or criteria the lock is 0 and the level becomes 8. A lock
                  // of 12 makes it 12, and a lock of 5 leaves it at 8.
                  const int lock = place != nullptr && place->unlockCriteria ? place->unlockCriteria->minHeroLevel : 0;
                  userProgression.heroProgression->Cheat_SetHeroLevel(std::max(kHeroChallengeHeroLevel, lock));
                  Complete(done, std::nullopt);
              })},
        Step("DebugStartPvpTournamentEvent", &PlatformIntegrationTest::DebugStartPvpTournamentEvent),
        {"WaitForEmptyGameEventQueue", &PlatformIntegrationTest::WaitForEmptyGameEventQueue},
        Step("DoFullSync", &PlatformIntegrationTest::DoFullSync),
        Step("WaitForFullSync", &PlatformIntegrationTest::WaitForFullSync),
        Step("ValidatePvpTournamentRunEventStarted", &PlatformIntegrationTest::ValidatePvpTournamentRunEventStarted),
        Step("Join", &PlatformIntegrationTest::Join),
        Step("GetHeroChallengeState", &PlatformIntegrationTest::GetHeroChallengeState),
    };
    // Won, lost, won.
    steps.push_back(Step("SelectBoutOpponent", &PlatformIntegrationTest::SelectBoutOpponent));
    // This bout goes without GetBouts, since Join is already answered with bouts to pick from.
    for (CompleteType match : {CompleteType::WIN, CompleteType::LOSE, CompleteType::WIN}) {
        lineupAndMatch(steps, match);
    }
    claimAndCheck(steps, true);
    // Won, forfeited, won.
    steps.push_back(Step("GetBouts", &PlatformIntegrationTest::GetBouts));
    steps.push_back(Step("SelectBoutOpponent", &PlatformIntegrationTest::SelectBoutOpponent));
    for (CompleteType match : {CompleteType::WIN, CompleteType::FORFEIT, CompleteType::WIN}) {
        lineupAndMatch(steps, match);
    }
    claimAndCheck(steps, true);
    // Played out as a player plays it, then lost twice: lost, whatever the first duel's end.
    steps.push_back(Step("GetBouts", &PlatformIntegrationTest::GetBouts));
    steps.push_back(Step("SelectBoutOpponent", &PlatformIntegrationTest::SelectBoutOpponent));
    // The empty optional leads to PlayHeroChallengeMatch, and the two LOSE entries to generated
    // results.
    for (std::optional<CompleteType> match :
         {std::optional<CompleteType>(), std::optional(CompleteType::LOSE), std::optional(CompleteType::LOSE)}) {
        lineupAndMatch(steps, match);
    }
    claimAndCheck(steps, false);
    steps.push_back(Step("CleanPvpTournamentTestState", &PlatformIntegrationTest::CleanPvpTournamentTestState));
    IntegrationTestRunner::RunTests(std::move(steps), std::move(callback));
}

// The event's window opens now and closes a day later, both given as text in Unix milliseconds: a
// start at 1000 gives an end at 86401000. The time is the server's, so a device clock that is off
// doesn't shift the window.
void PlatformIntegrationTest::DebugStartPvpTournamentEvent(TestCallback callback) {
    const DateTime now = TimeManager::ServerTimeUtc();
    userProgression.gameEventService.Cheat_StartLiveEvent(
        kHeroChallengeEvent, fmt::format("{}", now.ToUnixMilliseconds()),
        fmt::format("{}", now.AddDays(1).ToUnixMilliseconds()), "",
        [callback](std::optional<CheatStartLiveEventResponseDto>, MaybeError error) { Complete(callback, error); });
}

// Looks only at the first active event of the Bout type; a later one isn't tried if the first
// falls short. Success replaces the whole test state, while failure leaves an earlier one as it
// was.
void PlatformIntegrationTest::ValidatePvpTournamentRunEventStarted(TestCallback callback) {
    const LiveEventsProgressionData::LiveEvents events =
        userProgressionData.liveEvents.GetActiveLiveEventsForType(LiveEventType::Bout);
    if (!events.empty()) {
        const std::shared_ptr<LiveEventProgressionData>& first = events.front();
        // Being listed isn't enough: the event must also have started and carry an id, which
        // GetHeroChallengeEncounter copies into the encounter.
        if (first != nullptr && first->type == LiveEventType::Bout && first->IsActiveAndStarted() &&
            !first->liveEventId.empty()) {
            heroChallengeTestState = HeroChallengeTestState{.liveEvent = first};
            Complete(callback, std::nullopt);
            return;
        }
    }
    Complete(callback, Error("VALIDATION_ERROR", "Bout live event failed validation"));
}

// Returns null only after having ended the step with an error, so a caller that gets null must
// return without completing the callback again. The pointer isn't owned and lives only as long as
// something holds the event, which is why the match steps take a shared copy for their late
// answers.
LiveEventProgressionData* PlatformIntegrationTest::HeroChallengeEventOrFail(const TestCallback& callback) {
    if (!heroChallengeTestState || heroChallengeTestState->liveEvent == nullptr) {
        Complete(callback, Error("VALIDATION_ERROR", "No hero challenge live event is under test"));
        return nullptr;
    }
    return heroChallengeTestState->liveEvent.get();
}

// Validation must have run before. Only the error of the answer counts; the bouts it offers aren't
// looked at here.
void PlatformIntegrationTest::Join(TestCallback callback) {
    LiveEventProgressionData* liveEvent = HeroChallengeEventOrFail(callback);
    if (liveEvent == nullptr) {
        return;
    }
    userProgression.heroChallengeProgression->Join(
        liveEvent, [callback](std::optional<std::vector<HeroChallengePickableBoutData>>, MaybeError error) {
            Complete(callback, error);
        });
}

void PlatformIntegrationTest::GetHeroChallengeState(TestCallback callback) {
    Complete(callback, std::nullopt);
}

// The choice is the same for each bout, which keeps the runs alike. The bout in the answer is
// dropped, and the generated matches read it from the live event's heroChallenge instead.
void PlatformIntegrationTest::SelectBoutOpponent(TestCallback callback) {
    LiveEventProgressionData* liveEvent = HeroChallengeEventOrFail(callback);
    if (liveEvent == nullptr) {
        return;
    }
    userProgression.heroChallengeProgression->SelectOpponent(
        liveEvent, 0,
        [callback](std::optional<HeroChallengeBoutData>, MaybeError error) { Complete(callback, error); });
}

void PlatformIntegrationTest::GetBouts(TestCallback callback) {
    LiveEventProgressionData* liveEvent = HeroChallengeEventOrFail(callback);
    if (liveEvent == nullptr) {
        return;
    }
    const bool requested = userProgression.heroChallengeProgression->RefreshOpponents(
        liveEvent, [callback](std::optional<std::vector<HeroChallengePickableBoutData>>, MaybeError error) {
            Complete(callback, error);
        });
    // Nothing was requested, so no answer will come and the step has to end here. This counts as a
    // success.
    if (!requested) {
        Complete(callback, std::nullopt);
    }
}

// Picks the strongest creatures that aren't resting and writes them in two places: the player's
// lineup for this game mode, which the match steps read back with GetUnitLineup, and the
// tournament's own lineup. It ends without an error even if fewer than four are found.
void PlatformIntegrationTest::SetHeroChallengeLineup(TestCallback callback) {
    LiveEventProgressionData* liveEvent = HeroChallengeEventOrFail(callback);
    if (liveEvent == nullptr) {
        return;
    }
    const LineupRestriction unrestricted;
    const auto rested = [&] {
        // Read anew at each call, so that the second call sees the pool after it was cleared. The
        // list lives only inside the lambda, so its address is good just for the call below; a
        // missing list becomes a null pointer.
        const std::optional<std::vector<std::string>> exhausted = liveEvent->GetExhaustedUnitsNow();
        return UnitUtils::GetMostPowerfulLineup(&unrestricted, gameConfig, userProgressionData, nullptr,
                                                exhausted ? &*exhausted : nullptr);
    };
    std::vector<const UnitTypeConfig*> lineup = rested();
    if (lineup.size() < kLineupSize) {
        // The suite's nine duels ask for more creatures of an element than the player has. Once all of one rest,
        // their rest ends on both sides, as it would for a player who waited for it.
        if (CooldownPoolProgressionData* pool = liveEvent->GetUnitCooldownPool()) {
            // The choice that follows reads the local pool, and the back end keeps its own.
            // Clearing just one would leave the two disagreeing about who rests.
            pool->Clear();
            userProgression.gameEventService.Cheat_ResetCooldowns("", "", "", pool->cooldownPoolId);
        }
        lineup = rested();
    }
    const std::string lineupId = GameModeLineups::GetLineupId(GameMode::HeroChallenge);
    // Bounded twice: a list of six writes its first four, and a list of three writes three.
    for (size_t index = 0; index < lineup.size() && index < kLineupSize; ++index) {
        const UnitTypeConfig* unit = lineup[index];
        if (unit == nullptr) {
            continue;
        }
        // The creature's element goes with its id, so the lineup is filled creature by creature,
        // and the tournament gets each one in a list of its own.
        userProgression.unitProgression->UpdateLineup(unit->element, lineupId, unit->id, true, true);
        userProgression.heroChallengeProgression->UpdateHeroChallengeLineup(liveEvent, {unit->id});
    }
    Complete(callback, std::nullopt);
}

// Builds a new encounter for the selected bout from the event's data. It returns null when the
// location, the challenge data or the bout is missing, which the caller has to turn into an error.
std::shared_ptr<Encounter> PlatformIntegrationTest::GetHeroChallengeEncounter(
    const LiveEventProgressionData& liveEvent) {
    const LocationConfig* location = gameConfig.standardLocations.heroChallenge;
    if (location == nullptr || liveEvent.heroChallenge == nullptr || !liveEvent.heroChallenge->bout) {
        return nullptr;
    }
    // The bout's count of completed duels goes into the encounter below, so the bout must be read
    // again for each duel: the count is 0 before the first and 2 once two are done.
    const HeroChallengeBoutData& bout = *liveEvent.heroChallenge->bout;
    auto encounter = std::make_shared<Encounter>(location, LocationConfigExtension::GetLevelAsset(*location, 0),
                                                 bout.GetNumCompleted());
    encounter->liveEventId = liveEvent.liveEventId;
    encounter->liveEventType = liveEvent.type;
    encounter->heroChallenge = std::make_shared<HeroChallengeEncounter>();
    encounter->heroChallenge->boutId = bout.encounterSetId;
    return encounter;
}

void PlatformIntegrationTest::StartWinHeroChallengeMatch(TestCallback callback) {
    StartEndHeroChallengeMatch(std::move(callback), CompleteType::WIN);
}

void PlatformIntegrationTest::StartLoseHeroChallengeMatch(TestCallback callback) {
    StartEndHeroChallengeMatch(std::move(callback), CompleteType::LOSE);
}

void PlatformIntegrationTest::StartForfeitHeroChallengeMatch(TestCallback callback) {
    StartEndHeroChallengeMatch(std::move(callback), CompleteType::FORFEIT);
}

// Starts a duel and ends it without playing it. Once the start is answered, the handler either
// forfeits or reports a generated win or loss. An error or a forfeit completes the callback
// directly; otherwise that is left to the answer to CompleteEncounter.
void PlatformIntegrationTest::StartEndHeroChallengeMatch(TestCallback callback, CompleteType completeType) {
    LiveEventProgressionData* liveEvent = HeroChallengeEventOrFail(callback);
    if (liveEvent == nullptr) {
        return;
    }
    const std::shared_ptr<Encounter> encounter = GetHeroChallengeEncounter(*liveEvent);
    if (encounter == nullptr) {
        Complete(callback, Error("VALIDATION_ERROR", "The hero challenge has no bout to play"));
        return;
    }
    // Reads back what SetHeroChallengeLineup stored, for four elements in a fixed order. The units
    // have to be in the encounter before StartEncounter gets it.
    const std::vector<const UnitTypeConfig*> lineup = userProgression.unitProgression->GetUnitLineup(
        {UnitElement::YELLOW, UnitElement::RED, UnitElement::GREEN, UnitElement::PURPLE}, GameMode::HeroChallenge);
    encounter->UpdatePlayerUnits(lineup, lineup, userProgressionData, gameConfig);

    // A shared copy, because the answer may arrive after heroChallengeTestState has been replaced
    // or reset, and the raw pointer above wouldn't keep the event alive.
    std::shared_ptr<LiveEventProgressionData> held = heroChallengeTestState->liveEvent;
    userProgression.encounterProgression->StartEncounter(
        encounter,
        Bind(this,
             [this, encounter, held, callback, completeType](std::optional<StartEncounterResponse> started,
                                                             MaybeError error) {
                 // An answer with neither error nor data fails the step too, with a stock error,
                 // since the round id is read from that data below.
                 if (error || !started) {
                     Complete(callback, error ? error : Error::FakeError());
                     return;
                 }
                 if (completeType == CompleteType::FORFEIT) {
                     // Checked only after the start, since it is the encounter in progress that is
                     // given up. The step ends as soon as the forfeit has been called, without
                     // waiting for an answer.
                     if (!HeroChallengeProgressionData::CanForfeitCurrentEncounterInProgress(*held)) {
                         Complete(callback, Error("FORFEIT", "Can't forfeit current encounter."));
                         return;
                     }
                     userProgression.heroChallengeProgression->ForfeitCurrentEncounter(held.get(), false);
                     Complete(callback, std::nullopt);
                     return;
                 }
                 const bool won = completeType == CompleteType::WIN;
                 // A duel never played is won as the developers win it.
                 const GeneratedBattleResult result = GeneratedBattleResult::Duel(*encounter, won);
                 // A reference into result, not a copy, so it is valid only until this handler
                 // returns.
                 const LevelPlayData& playData = result.playData;
                 const auto answered = [callback](MaybeError completed, std::optional<CompleteEncounterResponse>) {
                     Complete(callback, completed);
                 };
                 // The end data carries the round id from the start's answer, which ties the
                 // result to this duel. One handler serves both callback parameters, so the step
                 // ends the same way through either.
                 userProgression.encounterProgression->CompleteEncounter(
                     encounter, &playData, DummyEncounterEndData(started->gameRoundId, won, won), answered, answered);
                 // Called without waiting for the completion's answer, so it goes by the state of
                 // the bout at this moment.
                 ClaimHeroChallengeTierRewardAfterBout(*held);
             }),
        nullptr, false, false, false);
}

// Fights the duel instead of generating its result. The encounter comes from HeroChallengeDuels
// rather than GetHeroChallengeEncounter, while the lineup and the shared copy of the event are
// handled as in StartEndHeroChallengeMatch.
void PlatformIntegrationTest::PlayHeroChallengeMatch(TestCallback callback) {
    LiveEventProgressionData* liveEvent = HeroChallengeEventOrFail(callback);
    if (liveEvent == nullptr) {
        return;
    }
    // The duel against the opponent that the back end's answer named, as the tournament's screen prepares it.
    const std::shared_ptr<Encounter> encounter = HeroChallengeDuels::CreateEncounter(
        *liveEvent, userProgressionData, universe, gameConfig, HeadlessGlobals::GetHeadless().menuSetup);
    if (encounter == nullptr) {
        Complete(callback, Error("VALIDATION_ERROR", "The hero challenge has no duel to play"));
        return;
    }
    const std::vector<const UnitTypeConfig*> lineup = userProgression.unitProgression->GetUnitLineup(
        {UnitElement::YELLOW, UnitElement::RED, UnitElement::GREEN, UnitElement::PURPLE}, GameMode::HeroChallenge);
    encounter->UpdatePlayerUnits(lineup, lineup, userProgressionData, gameConfig);
    std::shared_ptr<LiveEventProgressionData> held = heroChallengeTestState->liveEvent;
    StartAndPlay(encounter, Bind(this, [this, held, callback](const MaybeError& completed) {
                     // Here the claim waits until the duel is completed, and is skipped after an
                     // error. It comes before Complete, so it is made before the next step can
                     // begin.
                     if (!completed) {
                         ClaimHeroChallengeTierRewardAfterBout(*held);
                     }
                     Complete(callback, completed);
                 }));
}

// May be called after any duel: it returns early unless the bout's last duel is completed and
// there is something to claim. After the first or second of three duels it does nothing.
void PlatformIntegrationTest::ClaimHeroChallengeTierRewardAfterBout(LiveEventProgressionData& liveEvent) {
    if (liveEvent.heroChallenge == nullptr || !liveEvent.heroChallenge->bout ||
        !liveEvent.heroChallenge->bout->IsLastEncounterCompleted()) {
        return;
    }
    const ScoreRewardsProgressionData* rewards = liveEvent.GetScoreRewards();
    if (rewards == nullptr || !rewards->HasClaimableRewards()) {
        return;
    }
    // The handler is empty, so the outcome of the claim doesn't reach the step's result.
    userProgression.liveEventsProgression->scoreRewards.ClaimTierReward(
        liveEvent, 0, [](std::shared_ptr<RewardResult>, const MaybeError&) {});
}

// The claim is made without a handler, so the step ends at once and reports only a missing event
// as an error.
void PlatformIntegrationTest::ClaimBout(TestCallback callback) {
    LiveEventProgressionData* liveEvent = HeroChallengeEventOrFail(callback);
    if (liveEvent == nullptr) {
        return;
    }
    userProgression.heroChallengeProgression->ClaimBout(liveEvent);
    Complete(callback, std::nullopt);
}

// Steps that go through HeroChallengeEventOrFail fail after this until validation stores an event
// again, so it belongs at the end of the list.
void PlatformIntegrationTest::CleanPvpTournamentTestState(TestCallback callback) {
    heroChallengeTestState.reset();
    Complete(callback, std::nullopt);
}

// Starts a duel with an encounter that wasn't given the player's units, and expects a refusal.
// Leaving out UpdatePlayerUnits is what sets it apart from StartEndHeroChallengeMatch.
void PlatformIntegrationTest::StartEndHeroChallengeMatchWithoutLineup(TestCallback callback) {
    LiveEventProgressionData* liveEvent = HeroChallengeEventOrFail(callback);
    if (liveEvent == nullptr) {
        return;
    }
    const std::shared_ptr<Encounter> encounter = GetHeroChallengeEncounter(*liveEvent);
    if (encounter == nullptr) {
        Complete(callback, Error("VALIDATION_ERROR", "The hero challenge has no bout to play"));
        return;
    }
    userProgression.encounterProgression->StartEncounter(
        encounter,
        [callback](std::optional<StartEncounterResponse>, MaybeError error) {
            // The verdict is turned round: an error from the start passes the step, and a start
            // that succeeds fails it with a stock error.
            Complete(callback, error ? MaybeError() : MaybeError(Error::FakeError()));
            GrixLogger::LogWarning("NOTE: we should have gotten a sync warning here");
        },
        nullptr, false, false, false);
}

}  // namespace grix
