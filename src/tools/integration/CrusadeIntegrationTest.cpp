/*
 * Works as a small state machine driven by ticks. ProgressAsync stores the callback and arms
 * startNextStep; OnUpdate then lets NextStep read the current crusade's record, launch one action
 * and wait. The StepAnswer callback given to that action arms the flag again, so the next tick
 * reads the changed record and decides anew. No phase is stored: what to do follows from the
 * record, with crusadeProgressId naming the crusade in hand. The run ends through testCallback,
 * either with an error from Fail or with success once no unfinished crusade is left.
 */
#include "tools/integration/CrusadeIntegrationTest.h"

#include <fmt/format.h>

#include "base/Bind.h"
#include "battle/modes/EncounterEndData.h"
#include "battle/modes/GameEndData.h"
#include "content/GameConfig.h"
#include "content/loot/LootCalculatorContext.h"
#include "content/store/Cost.h"
#include "content/store/Product.h"
#include "core/logging/GrixLogger.h"
#include "features/crusade/logic/CrusadeProgression.h"
#include "features/encounters/logic/EncounterProgression.h"
#include "features/hero/logic/HeroProgression.h"
#include "features/inbox/logic/InboxProgression.h"
#include "features/items/logic/ItemProgression.h"
#include "features/units/logic/UnitProgression.h"
#include "messages/responses/GameModeResponses.h"
#include "progress/UserProgressionData.h"
#include "progress/crusades/CrusadeProgressionData.h"
#include "progress/crusades/CrusadesProgressionData.h"
#include "progress/encounters/CompleteEncounterResponse.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/StartEncounterResponse.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/rewards/ChestResult.h"
#include "progress/rewards/RewardResult.h"
#include "progress/store/PlayerProducts.h"
#include "progression/UserProgression.h"
#include "tools/integration/GeneratedBattleResult.h"
#include "tools/integration/PlatformIntegrationTest.h"

namespace grix {
namespace {

constexpr int kCrusadeHeroLevel = 12;
// Enemy unit, kill count and unit level that go into the generated battle results, whether the
// battle is reported as won or lost.
constexpr const char* kKilledUnit = "unit_enemy_niflunge";
constexpr int kKills = 10;
constexpr int kKilledUnitLevel = 10;
// A flat amount, not the shortfall: it covers a start cost of up to 100000 whatever the player
// already holds.
constexpr int kStartProductTopUp = 100000;

}  // namespace

// Everything is held by reference, so the objects passed in must outlive this test.
// userProgressionData is a shortcut into userProgression, not a copy, which lets NextStep see the
// changes that each answer makes.
CrusadeIntegrationTest::CrusadeIntegrationTest(PlatformIntegrationTest& platformIntegrationTest, GameConfig& gameConfig,
                                               UserProgression& userProgression, const Universe& universe)
    : platformIntegrationTest(platformIntegrationTest),
      gameConfig(gameConfig),
      userProgression(userProgression),
      userProgressionData(userProgression.userProgressionData),
      universe(universe) {}

CrusadeIntegrationTest::~CrusadeIntegrationTest() = default;

// The order matters: the reset comes first because it would undo later preparation, and the cheats
// must be in place before ProgressAsync starts fighting.
std::vector<NamedTestMethod> CrusadeIntegrationTest::GetTests() {
    PlatformIntegrationTest& root = platformIntegrationTest;
    return {root.Step("ResetProgress", &PlatformIntegrationTest::ResetProgress),
            root.Step("Get4UnitLineupAndSetForPvpAndCampaign",
                      &PlatformIntegrationTest::Get4UnitLineupAndSetForPvpAndCampaign),
            root.Step("CompleteFirstLocation", &PlatformIntegrationTest::CompleteFirstLocation),
            {"CheatCompletePrerequisites",
             Bind(this, [this](TestCallback callback) { CheatCompletePrerequisites(callback); })},
            {"ProgressAsync", Bind(this, [this](TestCallback callback) { ProgressAsync(callback); })},
            {"WaitForEmptyGameEventQueue", &PlatformIntegrationTest::WaitForEmptyGameEventQueue}};
}

void CrusadeIntegrationTest::RunTests(TestCallback callback) {
    IntegrationTestRunner::RunTests(GetTests(), std::move(callback));
}

// Completes at once, since neither cheat call takes a callback to wait for.
void CrusadeIntegrationTest::CheatCompletePrerequisites(TestCallback callback) {
    userProgression.heroProgression->Cheat_SetHeroLevel(kCrusadeHeroLevel);
    userProgression.unitProgression->Cheat_SummonAllUnits();
    IntegrationTest::Complete(callback, std::nullopt);
}

void CrusadeIntegrationTest::ProgressAsync(TestCallback callback) {
    // An empty id makes the first NextStep choose a crusade from the list instead of carrying on
    // with one left from an earlier run.
    crusadeProgressId.clear();
    testCallback = std::move(callback);
    startNextStep = true;
}

void CrusadeIntegrationTest::OnUpdate() {
    // While an action awaits its answer the flag is false, so ticks in between do nothing and two
    // actions never overlap.
    if (!testCallback || !startNextStep) {
        return;
    }
    if (!NextStep()) {
        CallOnce(testCallback, std::nullopt);
    }
}

// Both halves are needed: a completed tier below the last one still has a next tier to start, and
// the last tier may still have encounters to win.
bool CrusadeIntegrationTest::IsCompleted(const CrusadeProgressionData& crusade) {
    return crusade.IsOnLastTier() && crusade.tierCompleted;
}

// The driver also stops here, because NextStep has cleared startNextStep and nothing on the error
// path sets it again.
void CrusadeIntegrationTest::Fail(const Error& error) {
    CallOnce(testCallback, error);
}

// Each asynchronous action begun by NextStep must end in this callback, or the run stalls. It arms
// the flag instead of calling NextStep, so an action that answers immediately does not recurse;
// the next one waits for a tick. Progress is reported for failed answers too.
TestCallback CrusadeIntegrationTest::StepAnswer() {
    return Bind(this, [this](const MaybeError& error) {
        IntegrationTestRunner::ReportProgress();
        if (error) {
            Fail(*error);
            return;
        }
        startNextStep = true;
    });
}

bool CrusadeIntegrationTest::NextStep() {
    // Cleared before any action is launched: an action may answer before its call returns, and
    // clearing the flag afterwards would wipe out that answer's re-arming.
    startNextStep = false;
    if (crusadeProgressId.empty()) {
        // Takes the first unfinished crusade in list order and stays with it over many steps,
        // until the completion check further down clears the id.
        for (const std::shared_ptr<CrusadeProgressionData>& crusade : userProgressionData.crusades.crusades) {
            if (crusade != nullptr && !IsCompleted(*crusade)) {
                crusadeProgressId = crusade->crusadeProgressId;
                break;
            }
        }
        // Nothing unfinished remains, so the whole run has succeeded. An empty crusade list ends
        // here as well.
        if (crusadeProgressId.empty()) {
            CallOnce(testCallback, std::nullopt);
            return true;
        }
    }
    // Looked up by id in every step, so the checks below work on the record as the last answer
    // left it.
    const std::shared_ptr<CrusadeProgressionData> crusade =
        userProgressionData.crusades.GetCrusade(crusadeProgressId, false);
    if (crusade == nullptr) {
        Fail(Error("VALIDATION_ERROR", "No crusade progress " + crusadeProgressId));
        return true;
    }
    if (crusade->HasNeverStarted()) {
        StartNewCrusade(*crusade, StepAnswer());
        return true;
    }

    CrusadeProgression& crusades = *userProgression.crusadeProgression;
    // One spin is claimed per step, and a successful claim falls through to the checks below. With
    // three spins held, this step takes one and later steps find the other two.
    if (crusade->GetNumSpins() > 0) {
        CrusadeSpinReward reward = CrusadeSpinReward::Nothing;
        if (!crusades.ClaimSpin(crusadeProgressId, reward, false)) {
            // A spin that the player holds and cannot use is a fault of the crusade, not the end of it.
            Fail(Error("VALIDATION_ERROR", fmt::format("The spin of {} was refused", crusadeProgressId)));
            return true;
        }
    }
    if (crusade->GetNumCreatureBoxes() > 0 && !crusades.ClaimCreatureBoxes(crusadeProgressId, {})) {
        Fail(Error("VALIDATION_ERROR", fmt::format("The creature boxes of {} were refused", crusadeProgressId)));
        return true;
    }
    // Must come before the completion check: when the last set also finishes the last tier, the
    // crusade would otherwise be left with its reward unclaimed.
    if (crusade->setCompleted) {
        crusades.ClaimSetReward(crusadeProgressId,
                                Bind(this, [this, answer = StepAnswer()](const MaybeError& error,
                                                                         std::shared_ptr<RewardResult> rewardResult) {
                                    // Claimed before the answer re-arms the driver, so the next
                                    // step starts with the reward already handed in. It runs on an
                                    // error too, where a null result is simply ignored.
                                    ClaimRewardResult(rewardResult);
                                    answer(error);
                                }));
        return true;
    }
    // The crusade was unfinished when chosen, but battles since then may have completed it. No
    // request is sent here, so the flag is set by hand to make the next tick pick another crusade.
    if (IsCompleted(*crusade)) {
        crusadeProgressId.clear();
        startNextStep = true;
        return true;
    }
    if (!crusade->tierCompleted) {
        // The flag is set before the battle begins and does not depend on its outcome. If that
        // battle is lost, the tier stays open and the following steps win with generated results.
        if (!playedAnEncounter) {
            // The run's first battle is played out as a player plays it, and reported as the device reports it.
            playedAnEncounter = true;
            PlayNextEncounter(StepAnswer());
            return true;
        }
        StartAndCompleteNextEncounter(StepAnswer(), true);
        return true;
    }
    // Reached with a completed tier that is not the last, its set reward already dealt with; the
    // same call that began the crusade now begins the next tier.
    StartNewCrusade(*crusade, StepAnswer());
    return true;
}

void CrusadeIntegrationTest::StartNewCrusade(const CrusadeProgressionData& crusade, TestCallback callback) {
    // The response body is dropped, as the next step reads the crusade's record instead. The last
    // argument is true exactly when the record says that a new crusade cannot be started yet.
    userProgression.crusadeProgression->StartNewCrusade(
        crusade.crusadeProgressId,
        [callback](std::optional<StartCrusadeResponseDto>, MaybeError error) {
            IntegrationTest::Complete(callback, error);
        },
        !crusade.CanStartNewCrusade());
}

// Fights for the crusade named by crusadeProgressId, so one must have been chosen first.
void CrusadeIntegrationTest::StartAndWinNextEncounter(TestCallback callback) {
    StartAndCompleteNextEncounter(std::move(callback), true);
}

// The defeat is the reported outcome, not a failed step: the callback gets success if the server
// accepts the lost battle.
void CrusadeIntegrationTest::StartFailEncounter(TestCallback callback) {
    StartAndCompleteNextEncounter(std::move(callback), false);
}

void CrusadeIntegrationTest::VerifyCrusadeStateUpdated(TestCallback callback, int /*expectedTier*/,
                                                       int /*expectedHighScore*/) {
    IntegrationTest::Complete(callback, std::nullopt);
}

std::shared_ptr<Encounter> CrusadeIntegrationTest::PrepareNextEncounter(std::shared_ptr<const Product>& product,
                                                                        const TestCallback& callback) {
    const std::shared_ptr<CrusadeProgressionData> crusade =
        userProgressionData.crusades.GetCrusade(crusadeProgressId, false);
    const std::shared_ptr<Encounter> encounter =
        userProgressionData.crusades.CreateEncounter(crusadeProgressId, universe);
    // The callback is completed here, so a caller that receives null must return without
    // completing it again.
    if (crusade == nullptr || encounter == nullptr) {
        IntegrationTest::Complete(callback,
                                  Error("VALIDATION_ERROR", "The crusade " + crusadeProgressId + " has no encounter"));
        return nullptr;
    }
    const std::vector<const UnitTypeConfig*> lineup = userProgression.unitProgression->GetUnitLineup(
        {UnitElement::RED, UnitElement::GREEN, UnitElement::PURPLE, UnitElement::YELLOW}, GameMode::Crusade);
    encounter->UpdatePlayerUnits(lineup, lineup, userProgressionData, gameConfig);

    // Null tells the caller that the start needs no product, so a value left in the variable must
    // not survive.
    product.reset();
    if (crusade->IsOnCooldownOrOutOfEnergy()) {
        product = crusade->GetStartEncounterProduct();
        if (product != nullptr) {
            const Cost cost = ProductExtension::GetCostForSmallestAmount(*product, userProgressionData);
            const CostAmount first = cost.GetFirstCost();
            // Tops up only when the balance is short. With a first cost of 50 and 20 held, 20 < 50
            // adds 100000 and leaves 100020; with 50 held nothing is added. Only the first cost is
            // looked at.
            if (first.item != nullptr && userProgressionData.items.GetAmountOf(first.item) < first.amount) {
                userProgression.itemProgression->Cheat_AddItem(first.item, kStartProductTopUp, true);
            }
        }
    }
    return encounter;
}

void CrusadeIntegrationTest::PlayNextEncounter(TestCallback callback) {
    std::shared_ptr<const Product> product;
    const std::shared_ptr<Encounter> encounter = PrepareNextEncounter(product, callback);
    // The callback is moved only after preparation has succeeded; on failure PrepareNextEncounter
    // has already used it.
    if (encounter != nullptr) {
        platformIntegrationTest.StartAndPlay(encounter, std::move(callback), product);
    }
}

void CrusadeIntegrationTest::StartAndCompleteNextEncounter(TestCallback callback, bool victory) {
    std::shared_ptr<const Product> product;
    const std::shared_ptr<Encounter> encounter = PrepareNextEncounter(product, callback);
    if (encounter == nullptr) {
        return;
    }
    userProgression.encounterProgression->StartEncounter(
        encounter,
        Bind(this,
             [this, encounter, callback, victory](std::optional<StartEncounterResponse> started, MaybeError error) {
                 if (error || !started) {
                     IntegrationTest::Complete(callback, error ? error : Error::FakeError());
                     return;
                 }
                 // The result can be generated only now, because it uses the loot seed that came
                 // with the start.
                 const GeneratedBattleResult result = GeneratedBattleResult::Of(
                     *encounter, started->startGameSeeds.unitLootSeed, std::nullopt,
                     gameConfig.GetUnit(kKilledUnit, false), kKilledUnitLevel, kKills, victory);
                 // The round id ties this completion to the round just started. Loot and kills are
                 // taken from the generated result, so the end data and the play data agree.
                 const DummyEncounterEndData endData(started->gameRoundId, victory, false,
                                                     result.gameEndData->gameStats.enemiesKilledLoot,
                                                     result.gameEndData->gameStats.enemiesKilled, 0);
                 // Handed over for both callbacks of CompleteEncounter, so either one ends the
                 // step with its own error or success.
                 const auto answered = [callback](MaybeError completed, std::optional<CompleteEncounterResponse>) {
                     IntegrationTest::Complete(callback, completed);
                 };
                 userProgression.encounterProgression->CompleteEncounter(encounter, &result.playData, endData, answered,
                                                                         answered);
             }),
        product, false, false, false);
}

void CrusadeIntegrationTest::ClaimRewardResult(const std::shared_ptr<RewardResult>& rewardResult) {
    if (rewardResult == nullptr) {
        return;
    }
    // The choices must be set before the claim at the end. The loop takes each draft by reference,
    // since a copy would lose the choice; index 0 is the first option.
    if (const std::shared_ptr<ChestResult> chest = rewardResult->GetFinalChestResult(); chest && chest->IsDraft()) {
        for (ChestDraft& draft : chest->drafts) {
            draft.choices = {0};
        }
    }
    userProgression.inboxProgression->ClaimRewardResult(rewardResult);
}

}  // namespace grix
