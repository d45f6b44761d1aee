/*
 * Builds the ordered steps of the treasure hunt check and implements them. A hunt event is started
 * by cheat, the progress is synced, and the lookup stores the hunt it finds in
 * treasureHuntTestState, which the battle and verification steps then read, so a lookup has to
 * come before them. The battles of the tier rules go through StartEndTreasureHuntEncounter, which
 * derives the number of kills from the hunt's current score target, and VerifyStateUpdated
 * compares the outcome with the hunt's own tier table. The last battle is handed to the platform
 * test to be played out. A step reports its outcome by completing its callback, with an error or
 * without one.
 */
#include "tools/integration/TreasureHuntIntegrationTest.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/Bind.h"
#include "battle/modes/EncounterEndData.h"
#include "battle/modes/GameEndData.h"
#include "content/GameConfig.h"
#include "content/loot/LootCalculatorContext.h"
#include "content/world/LocationConfig.h"
#include "core/logging/GrixLogger.h"
#include "core/time/TimeManager.h"
#include "features/debug/logic/DebugProgression.h"
#include "features/encounters/logic/EncounterProgression.h"
#include "features/units/logic/UnitProgression.h"
#include "messages/responses/DeveloperResponses.h"
#include "progress/UserProgressionData.h"
#include "progress/caves/TreasureHuntEncounterData.h"
#include "progress/encounters/CompleteEncounterResponse.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/StartEncounterContext.h"
#include "progress/encounters/StartEncounterResponse.h"
#include "progress/events/LiveEventEncounterProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventType.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/small/HighScoreProgressionData.h"
#include "progression/UserProgression.h"
#include "services/events/GameEventService.h"
#include "tools/integration/GeneratedBattleResult.h"
#include "tools/integration/PlatformIntegrationTest.h"

namespace grix {
namespace {

// Handed over with the hunt's loot unit when a result is generated, for the win and the defeats
// alike.
constexpr int kLootUnitLevel = 10;

// Marks a failure found by this test's own checks. Errors answered by the back end are passed on
// unchanged, so the code tells the two apart.
Error ValidationError(std::string message) {
    return Error("VALIDATION_ERROR", std::move(message));
}

}  // namespace

// The position is the event number: GetTests asks for 0 to 3, and DoDebugStartTreasureHuntEvent
// rejects a number outside the list. A change in length has to go along with the loop and the step
// names in GetTests.
const std::vector<std::string> TreasureHuntIntegrationTest::kEventConfigIds = {
    "eventconfig_treasurehunt_rare_w1_0120",
    "eventconfig_treasurehunt_rare_w1_0130",
    "eventconfig_treasurehunt_rare_w1_0160",
    "eventconfig_treasurehunt_rare_w1_0170",
};

// Only references are kept, so the four objects have to outlive this test and its pending
// callbacks.
TreasureHuntIntegrationTest::TreasureHuntIntegrationTest(PlatformIntegrationTest& platformIntegrationTest,
                                                         UserProgression& userProgression,
                                                         UserProgressionData& userProgressionData,
                                                         GameConfig& gameConfig)
    : platformIntegrationTest(platformIntegrationTest),
      userProgression(userProgression),
      userProgressionData(userProgressionData),
      gameConfig(gameConfig) {}

TreasureHuntIntegrationTest::~TreasureHuntIntegrationTest() = default;

// The order of the steps is part of the test: the tier and high score expected by one verification
// build on the battles before it.
std::vector<NamedTestMethod> TreasureHuntIntegrationTest::GetTests() {
    PlatformIntegrationTest& root = platformIntegrationTest;
    // Turns a member function that takes just the callback into a step's function.
    const auto own = [this](void (TreasureHuntIntegrationTest::*method)(TestCallback)) {
        return Bind(this, [this, method](TestCallback callback) { (this->*method)(std::move(callback)); });
    };
    // The number is fixed when the step is built, not when it runs.
    const auto start = [this](int number) {
        return Bind(this, [this, number](TestCallback callback) { DoDebugStartTreasureHuntEvent(callback, number); });
    };
    // Takes the expected tier, the offset from a score target, and the tier whose score target the
    // offset counts from.
    const auto verify = [this](int tier, int offset, int fromTier) {
        return Bind(this, [this, tier, offset, fromTier](TestCallback callback) {
            VerifyStateUpdated(callback, tier, offset, fromTier);
        });
    };
    // Repeated after each event start, because the started event has to be synced into the local
    // progress before the lookup can find it. Without the lookup the battles would go on using the
    // hunt stored before.
    const auto lookUp = [&](std::vector<NamedTestMethod>& steps) {
        steps.push_back(root.Step("DoFullSync", &PlatformIntegrationTest::DoFullSync));
        steps.push_back(root.Step("WaitForFullSync", &PlatformIntegrationTest::WaitForFullSync));
        steps.push_back(
            {"GetTreasureHuntLiveEventState", own(&TreasureHuntIntegrationTest::GetTreasureHuntLiveEventState)});
    };

    // Progress is reset first, then the line-up and the locations are prepared, before the first
    // event starts.
    std::vector<NamedTestMethod> steps = {
        root.Step("ResetProgress", &PlatformIntegrationTest::ResetProgress),
        root.Step("Get4UnitLineupAndSetForPvpAndCampaign",
                  &PlatformIntegrationTest::Get4UnitLineupAndSetForPvpAndCampaign),
        root.Step("CompleteFirstLocation", &PlatformIntegrationTest::CompleteFirstLocation),
        {"CheatCompletePrerequisitesLocations", own(&TreasureHuntIntegrationTest::CheatCompletePrerequisitesLocations)},
        {"DebugStart1stTreasureHuntEvent", start(0)},
    };
    lookUp(steps);
    steps.push_back(
        {"StartWinTreasureHuntEncounter", own(&TreasureHuntIntegrationTest::StartWinTreasureHuntEncounter)});
    // The win is verified only once the game event queue is empty. The function is static, so it
    // needs no root.Step around it.
    steps.push_back({"WaitForEmptyGameEventQueue", &PlatformIntegrationTest::WaitForEmptyGameEventQueue});
    // The win at tier 0 has to lead to tier 1, with a high score equal to the target of tier 0. If
    // that target is 30, the win reports 30 kills and the score expected here is 30 + 0.
    steps.push_back({"VerifyStateUpdated", verify(1, 0, 0)});
    const char* const starts[] = {"DebugStart2ndTreasureHuntEvent", "DebugStart3rdTreasureHuntEvent",
                                  "DebugStart4thTreasureHuntEvent"};
    // Defeats are fought at tier 1, one kill short. With a tier 1 target of 50, each reports 49
    // kills and the high score has to read 49. After numbers 1 and 2 the tier is still 1; after
    // number 3 it is 0, while the score is still measured from tier 1, hence the last argument
    // stays 1.
    for (int number = 1; number <= 3; ++number) {
        // The names begin with the second event, so number 1 takes starts[0] and the event
        // configuration at position 1.
        steps.push_back({starts[number - 1], start(number)});
        lookUp(steps);
        steps.push_back(
            {"StartFailTreasureHuntEncounter", own(&TreasureHuntIntegrationTest::StartFailTreasureHuntEncounter)});
        // The third defeat in a row takes the hunt a tier down; its best score stays.
        steps.push_back({"VerifyStateUpdated", verify(number < 3 ? 1 : 0, -1, 1)});
    }
    // Past the tier rules, whose scores the generated results set, a battle of the hunt played out.
    steps.push_back({"PlayTreasureHuntEncounter", own(&TreasureHuntIntegrationTest::PlayTreasureHuntEncounter)});
    steps.push_back({"WaitForEmptyGameEventQueue", &PlatformIntegrationTest::WaitForEmptyGameEventQueue});
    return steps;
}

void TreasureHuntIntegrationTest::RunTests(TestCallback callback) {
    IntegrationTestRunner::RunTests(GetTests(), std::move(callback));
}

// Completes without an error as soon as the cheat call returns.
void TreasureHuntIntegrationTest::CheatCompletePrerequisitesLocations(TestCallback callback) {
    PlatformIntegrationTest::CompleteLocationsByCheat(userProgression,
                                                      userProgression.debugProgression->GetMainStoryLocationIds());
    IntegrationTest::Complete(callback, std::nullopt);
}

// The number counts from zero: 0 is the first hunt.
void TreasureHuntIntegrationTest::DoDebugStartTreasureHuntEvent(TestCallback callback, int liveEventNumber) {
    // std::ssize gives a signed size, so the comparison with the int stays correct for negative
    // numbers too.
    if (liveEventNumber < 0 || liveEventNumber >= std::ssize(kEventConfigIds)) {
        IntegrationTest::Complete(callback, ValidationError(fmt::format("No treasure hunt event {}", liveEventNumber)));
        return;
    }
    // The event's time window is laid on the server's clock, not the device's.
    const DateTime now = TimeManager::ServerTimeUtc();
    // The window runs from now to one day later, both written as Unix milliseconds in text. Hunts
    // started earlier in the run are therefore still within their window when the next one starts.
    userProgression.gameEventService.Cheat_StartLiveEvent(
        kEventConfigIds[static_cast<size_t>(liveEventNumber)], fmt::format("{}", now.ToUnixMilliseconds()),
        fmt::format("{}", now.AddDays(1).ToUnixMilliseconds()), "",
        [callback](std::optional<CheatStartLiveEventResponseDto>, MaybeError error) {
            // Only the error decides; the content of the answer is not looked at.
            IntegrationTest::Complete(callback, error);
        });
}

// Takes the first match in the order of the active events. As earlier hunts may still be active,
// the cooldown test is what passes over one whose starts are used up.
void TreasureHuntIntegrationTest::GetTreasureHuntLiveEventState(TestCallback callback) {
    const DateTime now = TimeManager::ServerTimeUtc();
    for (const std::shared_ptr<LiveEventProgressionData>& liveEvent :
         userProgressionData.liveEvents.GetActiveLiveEventsForType(LiveEventType::Encounter)) {
        // Other events of the type (a rainbow event) run beside the hunts; only a hunt's encounter is under test.
        const LiveEventEncounterProgressionData* encounter =
            liveEvent != nullptr ? liveEvent->GetEncounter(0) : nullptr;
        if (encounter == nullptr || !encounter->treasureHunt || liveEvent->IsStartEncounterOnCooldown(now)) {
            continue;
        }
        // An event without an id ends the search instead of being passed over, and the step fails
        // below.
        if (liveEvent->liveEventId.empty()) {
            break;
        }
        // Index 0 is the encounter that was examined above; the later steps use the same one.
        treasureHuntTestState = TreasureHuntTestState{.liveEventId = liveEvent->liveEventId, .encounterIndex = 0};
        GrixLogger::LogDebug("TESTS - treasure hunt under test: {}", liveEvent->liveEventId);
        IntegrationTest::Complete(callback, std::nullopt);
        return;
    }
    // Reached when no event matched or the match had no id. The state then still holds the hunt of
    // the lookup before.
    IntegrationTest::Complete(callback, ValidationError("Treasure hunt live event failed validation."));
}

// Offset 0 reports exactly the score target.
void TreasureHuntIntegrationTest::StartWinTreasureHuntEncounter(TestCallback callback) {
    StartEndTreasureHuntEncounter(std::move(callback), treasureHuntTestState.liveEventId,
                                  treasureHuntTestState.encounterIndex, true, 0);
}

// Offset -1 stays one kill below the score target, the closest a defeat can come to it.
void TreasureHuntIntegrationTest::StartFailTreasureHuntEncounter(TestCallback callback) {
    StartEndTreasureHuntEncounter(std::move(callback), treasureHuntTestState.liveEventId,
                                  treasureHuntTestState.encounterIndex, false, -1);
}

// Runs on the hunt stored by the last lookup. Its result is not checked against the tier table,
// since a played battle's score can't be known beforehand.
void TreasureHuntIntegrationTest::PlayTreasureHuntEncounter(TestCallback callback) {
    const std::shared_ptr<Encounter> encounter =
        CreateTreasureHuntEncounter(treasureHuntTestState.liveEventId, treasureHuntTestState.encounterIndex);
    if (encounter == nullptr) {
        IntegrationTest::Complete(
            callback, ValidationError("The treasure hunt " + treasureHuntTestState.liveEventId + " has no encounter"));
        return;
    }
    // The tier rules' battles spent the hunt's starts; its cooldown ends on both sides, as for a player who waited.
    if (const std::shared_ptr<LiveEventProgressionData> liveEvent =
            userProgressionData.liveEvents.GetLiveEvent(treasureHuntTestState.liveEventId, false)) {
        // The local cooldown and the back end's are reset together; with only one of them reset,
        // the two sides would disagree on whether the encounter may start.
        liveEvent->ResetStartEncounterCooldownState();
        userProgression.gameEventService.Cheat_ResetCooldowns("", "", treasureHuntTestState.liveEventId, "");
    }
    platformIntegrationTest.StartAndPlay(encounter, std::move(callback));
}

// Builds a new encounter on each call, so a battle does not reuse the object of the one before.
std::shared_ptr<Encounter> TreasureHuntIntegrationTest::CreateTreasureHuntEncounter(const std::string& liveEventId,
                                                                                    int encounterIndex) {
    const std::shared_ptr<LiveEventProgressionData> liveEvent =
        userProgressionData.liveEvents.GetLiveEvent(liveEventId, false);
    std::shared_ptr<Encounter> encounter =
        userProgressionData.liveEvents.CreateEncounter(liveEvent.get(), encounterIndex);
    // A null encounter is returned as it is, and both callers turn it into a validation error.
    if (encounter != nullptr) {
        // The same line-up is passed for both of the unit lists that UpdatePlayerUnits takes.
        const std::vector<const UnitTypeConfig*> lineup = userProgression.unitProgression->GetUnitLineup(
            {UnitElement::RED, UnitElement::GREEN, UnitElement::PURPLE, UnitElement::YELLOW}, GameMode::TreasureHunt);
        encounter->UpdatePlayerUnits(lineup, lineup, userProgressionData, gameConfig);
    }
    return encounter;
}

// Starts the encounter, generates a result from the answer and reports it. The kills depend on the
// hunt's state after the start, so they are worked out in the answer's callback and not before.
void TreasureHuntIntegrationTest::StartEndTreasureHuntEncounter(TestCallback callback, const std::string& liveEventId,
                                                                int encounterIndex, bool victory,
                                                                int scoreTargetOffset) {
    const std::shared_ptr<Encounter> encounter = CreateTreasureHuntEncounter(liveEventId, encounterIndex);
    if (encounter == nullptr) {
        IntegrationTest::Complete(callback, ValidationError("The treasure hunt " + liveEventId + " has no encounter"));
        return;
    }

    userProgression.encounterProgression->StartEncounter(
        encounter,
        Bind(this,
             [this, encounter, callback, victory, scoreTargetOffset](std::optional<StartEncounterResponse> started,
                                                                     MaybeError error) {
                 // A missing answer without an error gets a substitute error, since completing
                 // with an empty one would count as success.
                 if (error || !started) {
                     IntegrationTest::Complete(callback, error ? error : Error::FakeError());
                     return;
                 }
                 // The id comes from the encounter, which the callback keeps alive. The
                 // liveEventId parameter is a reference that may be gone by the time the answer
                 // arrives, so it must not be captured by reference.
                 const std::shared_ptr<LiveEventProgressionData> event =
                     userProgressionData.liveEvents.GetLiveEvent(encounter->liveEventId, false);
                 const LiveEventEncounterProgressionData* record =
                     event != nullptr ? event->GetEncounter(encounter->encounterIndex) : nullptr;
                 // The encounter was created without a check that it belongs to a hunt; this one
                 // guards the dereference below.
                 if (record == nullptr || !record->treasureHunt) {
                     IntegrationTest::Complete(callback, ValidationError("The encounter is no treasure hunt"));
                     return;
                 }
                 const TreasureHuntEncounterData& hunt = *record->treasureHunt;
                 const UnitTypeConfig* lootUnit = gameConfig.GetUnit(hunt.lootUnitId.value_or(""), false);
                 const StartEncounterContext context(*started);
                 // A target of 50 with offset -1 gives 49 kills. The lower bound keeps a target of
                 // 0 from giving -1.
                 const int kills = std::max(0, hunt.GetScoreTarget() + scoreTargetOffset);
                 // The loot seed is taken from the start's answer, so the result is generated for
                 // this very round.
                 const GeneratedBattleResult result = GeneratedBattleResult::Of(
                     *encounter, context.unitLootSeed, std::nullopt, lootUnit, kLootUnitLevel, kills, victory);
                 // The kill figures are read back from the generated result, so the end data and
                 // the play data describe the same battle.
                 const DummyEncounterEndData endData(started->gameRoundId, victory, false,
                                                     result.gameEndData->gameStats.enemiesKilledLoot,
                                                     result.gameEndData->gameStats.enemiesKilled, 0);
                 // Serves as both of CompleteEncounter's callbacks, so the step ends with
                 // whichever answers. The response is ignored here; its effect on the hunt is left
                 // to VerifyStateUpdated.
                 const auto answered = [callback](MaybeError completed, std::optional<CompleteEncounterResponse>) {
                     IntegrationTest::Complete(callback, completed);
                 };
                 // The play data is a pointer into the local result, which lives only until this
                 // callback returns.
                 userProgression.encounterProgression->CompleteEncounter(encounter, &result.playData, endData, answered,
                                                                         answered);
             }),
        nullptr, false, false, false);
}

// Checks the local progress and stops at the first difference, so a reported error says nothing
// about the checks after it.
void TreasureHuntIntegrationTest::VerifyStateUpdated(TestCallback callback, int expectedTier,
                                                     int expectedHighScoreOffset, int expectedHighscoreFromTier) {
    const std::shared_ptr<LiveEventProgressionData> liveEvent =
        userProgressionData.liveEvents.GetLiveEvent(treasureHuntTestState.liveEventId, false);
    const LiveEventEncounterProgressionData* record =
        liveEvent != nullptr ? liveEvent->GetEncounter(treasureHuntTestState.encounterIndex) : nullptr;
    // An empty tier table has to be turned away here: the clamp below would otherwise get an upper
    // bound of -1, under its lower bound of 0.
    if (record == nullptr || !record->treasureHunt || !record->treasureHunt->tiers ||
        record->treasureHunt->tiers->empty()) {
        IntegrationTest::Complete(callback, ValidationError("Treasure hunt tier not updated correctly."));
        return;
    }
    const TreasureHuntEncounterData& hunt = *record->treasureHunt;
    const TreasureHuntTierDto* current = hunt.GetCurrentTier();
    if (current == nullptr || current->tier != expectedTier) {
        IntegrationTest::Complete(callback, ValidationError("Treasure hunt tier not updated correctly."));
        return;
    }
    // Holds for all four verifications: the win reaches tier 1, and the defeats, even the one that
    // lowers the current tier, leave the highest where it was.
    if (hunt.highestTier != 1) {
        IntegrationTest::Complete(callback, ValidationError("Treasure hunt highest tier not updated correctly."));
        return;
    }
    // The hunt's own target and power have to be those of its current tier's entry, which shows
    // that they moved along with the tier.
    if (hunt.GetScoreTarget() != current->scoreTarget) {
        IntegrationTest::Complete(callback, ValidationError("Treasure hunt score cap not updated correctly."));
        return;
    }
    if (hunt.GetEncounterPower() != current->encounterPower) {
        IntegrationTest::Complete(callback, ValidationError("Treasure hunt encounter power not updated correctly."));
        return;
    }
    const std::vector<TreasureHuntTierDto>& tiers = *hunt.tiers;
    // Picks the entry by its position in the table, not by its tier field. The clamp keeps the
    // position inside: in a table of three, 5 would become 2.
    const TreasureHuntTierDto& from =
        tiers[static_cast<size_t>(std::clamp(expectedHighscoreFromTier, 0, static_cast<int>(tiers.size()) - 1))];
    // With a target of 50 at that tier, offset 0 expects 50 and offset -1 expects 49.
    const int expected = expectedHighScoreOffset + from.scoreTarget;
    const HighScoreDto* highScore = userProgressionData.highScore.GetHighScore(hunt.highScoreId.value_or(""));
    // A missing high score counts as 0 and so fails unless 0 is expected.
    const int actual = highScore != nullptr ? highScore->score : 0;
    // The score has to match exactly; a higher one fails as well.
    if (actual != expected) {
        IntegrationTest::Complete(
            callback, ValidationError(fmt::format(
                          "Treasure hunt highScore not updated correctly. Expected: {} Actual: {}", expected, actual)));
        return;
    }
    IntegrationTest::Complete(callback, std::nullopt);
}

}  // namespace grix
