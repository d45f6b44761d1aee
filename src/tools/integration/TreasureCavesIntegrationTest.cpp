#include "tools/integration/TreasureCavesIntegrationTest.h"

#include "base/Bind.h"
#include "battle/modes/EncounterEndData.h"
#include "battle/modes/GameEndData.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "content/GameConfig.h"
#include "content/loot/LootCalculatorContext.h"
#include "content/modes/TreasureCavesConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/logging/GrixLogger.h"
#include "features/encounters/logic/EncounterProgression.h"
#include "features/hero/logic/HeroProgression.h"
#include "features/inbox/logic/InboxProgression.h"
#include "features/treasurecaves/logic/TreasureCavesProgression.h"
#include "features/units/logic/UnitProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/caves/TreasureCaveProgressionData.h"
#include "progress/caves/TreasureCavesProgressionData.h"
#include "progress/encounters/CompleteEncounterResponse.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/StartEncounterContext.h"
#include "progress/encounters/StartEncounterResponse.h"
#include "progress/encounters/TreasureCavesEncounter.h"
#include "progress/items/LootProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "tools/integration/GeneratedBattleResult.h"
#include "tools/integration/IntegrationTest.h"

namespace grix {
namespace {

constexpr int kCavesHeroLevel = 10;
constexpr int kLootKills = 500;
constexpr int kLootUnitLevel = 10;

}  // namespace

TreasureCavesIntegrationTest::TreasureCavesIntegrationTest(GameConfig& gameConfig, UserProgression& userProgression,
                                                           const Universe& universe)
    : gameConfig(gameConfig),
      userProgression(userProgression),
      userProgressionData(userProgression.userProgressionData),
      universe(universe) {}

TreasureCavesIntegrationTest::~TreasureCavesIntegrationTest() = default;

std::vector<NamedTestMethod> TreasureCavesIntegrationTest::GetTests() {
    return {{"TreasureCavesInit", Bind(this, [this](TestCallback callback) { TreasureCavesInit(callback); })},
            {"TreasureCavesProgressAsync",
             Bind(this, [this](TestCallback callback) { TreasureCavesProgressAsync(callback); })}};
}

void TreasureCavesIntegrationTest::TreasureCavesInit(TestCallback callback) {
    userProgression.heroProgression->Cheat_SetHeroLevel(kCavesHeroLevel);
    userProgression.unitProgression->Cheat_SummonAllUnits();
    IntegrationTest::Complete(callback, std::nullopt);
}

void TreasureCavesIntegrationTest::TreasureCavesProgressAsync(TestCallback callback) {
    treasureCavesTestCallback = std::move(callback);
    startNextTreasureCavesStep = true;
}

void TreasureCavesIntegrationTest::OnUpdate() {
    if (!treasureCavesTestCallback || !startNextTreasureCavesStep) {
        return;
    }
    if (!NextTreasureCavesStep()) {
        CallOnce(treasureCavesTestCallback, std::nullopt);
    }
}

std::shared_ptr<TreasureCaveProgressionData> TreasureCavesIntegrationTest::GetNextTreasureCave() const {
    if (gameConfig.treasureCaves == nullptr) {
        return nullptr;
    }
    for (const auto& [id, cave] : gameConfig.treasureCaves->treasureCaves) {
        std::shared_ptr<TreasureCaveProgressionData> progress =
            userProgressionData.treasureCaves.GetTreasureCave(cave->treasureCaveProgressId);
        if (progress == nullptr) {
            // Every cave of the content should have its record; one without is one that cannot be played.
            GrixLogger::LogWarning("The treasure cave {} has no progress record", cave->treasureCaveProgressId);
            continue;
        }
        if (!progress->HasCompletedAll()) {
            return progress;
        }
    }
    return nullptr;
}

const UnitTypeConfig* TreasureCavesIntegrationTest::GetUnitOfColor(
    const std::vector<const UnitTypeConfig*>& availableUnits, UnitElement color) {
    for (const UnitTypeConfig* unit : availableUnits) {
        if (unit != nullptr && unit->element == color) {
            return unit;
        }
    }
    return nullptr;
}

std::vector<const UnitTypeConfig*> TreasureCavesIntegrationTest::GetLineup(
    const std::vector<const UnitTypeConfig*>& availableUnits) {
    std::vector<const UnitTypeConfig*> lineup;
    for (UnitElement color : {UnitElement::RED, UnitElement::YELLOW, UnitElement::GREEN, UnitElement::PURPLE}) {
        lineup.push_back(GetUnitOfColor(availableUnits, color));
    }
    return lineup;
}

bool TreasureCavesIntegrationTest::NextTreasureCavesStep() {
    startNextTreasureCavesStep = false;
    const std::shared_ptr<TreasureCaveProgressionData> cave = GetNextTreasureCave();
    if (cave == nullptr) {
        return false;
    }
    const std::shared_ptr<Encounter> encounter =
        userProgressionData.treasureCaves.CreateEncounter(cave->treasureCaveProgressId, universe);
    if (encounter == nullptr) {
        Fail(Error("VALIDATION_ERROR", "The treasure cave " + cave->treasureCaveProgressId + " has no encounter"));
        return true;
    }
    const std::vector<const UnitTypeConfig*> lineup = GetLineup(userProgressionData.units.GetAllUnitsMatchingAllFilters(
        encounter->lineupRestriction ? &*encounter->lineupRestriction : nullptr));
    encounter->UpdatePlayerUnits(lineup, lineup, userProgressionData, gameConfig);
    userProgression.encounterProgression->StartEncounter(
        encounter,
        Bind(this,
             [this, encounter, cave](std::optional<StartEncounterResponse> started, MaybeError error) {
                 IntegrationTestRunner::ReportProgress();
                 if (error || !started) {
                     const Error failure = error ? *error : Error::FakeError();
                     GrixLogger::LogDebug(failure.Message());
                     Fail(failure);
                     return;
                 }
                 OnStarted(encounter, cave, *started);
             }),
        nullptr, true, false, false);
    return true;
}

void TreasureCavesIntegrationTest::OnStarted(const std::shared_ptr<Encounter>& encounter,
                                             const std::shared_ptr<TreasureCaveProgressionData>& cave,
                                             const StartEncounterResponse& started) {
    TreasureCavesBattleConfig* battleConfig =
        encounter->treasureCavesEncounter ? encounter->treasureCavesEncounter->battleConfig.get() : nullptr;
    const TreasureCaveConfig* caveConfig =
        gameConfig.treasureCaves ? gameConfig.treasureCaves->GetTreasureCave(cave->treasureCaveProgressId) : nullptr;
    if (battleConfig == nullptr || caveConfig == nullptr) {
        Fail(Error("VALIDATION_ERROR", "The treasure cave " + cave->treasureCaveProgressId + " has no battle"));
        return;
    }
    const StartEncounterContext context(started);
    const LootCalculatorContext lootContext =
        userProgressionData.loot.GetInGameLootCalculatorContext(context.startedOn, &context.droppableUnits);
    const GeneratedBattleResult result = GeneratedBattleResult::Of(
        *encounter, context.unitLootSeed, lootContext, battleConfig->lootUnit, kLootUnitLevel, kLootKills, true);
    battleConfig->state.currentScore =
        TreasureCaveConfigExtension::GetScore(*caveConfig, &result.gameEndData->gameStats.enemiesKilledLoot);

    const DummyEncounterEndData endData(started.gameRoundId, true, true,
                                        result.gameEndData->gameStats.enemiesKilledLoot,
                                        result.gameEndData->gameStats.enemiesKilled, 0);
    userProgression.encounterProgression->CompleteEncounter(
        encounter, &result.playData, endData,
        Bind(this,
             [this, cave](MaybeError error, std::optional<CompleteEncounterResponse>) {
                 IntegrationTestRunner::ReportProgress();
                 if (error) {
                     Fail(Error::FakeError());
                     return;
                 }
                 OnCompleted(cave);
             }),
        nullptr);
}

void TreasureCavesIntegrationTest::OnCompleted(const std::shared_ptr<TreasureCaveProgressionData>& cave) {
    // The record may have been replaced by a synchronisation since the start.
    const std::shared_ptr<TreasureCaveProgressionData> current =
        userProgressionData.treasureCaves.GetTreasureCave(cave->treasureCaveProgressId);
    if (current == nullptr || !current->IsSetCompleted()) {
        startNextTreasureCavesStep = true;
        return;
    }
    userProgression.treasureCavesProgression->ClaimSet(
        *current, Bind(this, [this](const MaybeError& error, const std::shared_ptr<RewardResult>& rewardResult) {
            IntegrationTestRunner::ReportProgress();
            userProgression.inboxProgression->ClaimRewardResult(rewardResult);
            if (error) {
                Fail(Error::FakeError());
            }
            startNextTreasureCavesStep = true;
        }));
}

void TreasureCavesIntegrationTest::Fail(const Error& error) {
    TestCallback callback = std::move(treasureCavesTestCallback);
    treasureCavesTestCallback = nullptr;
    CallIfSet(callback, error);
}

}  // namespace grix
