#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "features/debug/logic/DebugProgression.h"
#include "features/postgame/screens/LootOpeningMenu.h"
#include "features/qatools/screens/GameNavigationBot.h"
#include "presentation/battle/Main.h"
#include "presentation/battle/hud/GameHud.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "sdk/ClientAPI.h"
#include "settings/Settings.h"
#include "support/TestLog.h"
#include "support/tools/TestGrixServer.h"
#include "tools/qa/screens/QaClient.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// Real seconds for the back end's answers and the bot's way to the duel on a busy machine.
constexpr float kWaitSeconds = 120;

/// The client started on the map with every mode open, as the navigation command opens them, and what the map shows
/// on arrival answered; false at the first step that did not come.
bool OnTheMapWithEveryModeOpen(QaClient& client) {
    if (!client.Start() || !client.WaitForTheMap()) {
        return false;
    }
    client.Progression().debugProgression->CheatAll(5, 5, false);
    return QaClient::StepUntil([&] { return client.Root().clientApi->GetGameEventQueueSize() == 0; }, kWaitSeconds) &&
           client.AnswerArrival();
}

// The infinite duel turns both immortality switches on as it starts; stopping the bot in the middle of that duel puts
// them back as the developer had them, as leaving the duel does.
TEST(GameNavigationBot, StoppedDuringTheInfiniteDuelItPutsTheImmortalitySwitchesBack) {
    // A bot whose board has no move left ends its turn and says so: the duel goes on.
    TestLog::AllowErrors("no possible moves");
    TestGrixServer backEnd;
    QaClient client({.server = backEnd.Url(), .startGame = true, .skipFirstBattles = true});
    ASSERT_TRUE(OnTheMapWithEveryModeOpen(client));
    Settings& settings = *client.Root().settings;
    settings.SetBothImmortal(false);
    GameNavigationBot& bot = *client.Root().GetGameNavigationBot();

    bot.TestHeroArenaInfinite();
    ASSERT_TRUE(QaClient::StepUntil([&] { return settings.IsOpponentImmortal(); }, kWaitSeconds))
        << "the bot did not reach the duel";
    bot.Stop();

    EXPECT_FALSE(bot.IsRunning());
    EXPECT_FALSE(settings.IsOpponentImmortal());
    EXPECT_FALSE(settings.IsPlayerImmortal());
}

// The bundle stress test loads and unloads a creature's bundle of the package, one after the other and at once, and
// both callbacks come; a bundle missing from the package would log its error at each load.
TEST(GameNavigationBot, TheBundleStressTestLoadsAndUnloadsABundleOfThePackage) {
    TestGrixServer backEnd;
    QaClient client({.server = backEnd.Url(), .startGame = true, .skipFirstBattles = true});
    ASSERT_TRUE(client.Start() && client.WaitForTheMap());
    GameNavigationBot& bot = *client.Root().GetGameNavigationBot();
    for (const bool async : {false, true}) {
        SCOPED_TRACE(async ? "at once" : "one after the other");
        int warmedUp = 0;
        int done = 0;
        bot.TestAssetBundleLoading(async, 4, [&] { ++warmedUp; }, [&] { ++done; });
        ASSERT_TRUE(QaClient::StepUntil([&] { return done > 0; }, kWaitSeconds)) << "the test did not end";
        EXPECT_EQ(warmedUp, 1);
        EXPECT_EQ(done, 1);
    }
}

// A duel that goes on is on its way to its end, however long it lasts; one that stands still, its player's bot
// switched off at the player's turn, stalls the bot's step once it has stood still for the stall seconds.
TEST(GameNavigationBot, ADuelThatGoesOnLongerThanTheStallSecondsIsNoStallUnlikeOneThatStandsStill) {
    constexpr float kStallSeconds = 40;
    TestLog::AllowErrors("no possible moves");
    TestGrixServer backEnd;
    QaClient client({.server = backEnd.Url(), .startGame = true, .skipFirstBattles = true});
    ASSERT_TRUE(OnTheMapWithEveryModeOpen(client));
    GameNavigationBot& bot = *client.Root().GetGameNavigationBot();
    bot.SetStallSeconds(kStallSeconds);

    // Neither side can lose the infinite duel: it lasts as long as the test lets it.
    bot.TestHeroArenaInfinite();
    const auto playerBotRuns = [] {
        const Main* main = engine::Scene::FindComponent<Main>();
        return main != nullptr && main->GetGameLogic() != nullptr && main->IsPlayerBotRunning();
    };
    ASSERT_TRUE(QaClient::StepUntil(playerBotRuns, kWaitSeconds)) << "the bot did not reach the duel: " << bot.Stall();
    QaClient::StepSeconds(3 * kStallSeconds);
    EXPECT_TRUE(bot.Stall().empty()) << bot.Stall();
    EXPECT_TRUE(bot.IsRunning());

    GameHud* hud = client.Menus().GetGameHud(false);
    ASSERT_NE(hud, nullptr);
    hud->Button_AutoPlay();
    for (int step = 0; step < 4 * kStallSeconds && bot.Stall().empty(); ++step) {
        QaClient::StepSeconds(1);
    }
    EXPECT_NE(bot.Stall().find("AutoPlay (battle's end)"), std::string::npos) << bot.Stall();
    bot.Stop();
}

// A duel whose report the back end refuses ends in the message that says so: the arena's loop fails there at once,
// naming the message, where it stood at it for the stall seconds and sent nothing more.
TEST(GameNavigationBot, ADuelWhoseReportIsRefusedFailsTheLoopAtOnceNamingTheRefusal) {
    constexpr float kStallSeconds = 3600;
    TestLog::AllowErrors("not_allowed");
    TestLog::AllowErrors("no possible moves");
    TestGrixServer backEnd;
    QaClient client({.server = backEnd.Url(), .startGame = true, .skipFirstBattles = true});
    ASSERT_TRUE(OnTheMapWithEveryModeOpen(client));
    GameNavigationBot& bot = *client.Root().GetGameNavigationBot();
    bot.SetStallSeconds(kStallSeconds);
    bool done = false;

    backEnd.RefuseNext("COMPLETE_LOCATION_3", LocalServer::kRefuseAlways);
    bot.TestHeroArena(0, 1, true, {}, [&done] { done = true; });

    ASSERT_TRUE(QaClient::StepUntil([&] { return !bot.Stall().empty() || done; }, kStallSeconds / 2))
        << "the loop still waits";
    EXPECT_NE(bot.Stall().find("the battle's report was refused: "), std::string::npos) << bot.Stall();
    bot.Stop();
}

// The arena's duel list that never comes (the back end refuses it every time) leaves the step before the pre-game
// screen repeating its tap on a list without duels: it stalls once it has repeated for the stall seconds, naming
// itself, and the test ends there rather than at the run's overall limit.
TEST(GameNavigationBot, TheArenasWayToTheDuelStallsAfterTheStallSecondsWhenNoDuelIsEverOffered) {
    constexpr float kStallSeconds = 20;
    TestLog::AllowErrors("not_allowed");
    TestGrixServer backEnd(
        [](LocalServer::Options& options) { options.refusals["GET_PVPS_3"] = LocalServer::kRefuseAlways; });
    QaClient client({.server = backEnd.Url(), .startGame = true, .skipFirstBattles = true});
    ASSERT_TRUE(OnTheMapWithEveryModeOpen(client));
    GameNavigationBot& bot = *client.Root().GetGameNavigationBot();
    bot.SetStallSeconds(kStallSeconds);
    bool done = false;

    bot.TestHeroArena(1, 1, false, {}, [&done] { done = true; });

    ASSERT_TRUE(QaClient::StepUntil([&] { return done && !bot.IsRunning(); }, kWaitSeconds))
        << "the bot is still on its way: " << bot.Stall();
    EXPECT_NE(bot.Stall().find("stalled at HeroArenaToPreGame with "), std::string::npos) << bot.Stall();
    EXPECT_EQ(bot.Stall().find("AutoPlay"), std::string::npos) << "no duel began: " << bot.Stall();
}

// The loot screen that the bot taps through: one that hangs, standing through every tap, stalls the step once it has
// been tapped for the stall seconds, and one that closes after a few taps is no stall.
TEST(GameNavigationBot, ALootScreenThatStandsThroughTheTapsStallsAfterTheStallSecondsUnlikeOneThatCloses) {
    constexpr float kStallSeconds = 10;
    for (const bool closes : {false, true}) {
        SCOPED_TRACE(closes ? "the screen closes" : "the screen hangs");
        QaClient client({.offline = true});
        ASSERT_TRUE(client.Start());
        LootOpeningMenu* loot = client.Menus().GetLootOpeningMenu();
        ASSERT_NE(loot, nullptr);
        // Shown with no sequence behind it: a tap has nothing to move on.
        loot->GetNode().SetActive(true);
        GameNavigationBot& bot = *client.Root().GetGameNavigationBot();
        bot.SetStallSeconds(kStallSeconds);

        bot.TestLootSequence();
        if (closes) {
            QaClient::StepSeconds(kStallSeconds / 4);
            loot->GetNode().SetActive(false);
        }

        ASSERT_TRUE(QaClient::StepUntil([&] { return !bot.IsRunning(); }, kWaitSeconds))
            << "the bot still taps the loot screen";
        if (closes) {
            EXPECT_EQ(bot.Stall(), "");
        } else {
            EXPECT_NE(bot.Stall().find("stalled at SkipLootSequence with "), std::string::npos) << bot.Stall();
        }
    }
}

}  // namespace
}  // namespace grix
