/*
 * Offers test steps that each report through a TestCallback. The list that RunTests executes only
 * prepares a strong, synchronised player; the festival steps are separate calls with an order of
 * their own. DebugStartFestivalEvent comes first, then ValidateFestivalEventStarted, which stores
 * the running event in festivalEventTestState. The line-up, fight and score steps find their
 * encounter in that state through EncounterOrFail and fail without it. Fights either report a
 * chosen outcome and damage or are handed to the platform test to be played out.
 */
#include "tools/integration/FestivalEventIntegrationTest.h"

#include <fmt/format.h>

#include "base/Bind.h"
#include "battle/modes/EncounterEndData.h"
#include "battle/modes/GameEndData.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "content/GameConfig.h"
#include "content/lineups/LineupRestriction.h"
#include "content/units/UnitTypeConfig.h"
#include "core/logging/GrixLogger.h"
#include "core/time/TimeManager.h"
#include "features/debug/logic/DebugProgression.h"
#include "features/encounters/logic/EncounterProgression.h"
#include "features/liveevents/logic/LiveEventsProgression.h"
#include "features/units/logic/UnitProgression.h"
#include "messages/client/LevelPlayData.h"
#include "messages/responses/DeveloperResponses.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/BossArenaEncounter.h"
#include "progress/encounters/CompleteEncounterResponse.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/StartEncounterResponse.h"
#include "progress/events/LiveEventEncounterProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/units/UnitUtils.h"
#include "progression/UserProgression.h"

namespace grix {
namespace {

// The start uses the schedule name and the check looks for this config id, so both constants must
// lead to the same event and be changed together.
constexpr const char* kMainEventConfig = "eventconfig_grix_main_event";
constexpr const char* kFestivalSchedule = "grix_event";
constexpr int kCheatRank = 5;
constexpr int kCheatAbilityLevel = 5;
// SetFestivalEventLineup writes this line-up, while the fights read the one for
// GameMode::Campaign. The chosen units take the field only as long as both mean the same line-up.
constexpr const char* kCampaignLineup = "Campaign";

}  // namespace

FestivalEventIntegrationTest::FestivalEventIntegrationTest(PlatformIntegrationTest& platformIntegrationTest,
                                                           UserProgression& userProgression, GameConfig& gameConfig)
    : platformIntegrationTest(platformIntegrationTest), userProgression(userProgression), gameConfig(gameConfig) {}

FestivalEventIntegrationTest::~FestivalEventIntegrationTest() = default;

// The reset precedes the cheats because it would undo them, and the full sync follows them so that
// it runs with the strengthened player.
std::vector<NamedTestMethod> FestivalEventIntegrationTest::GetTests() {
    PlatformIntegrationTest& root = platformIntegrationTest;
    return {root.Step("ResetProgress", &PlatformIntegrationTest::ResetProgress),
            {"CheatAll", Bind(this, [this](TestCallback callback) { CheatAll(callback); })},
            root.Step("Wait2", &PlatformIntegrationTest::Wait2),
            root.Step("DoFullSync", &PlatformIntegrationTest::DoFullSync),
            root.Step("WaitForFullSync", &PlatformIntegrationTest::WaitForFullSync)};
}

void FestivalEventIntegrationTest::RunTests(TestCallback callback) {
    IntegrationTestRunner::RunTests(GetTests(), std::move(callback));
}

// Completes without waiting for an answer; the wait and sync steps listed after it in GetTests
// give the cheats time to settle.
void FestivalEventIntegrationTest::CheatAll(TestCallback callback) {
    userProgression.debugProgression->CheatAll(kCheatRank, kCheatAbilityLevel, false);
    IntegrationTest::Complete(callback, std::nullopt);
}

void FestivalEventIntegrationTest::DebugStartFestivalEvent(TestCallback callback) {
    // The clock is read once, so the two times passed below are exactly five minutes apart:
    // 12:00:00 gives 12:05:00. They follow the client's clock in UTC.
    const DateTime now = TimeManager::CurrentClientTimeUtc();
    // Only the error is passed on. Success here does not show that the event is in the player's
    // data; ValidateFestivalEventStarted checks that.
    userProgression.liveEventsProgression->Cheat_StartLiveEvent(
        "", kFestivalSchedule, now, now.AddMinutes(5),
        [callback](std::optional<CheatStartLiveEventResponseDto>, MaybeError error) {
            IntegrationTest::Complete(callback, error);
        });
}

void FestivalEventIntegrationTest::ValidateFestivalEventStarted(TestCallback callback) {
    const std::shared_ptr<LiveEventProgressionData> mainEvent =
        userProgression.userProgressionData.liveEvents.GetLiveEventByEventConfigId(kMainEventConfig);
    // An event that is present but not started fails just like a missing one, and the state from
    // an earlier check is then left as it was.
    if (mainEvent == nullptr || !mainEvent->started) {
        IntegrationTest::Complete(callback, Error::FakeError());
        return;
    }
    // Shares ownership of the event object found now. If the player's data later held a new object
    // for this event, the steps would go on using the old one until this check ran again.
    festivalEventTestState = FestivalEventTestState{.mainEvent = mainEvent};
    IntegrationTest::Complete(callback, std::nullopt);
}

// Null means that the callback has already been completed with an error, so callers just return.
// The pointer is not owned: it belongs to the child event, which the stored main event keeps.
LiveEventEncounterProgressionData* FestivalEventIntegrationTest::EncounterOrFail(
    int childEventIndex, int encounterIndex, const TestCallback& callback, LiveEventProgressionData** childEvent) {
    // Completes the callback and yields null in one expression, so each check below can leave with
    // a single return.
    const auto fail = [&](const std::string& reason) -> LiveEventEncounterProgressionData* {
        IntegrationTest::Complete(callback, Error("VALIDATION_ERROR", reason));
        return nullptr;
    };
    if (!festivalEventTestState || festivalEventTestState->mainEvent == nullptr) {
        return fail("No festival event is under test");
    }
    const auto& children = festivalEventTestState->mainEvent->children;
    // The range is tested on signed values before the cast, as -1 cast to size_t would become a
    // huge index. With three children, 0 to 2 pass; a null entry counts as missing.
    if (childEventIndex < 0 || childEventIndex >= std::ssize(children) ||
        children[static_cast<size_t>(childEventIndex)] == nullptr) {
        return fail(fmt::format("The festival has no child event {}", childEventIndex));
    }
    LiveEventProgressionData& child = *children[static_cast<size_t>(childEventIndex)];
    if (encounterIndex < 0 || encounterIndex >= std::ssize(child.encounters) ||
        child.encounters[static_cast<size_t>(encounterIndex)] == nullptr) {
        return fail(fmt::format("The festival's child event {} has no encounter {}", childEventIndex, encounterIndex));
    }
    // Written only on success and only if the caller asked for it, so a caller must test the
    // returned record before using the child event.
    if (childEvent != nullptr) {
        *childEvent = &child;
    }
    return child.encounters[static_cast<size_t>(encounterIndex)].get();
}

void FestivalEventIntegrationTest::SetFestivalEventLineup(int childEventIndex, int encounterIndex,
                                                          TestCallback callback) {
    const LiveEventEncounterProgressionData* record = EncounterOrFail(childEventIndex, encounterIndex, callback);
    if (record == nullptr) {
        return;
    }
    // The restriction comes from the encounter's own record, so a line-up chosen for one encounter
    // may not suit another.
    const LineupRestriction restriction = LineupRestriction::Create(record->lineupRestrictionsCache, "Test");
    const std::optional<std::vector<std::string>> exhausted = festivalEventTestState->mainEvent->GetExhaustedUnitsNow();
    // The exhausted units are passed as a pointer into the local optional, or as null when there
    // is no such list; the local outlives the call.
    const std::vector<const UnitTypeConfig*> lineup = UnitUtils::GetMostPowerfulLineup(
        &restriction, gameConfig, userProgression.userProgressionData, nullptr, exhausted ? &*exhausted : nullptr);
    // Each unit goes into the slot of its own element. A null entry is skipped, so that slot keeps
    // the unit it had before.
    for (const UnitTypeConfig* unit : lineup) {
        if (unit != nullptr) {
            userProgression.unitProgression->UpdateLineup(unit->element, kCampaignLineup, unit->id, true, true);
        }
    }
    IntegrationTest::Complete(callback, std::nullopt);
}

std::shared_ptr<Encounter> FestivalEventIntegrationTest::GetBossArenaEncounter(
    const LiveEventProgressionData& childEvent, const LiveEventEncounterProgressionData& record, int encounterIndex) {
    // Fills the encounter by hand from the child event and the record, so that the fight continues
    // from the boss's recorded state.
    auto encounter = std::make_shared<Encounter>(childEvent.location, record.level, encounterIndex);
    encounter->liveEventId = childEvent.liveEventId;
    encounter->liveEventType = childEvent.type;
    encounter->persistedEnemyHp = record.persistentHp;
    // The maximum can be worked out only with a location; without one the record's plain enemyHp
    // is used.
    encounter->enemyMaxHp =
        childEvent.location != nullptr ? record.GetEnemyMaxHp(*childEvent.location) : record.enemyHp;
    // The boss starts from its current HP, not its maximum. StartCompleteBossArenaEncounter later
    // subtracts the damage from this value.
    encounter->enemyStartHp = record.currentEnemyHp;
    encounter->lineupRestriction = record.lineupRestrictionsCache;
    // Reads the campaign line-up as it stands, so SetFestivalEventLineup must run beforehand if
    // its choice is to fight.
    const std::vector<const UnitTypeConfig*> lineup = userProgression.unitProgression->GetUnitLineup(
        {UnitElement::YELLOW, UnitElement::RED, UnitElement::GREEN, UnitElement::PURPLE}, GameMode::Campaign);
    encounter->UpdatePlayerUnits(lineup, lineup, userProgression.userProgressionData, gameConfig);
    return encounter;
}

void FestivalEventIntegrationTest::StartCompleteBossArenaEncounter(PlatformIntegrationTest::CompleteType completeType,
                                                                   int damageDealt, int childEventIndex,
                                                                   int encounterIndex, TestCallback callback,
                                                                   const std::string& expectedStartError,
                                                                   const std::string& expectedCompleteError) {
    // Numbers the calls in the log from 0, including those that fail in the lookup below.
    GrixLogger::LogError("COUNTER: {}", counter);
    ++counter;
    LiveEventProgressionData* childEvent = nullptr;
    const LiveEventEncounterProgressionData* record =
        EncounterOrFail(childEventIndex, encounterIndex, callback, &childEvent);
    if (record == nullptr) {
        return;
    }
    const std::shared_ptr<Encounter> encounter = GetBossArenaEncounter(*childEvent, *record, encounterIndex);
    // The battle config is built here because no battle runs to fill it; its score is simply the
    // damage to be reported, set before the start.
    encounter->bossArenaEncounter = std::make_shared<BossArenaEncounter>();
    encounter->bossArenaEncounter->battleConfig = std::make_shared<BossArenaBattleConfig>();
    encounter->bossArenaEncounter->battleConfig->state.currentScore = damageDealt;

    userProgression.encounterProgression->StartEncounter(
        encounter,
        Bind(this,
             [this, encounter, callback, completeType, damageDealt, expectedStartError, expectedCompleteError](
                 std::optional<StartEncounterResponse> started, MaybeError error) {
                 // With an expected start error the step ends here whatever came back, and the
                 // encounter is not completed. With none expected, a clean start makes the check
                 // return false with the callback unused, leaving it for the completion below.
                 if (CallbackHandleExpectedError(callback, expectedStartError, error, true) || error || !started) {
                     return;
                 }
                 // The outcome comes from completeType alone and is not derived from the damage,
                 // so the caller must choose the two to fit. Any type other than WIN is reported
                 // as a loss.
                 const bool won = completeType == PlatformIntegrationTest::CompleteType::WIN;
                 LevelPlayData playData = LevelPlayData::Empty(won ? LevelPlayData::LevelEndReason::Win
                                                                   : LevelPlayData::LevelEndReason::Loss);
                 // The fields below are written through this pointer, so it must exist even if the
                 // empty play data has none.
                 if (playData.gameEndData == nullptr) {
                     playData.gameEndData = std::make_shared<GameEndData>();
                 }
                 playData.gameEndData->damageDealtToEnemy = damageDealt;
                 // Measured from the HP at the start of this fight: a boss at 1000 that takes 300
                 // is reported with 700 left, whatever its maximum.
                 playData.gameEndData->enemyHpLeft = encounter->enemyStartHp - damageDealt;
                 // This is the last answer of the step, so false is passed: success must complete
                 // the callback too, not just failure.
                 const auto answered = [callback, expectedCompleteError](MaybeError completed,
                                                                         std::optional<CompleteEncounterResponse>) {
                     CallbackHandleExpectedError(callback, expectedCompleteError, completed, false);
                 };
                 // The round id from the start answer links this report to the round that the
                 // server opened.
                 userProgression.encounterProgression->CompleteEncounter(
                     encounter, &playData, DummyEncounterEndData(started->gameRoundId, won, false), answered, answered);
             }),
        nullptr, false, false, false);
}

// Unlike StartCompleteBossArenaEncounter, this takes neither an outcome nor a damage value and
// expects no error; the battle itself decides what is reported.
void FestivalEventIntegrationTest::PlayBossArenaEncounter(int childEventIndex, int encounterIndex,
                                                          TestCallback callback) {
    const LiveEventEncounterProgressionData* record = EncounterOrFail(childEventIndex, encounterIndex, callback);
    if (record == nullptr) {
        return;
    }
    UserProgressionData& player = userProgression.userProgressionData;
    // As the festival's boss arena makes its fight.
    const std::shared_ptr<Encounter> encounter = BossArenaEncounter::CreateEncounter(*record, player, nullptr);
    // The record can exist and still give no fight, so this is checked apart from the lookup and
    // reported with both indexes.
    if (encounter == nullptr) {
        IntegrationTest::Complete(
            callback, Error("VALIDATION_ERROR",
                            fmt::format("The festival's child event {} makes no boss fight of its encounter {}",
                                        childEventIndex, encounterIndex)));
        return;
    }
    const std::vector<const UnitTypeConfig*> lineup = userProgression.unitProgression->GetUnitLineup(
        {UnitElement::YELLOW, UnitElement::RED, UnitElement::GREEN, UnitElement::PURPLE}, GameMode::Campaign);
    encounter->UpdatePlayerUnits(lineup, lineup, player, gameConfig);
    // The callback is given away last, after the error paths that still need it; from here
    // StartAndPlay is responsible for it.
    platformIntegrationTest.StartAndPlay(encounter, std::move(callback));
}

void FestivalEventIntegrationTest::ValidateEncounterScore(int expectedScore, int childEventIndex, int encounterIndex,
                                                          TestCallback callback) {
    const LiveEventEncounterProgressionData* record = EncounterOrFail(childEventIndex, encounterIndex, callback);
    if (record == nullptr) {
        return;
    }
    // Computed from the player's data held on the client, so it should run after the fight's
    // completion has been answered.
    const int actual = record->GetEncounterScore(userProgression.userProgressionData);
    // The match must be exact: with 300 expected, 299 and 301 both fail.
    if (actual != expectedScore) {
        const std::string line = fmt::format("Scores doesnt match, expected: {} actual: {}", expectedScore, actual);
        GrixLogger::LogError(line);
        IntegrationTest::Complete(callback, Error("VALIDATION_ERROR", line));
        return;
    }
    IntegrationTest::Complete(callback, std::nullopt);
}

// Settles a step by comparing the expected error code with the actual error. The caller may go on,
// and must complete the callback later, only when this returns false.
bool FestivalEventIntegrationTest::CallbackHandleExpectedError(const TestCallback& callback,
                                                               const std::string& expectedError,
                                                               const MaybeError& actualError, bool onlyCallbackOnFail) {
    if (!expectedError.empty()) {
        if (!actualError) {
            GrixLogger::LogError("Expected error: {} but got none", expectedError);
            IntegrationTest::Complete(callback, Error::FakeError());
        } else if (actualError->ErrorCode() != expectedError) {
            GrixLogger::LogError("Expected error: {} but got: {}", expectedError, actualError->ErrorCode());
            IntegrationTest::Complete(callback, actualError);
        } else {
            // The expected failure is what the step wanted, so it is reported as success.
            IntegrationTest::Complete(callback, std::nullopt);
        }
        return true;
    }
    // The one case that leaves the callback untouched: no error expected, none received, and the
    // caller still has work to do.
    if (!actualError && onlyCallbackOnFail) {
        return false;
    }
    // Passes on either an unexpected error, or success when the caller wanted that reported as
    // well.
    IntegrationTest::Complete(callback, actualError);
    return true;
}

}  // namespace grix
