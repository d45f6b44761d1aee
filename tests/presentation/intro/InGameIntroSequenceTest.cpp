/*
 * Plays the intro of a tiny boss battle from start to end and checks its states, the pause of the
 * battle, the boss's figure and camera, and the ways to cut it short. A test fills in the level's
 * intro fields first, calls Start, which builds config, logic and views from them, and then
 * alternates between ticking and closing dialogs as a player would. The sequence goes through
 * start dialogs, animation and pre-game dialogs, leaving out those the level lacks, and holds the
 * battle paused meanwhile. A level can instead present a unit in a popup, which holds the battle
 * in the same way.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameCommander.h"
#include "battle/flow/GameLogic.h"
#include "battle/flow/GameRoundValues.h"
#include "battle/flow/GameState.h"
#include "content/LogicTypes.h"
#include "core/assets/GrixAssets.h"
#include "engine/assets/Assets.h"
#include "engine/render/Display.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/controls/Button.h"
#include "presentation/battle/BattleViewTypes.h"
#include "presentation/battle/GameViewSetup.h"
#include "presentation/battle/GameViews.h"
#include "presentation/battle/camera/GameCameraMover.h"
#include "presentation/battle/hud/GameHud.h"
#include "presentation/effects/behaviours/BehaviourTypes.h"
#include "presentation/intro/CutSceneTextPlayer.h"
#include "presentation/intro/InGameIntroSequence.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "progress/encounters/Encounter.h"
#include "support/TestLog.h"
#include "support/client/MenuStack.h"
#include "support/logic/TinyBattle.h"

namespace grix {
namespace {

using State = InGameIntroSequence::IntroState;

const char* const kLine = R"({"$type": "MetaTutorial", "modals": [{"name": "line", "popupType": "Conversation",
    "dialog": {"closeButton": true, "parts": [{"text": "tutorial/first_battle/welcome"}]}}]})";

// One dialog of two popups, where closing the first would normally bring up the second; it shows
// whether a skip ends the whole dialog or just its current line.
const char* const kTwoLines = R"({"$type": "MetaTutorial", "modals": [
    {"name": "first", "popupType": "Conversation",
     "dialog": {"closeButton": true, "parts": [{"text": "tutorial/first_battle/welcome"}]}},
    {"name": "second", "popupType": "Conversation",
     "dialog": {"closeButton": true, "parts": [{"text": "tutorial/first_battle/welcome"}]}}]})";

// Delay and duration keep their defaults, with which the dialog opens without a wait and stays
// until it is closed.
IntroSetup::Dialog Untimed() {
    IntroSetup::Dialog dialog;
    dialog.metaTutorial = LazyAsset<MetaTutorial>("boss_intro_test/line.json");
    return dialog;
}

IntroSetup::Dialog Timed(float delay, float duration) {
    IntroSetup::Dialog dialog = Untimed();
    dialog.delay = delay;
    dialog.duration = duration;
    return dialog;
}

struct TestDialogFiles {
    TestDialogFiles() {
        RegisterCatalogueTypes();
        engine::Assets::AddFile("boss_intro_test/line.json", kLine);
        engine::Assets::AddFile("boss_intro_test/two_lines.json", kTwoLines);
    }
};

/// A tiny boss battle with its views, the menus and the intro sequence, ticked as the battle scene ticks them.
class BossIntro : public testing::Test {
protected:
    // The camera, mover and sequence are made in the body and not as plain members, because they
    // need the asset set-up, the offscreen display or one another first. The level gets no dialogs
    // here, so the bare fixture has an intro of animation alone.
    BossIntro() {
        GrixAssets::InitHeadless();
        RegisterBehaviourTypes();
        RegisterBattleViewTypes();
        engine::Display::OpenOffscreen();
        camera = &Node::Create("Camera").AddComponent<engine::Camera>();
        mover.emplace(camera, Curve::Linear(0, 0, 1, 1), Curve::Linear(0, 0, 1, 1), Vector3(0, 30, -10));
        level = &battle.AddLevel({.playerWaves = {{"rgr", "rg"}}, .enemyWaves = {{"gy."}}});
        // One second is the length of the animation that the times in the tests are measured
        // against.
        level->bossIntroDuration = 1;
        sequence.emplace(&menus.Menus(), &menus.Menus().menuSetup, nullptr, nullptr, battle.content, nullptr, nullptr);
    }

    // Takes things down against the direction in which they refer to each other: the sequence was
    // handed the views and the logic, and the views hold on to the logic and the mover. The views
    // are missing if a test never called Start.
    ~BossIntro() override {
        sequence.reset();
        if (views) {
            views->Destroy();
        }
        views.reset();
        logic.reset();
        camera->GetNode().Destroy();
    }

    // Returns whether a boss intro plays; a unit's presentation returns false although it holds
    // the battle too. A second call replaces the logic while the old views still exist, so the
    // caller must first call Forget on the sequence and Destroy on the views.
    bool Start(bool bossIntro = true) {
        config = battle.MakeConfig(*level, 7);
        config->showBossIntro = bossIntro;
        logic = battle.MakeLogic();
        views = std::make_unique<GameViews>(
            Required(engine::Assets::Load<GameViewSetup>("battle/game_view_setup.json")), *logic, nullptr, nullptr,
            *mover, battle.universe, battle.tweaks, battle.content);
        round.encounter = std::make_shared<Encounter>(nullptr, level, 0);
        round.battleConfig = config;
        views->SetGameRoundValues(round);
        logic->StartLevel(config, nullptr);
        // Comes after StartLevel and before the views hear of the start, so by then the sequence
        // has already decided whether the battle is held.
        const bool plays = sequence->ShowBossIntro(round, *logic, *views);
        views->OnStartLevel(nullptr, 0, nullptr);
        return plays;
    }

    void Tick(int ticks = 1) {
        for (int tick = 0; tick < ticks; ++tick) {
            // The sequence goes first, so a pause that it sets or lifts already counts for the
            // logic in the same tick.
            sequence->FixedUpdate();
            logic->FixedUpdate();
            logic->PostFixedUpdate();
            views->FixedUpdate();
            views->Update();
            engine::FrameLoop::Step(engine::Time::FixedDelta());
        }
    }

    // Adding a half rounds to the nearest tick; a quotient of 29.9999 gives 30 ticks, where plain
    // truncation would give 29.
    void TickSeconds(float seconds) { Tick(static_cast<int>(seconds / engine::Time::FixedDelta() + 0.5f)); }

    /// The player closes the open dialog.
    void CloseDialog() {
        CutSceneTextPlayer& player = sequence->GetTextPlayer();
        BasicPopupContainer& popup = Required(player.GetPopup(player.CurrentPopup()));
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(popup.IsOpen());
        popup.CloseAndTrack();
    }

    // Declared first so that the dialog files are added before the menus and the battle are built.
    TestDialogFiles files;
    TestMenus menus;
    TinyBattle battle;
    engine::Camera* camera = nullptr;
    std::optional<GameCameraMover> mover;
    Level* level = nullptr;
    std::optional<InGameIntroSequence> sequence;
    std::shared_ptr<BattleConfig> config;
    GameRoundValues round;
    std::unique_ptr<GameLogic> logic;
    std::unique_ptr<GameViews> views;
};

TEST_F(BossIntro, StartDialogsThenTheAnimationWithItsOwnThenThePreGameDialogsAndTheBattleResumesAfterTheLast) {
    level->bossIntroStartDialogs = {Untimed(), Untimed()};
    // This dialog is open from 0.2 to 0.2 + 0.3 = 0.5 s of the animation and closes by itself, so
    // the check at 0.3 s falls inside and nobody has to close it.
    level->bossIntroAnimationDialogs = {Timed(0.2f, 0.3f)};
    level->bossIntroPreGameDialogs = {Untimed()};
    ASSERT_TRUE(Start());
    EXPECT_EQ(sequence->GetState(), State::InitialDialogs);
    EXPECT_TRUE(logic->IsPaused());

    TickSeconds(2);
    CloseDialog();
    TickSeconds(2);
    EXPECT_EQ(sequence->GetState(), State::InitialDialogs) << "paused until the last start dialog is closed";
    EXPECT_TRUE(logic->IsPaused());
    CloseDialog();
    Tick();
    EXPECT_EQ(sequence->GetState(), State::BossAnimation);
    TickSeconds(0.3f);
    // Indexes count within the list now playing, so 0 is the animation's dialog and no longer the
    // first start dialog.
    EXPECT_TRUE(Required(sequence->GetTextPlayer().GetPopup(0)).IsOpen()) << "the animation's own dialog";
    // Together with the 0.3 s before, this makes 1.1 s, just past the intro's one second.
    TickSeconds(0.8f);
    EXPECT_EQ(sequence->GetState(), State::PreGameDialogs) << "after the level's intro duration";
    EXPECT_TRUE(logic->IsPaused());

    TickSeconds(1);
    CloseDialog();
    Tick();
    EXPECT_EQ(sequence->GetState(), State::ClosingCutScene);
    EXPECT_FALSE(logic->IsPaused());
    Tick();
    EXPECT_EQ(sequence->GetState(), State::NoIntro) << "the closing state lasts one tick";
    EXPECT_FALSE(sequence->IsCutScenePlaying());
}

// The start dialogs are the boss's own lines: it rises under the first and stands while it speaks, and its animation
// then shows that same figure.
TEST_F(BossIntro, TheBossStandsWhileItsStartDialogsSpeakAndItsAnimationShowsThatSameFigure) {
    level->bossIntroSpawnUnits = {
        {.unitToSpawnBlueprint = AssetBundleBlueprintReference("battle/cutscenes/boss_world1_figure.xml"),
         .spawnDelay = 0.2f}};
    level->bossIntroStartDialogs = {Untimed(), Untimed()};
    ASSERT_TRUE(Start());
    const auto figures = [this] {
        int count = 0;
        // The container may not exist yet, which counts as no figure.
        if (const Node* container = views->GetCutSceneContainer()) {
            for (const Node* child : container->Children()) {
                count += child->Name() == "BossWorld1Figure" ? 1 : 0;
            }
        }
        return count;
    };

    // Longer than the spawn delay of 0.2 s, so the figure must be up by now.
    TickSeconds(0.5f);
    ASSERT_EQ(sequence->GetState(), State::InitialDialogs);
    EXPECT_EQ(figures(), 1) << "the boss stands under its first line";
    CloseDialog();
    TickSeconds(0.5f);
    CloseDialog();
    Tick();
    ASSERT_EQ(sequence->GetState(), State::BossAnimation);
    // Again longer than the spawn delay, so a second figure would have appeared by now, yet short
    // enough for the one-second animation to be still running.
    TickSeconds(0.5f);
    EXPECT_EQ(figures(), 1) << "the animation turns to the figure that spoke, and raises no second one";
}

// Standing under its start dialogs, the boss is framed from the animation's first pose, not from the scene's origin
// where its ring would fill the screen; an establishing shot, where the level has one, frames it instead.
TEST_F(BossIntro, UnderTheStartDialogsTheCameraHoldsTheAnimationsFirstPoseAndSetsOffFromThere) {
    level->bossCameraAnimationClip = AssetBundleReference("battle/cutscenes/boss_intro_camera.json");
    level->bossIntroStartDialogs = {Untimed()};
    ASSERT_TRUE(Start());
    // Taken after Start, since the views that own this camera are made there.
    const Node& bossCamera = Required(views->GetBossCamera());
    TickSeconds(1);
    ASSERT_EQ(sequence->GetState(), State::InitialDialogs);
    EXPECT_NEAR(bossCamera.Position().y, 34, 0.01f) << "the clip's first pose";
    EXPECT_NEAR(bossCamera.Position().z, -22, 0.01f) << "and it holds while the boss speaks";
    EXPECT_NEAR(bossCamera.EulerAngles().x, 55, 0.01f);

    CloseDialog();
    Tick();
    ASSERT_EQ(sequence->GetState(), State::BossAnimation);
    TickSeconds(0.5f);
    // Half a second in, z has left -22 but not yet reached -6, so the camera is under way and has
    // not jumped to the end.
    EXPECT_GT(bossCamera.Position().z, -22) << "the animation moves in from that pose";
    EXPECT_LT(bossCamera.Position().z, -6);
}

TEST_F(BossIntro, AnEstablishingShotFramesTheStartDialogsInsteadOfTheAnimationsFirstPose) {
    level->bossCameraAnimationClip = AssetBundleReference("battle/cutscenes/boss_intro_camera.json");
    // Another clip with other poses, so the result tells which one was used: z ends at 2 here,
    // whereas the animation's clip would hold it at -22.
    level->bossEstablishingCameraAnimClip = AssetBundleReference("battle/cutscenes/boss_outro_camera.json");
    level->bossIntroStartDialogs = {Untimed()};
    ASSERT_TRUE(Start());
    const Node& bossCamera = Required(views->GetBossCamera());
    TickSeconds(2.5f);
    ASSERT_EQ(sequence->GetState(), State::InitialDialogs);
    EXPECT_NEAR(bossCamera.Position().y, 30, 0.01f) << "the establishing shot's last pose";
    EXPECT_NEAR(bossCamera.Position().z, 2, 0.01f);
}

TEST_F(BossIntro, WithoutStartOrPreGameDialogsTheAnimationBeginsAtOnceAndPlayResumesWhenItsTimeHasRunOut) {
    ASSERT_TRUE(Start());
    // Checked without a tick: with no start dialogs, Start itself already enters the animation.
    EXPECT_EQ(sequence->GetState(), State::BossAnimation);
    EXPECT_TRUE(sequence->IsCutScenePlaying());
    TickSeconds(0.9f);
    EXPECT_TRUE(logic->IsPaused());
    // Brings the time to 1.1 s, which covers the second of animation and the single tick of the
    // closing state.
    TickSeconds(0.2f);
    EXPECT_EQ(sequence->GetState(), State::NoIntro);
    EXPECT_FALSE(logic->IsPaused());
}

TEST_F(BossIntro, TheSkipButtonEndsTheIntroAtOnceFromAnyOfItsStates) {
    level->bossIntroStartDialogs = {Untimed()};
    level->bossIntroPreGameDialogs = {Untimed()};
    ASSERT_TRUE(Start());
    TickSeconds(0.5f);
    Node* button = sequence->GetTextPlayer().GetFullScreenButton();
    ASSERT_NE(button, nullptr);
    Required(button->GetComponentInChildren<engine::Button>(true)).Click();
    // The click takes effect within the call, so state, pause and button are checked before the
    // next tick. The pre-game dialog, still to come, is passed over as well.
    EXPECT_EQ(sequence->GetState(), State::ClosingCutScene);
    EXPECT_FALSE(logic->IsPaused());
    EXPECT_EQ(sequence->GetTextPlayer().GetFullScreenButton(), nullptr);
    Tick();
    EXPECT_EQ(sequence->GetState(), State::NoIntro);
}

TEST_F(BossIntro, ABattleWithoutBossIntroPlaysNoneAndARestartOverAnIntroBeginsAfresh) {
    level->bossIntroStartDialogs = {Untimed()};
    ASSERT_TRUE(Start());
    TickSeconds(0.5f);
    // Needed before the next Start, which replaces the logic and views that the sequence was given
    // for this round.
    sequence->Forget();
    views->Destroy();
    EXPECT_FALSE(Start(false));
    EXPECT_EQ(sequence->GetState(), State::NoIntro);
    EXPECT_FALSE(logic->IsPaused());
    Tick(3);
    EXPECT_FALSE(sequence->IsCutScenePlaying());
}

TEST_F(BossIntro, ALevelWithAnIntroUnitHoldsItsBattleUntilThePlayerHasClosedThePopupThatPresentsTheUnit) {
    level->introUnit = &battle.yellow;
    // The result speaks for boss intros alone, so the unit's presentation shows in the state and
    // not in the return value.
    EXPECT_FALSE(Start(false)) << "no boss intro";
    EXPECT_EQ(sequence->GetState(), State::UnitIntro);
    BasicPopupContainer& popup = Required(sequence->GetUnitIntroPopup());
    TickSeconds(2);
    EXPECT_TRUE(logic->IsPaused()) << "the battle waits for the player";
    EXPECT_TRUE(popup.IsOpen());
    EXPECT_EQ(logic->GetState(), GameState::State::StartLevel);

    // The tiny battle's creatures have no designed views.
    TestLog::AllowErrors("Tried to create a unit view without blueprint");
    // Errors are allowed before this point because closing the popup lets the battle start, and
    // with it the creation of unit views.
    popup.CloseAndTrack();
    Tick();
    EXPECT_FALSE(logic->IsPaused());
    EXPECT_EQ(sequence->GetState(), State::NoIntro);
    EXPECT_EQ(sequence->GetUnitIntroPopup(), nullptr);
    TickSeconds(2);
    EXPECT_NE(logic->GetState(), GameState::State::StartLevel) << "and then starts";
}

TEST_F(BossIntro, ABattleDecidedDuringTheIntroEndsOnceTheIntroIsSkippedWithNoDialogLeft) {
    // The developers' win: the paused battle waits for the intro, which the win skips, dialogs and all; the boss's
    // first dialog has two lines, of which the second stayed over the post-game screen.
    IntroSetup::Dialog twoLines;
    twoLines.metaTutorial = LazyAsset<MetaTutorial>("boss_intro_test/two_lines.json");
    level->bossIntroStartDialogs = {twoLines, Untimed()};
    level->bossIntroPreGameDialogs = {Untimed()};
    ASSERT_TRUE(Start());
    TickSeconds(0.5f);
    // The battle is paused, so the win is noted but cannot run its course; a second later the
    // logic is still held.
    logic->CheatWin(true);
    TickSeconds(1);
    ASSERT_TRUE(logic->IsPaused()) << "held by the intro";

    const BasicPopupContainer& first = Required(sequence->GetTextPlayer().GetPopup(0));
    ASSERT_TRUE(first.IsOpen());
    sequence->SkipIntro();
    EXPECT_FALSE(first.IsOpen()) << "its second line does not follow";
    TickSeconds(2);
    EXPECT_EQ(logic->GetState(), GameState::State::GameEnded);
    EXPECT_FALSE(sequence->IsCutScenePlaying());
    // Both start dialogs are looked at, the one that was open and the one that had not had its
    // turn. No popup at all counts as closed.
    for (const int dialog : {0, 1}) {
        const BasicPopupContainer* popup = sequence->GetTextPlayer().GetPopup(dialog);
        EXPECT_TRUE(popup == nullptr || !popup->IsOpen()) << dialog;
    }
}

TEST_F(BossIntro, SkippingThePresentationOfTheIntroUnitClosesItsPopupAndLetsTheBattleStart) {
    level->introUnit = &battle.yellow;
    EXPECT_FALSE(Start(false));
    ASSERT_EQ(sequence->GetState(), State::UnitIntro);
    TestLog::AllowErrors("Tried to create a unit view without blueprint");

    sequence->SkipIntro();
    // Unlike a skipped boss intro, this one has no closing state to pass through: it is over
    // without a tick.
    EXPECT_EQ(sequence->GetState(), State::NoIntro);
    EXPECT_EQ(sequence->GetUnitIntroPopup(), nullptr);
    Tick();
    EXPECT_FALSE(logic->IsPaused());
}

TEST_F(BossIntro, TheHudStaysHiddenWhenTheDevelopersWinSkipsTheIntroOfABattleAlreadyDecided) {
    // The HUD as the battle scene shows it before the round; the intro puts it away while it plays.
    GameHud& hud = Required(menus.Menus().GetGameHud());
    // Shown first, so that finding it closed later is the work of the intro and not merely how it
    // began.
    hud.Show();
    level->bossIntroStartDialogs = {Untimed()};
    ASSERT_TRUE(Start());
    GameCommander commander(*logic, nullptr);
    hud.InitGame(*logic, commander, nullptr);
    // The views are made in Start, so they can be given the HUD no earlier than this.
    views->SetGameHud(&hud);
    TickSeconds(0.5f);
    ASSERT_FALSE(hud.IsOpen());

    // W: the rules decide the battle, the views start the victory, and the intro is skipped.
    logic->CheatWin(true);
    // One tick lets the views see the decided battle and start the victory while the intro is
    // still on. Skipping before it would test another order, in which the HUD may rightly return.
    Tick();
    ASSERT_TRUE(views->HasStartedVictory());
    sequence->SkipIntro();
    views->StartVictory(nullptr, 0.1f, Fix64Vector2());
    TickSeconds(1);
    EXPECT_FALSE(hud.IsOpen()) << "the boss's health bar and the developers' marks would show over the post-game";
    EXPECT_FALSE(logic->IsPaused());
    EXPECT_FALSE(sequence->IsCutScenePlaying());
    // The HUD belongs to the menus and outlives this test's body, while `commander` ends with it,
    // so the HUD has to let go of the game here.
    hud.ForgetGame();
}

}  // namespace
}  // namespace grix
