/*
 * Plays a new player's start up to the first campaign battle, then ends that battle and checks
 * which screens follow and where they lead. Won battles are handed to the presenter's OnGameEnd
 * and lost ones to OnGameResultDecided, mostly as an edited copy of the battle's own end data; two
 * tests end the battle through its game logic instead. Screens appear only as frames are stepped,
 * so each result is followed by a wait for a condition or for a fixed time. The battle counts as
 * left once the scene holds no Main.
 */
#include <memory>

#include <gtest/gtest.h>

#include "battle/flow/GameLogic.h"
#include "battle/flow/TutorialEvents.h"
#include "battle/modes/GameEndData.h"
#include "content/GameConfig.h"
#include "core/engine/SceneLoader.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/controls/Button.h"
#include "features/postgame/screens/DelayedRewardPopup.h"
#include "features/postgame/screens/EndGameSwipe.h"
#include "features/postgame/screens/PostGameMenu.h"
#include "features/postgame/screens/PostGamePresenter.h"
#include "features/postgame/screens/PostGameSharedContent.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/quests/screens/QuestOverviewMenu.h"
#include "presentation/battle/Main.h"
#include "presentation/battle/tutorial/TutorialManager.h"
#include "presentation/battle/tutorial/TutorialState.h"
#include "progress/UserProgressionData.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "settings/GlobalGameData.h"
#include "support/TestLog.h"
#include "support/client/ClientStartUp.h"
#include "support/client/IntroByPointer.h"
#include "support/engine/TestInput.h"
#include "support/engine/UiStage.h"
#include "support/logic/TestBackEnd.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/topbar/TopBar.h"
#include "ui/widgets/topbar/TopMenu.h"

namespace grix {
namespace {

namespace FrameLoop = engine::FrameLoop;

/// The first battle of a new player, whose post-game flow is handed the end of the battle.
class PostGameRoad : public testing::Test {
protected:
    // The start-up is prepared before the loader scene is loaded, and the pointers are fetched
    // only after the intro, when the campaign battle's driver is the one to be found. A fatal
    // failure here keeps the test body from running, so tests use the pointers without checking
    // them.
    void SetUp() override {
        PrepareClientStartUp(RefusingUrl());
        SceneLoader::LoadScene("Loader", "loader");
        // The intro plays a recorded battle of its own before the campaign's first one.
        ASSERT_TRUE(PlayTheIntroByPointer());
        main = BattleDriver();
        globals = &Required(Globals::GetDontCreate());
        presenter = main->GetPostGamePresenter();
        ASSERT_NE(presenter, nullptr) << "the battle's set-up makes its post-game flow";
    }

    // Looks the driver up afresh at each call. Null is a normal answer: the tests poll for it as
    // the sign that the battle has given way.
    static Main* BattleDriver() {
        Ref<Main> found = engine::Scene::FindComponent<Main>();
        return found ? found.Get() : nullptr;
    }

    /// The battle on screen as won, with its loot in.
    std::shared_ptr<GameEndData> Won(std::shared_ptr<RewardResult> reward) const {
        // Works on a copy, so the battle's own end data keeps its fields while a test edits the
        // result. The reward may be null, for a battle whose loot has not come.
        auto data = std::make_shared<GameEndData>(*main->GetGameEndData());
        data->gameRoundValues = main->GetGameRoundValues();
        data->endReason = LevelPlayData::LevelEndReason::Win;
        // These two flags go together: no loot outstanding and loot ready.
        // ShowWonBattleAnsweredLate turns both round.
        data->hasDelayedLoot = false;
        data->isLootReady = true;
        data->rewardResult = std::move(reward);
        return data;
    }

    // A menu that does not exist yet counts as not shown, so this can be polled from the first
    // frame on.
    bool LevelFailedShows() const {
        const PreGameMenu* failed = globals->menuSystems->GetLevelFailedMenu(false);
        return failed != nullptr && failed->IsOpen();
    }

    // Borrowed from the running game and never deleted here. Once a test leaves the battle it asks
    // BattleDriver() again instead of using main, which belongs to the scene that was left.
    Main* main = nullptr;
    Globals* globals = nullptr;
    PostGamePresenter* presenter = nullptr;
};

TEST_F(PostGameRoad, AWonBattleOpensThePostGameMenuWhoseRewardsAreClaimedAndWhoseContinueLeadsToTheWorld) {
    const ItemConfig* gold = globals->gameConfig->standardItems.goldItem;
    ASSERT_NE(gold, nullptr);
    auto reward = std::make_shared<RewardResult>();
    reward->everything.items = {ItemAmountConfig(gold, 40)};
    reward->inboxItemId = "battle_reward";
    // As the completion's answer leaves them: the loot in the inbox, the experience delayed.
    UserProgressionData& player = *globals->userProgressionData;
    // The same reward goes to the inbox and into the end data below, and the 5 experience is
    // entered on both sides too, so the flow finds the two in agreement.
    player.inbox.AddNewInboxItem(reward);
    player.inbox.AddDelayedXp(5);
    // Counted after the inbox is filled and before the flow starts, so the difference is what the
    // flow itself claims: from 100 gold the check below expects 140.
    const int before = player.items.GetAmountOf(gold);
    std::shared_ptr<GameEndData> won = Won(reward);
    won->xpGained = 5;

    presenter->OnGameEnd(won);
    EXPECT_FALSE(presenter->OnlyContinue()) << "a campaign battle offers more than continuing";
    PostGameMenu* menu = nullptr;
    ASSERT_TRUE(FrameLoop::StepUntil(
        [&] {
            // Fetched on each step because the menu may be null until the flow opens it. The
            // capture by reference leaves the found menu in the outer variable for the rest of the
            // test.
            menu = globals->menuSystems->GetPostGameMenu(false);
            return menu != nullptr && menu->IsOpen();
        },
        30));
    ASSERT_TRUE(FrameLoop::StepUntil([&] { return menu->SharedContent().IsContinueAvailable(); }, 30))
        << "continue comes once the rewards have been shown";
    EXPECT_EQ(player.items.GetAmountOf(gold), before + 40) << "the loot is claimed";

    menu->Continue();
    // No frame is stepped after Continue, so the delayed experience has to be settled within that
    // call and not later with the change of scene.
    EXPECT_EQ(player.inbox.PeekDelayedXp(), 0) << "the experience is the hero's once the player leaves";
    EXPECT_TRUE(FrameLoop::StepUntil([] { return BattleDriver() == nullptr; }, 60)) << "the battle gives way";
}

TEST_F(PostGameRoad, TheTopBarsButtonsLeaveTheResultOfAWonBattleOnScreenAndItsBackLeadsToTheWorld) {
    // Far enough on the map for the quest scroll and the settings to be unlocked.
    globals->userProgressionData->locations.SetEncounterCompleted(globals->gameConfig->GetLocation("world1_ms_0030"),
                                                                  0);
    // An empty reward is still a reward that has arrived, so the menu has nothing to wait for.
    presenter->OnGameEnd(Won(std::make_shared<RewardResult>()));
    MenuSystems& menus = *globals->menuSystems;
    PostGameMenu* menu = nullptr;
    ASSERT_TRUE(FrameLoop::StepUntil(
        [&] {
            menu = menus.GetPostGameMenu(false);
            return menu != nullptr && menu->IsOpen();
        },
        30));
    ASSERT_TRUE(FrameLoop::StepUntil([&] { return menu->SharedContent().IsContinueAvailable(); }, 30));
    // A battle started from the map keeps the map's top bar over its result.
    TopBar& bar = Required(menus.TopBar());
    // This battle was reached through the intro and not from the map, so the test brings the bar
    // up itself.
    bar.Show();
    FrameLoop::StepSeconds(1.0f);
    ASSERT_TRUE(menu->IsOpen());
    // The loop below skips hidden buttons. Without this check a hidden quest button would go
    // untapped and the test would still pass.
    ASSERT_TRUE(bar.topMenu->questMenuButton->IsActiveInHierarchy()) << "the quest scroll is on show";

    // The quest scroll, the settings, the hero and the currencies' plus buttons, each tapped as a player does.
    std::vector<engine::Button*> buttons = bar.GetNode().GetComponentsInChildren<engine::Button>();
    ASSERT_GE(buttons.size(), 4u);
    for (engine::Button* button : buttons) {
        // Asked at each button's own turn, since an earlier tap may have changed what is on show.
        if (!button->GetNode().IsActiveInHierarchy()) {
            continue;
        }
        // The tap is sent as a screen position, worked out with the camera of the canvas that
        // holds the button, so it passes through input handling instead of calling onClick
        // directly.
        engine::Canvas& canvas = Required(button->GetNode().GetComponentInParent<engine::Canvas>());
        TestInput::Click(ScreenRectOf(button->GetNode(), Required(canvas.FindCamera())).Center());
        FrameLoop::StepSeconds(1.0f);
        EXPECT_TRUE(menu->IsOpen()) << "the result stays, after a tap on " << button->GetNode().Name();
        EXPECT_NE(BattleDriver(), nullptr);
    }
    const QuestOverviewMenu* quests = menus.GetQuestOverviewMenu(false);
    EXPECT_TRUE(quests == nullptr || !quests->IsOpen()) << "no world screen opens inside the battle";

    TestInput::PressKey(engine::KeyCode::Escape);
    EXPECT_TRUE(FrameLoop::StepUntil([] { return BattleDriver() == nullptr; }, 60))
        << "back on the result is its continue: the battle gives way to the world";
}

/// A won battle whose completion's answer has not come yet.
PostGameMenu& ShowWonBattleAnsweredLate(PostGamePresenter& presenter, const std::shared_ptr<GameEndData>& won) {
    // Changes the caller's object, not a copy. The caller keeps its pointer and can deliver the
    // loot later by filling in the same object.
    won->hasDelayedLoot = true;
    won->isLootReady = false;
    presenter.OnGameEnd(won);
    MenuSystems& menus = *Required(Globals::GetDontCreate()).menuSystems;
    // EXPECT is used because a fatal ASSERT returns without a value, which a function returning a
    // reference cannot do. Required then deals with a menu that is missing.
    EXPECT_TRUE(FrameLoop::StepUntil(
        [&] {
            const PostGameMenu* menu = menus.GetPostGameMenu(false);
            return menu != nullptr && menu->IsOpen();
        },
        30));
    return Required(menus.GetPostGameMenu(false));
}

TEST_F(PostGameRoad, LootThatComesLateIsRevealedAndTheScreenSaysThatItIsFetchingItAfterThreeSeconds) {
    const ItemConfig* gold = globals->gameConfig->standardItems.goldItem;
    ASSERT_NE(gold, nullptr);
    // One answer comes before the silent wait ends and one after it. With a wait of three seconds,
    // 1.0 expects no fetching notice and 5.0 expects one. Both rounds run in the same battle.
    for (const float answerSeconds : {1.0f, 5.0f}) {
        SCOPED_TRACE(answerSeconds);
        auto reward = std::make_shared<RewardResult>();
        reward->everything.items = {ItemAmountConfig(gold, 25)};
        std::shared_ptr<GameEndData> won = Won(nullptr);
        PostGameMenu& menu = ShowWonBattleAnsweredLate(*presenter, won);
        const float openedAt = engine::Time::Now();
        bool fetchingShown = false;
        // The step's result is ignored, as the loop only watches for a while. The |= remembers a
        // notice that showed on any frame, and the extra second on the limit lets the time
        // condition end the loop first.
        FrameLoop::StepUntil(
            [&] {
                fetchingShown |= menu.FetchingLootGroup().IsActive();
                return engine::Time::Now() - openedAt >= answerSeconds;
            },
            answerSeconds + 1);
        EXPECT_EQ(fetchingShown, answerSeconds > PostGameMenu::kSilentLootWaitSeconds);
        // The late answer is played by filling in the object that the presenter already holds.
        // Nothing is called to announce it, so the menu has to notice the change by itself within
        // two seconds.
        won->rewardResult = reward;
        won->isLootReady = true;
        ASSERT_TRUE(FrameLoop::StepUntil([&] { return !menu.IsWaitingForLoot(); }, 2));
        EXPECT_FALSE(menu.FetchingLootGroup().IsActive());
        ASSERT_EQ(menu.GetLootObjects().size(), 1u) << "the late loot is in the rows";
        const ItemIcon& icon = *menu.GetLootObjects()[0].itemIcon;
        // The reveal is read from the icon's scale growing towards 1; the 0.99 avoids relying on
        // an exact floating-point end value.
        EXPECT_TRUE(FrameLoop::StepUntil([&] { return icon.GetNode().LocalScale().x > 0.99f; }, 10))
            << "and is revealed";
        ASSERT_TRUE(FrameLoop::StepUntil([&] { return menu.SharedContent().IsContinueAvailable(); }, 30));
        // Closed directly and not through Continue, which would leave the battle that the second
        // round still needs.
        menu.Close();
        FrameLoop::StepSeconds(1);
    }
}

TEST_F(PostGameRoad, ContinueWhileTheLootIsAwaitedSaysThatTheRewardsComeLaterAndThenLeadsToTheWorld) {
    PostGameMenu& menu = ShowWonBattleAnsweredLate(*presenter, Won(nullptr));
    // The loot flags are never changed in this test, so continue has to become available while the
    // menu is still waiting.
    ASSERT_TRUE(FrameLoop::StepUntil([&] { return menu.SharedContent().IsContinueAvailable(); }, 10))
        << "a player whose loot never comes may leave";
    EXPECT_TRUE(menu.IsWaitingForLoot());

    menu.Continue();
    DelayedRewardPopup& popup = Required(globals->menuSystems->GetDelayedRewardPopup(false));
    EXPECT_TRUE(popup.IsOpen());
    // Nothing is tapped from here on. The battle must still be there after three seconds, and then
    // both the notice and the battle must go without input.
    FrameLoop::StepSeconds(3);
    EXPECT_NE(BattleDriver(), nullptr) << "the road out waits for the notice";
    EXPECT_TRUE(FrameLoop::StepUntil([] { return BattleDriver() == nullptr; }, 60)) << "the battle gives way";
    EXPECT_FALSE(popup.IsOpen());
}

TEST_F(PostGameRoad, InTestModeTheEndOfABattleShowsNothing) {
    // The flag is static and outlives the test, so it is put back before the checks. No ASSERT
    // stands in between, as its early return would leave test mode on for later tests.
    GlobalGameData::testMode = true;
    presenter->OnGameEnd(Won(nullptr));
    FrameLoop::StepSeconds(3);
    GlobalGameData::testMode = false;

    const PostGameMenu* menu = globals->menuSystems->GetPostGameMenu(false);
    EXPECT_FALSE(menu != nullptr && menu->IsOpen());
    EXPECT_NE(BattleDriver(), nullptr);
}

TEST_F(PostGameRoad, ALostCampaignBattleShowsAHintAndReportsTheDefeatOnItsOk) {
    auto lost = std::make_shared<GameEndData>(*main->GetGameEndData());
    lost->gameRoundValues = main->GetGameRoundValues();
    lost->endReason = LevelPlayData::LevelEndReason::Loss;
    lost->showEgp = true;
    lost->freeEgp = true;

    presenter->OnGameResultDecided(lost);
    // The two steps straddle the one-second delay: at 0.5 seconds the hint must be absent, and at
    // 0.5 + 0.7 = 1.2 seconds it must be open.
    FrameLoop::StepSeconds(0.5f);
    const EndGameSwipe* early = globals->menuSystems->GetEndGameSwipe(false);
    EXPECT_FALSE(early != nullptr && early->IsOpen()) << "the hint waits a second after the result";
    FrameLoop::StepSeconds(0.7f);
    EndGameSwipe& hint = Required(globals->menuSystems->GetEndGameSwipe(false));
    ASSERT_TRUE(hint.IsOpen());
    // Checked before the OK as well, so that a match afterwards can only come from OnOk. The log
    // is matched by its wording, so rewording those messages breaks this test.
    EXPECT_FALSE(TestLog::Contains("OnLocationFailed")) << "nothing is reported while the hint is up";

    hint.OnOk();
    EXPECT_FALSE(hint.IsOpen());
    EXPECT_TRUE(TestLog::Contains("OnLocationFailed, isVictory: False levelEndReason: Loss") ||
                TestLog::Contains("GameRoundId not set when completing location"))
        << "the defeat goes to the back end, or is said to have no round";
    const PostGameMenu* menu = globals->menuSystems->GetPostGameMenu(false);
    EXPECT_FALSE(menu != nullptr && menu->IsOpen()) << "a campaign defeat leads to the level-failed screen";
}

TEST_F(PostGameRoad, TheHintOfABattleLostWhenItsTurnsRanOutSaysSo) {
    // The second reason is the counter-case: the same hint opens, but its line about the turns
    // must stay hidden.
    for (const ResultReason reason : {ResultReason::NoMoreTurns, ResultReason::HpAtZero}) {
        SCOPED_TRACE(reason == ResultReason::NoMoreTurns ? "out of turns" : "out of health");
        auto lost = std::make_shared<GameEndData>(*main->GetGameEndData());
        lost->gameRoundValues = main->GetGameRoundValues();
        lost->endReason = LevelPlayData::LevelEndReason::Loss;
        lost->gameResultReason = reason;
        lost->showEgp = true;
        lost->freeEgp = true;
        presenter->OnGameResultDecided(lost);
        ASSERT_TRUE(FrameLoop::StepUntil(
            [this] {
                const EndGameSwipe* swipe = globals->menuSystems->GetEndGameSwipe(false);
                return swipe != nullptr && swipe->IsOpen();
            },
            5));
        EndGameSwipe& hint = Required(globals->menuSystems->GetEndGameSwipe(false));
        // The line has to exist in both rounds; only its active state differs. Required therefore
        // tells a renamed node apart from a hidden one.
        const Node& line = Required(hint.GetNode().FindDescendant("TurnsRanOut"));
        EXPECT_EQ(line.IsActive(), reason == ResultReason::NoMoreTurns);
        // Close is used because OnOk would carry the defeat onwards, and the next round needs the
        // battle as it is.
        hint.Close();
        FrameLoop::StepSeconds(0.5f);
    }
}

TEST_F(PostGameRoad, ABattleLostOnTheBoardShowsTheHintAndOnItsOkTheLevelFailedScreen) {
    // The battle's own end, as the enemy's last blow brings it, not a result made up here.
    Required(main->GetGameLogic()).CheatLose();
    // Just over the hint's one-second delay, as in the test that hands in its own result.
    FrameLoop::StepSeconds(1.2f);

    EndGameSwipe* hint = globals->menuSystems->GetEndGameSwipe(false);
    ASSERT_TRUE(hint != nullptr && hint->IsOpen());
    EXPECT_FALSE(LevelFailedShows()) << "the level-failed screen waits for the hint's OK";
    hint->OnOk();
    EXPECT_TRUE(FrameLoop::StepUntil([this] { return LevelFailedShows(); }, 5));
}

TEST_F(PostGameRoad, ABattleQuitFromThePauseMenuShowsTheLevelFailedScreenWithoutAHint) {
    Required(main->GetGameLogic()).QuitLevel();

    // Waiting for the level-failed screen first gives the flow time to run, so the missing hint
    // below is not merely a hint that has yet to come.
    EXPECT_TRUE(FrameLoop::StepUntil([this] { return LevelFailedShows(); }, 5));
    const EndGameSwipe* hint = globals->menuSystems->GetEndGameSwipe(false);
    EXPECT_FALSE(hint != nullptr && hint->IsOpen());
}

TEST_F(PostGameRoad, AResultDecidedDismissesTheLevelsTutorialAndLeavesALessonItBroughtUpToThePlayer) {
    // A lesson shown by the battle's last moments, as a unit's behaviour or the crusade's revive at a defeat, is read
    // over the result; its step is already counted as shown.
    TutorialManager& tutorials = Required(main->GetTutorialManager());
    TutorialEvents::TriggerBehaviorTutorial("dev_tutor_tip", false);
    // Must be fatal, since back() on an empty list is undefined.
    ASSERT_FALSE(tutorials.UnitTutorials().empty());
    const TutorialState& lesson = *tutorials.UnitTutorials().back();
    // Makes sure that the lesson is open beforehand; otherwise the check at the end would say
    // nothing about the decided result.
    ASSERT_FALSE(lesson.IsDismissed());

    auto lost = std::make_shared<GameEndData>(*main->GetGameEndData());
    lost->gameRoundValues = main->GetGameRoundValues();
    lost->endReason = LevelPlayData::LevelEndReason::Loss;
    lost->freeEgp = false;
    presenter->OnGameResultDecided(lost);
    EXPECT_FALSE(lesson.IsDismissed());
}

}  // namespace
}  // namespace grix
