#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "battle/modes/EncounterEndData.h"
#include "content/GameConfig.h"
#include "content/world/LocationConfig.h"
#include "core/time/TimeManager.h"
#include "engine/device/DeviceClock.h"
#include "features/encounters/logic/EncounterProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/ActiveGameRounds.h"
#include "progress/encounters/Encounter.h"
#include "progress/energy/EnergyProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progression/UserProgression.h"
#include "support/TestLog.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"

namespace grix {
namespace {

/// The sample game through the whole facade: a new player's first campaign encounter, started and completed.
class EncounterRoadTest : public testing::Test {
protected:
    EncounterRoadTest() {
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        SampleContent::Load(testProgression.Content());
    }

    int Energy() { return testProgression.Player().energy.GetCurrentEnergy(TimeManager::CurrentClientTimeUtc()); }

    TestProgression testProgression;
};

TEST_F(EncounterRoadTest, ANewPlayersFirstEncounterStartsOfflineAndItsVictoryCompletesTheLocation) {
    UserProgression& progression = testProgression.Make();
    const LocationConfig* location = testProgression.Content().standardLocations.firstLocation;
    ASSERT_NE(location, nullptr);
    auto encounter = std::make_shared<Encounter>(location, nullptr, 0);
    encounter->totalEnergyCost = location->GetEnergyCost(0);
    const int energyBefore = Energy();

    int started = 0;
    Tracked owner;
    progression.encounterProgression->onEncounterStarted.Subscribe(&owner, [&started] { ++started; });
    std::optional<StartEncounterResponse> start;
    progression.encounterProgression->StartEncounter(
        encounter,
        [&](std::optional<StartEncounterResponse> response, MaybeError error) {
            EXPECT_FALSE(error);
            start = response;
        },
        nullptr, false, false, false);
    ASSERT_TRUE(start);
    EXPECT_EQ(started, 1);

    const DummyEncounterEndData endData(start->gameRoundId, true, false);
    std::optional<CompleteEncounterResponse> completed;
    progression.encounterProgression->CompleteEncounter(
        encounter, nullptr, endData,
        [&](MaybeError error, std::optional<CompleteEncounterResponse> response) {
            EXPECT_FALSE(error);
            completed = response;
        },
        nullptr);
    ASSERT_TRUE(testProgression.services.Run([&] { return completed.has_value(); }));
    EXPECT_TRUE(testProgression.Player().locations.IsEncounterCompleted(location->id, 0));
    EXPECT_LE(Energy(), energyBefore);
    EXPECT_EQ(testProgression.Player().activeGameRounds.GetActiveGameRoundForGameMode(GameMode::TeamChallenge),
              nullptr);
}

TEST_F(EncounterRoadTest, AStartWithoutEnergyIsRefusedLocallyAndChangesNothing) {
    UserProgression& progression = testProgression.Make();
    const LocationConfig* location = testProgression.Content().standardLocations.firstLocation;
    auto encounter = std::make_shared<Encounter>(location, nullptr, 0);
    encounter->totalEnergyCost = Energy() + 1;
    const int energyBefore = Energy();
    MaybeError refusal;
    TestLog::ExpectError("NOT_ENOUGH_ENERGY: Not enough energy to start encounter");
    progression.encounterProgression->StartEncounter(
        encounter, [&](std::optional<StartEncounterResponse>, MaybeError error) { refusal = error; }, nullptr, false,
        false, false);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->ErrorCode(), "NOT_ENOUGH_ENERGY");
    EXPECT_EQ(Energy(), energyBefore);
    EXPECT_TRUE(testProgression.Sent().empty());
}

}  // namespace
}  // namespace grix
