#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "server/LocalServer.h"
#include "settings/Settings.h"
#include "support/TestLog.h"
#include "support/tools/TestGrixServer.h"
#include "tools/integration/IntegrationTest.h"
#include "tools/integration/PlatformIntegrationTest.h"
#include "tools/integration/PlayedBattle.h"
#include "tools/qa/screens/QaClient.h"

namespace grix {
namespace {

/// As `grix-qa integration` runs its own back end's battle clock.
constexpr int kBattleClockRate = 100;
constexpr float kRunSeconds = 240;

/// The battle clock's rate of the suites' played battles, for one test.
struct BattleClockRate {
    explicit BattleClockRate(int rate) { PlayedBattle::SetBattleClockRate(rate); }
    ~BattleClockRate() { PlayedBattle::SetBattleClockRate(1); }
    BattleClockRate(const BattleClockRate&) = delete;
    BattleClockRate& operator=(const BattleClockRate&) = delete;
};

// The suites that run only when named each play a battle of their mode out and report it as a player's device does,
// beside the results that they make up: the back end takes every report of the run, and any that it refuses fails the
// run, also when its answer comes in a later step (the festival's defeat reported at once with an empty report, which
// is one given up, claims no damage).
TEST(NamedIntegrationSuites, TheCrusadesAndTheFestivalRunWithEveryReportTakenByTheBackEnd) {
    // The festival's boss fight logs its count at the error level.
    TestLog::ExpectError("COUNTER: 0");
    TestGrixServer backEnd([](LocalServer::Options& options) { options.machineClockRate = kBattleClockRate; });
    const BattleClockRate rate(kBattleClockRate);
    bool started = false;
    bool ended = false;
    IntegrationTest::Status status = IntegrationTest::Status::WaitForConnect;
    {
        QaClient client({.server = backEnd.Url()});
        started = client.Start();
        if (started) {
            Globals& root = client.Root();
            root.settings->SetCheatMode(false);
            PlatformIntegrationTest suite(*root.gameConfig, *root.universe, client.Progression(), *root.settings,
                                          *root.buildSettings());
            ASSERT_TRUE(suite.RunSequences({"Crusades", "Festival"}));
            ended = QaClient::StepUntil(
                [&suite] {
                    suite.Update();
                    return suite.GetStatus() != IntegrationTest::Status::Running;
                },
                kRunSeconds);
            status = suite.GetStatus();
        }
    }
    ASSERT_TRUE(started);
    ASSERT_TRUE(ended) << "the run did not end";
    EXPECT_EQ(status, IntegrationTest::Status::Success);
}

}  // namespace
}  // namespace grix
