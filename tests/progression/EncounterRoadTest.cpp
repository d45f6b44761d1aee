/*
 * Runs encounters through the assembled progression on the sample content: starting one, winning
 * it, being refused for lack of energy, and the developer's shortcuts. Each test calls Make first
 * and then watches the player's data through the same test progression. Results arrive in
 * callbacks that store them in optionals; a start is answered before the call returns, whereas a
 * completion needs the services to run until its optional is filled. The round id from a start's
 * answer is what ties a later completion to it.
 */
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "battle/definitions/levels/Level.h"
#include "battle/modes/EncounterEndData.h"
#include "content/GameConfig.h"
#include "content/heroes/LevelXpTable.h"
#include "content/loot/Reward.h"
#include "content/schedules/EnergyConfig.h"
#include "content/world/EncounterConfig.h"
#include "content/world/EncounterEnergy.h"
#include "content/world/LocationConfig.h"
#include "core/time/TimeManager.h"
#include "engine/device/DeviceClock.h"
#include "features/encounters/logic/EncounterProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/ActiveGameRounds.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/EncounterUtil.h"
#include "progress/energy/EnergyProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/inbox/InboxProgressionData.h"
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
    // Both steps come before any test calls Make, so the progression is built on the sample
    // content and at a fixed time.
    EncounterRoadTest() {
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        SampleContent::Load(testProgression.Content());
    }

    // Energy is worked out for a given moment, so it is asked for anew each time instead of being
    // kept.
    int Energy() { return testProgression.Player().energy.GetCurrentEnergy(TimeManager::CurrentClientTimeUtc()); }

    TestProgression testProgression;
};

TEST_F(EncounterRoadTest, ANewPlayersFirstEncounterStartsOfflineAndItsVictoryCompletesTheLocation) {
    UserProgression& progression = testProgression.Make();
    const LocationConfig* location = testProgression.Content().standardLocations.firstLocation;
    ASSERT_NE(location, nullptr);
    auto encounter = std::make_shared<Encounter>(location, nullptr, 0);
    // An encounter built directly gets its cost by hand. This is the amount that a start is
    // checked against, as the refusal test shows.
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
    // The answer has to be there without running the services. The assertion also guards the
    // access to start below.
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
    // The completion is answered later, so the services run until the callback has stored its
    // response. Reading the location before that could miss the victory.
    ASSERT_TRUE(testProgression.services.Run([&] { return completed.has_value(); }));
    EXPECT_TRUE(testProgression.Player().locations.IsEncounterCompleted(location->id, 0));
    // Only an upper bound here; the tests further down check the exact charge.
    EXPECT_LE(Energy(), energyBefore);
    // Completing must also clear away the round that the start opened, or it would still count as
    // running.
    EXPECT_EQ(testProgression.Player().activeGameRounds.GetActiveGameRoundForGameMode(GameMode::TeamChallenge),
              nullptr);
}

TEST_F(EncounterRoadTest, AStartWithoutEnergyIsRefusedLocallyAndChangesNothing) {
    UserProgression& progression = testProgression.Make();
    const LocationConfig* location = testProgression.Content().standardLocations.firstLocation;
    auto encounter = std::make_shared<Encounter>(location, nullptr, 0);
    // One more than the player has, whatever the sample content grants, so the refusal does not
    // depend on a particular amount.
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
    // The refusal is decided on the device: no request may have gone out, and the energy is the
    // same as before.
    EXPECT_TRUE(testProgression.Sent().empty());
}

TEST_F(EncounterRoadTest, ADevelopersPlayedEncounterSpendsItsWholeCostAsTheBackEndDoes) {
    UserProgression& progression = testProgression.Make();
    const LocationConfig* location = testProgression.Content().standardLocations.firstLocation;
    ASSERT_NE(location, nullptr);
    const int cost = location->GetEnergyCost(0);
    // With a cost of zero the energy comparison at the end would hold even if nothing were
    // charged.
    ASSERT_GT(cost, 0);
    // The sample content has no battle levels; the developer's play needs one but never opens it.
    Level level;
    // The location is reachable only as const, but the test has to swap one of its encounters.
    auto& place = const_cast<LocationConfig&>(*location);
    // Works on a copy of the encounter's config and then replaces the entry, so other holders of
    // the shared config do not see the level. The level is a local variable and has to outlive the
    // play below.
    auto withLevel = std::make_shared<EncounterConfig>(*place.encounters.at(0));
    withLevel->asset = &level;
    place.encounters[0] = withLevel;
    const int energyBefore = Energy();
    ASSERT_GE(energyBefore, cost);
    // What the battle's end finds: the victory, and a level-up that it brings, change it afterwards.
    std::optional<int> energyAtTheEnd;
    Tracked owner;
    // Reads the energy at the moment the event is raised. Reading it after the run would mix in
    // what the victory changes.
    progression.encounterProgression->onEncounterCompleted.Subscribe(
        &owner, [&](const std::shared_ptr<Encounter>&, const EncounterEndData&, bool) { energyAtTheEnd = Energy(); });

    // The outer optional tells whether an answer has come, the inner one whether it was an error.
    // A success is thus a filled optional holding no error, which a plain MaybeError could not
    // tell from no answer yet.
    std::optional<MaybeError> completed;
    ASSERT_TRUE(progression.encounterProgression->CheatMainStoryEncounter(
        location, 0, [&](MaybeError error) { completed = error; }, true, true, true));
    ASSERT_TRUE(testProgression.services.Run([&] { return completed.has_value(); }));
    EXPECT_FALSE(*completed);
    EXPECT_TRUE(testProgression.Player().locations.IsEncounterCompleted(location->id, 0));
    // The start takes its part of the location's cost on the device as on the back end.
    ASSERT_TRUE(energyAtTheEnd);
    EXPECT_EQ(*energyAtTheEnd,
              energyBefore - testProgression.Content().energy->GetStartEncounterEnergyCost(cost, std::string_view()));
}

// A map tutorial's battle is started by the director with an encounter of its own: it costs what the back end takes
// for the place's start, the game's first battle nothing before it is won, another place its encounter's energy.
TEST_F(EncounterRoadTest, ATutorialsBattleCostsWhatTheBackEndTakesForItsPlace) {
    UserProgression& progression = testProgression.Make();
    const GameConfig& content = testProgression.Content();
    // The order matters: the first place is marked as won at the end of its round, before the
    // second one is started.
    for (const char* id : {"world1_ms_0010", "world1_ms_0020"}) {
        SCOPED_TRACE(id);
        const LocationConfig& location = *content.GetLocation(id);
        const int cost = EncounterEnergy::GetCost(content, location, 0, false);
        EXPECT_EQ(cost, std::string_view(id) == "world1_ms_0010" ? 0 : location.GetEnergyCost(0));
        // Unlike the encounters that other tests build directly, this one brings its own cost,
        // which must agree with EncounterEnergy.
        const std::shared_ptr<Encounter> encounter =
            EncounterUtil::CreateTutorialEncounter(location, nullptr, testProgression.Player());
        EXPECT_EQ(encounter->totalEnergyCost, cost);

        // Taken anew for each place, since the start in the previous round may already have used
        // some energy.
        const int energyBefore = Energy();
        std::optional<StartEncounterResponse> start;
        progression.encounterProgression->StartEncounter(
            encounter, [&](std::optional<StartEncounterResponse> response, MaybeError) { start = response; }, nullptr,
            false, false, false);
        ASSERT_TRUE(start);
        EXPECT_EQ(Energy(), energyBefore - content.energy->GetStartEncounterEnergyCost(cost, std::string_view()));
        // Won, the place opens the next.
        LocationsProgressionData& locations = testProgression.Player().locations;
        // Records the victory directly in the player's locations instead of completing the
        // encounter, since this test is only about the cost of starting.
        locations.SetEncounterCompleted(&location, 0);
        locations.SetEncounterCompletedOnce(&location, locations.GetOrCreateLocationProgress(location.id), 0, true);
    }
}

TEST_F(EncounterRoadTest, TheDevelopersNextLevelKeyGivesTheVictorysExperienceAtOnceAsTheBackEndDoes) {
    UserProgression& progression = testProgression.Make();
    const GameConfig& content = testProgression.Content();
    const LocationConfig* location = content.standardLocations.firstLocation;
    const LocationConfig* next = content.standardLocations.secondLocation;
    ASSERT_NE(location, nullptr);
    ASSERT_NE(next, nullptr);
    const std::shared_ptr<const Reward> reward = location->GetReward(0, true);
    // Without any experience the comparison of level and experience at the end would prove
    // nothing.
    ASSERT_TRUE(reward && reward->xp >= 1) << "the sample's first victory gives experience";
    auto encounter = std::make_shared<Encounter>(location, nullptr, 0);
    encounter->totalEnergyCost = location->GetEnergyCost(0);
    std::optional<StartEncounterResponse> start;
    progression.encounterProgression->StartEncounter(
        encounter, [&](std::optional<StartEncounterResponse> response, MaybeError) { start = response; }, nullptr,
        false, false, false);
    ASSERT_TRUE(start);
    // A reference to the live data, so the expected level and experience have to be worked out
    // now. After the completion the same fields already include the reward, and it would be
    // counted twice.
    HeroProgressionData& hero = testProgression.Player().hero;
    const LevelXpTable::LevelAndXp expected =
        content.playerLevelXpTable->GetLevelAndXpAfter(hero.level, hero.xpOnLevel, reward->xp);

    auto following = std::make_shared<Encounter>(next, nullptr, 0);
    following->totalEnergyCost = next->GetEnergyCost(0);
    std::optional<StartEncounterResponse> nextStart;
    // Completes the running round by its id and then starts the following encounter. The callback
    // belongs to that second start, so its answer means that both steps are through.
    progression.encounterProgression->Cheat_CompleteEncounterAndStartNext(
        encounter, following, start->gameRoundId,
        [&](std::optional<StartEncounterResponse> response, MaybeError) { nextStart = response; });
    ASSERT_TRUE(testProgression.services.Run([&] { return nextStart.has_value(); }));
    EXPECT_TRUE(testProgression.Player().locations.IsEncounterCompleted(location->id, 0));
    // The back end gives the hero the experience with the victory; no result screen on this road shows it.
    EXPECT_EQ(hero.level, expected.level);
    EXPECT_EQ(hero.xpOnLevel, expected.xp);
    // Nothing may be left waiting in the inbox, or the same experience could be credited a second
    // time later.
    EXPECT_EQ(testProgression.Player().inbox.PeekDelayedXp(), 0);
}

}  // namespace
}  // namespace grix
