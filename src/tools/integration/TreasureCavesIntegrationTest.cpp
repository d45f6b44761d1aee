/*
 * Plays through the treasure caves, one fight at a time, until each cave that has a record is
 * completed. The work is driven by a flag: OnUpdate starts a step when it is set, the step clears
 * it, and the answer to the last request of that step sets it again. The first fight is really
 * played by the bot and reported after a wait, while the later ones are reported with generated
 * results. Both ways meet in OnCompleted, which claims a finished set before the next step. The
 * stored test callback marks a run as going, and a failure takes it away.
 */
#include "tools/integration/TreasureCavesIntegrationTest.h"

#include "base/Bind.h"
#include "battle/modes/EncounterEndData.h"
#include "battle/modes/GameEndData.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "content/GameConfig.h"
#include "content/loot/LootCalculatorContext.h"
#include "content/modes/TreasureCavesConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "content/world/LockConfig.h"
#include "core/logging/GrixLogger.h"
#include "engine/device/DeviceClock.h"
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
#include "progress/hero/HeroProgressionData.h"
#include "progress/items/LootProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "tools/integration/GeneratedBattleResult.h"
#include "tools/integration/IntegrationTest.h"
#include "tools/integration/PlatformIntegrationTest.h"
#include "tools/integration/PlayedBattle.h"

namespace grix {
namespace {

constexpr int kCavesHeroLevel = 10;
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
    // The first test prepares the player for the second, which picks its lineups from the units
    // that the player has.
    return {{"TreasureCavesInit", Bind(this, [this](TestCallback callback) { TreasureCavesInit(callback); })},
            {"TreasureCavesProgressAsync",
             Bind(this, [this](TestCallback callback) { TreasureCavesProgressAsync(callback); })}};
}

void TreasureCavesIntegrationTest::TreasureCavesInit(TestCallback callback) {
    // Hero level and units are set before any cave is entered, so that a lineup can be found for
    // the fights.
    userProgression.heroProgression->Cheat_SetHeroLevel(kCavesHeroLevel);
    userProgression.unitProgression->Cheat_SummonAllUnits();
    IntegrationTest::Complete(callback, std::nullopt);
}

void TreasureCavesIntegrationTest::TreasureCavesProgressAsync(TestCallback callback) {
    // Nothing is started here; the next OnUpdate sees the callback and the flag together and takes
    // the first step. The callback is kept until the caves are done or a step fails.
    treasureCavesTestCallback = std::move(callback);
    startNextTreasureCavesStep = true;
}

void TreasureCavesIntegrationTest::OnUpdate() {
    // Looked at before the flag, because the flag stays clear for as long as a played fight waits
    // for its report. The report goes out on the first update at or after its due time.
    if (pendingReport && pendingReport->due <= engine::DeviceClock::UtcNow()) {
        SendPlayedReport();
    }
    // Without a callback no run is going, so a flag that is set after a failure starts nothing.
    if (!treasureCavesTestCallback || !startNextTreasureCavesStep) {
        return;
    }
    // False means that no cave is left, which is success. A step that failed on the spot returns
    // true, as Fail has already given the callback its error.
    if (!NextTreasureCavesStep()) {
        CallOnce(treasureCavesTestCallback, std::nullopt);
    }
}

std::shared_ptr<TreasureCaveProgressionData> TreasureCavesIntegrationTest::GetNextTreasureCave() const {
    // Content without caves counts as nothing left to play, so the test then succeeds without a
    // fight.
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
        // The first unfinished cave in the content's order is returned, so the same cave comes
        // back step after step until it is completed.
        if (!progress->HasCompletedAll()) {
            return progress;
        }
    }
    return nullptr;
}

const UnitTypeConfig* TreasureCavesIntegrationTest::GetUnitOfColor(
    const std::vector<const UnitTypeConfig*>& availableUnits, UnitElement color) {
    // The first match in the list's order wins; null entries are passed over, and null is the
    // answer when no unit has the element.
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
    // The lineup has four places in this fixed order, with null where an element is missing:
    // without a green unit it is red, yellow, null, purple. Users of the lineup have to expect the
    // null.
    for (UnitElement color : {UnitElement::RED, UnitElement::YELLOW, UnitElement::GREEN, UnitElement::PURPLE}) {
        lineup.push_back(GetUnitOfColor(availableUnits, color));
    }
    return lineup;
}

bool TreasureCavesIntegrationTest::NextTreasureCavesStep() {
    // Cleared before anything else, so that updates during the requests of this step do not start
    // another one.
    startNextTreasureCavesStep = false;
    const std::shared_ptr<TreasureCaveProgressionData> cave = GetNextTreasureCave();
    if (cave == nullptr) {
        return false;
    }
    const std::shared_ptr<Encounter> encounter =
        userProgressionData.treasureCaves.CreateEncounter(cave->treasureCaveProgressId, universe);
    // Reported through Fail, and true is returned so that OnUpdate does not take the step for the
    // end of the caves.
    if (encounter == nullptr) {
        Fail(Error("VALIDATION_ERROR", "The treasure cave " + cave->treasureCaveProgressId + " has no encounter"));
        return true;
    }
    const std::vector<const UnitTypeConfig*> lineup = GetLineup(userProgressionData.units.GetAllUnitsMatchingAllFilters(
        encounter->lineupRestriction ? &*encounter->lineupRestriction : nullptr));
    encounter->UpdatePlayerUnits(lineup, lineup, userProgressionData, gameConfig);
    // The fight played out is started as a player starts it, within the cave's attempts and behind its locks.
    const bool playOut = !playedAFight;
    // Set before the start is answered, so only the first fight to get this far is played out,
    // even if its start fails. For it `playOut` is true, for the ones after it false.
    playedAFight = true;
    if (playOut) {
        // The locks have to be open before StartEncounter below, since this fight is not started
        // past them.
        CompleteLockingLocations(*encounter->location);
        // At their start ranks the creatures break too few urns in the fight's turns to reach the cave's score.
        for (const UnitTypeConfig* unit : lineup) {
            // An element without a unit left a null in the lineup.
            if (unit != nullptr) {
                userProgression.unitProgression->Cheat_SetUnitRank({unit}, unit->GetMaxRank(), true);
            }
        }
        // The units were first fielded before their ranks were raised, so they are fielded again
        // for the battle to be played at the new ranks.
        encounter->UpdatePlayerUnits(lineup, lineup, userProgressionData, gameConfig);
    }
    userProgression.encounterProgression->StartEncounter(
        encounter,
        Bind(this,
             [this, encounter, cave, playOut](std::optional<StartEncounterResponse> started, MaybeError error) {
                 IntegrationTestRunner::ReportProgress();
                 if (error || !started) {
                     const Error failure = error ? *error : Error::FakeError();
                     GrixLogger::LogDebug(failure.Message());
                     Fail(failure);
                     return;
                 }
                 // From here the two ways part: PlayOut waits before it reports, while OnStarted
                 // reports at once.
                 if (playOut) {
                     PlayOut(encounter, cave, *started);
                 } else {
                     OnStarted(encounter, cave, *started);
                 }
             }),
        nullptr, !playOut, false, false);
    return true;
}

// Reports a won fight without playing it: the result is generated from the start's loot seed and
// the target score, then sent as the end of the round that was started.
void TreasureCavesIntegrationTest::OnStarted(const std::shared_ptr<Encounter>& encounter,
                                             const std::shared_ptr<TreasureCaveProgressionData>& cave,
                                             const StartEncounterResponse& started) {
    TreasureCavesBattleConfig* battleConfig =
        encounter->treasureCavesEncounter ? encounter->treasureCavesEncounter->battleConfig.get() : nullptr;
    const TreasureCaveConfig* caveConfig =
        gameConfig.treasureCaves ? gameConfig.treasureCaves->GetTreasureCave(cave->treasureCaveProgressId) : nullptr;
    // The battle gives the target and the loot unit, the cave gives the scoring; without either no
    // result can be made.
    if (battleConfig == nullptr || caveConfig == nullptr) {
        Fail(Error("VALIDATION_ERROR", "The treasure cave " + cave->treasureCaveProgressId + " has no battle"));
        return;
    }
    // Kept as a named local because the loot context below is given the address of its droppable
    // units.
    const StartEncounterContext context(started);
    const LootCalculatorContext lootContext =
        userProgressionData.loot.GetInGameLootCalculatorContext(context.startedOn, &context.droppableUnits);
    // The fight is won as its score reaches the set's target: the pieces that a win drops.
    const GeneratedBattleResult result =
        GeneratedBattleResult::Of(*encounter, context.unitLootSeed, lootContext, battleConfig->lootUnit, kLootUnitLevel,
                                  battleConfig->targetScore, true);
    // The score is worked out from the same loot that the end data reports, so the two agree. It
    // is stored in the encounter's battle before CompleteEncounter is handed that encounter.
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
                 // The flag is still clear here; OnCompleted decides whether the next step may
                 // start or a claim comes first.
                 OnCompleted(cave);
             }),
        nullptr);
}

void TreasureCavesIntegrationTest::CompleteLockingLocations(const LocationConfig& caves) {
    // Caves without unlock criteria have nothing to open.
    if (!caves.unlockCriteria) {
        return;
    }
    // Gathers the ids of the required locations, leaving out null entries, so that one cheat call
    // completes them all.
    std::vector<std::string> locationIds;
    for (const LocationConfig* location : caves.unlockCriteria->completedLocations) {
        if (location != nullptr) {
            locationIds.push_back(location->id);
        }
    }
    // Criteria may name no location, and then the cheat is not called.
    if (locationIds.empty()) {
        return;
    }
    PlatformIntegrationTest::CompleteLocationsByCheat(userProgression, locationIds);
}

void TreasureCavesIntegrationTest::PlayOut(const std::shared_ptr<Encounter>& encounter,
                                           const std::shared_ptr<TreasureCaveProgressionData>& cave,
                                           const StartEncounterResponse& started) {
    // The battle runs to its end inside this call, on the thread that brought the start's answer.
    // Only the report is put off, by noting a due time for OnUpdate, so nothing sleeps. It is
    // played at the player's present hero level.
    auto played = std::make_shared<PlayedBattle>(
        PlayedBattle::Play(gameConfig, encounter, started, userProgressionData.hero.level));
    // A null end is how Play tells that there was no battle to report; its reason becomes the
    // error of the test.
    if (played->end == nullptr) {
        Fail(Error("VALIDATION_ERROR", played->failure));
        return;
    }
    // Needed for the log line only, so a missing battle shows as a score of 0 of 0 and does not
    // fail the test.
    const TreasureCavesBattleConfig* battleConfig =
        encounter->treasureCavesEncounter ? encounter->treasureCavesEncounter->battleConfig.get() : nullptr;
    GrixLogger::LogDebug("TESTS - the bot {} {} in {} turns with a score of {} of {}, reported in {:.1f}s",
                         played->end->IsVictory() ? "won" : "lost", played->playData.levelId,
                         played->end->numberOfRoundsPlayed, battleConfig ? battleConfig->state.currentScore : 0,
                         battleConfig ? battleConfig->targetScore : 0, played->secondsToWait);
    // With 4.5 seconds to wait the report is due 4.5 seconds from now; with 0 it goes out on the
    // next update. This has to be read before `played` is moved into the pending report.
    const DateTime due = engine::DeviceClock::UtcNow() + TimeSpan::FromSeconds(played->secondsToWait);
    pendingReport = PendingReport{.encounter = encounter, .cave = cave, .played = std::move(played), .due = due};
}

void TreasureCavesIntegrationTest::SendPlayedReport() {
    // Requires a pending report, which OnUpdate has checked. It is taken out and the field emptied
    // before sending, so that the next update does not send it a second time.
    const PendingReport report = std::move(*pendingReport);
    pendingReport.reset();
    // The cave is captured on its own, so the answer does not depend on the local report, which is
    // gone by the time a later answer comes.
    const auto answered =
        Bind(this, [this, cave = report.cave](MaybeError error, std::optional<CompleteEncounterResponse>) {
            IntegrationTestRunner::ReportProgress();
            if (error) {
                // The report of a fight played out is a player's, so the back end's reason is the step's.
                Fail(*error);
                return;
            }
            OnCompleted(cave);
        });
    userProgression.encounterProgression->CompleteEncounter(report.encounter, &report.played->playData,
                                                            report.played->endData, answered, answered);
}

// Goes on after a fight that the back end accepted, whether played or generated: either straight
// to the next step, or through a claim when the fight finished a set.
void TreasureCavesIntegrationTest::OnCompleted(const std::shared_ptr<TreasureCaveProgressionData>& cave) {
    // The record may have been replaced by a synchronisation since the start.
    const std::shared_ptr<TreasureCaveProgressionData> current =
        userProgressionData.treasureCaves.GetTreasureCave(cave->treasureCaveProgressId);
    // With the set unfinished, or the record gone, there is nothing to claim. The next step looks
    // for a cave afresh and gets this one again while it is not completed.
    if (current == nullptr || !current->IsSetCompleted()) {
        startNextTreasureCavesStep = true;
        return;
    }
    // The flag stays clear until the claim is answered, so no new fight starts while a finished
    // set is still unclaimed.
    userProgression.treasureCavesProgression->ClaimSet(
        *current, Bind(this, [this](const MaybeError& error, const std::shared_ptr<RewardResult>& rewardResult) {
            IntegrationTestRunner::ReportProgress();
            userProgression.inboxProgression->ClaimRewardResult(rewardResult);
            if (error) {
                Fail(Error::FakeError());
            }
            // After a failure this has no effect, as Fail has taken the callback and OnUpdate
            // starts no step without one.
            startNextTreasureCavesStep = true;
        }));
}

void TreasureCavesIntegrationTest::Fail(const Error& error) {
    // The callback is taken out of the field before it is called, so a callback that starts the
    // test again can store a new one without losing it. The field is cleared by hand because a
    // move need not leave its source empty. A second failure in the same run then finds no
    // callback and reports nothing.
    TestCallback callback = std::move(treasureCavesTestCallback);
    treasureCavesTestCallback = nullptr;
    CallIfSet(callback, error);
}

}  // namespace grix
