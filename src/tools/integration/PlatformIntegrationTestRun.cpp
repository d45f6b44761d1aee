/*
 * Puts the single integration tests together into runs and starts them. Each sequence is a list of
 * named steps handed to the test runner, and a sequence can itself be one step of a longer list.
 * RunSequences turns names into such a list, marks the run as running and passes it to
 * RunAndFinish, which closes the run when the list has ended. TestAll takes the same way with the
 * default list. Helper tests are either members or held by their own steps, since the steps run on
 * after the method that listed them has returned.
 */
#include <algorithm>

#include "base/Bind.h"
#include "core/logging/GrixLogger.h"
#include "engine/device/DeviceClock.h"
#include "tools/integration/CampaignIntegrationTest.h"
#include "tools/integration/CrusadeIntegrationTest.h"
#include "tools/integration/FestivalEventIntegrationTest.h"
#include "tools/integration/FullSyncIntegrationTest.h"
#include "tools/integration/LootIntegrationTest.h"
#include "tools/integration/PlatformIntegrationTest.h"
#include "tools/integration/TrackingIntegrationTest.h"
#include "tools/integration/TreasureCavesIntegrationTest.h"
#include "tools/integration/TreasureHuntIntegrationTest.h"
#include "tools/integration/UnitPowerIntegrationTest.h"

namespace grix {

// The array size is part of the type, so another marked method needs the 1 raised here and in the
// declaration.
const std::array<IntegrationTestAttribute<PlatformIntegrationTest>, 1> PlatformIntegrationTest::markedMethods = {{
    {"TestAll", &PlatformIntegrationTest::TestAll},
}};

// The outermost layer of a run. Finish is told whether an error came back and is called before the
// callback, so the callback already finds the run closed. Sequences nested inside a run must not
// go through here, or they would close it early.
void PlatformIntegrationTest::RunAndFinish(std::vector<NamedTestMethod> steps, TestCallback callback) {
    IntegrationTestRunner::RunTests(std::move(steps), Bind(this, [this, callback](const MaybeError& error) {
                                        Finish(error.has_value());
                                        Complete(callback, error);
                                    }));
}

// Returns a new list on each call, because the runner takes the steps by move. The event queue is
// emptied first, and it is waited for again before the full sync at the end, so that the sync
// comes after the events of the tests.
std::vector<NamedTestMethod> PlatformIntegrationTest::DefaultRunSteps() {
    return {Step("EmptyGameEventQueue", &PlatformIntegrationTest::EmptyGameEventQueue),
            {"TreasureHunt",
             Bind(this, [this](TestCallback done) { treasureHuntIntegrationTest->RunTests(std::move(done)); })},
            Step("TestMisc", &PlatformIntegrationTest::TestMisc),
            Step("TestHeroChallengeLiveEvent", &PlatformIntegrationTest::TestHeroChallengeLiveEvent),
            Step("TestTreasureCaves", &PlatformIntegrationTest::TestTreasureCaves),
            Step("TestCampaign", &PlatformIntegrationTest::TestCampaign),
            Step("TestCrafting", &PlatformIntegrationTest::TestCrafting),
            Step("TestGuilds", &PlatformIntegrationTest::TestGuilds),
            Step("TestPvp", &PlatformIntegrationTest::TestPvp),
            {"WaitForEmptyGameEventQueue", &PlatformIntegrationTest::WaitForEmptyGameEventQueue},
            Step("DoFullSync", &PlatformIntegrationTest::DoFullSync),
            Step("WaitForFullSync", &PlatformIntegrationTest::WaitForFullSync)};
}

// Runs the default list as a whole run of its own, including Finish. RunSequences uses the same
// list without that ending.
void PlatformIntegrationTest::TestAll(TestCallback callback) {
    RunAndFinish(DefaultRunSteps(), std::move(callback));
}

// The unknown event is tried first, on whatever progress there is; the upgrade and loyalty tests
// start from reset progress with the queue waited for.
void PlatformIntegrationTest::TestMisc(TestCallback callback) {
    IntegrationTestRunner::RunTests(
        {Step("TestUnknownEvent", &PlatformIntegrationTest::TestUnknownEvent),
         Step("ResetProgress", &PlatformIntegrationTest::ResetProgress),
         {"WaitForEmptyGameEventQueue", &PlatformIntegrationTest::WaitForEmptyGameEventQueue},
         Step("UpgradeAllUnits", &PlatformIntegrationTest::UpgradeAllUnits),
         Step("TestLoyalty", &PlatformIntegrationTest::TestLoyalty)},
        std::move(callback));
}

// Puts a progress reset ahead of the campaign steps. The test object is kept in a member, as the
// runner may still be working through its steps after this method has returned; a further call
// replaces it.
void PlatformIntegrationTest::TestCampaign(TestCallback callback) {
    testCampaign = std::make_unique<CampaignIntegrationTest>(gameConfig, userProgression, universe);
    std::vector<NamedTestMethod> steps = {Step("ResetProgress", &PlatformIntegrationTest::ResetProgress)};
    // The list is fetched now, before the reset step has run, so it is built from the progress as
    // it was before the reset.
    std::ranges::move(testCampaign->GetTests(), std::back_inserter(steps));
    IntegrationTestRunner::RunTests(std::move(steps), std::move(callback));
}

// Built like TestCampaign: a fresh test object in a member, then the reset, then its own steps.
void PlatformIntegrationTest::TestTreasureCaves(TestCallback callback) {
    testTreasureCaves = std::make_unique<TreasureCavesIntegrationTest>(gameConfig, userProgression, universe);
    std::vector<NamedTestMethod> steps = {Step("ResetProgress", &PlatformIntegrationTest::ResetProgress)};
    std::ranges::move(testTreasureCaves->GetTests(), std::back_inserter(steps));
    IntegrationTestRunner::RunTests(std::move(steps), std::move(callback));
}

void PlatformIntegrationTest::StressTestTracking(TestCallback callback) {
    // Not kept and not ticked: the steps hold it until the last one is done.
    auto tracking = std::make_shared<TrackingIntegrationTest>(gameConfig, userProgression);
    std::vector<NamedTestMethod> steps = {Step("ResetProgress", &PlatformIntegrationTest::ResetProgress)};
    for (NamedTestMethod& step : tracking->GetTests()) {
        // Each wrapper holds a share of the tracking test, so the object lives until the last
        // wrapper is gone. The original method is moved into the wrapper and the name is kept for
        // the report.
        steps.push_back(
            {step.name, [tracking, method = std::move(step.method)](TestCallback done) { method(std::move(done)); }});
    }
    IntegrationTestRunner::RunTests(std::move(steps), std::move(callback));
}

// Starts a festival, syncs, checks that it counts as started, then gives up one boss fight and
// plays a second. The line-up is set before each of the two fights. Waiting for the event queue
// between the stages makes each stage begin after the events of the one before it.
void PlatformIntegrationTest::RunFestival(TestCallback callback) {
    FestivalEventIntegrationTest& festival = *festivalEventIntegrationTest;
    // Makes a step out of a function that takes the festival test. It captures a reference, so
    // festivalEventIntegrationTest must not be replaced while these steps are pending.
    const auto block = [&festival](std::string name,
                                   std::function<void(FestivalEventIntegrationTest&, TestCallback)> run) {
        return NamedTestMethod{std::move(name),
                               [&festival, run](TestCallback done) { run(festival, std::move(done)); }};
    };
    std::vector<NamedTestMethod> steps = festival.GetTests();
    steps.push_back(block("DebugStartFestivalEvent",
                          [](FestivalEventIntegrationTest& f, TestCallback done) { f.DebugStartFestivalEvent(done); }));
    steps.push_back({"WaitForEmptyGameEventQueue", &PlatformIntegrationTest::WaitForEmptyGameEventQueue});
    // The sync follows the start of the festival and must be over before the check below, which
    // looks at the state the device has reached by then.
    steps.push_back(Step("DoFullSync", &PlatformIntegrationTest::DoFullSync));
    steps.push_back(Step("WaitForFullSync", &PlatformIntegrationTest::WaitForFullSync));
    // The device starts a festival that it finds running on its own, and the start's answer marks it started.
    steps.push_back(Step("Wait2", &PlatformIntegrationTest::Wait2));
    steps.push_back({"WaitForEmptyGameEventQueue", &PlatformIntegrationTest::WaitForEmptyGameEventQueue});
    // Stands ahead of the fights, so a festival that did not start is reported as such and not as
    // a failed line-up or encounter.
    steps.push_back(block("ValidateFestivalEventStarted", [](FestivalEventIntegrationTest& f, TestCallback done) {
        f.ValidateFestivalEventStarted(done);
    }));
    steps.push_back(block("SetFestivalEventLineup", [](FestivalEventIntegrationTest& f, TestCallback done) {
        f.SetFestivalEventLineup(0, 0, done);
    }));
    steps.push_back(block("StartCompleteBossArenaEncounter", [](FestivalEventIntegrationTest& f, TestCallback done) {
        // A defeat reported at once with an empty report is one given up, which deals nothing.
        f.StartCompleteBossArenaEncounter(CompleteType::LOSE, 0, 0, 0, done, "", "");
    }));
    // The back end's word on the report comes with the queue's answer, and fails this step if it refuses it.
    steps.push_back({"WaitForEmptyGameEventQueue", &PlatformIntegrationTest::WaitForEmptyGameEventQueue});
    // The next fight of the same boss, played out as a player plays it.
    steps.push_back(block("SetFestivalEventLineup", [](FestivalEventIntegrationTest& f, TestCallback done) {
        f.SetFestivalEventLineup(0, 0, done);
    }));
    steps.push_back(block("PlayBossArenaEncounter", [](FestivalEventIntegrationTest& f, TestCallback done) {
        f.PlayBossArenaEncounter(0, 0, done);
    }));
    steps.push_back({"WaitForEmptyGameEventQueue", &PlatformIntegrationTest::WaitForEmptyGameEventQueue});
    IntegrationTestRunner::RunTests(std::move(steps), std::move(callback));
}

// The names offered for choosing. Each one must match a branch of RunSequences letter for letter,
// as an unknown name makes that method refuse the whole request. The reverse does not hold:
// RunSequences also takes TreasureHunt and Festival, which are not listed here.
std::vector<std::string> PlatformIntegrationTest::GetSequenceNames() const {
    return {
        "TestAll",    "TestMisc",    "TestHeroChallengeLiveEvent", "TestTreasureCaves",  "TestCampaign", "TestCrafting",
        "TestGuilds", "TestPvp",     "FillLegendLeague",           "StressTestTracking", "UnitPower",    "Crusades",
        "Loot",       "TestFullSync"};
}

// Returns true once a run has been started, not when it has passed. It returns false while another
// run is going on, when IsLiveRefused says so, or when a name is unknown. The whole list is built
// before anything starts, so one wrong name among several means that none of them runs.
bool PlatformIntegrationTest::RunSequences(const std::vector<std::string>& names) {
    if (status == Status::Running || IsLiveRefused()) {
        return false;
    }
    std::vector<NamedTestMethod> steps;
    // The steps keep the order of the names, and a name given twice is run twice.
    for (const std::string& name : names) {
        if (name == "TestAll") {
            // As one sequence of a longer run, the default run does not finish the run itself.
            steps.push_back({name, Bind(this, [this](TestCallback done) {
                                 IntegrationTestRunner::RunTests(DefaultRunSteps(), std::move(done));
                             })});
        } else if (name == "TreasureHunt") {
            steps.push_back({name, Bind(this, [this](TestCallback done) {
                                 treasureHuntIntegrationTest->RunTests(std::move(done));
                             })});
        } else if (name == "TestMisc") {
            steps.push_back(Step(name, &PlatformIntegrationTest::TestMisc));
        } else if (name == "TestCampaign") {
            steps.push_back(Step(name, &PlatformIntegrationTest::TestCampaign));
        } else if (name == "TestHeroChallengeLiveEvent") {
            steps.push_back(Step(name, &PlatformIntegrationTest::TestHeroChallengeLiveEvent));
        } else if (name == "TestTreasureCaves") {
            steps.push_back(Step(name, &PlatformIntegrationTest::TestTreasureCaves));
        } else if (name == "TestGuilds") {
            steps.push_back(Step(name, &PlatformIntegrationTest::TestGuilds));
        } else if (name == "TestPvp") {
            steps.push_back(Step(name, &PlatformIntegrationTest::TestPvp));
        } else if (name == "FillLegendLeague") {
            steps.push_back(Step(name, &PlatformIntegrationTest::FillLegendLeague));
        } else if (name == "TestCrafting") {
            steps.push_back(Step(name, &PlatformIntegrationTest::TestCrafting));
        } else if (name == "StressTestTracking") {
            steps.push_back(Step(name, &PlatformIntegrationTest::StressTestTracking));
        } else if (name == "Crusades") {
            steps.push_back(
                {name, Bind(this, [this](TestCallback done) { crusadeIntegrationTest->RunTests(std::move(done)); })});
        } else if (name == "Festival") {
            steps.push_back({name, Bind(this, [this](TestCallback done) { RunFestival(std::move(done)); })});
        } else if (name == "UnitPower") {
            steps.push_back(
                {name, Bind(this, [this](TestCallback done) { unitPowerIntegrationTest->RunTests(std::move(done)); })});
        } else if (name == "Loot") {
            steps.push_back(
                {name, Bind(this, [this](TestCallback done) { lootIntegrationTest->RunTests(std::move(done)); })});
        } else if (name == "TestFullSync") {
            steps.push_back({name, Bind(this, [this](TestCallback done) {
                                 // GetTests is called when this step begins, not while the list is
                                 // built, so it sees the state left by the sequences before it.
                                 IntegrationTestRunner::RunTests(fullSyncIntegrationTest->GetTests(), std::move(done));
                             })});
        } else {
            GrixLogger::LogError("TESTS - no sequence is called {}", name);
            // Leaves before status and startTime are touched, so a new request can follow straight
            // away.
            return false;
        }
    }
    // Set before the steps are handed over, because steps that complete at once may reach Finish
    // inside RunAndFinish. Setting it afterwards would mark a run as running that has already
    // ended.
    status = Status::Running;
    startTime = engine::DeviceClock::UtcNow();
    // No callback is given, so the outcome of the run is carried by Finish.
    RunAndFinish(std::move(steps), {});
    return true;
}

}  // namespace grix
