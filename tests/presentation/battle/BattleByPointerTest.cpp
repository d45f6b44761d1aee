/*
 * Plays a tiny battle through simulated pointer input and checks what the logic, the selection and
 * the recording make of it. A fixture sets up assets, cameras and a component whose callbacks run
 * the battle's ticks and frames inside the engine's loop. Each test builds a battle, hooks it to
 * that component, plays until input is accepted, gestures at pixels computed from board cells,
 * then reads logic state. The callbacks refer to a battle on the test's stack, so they must be
 * cleared or replaced before it dies. Two tests also compare snapshots of the same battle played
 * in different ways.
 */
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "battle/board/Board.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameCommander.h"
#include "battle/flow/GameEvents.h"
#include "battle/flow/GameLogic.h"
#include "battle/flow/GameRoundValues.h"
#include "battle/flow/LevelEditorState.h"
#include "battle/replay/ReplayData.h"
#include "battle/replay/ReplayManager.h"
#include "battle/units/Unit.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "engine/assets/Assets.h"
#include "engine/render/Display.h"
#include "engine/render/components/Camera.h"
#include "engine/render/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "features/settings/screens/SettingsMenu.h"
#include "presentation/battle/BattleViewTypes.h"
#include "presentation/battle/GameViewSetup.h"
#include "presentation/battle/GameViews.h"
#include "presentation/battle/baseline/PlayerBaselineHero.h"
#include "presentation/battle/board/BoardView.h"
#include "presentation/battle/board/DropTargetMarker.h"
#include "presentation/battle/board/UnitSlotView.h"
#include "presentation/battle/camera/GameCameraMover.h"
#include "presentation/battle/input/InputController.h"
#include "presentation/effects/EffectsPlayer.h"
#include "presentation/effects/behaviours/BehaviourTypes.h"
#include "settings/Settings.h"
#include "support/client/MenuStack.h"
#include "support/engine/TestInput.h"
#include "support/logic/TinyBattle.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

namespace FrameLoop = engine::FrameLoop;

// Each string is a row and each letter a column: row 0 is "rgr" and row 1 is drawn as "rg.". Cell
// {2, 0} is therefore the lone red of the third column, and {0, 2} is the first free cell behind
// the two reds of the first, where a third red completes a column.
const TinyLevelDrawing kReady{.playerWaves = {{"rgr", "rg"}}, .enemyWaves = {{"g.y"}}};

/// Runs a battle's fixed step and frame inside the engine's frame, as the battle scene does.
class BattleFrames : public Component {
public:
    // Both callbacks may be empty, in which case the component does nothing. That is the state
    // between battles.
    std::function<void()> fixedStep;
    std::function<void()> frame;

protected:
    void OnFixedStep() override {
        if (fixedStep) {
            fixedStep();
        }
    }
    void OnFrame() override {
        if (frame) {
            frame();
        }
    }
};

/// One battle of the tiny level: recorded, with or without its views, and played by the pointer, by a recording or
/// by the commander.
struct RecordedBattle {
    // A battle without views never dereferences the mover and makes no MouseInput, so both
    // pointers may be null for a headless run. The menus are optional even with views.
    RecordedBattle(const TinyBattle& battle, const Level& level, bool withViews, GameCameraMover* mover,
                   engine::Camera* pointerCamera, MenuSystems* menus = nullptr) {
        logic = battle.MakeLogic();
        // The arguments besides the level are fixed, so two battles on equal levels start alike.
        // The tests that compare snapshots of separate runs depend on this.
        round.battleConfig = battle.MakeConfig(level, 7, TinyBattle::kColumnStrength);
        recording = std::make_shared<ReplayData>();
        // The commander gets a bare pointer to the recording, while the shared pointer stays here
        // so that another battle's replay manager can be handed the same data.
        commander = std::make_unique<GameCommander>(*logic, recording.get());
        replayManager = std::make_unique<ReplayManager>(*commander, *logic, *recording);
        // Subscribed before the level starts, so that no decision can be missed. Until the event
        // fires the result stays empty, which the play loops read as "still going".
        logic->gameEvents.onGameResultDecided2.Subscribe(
            &life, [this](ResultType decided, ResultReason) { result = decided; });
        if (withViews) {
            views = std::make_unique<GameViews>(
                Required(engine::Assets::Load<GameViewSetup>("battle/game_view_setup.json")), *logic, nullptr, nullptr,
                *mover, battle.universe, battle.tweaks, battle.content);
            views->SetGameRoundValues(round);
            editor = std::make_unique<LevelEditorState>(*logic);
            mouse = std::make_unique<MouseInput>(battle.content, *commander, *logic, *views, *editor, pointerCamera,
                                                 engine::LayerMask::All(), menus);
        }
        logic->StartLevel(round.battleConfig, nullptr);
        replayManager->OnStartLevel(round, true, false, {}, {});
        if (views) {
            views->OnStartLevel(nullptr, 0, nullptr);
        }
    }

    // The mouse goes first because it was given the commander, logic, views and editor. Views,
    // replay manager and logic are then told to shut down while the objects they were built on
    // still exist; the remaining members are freed afterwards in reverse order of declaration.
    ~RecordedBattle() {
        mouse.reset();
        if (views) {
            views->Destroy();
        }
        views.reset();
        replayManager->Destroy();
        logic->Destroy();
    }

    /// The order within a tick of the battle scene.
    void Tick() {
        logic->FixedUpdate();
        // The replay manager runs between the logic's two halves of the tick, so a headless replay
        // that calls Tick directly keeps the same order as a battle driven by frames.
        replayManager->FixedUpdate();
        logic->PostFixedUpdate();
        if (views) {
            views->FixedUpdate();
        }
    }

    void Frame() {
        // Input is read before the views update, so the views can show what the pointer did in the
        // same frame. Turning pointerSeen off skips the mouse alone; ticks and views go on.
        if (mouse && pointerSeen) {
            mouse->Update();
        }
        if (views) {
            views->Update();
        }
    }

    // Goes from cell to slot view to world position to screen, and drops the depth. It needs the
    // views, so it cannot be used on a headless battle, and the camera should be the one the mouse
    // was built with or the pixel will point elsewhere.
    Vector2 PixelOf(Vector2i cell, const engine::Camera& camera) const {
        const Vector3 world = views->GetBoardView(Side::Player)->GetUnitSlotView(cell).GetSceneNode()->Position();
        const Vector3 screen = camera.WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }

    // Declaration order matters from here on: members are destroyed from the bottom up, so the
    // commander and replay manager go before the recording and logic that they were given.
    Tracked life;
    GameRoundValues round;
    std::unique_ptr<GameLogic> logic;
    std::shared_ptr<ReplayData> recording;
    std::unique_ptr<GameCommander> commander;
    std::unique_ptr<ReplayManager> replayManager;
    std::unique_ptr<GameViews> views;
    std::unique_ptr<LevelEditorState> editor;
    std::unique_ptr<MouseInput> mouse;
    std::optional<ResultType> result;
    /// Off for frames in which the battle does not look at the pointer.
    bool pointerSeen = true;
};

class BattleByPointer : public testing::Test {
protected:
    // Types are registered before any battle loads its view setup. The tiny battle's unit types
    // then get blueprints to be shown with, all of them the same bear and wall, since the tests
    // tell units apart by id or letter and not by looks.
    BattleByPointer() {
        GrixAssets::InitHeadless();
        RegisterBehaviourTypes();
        RegisterBattleViewTypes();
        for (UnitType* type : {&battle.red, &battle.green, &battle.yellow, &battle.matchFive}) {
            type->unitBlueprint2 = AssetBundleBlueprintReference("battle/units/bear.xml");
            type->wallBlueprint2 = AssetBundleBlueprintReference("battle/units/wall.xml");
        }
        engine::Display::OpenOffscreen();
        Node& moverNode = Node::Create("GameCamera");
        // The mover is an optional because it needs a camera, which does not exist until the
        // constructor's body runs.
        mover.emplace(&moverNode.AddComponent<engine::Camera>(), Curve::Linear(0, 0, 1, 1), Curve::Linear(0, 0, 1, 1),
                      Vector3(0, 30, -10));
        // The pointer's camera looks straight down on the boards, where the battle's camera cannot move it.
        Node& pointerNode = Node::Create("PointerCamera");
        pointerCamera = &pointerNode.AddComponent<engine::Camera>();
        // Seen straight down without perspective, a point's pixel depends on its x and z and not
        // on its height. Something placed above a cell therefore covers that cell's pixel exactly.
        pointerCamera->orthographic = true;
        pointerCamera->orthographicSize = 18;
        pointerNode.SetPosition(Vector3(0, 40, 0));
        pointerNode.SetEulerAngles({90, 0, 0});
        frames = &Node::Create("Battle").AddComponent<BattleFrames>();
    }

    ~BattleByPointer() override {
        // A failed ASSERT returns from a test before its own clean-up lines, so the callbacks are
        // cleared here too, as they would still refer to a battle that is gone.
        frames->fixedStep = nullptr;
        frames->frame = nullptr;
    }

    /// Drives the battle from the engine's frames, at one tick per fixed step as in play.
    void Drive(RecordedBattle& shown) {
        // The battle is captured by reference and not kept alive. A second call replaces the first
        // battle, so one battle at a time is driven.
        frames->fixedStep = [&shown] { shown.Tick(); };
        frames->frame = [&shown] { shown.Frame(); };
    }

    /// Plays until the player may act, or the battle has ended, at the pace of play.
    void PlayUntilInput(RecordedBattle& shown) {
        // Sixty seconds of play at most, 3600 steps of 1/60 s, so a stuck battle fails a later
        // check instead of hanging. If input is already accepted no step is taken, and returning
        // does not prove that the player may act: the battle may have ended or the time run out.
        for (int i = 0; i < 60 * 60 && !shown.logic->AcceptsUserInput(Side::Player, false) && !shown.result; ++i) {
            FrameLoop::Step(1.0f / 60);
        }
    }

    /// The same actions, given by the commander, without the pointer: the snapshots after each.
    std::vector<ReplayGameState> PlayByCommander(bool withViews, const Level& level) {
        // Three snapshots come back: when input first opens, when the drop has settled, and when
        // the battle has ended. Every variant must take them at these same points to be
        // comparable.
        RecordedBattle run(battle, level, withViews, &*mover, pointerCamera);
        Drive(run);
        std::vector<ReplayGameState> snapshots;
        PlayUntilInput(run);
        snapshots.push_back(ReplayData::MakeSnapshot(*run.logic));
        // Selecting comes first because DropUnit names a cell and a side but no unit. This is the
        // same move the pointer tests make: the lone red from {2, 0} to {0, 2}.
        EXPECT_TRUE(
            run.commander->Select(Required(run.logic->GetBoard(Side::Player).GetUnit({2, 0})).id, Side::Player));
        run.commander->DropUnit({0, 2}, Side::Player);
        PlayUntilInput(run);
        snapshots.push_back(ReplayData::MakeSnapshot(*run.logic));
        run.commander->EndTurn(Side::Player);
        // Waits for the result and not for input, since PlayUntilInput would stop as soon as the
        // player's turn came round again.
        for (int i = 0; i < 60 * 60 && !run.result; ++i) {
            FrameLoop::Step(1.0f / 60);
        }
        snapshots.push_back(ReplayData::MakeSnapshot(*run.logic));
        // An EXPECT, because gtest's ASSERT macros return without a value and cannot be used in a
        // function that returns one.
        EXPECT_EQ(run.result, ResultType::Victory);
        // Cleared here because the battle is a local that dies on return, while the component
        // lives on in the scene.
        frames->fixedStep = nullptr;
        frames->frame = nullptr;
        return snapshots;
    }

    TinyBattle battle;
    std::optional<GameCameraMover> mover;
    engine::Camera* pointerCamera = nullptr;
    BattleFrames* frames = nullptr;
};

TEST_F(BattleByPointer, APlayerDragsToVictoryAndTheRecordingReplaysHeadlessToTheSameEnd) {
    RecordedBattle shown(battle, battle.AddLevel(kReady), true, &*mover, pointerCamera);
    Drive(shown);
    PlayUntilInput(shown);
    // PlayUntilInput also returns on a result or when its time is up, so the test makes sure that
    // a drag can be accepted at all.
    ASSERT_TRUE(shown.logic->AcceptsUserInput(Side::Player, false));

    // The red at the back of the third column goes onto the first, behind the two reds there: a column of three.
    TestInput::Drag(shown.PixelOf({2, 0}, *pointerCamera), shown.PixelOf({0, 2}, *pointerCamera), 30);
    // Lets the drop and the match it causes settle before the board is read.
    PlayUntilInput(shown);
    const Board& board = shown.logic->GetBoard(Side::Player);
    ASSERT_EQ(shown.logic->gameStats.numColumnMatches, 1) << "the drop made the column";
    EXPECT_EQ(board.GetUnit({2, 0}), nullptr);
    shown.commander->EndTurn(Side::Player);
    for (int i = 0; i < 60 * 60 && !shown.result; ++i) {
        FrameLoop::Step(1.0f / 60);
    }
    ASSERT_EQ(shown.result, ResultType::Victory);
    EXPECT_TRUE(shown.views->HasStartedVictory()) << "the end of the battle is staged";
    // Taken before the callbacks are cleared and compared at the very end. From then on nothing
    // ticks the first battle, though it stays alive and lends its recording.
    const ReplayGameState end = ReplayData::MakeSnapshot(*shown.logic);
    frames->fixedStep = nullptr;
    frames->frame = nullptr;

    // Headless, from the recording alone.
    RecordedBattle replayed(battle, battle.AddLevel(kReady), false, nullptr, nullptr);
    // The second battle uses its own logic and manager and takes nothing but the recording from
    // the first. It is never passed to Drive; the loop below ticks it by hand.
    replayed.replayManager->StartReplay(shown.recording);
    // Goes on until the recording has played out and a result is in. Stopping at either one alone
    // could leave the other unfinished when the final states are compared.
    for (int i = 0; i < 60 * 60 && (replayed.replayManager->IsPlaying() || !replayed.result); ++i) {
        replayed.Tick();
    }
    EXPECT_FALSE(replayed.replayManager->DidMoveFail());
    EXPECT_FALSE(replayed.replayManager->DidSnapshotsFail());
    EXPECT_EQ(replayed.result, ResultType::Victory);
    EXPECT_TRUE(ReplayData::CompareSnapshots(end, ReplayData::MakeSnapshot(*replayed.logic)));
}

TEST_F(BattleByPointer, TheSameSeedAndActionsGiveTheSameBattleWithViewsWithoutEffectsAndHeadless) {
    const std::vector<ReplayGameState> shown = PlayByCommander(true, battle.AddLevel(kReady));

    // Effects are switched off in two places, a feature toggle read through EffectsPlayer's
    // settings and a global flag. The cached values are refreshed after the toggle changes.
    Settings settings;
    settings.SetFeatureToggle(Settings::FeatureToggle::DisableEffects, true);
    settings.UpdateCachedSettings();
    EffectsPlayer::settings = &settings;
    RenderUtil::disableEffects = true;
    const std::vector<ReplayGameState> withoutEffects = PlayByCommander(true, battle.AddLevel(kReady));
    // Both are globals that outlive this test, and the pointer refers to a local, so they are put
    // back before the headless run and before any other test.
    EffectsPlayer::settings = nullptr;
    RenderUtil::disableEffects = false;

    const std::vector<ReplayGameState> headless = PlayByCommander(false, battle.AddLevel(kReady));
    // The loop indexes all three lists by the headless size, so unequal lengths must stop the test
    // here.
    ASSERT_EQ(shown.size(), headless.size());
    ASSERT_EQ(withoutEffects.size(), headless.size());
    for (size_t i = 0; i < headless.size(); ++i) {
        EXPECT_TRUE(ReplayData::CompareSnapshots(headless[i], shown[i])) << "with views, snapshot " << i;
        EXPECT_TRUE(ReplayData::CompareSnapshots(headless[i], withoutEffects[i])) << "without effects, snapshot " << i;
    }
}

TEST_F(BattleByPointer, APressOnTheHerosCounterCallsInAReinforcement) {
    RecordedBattle shown(battle,
                         battle.AddLevel({.playerWaves = {{"rg."}},
                                          .enemyWaves = {{"g.y"}},
                                          .playerReinforcements = {{}, {"..y"}},
                                          .reinforcementPool = 3}),
                         true, &*mover, pointerCamera);
    // Stores the event's "initial" flag once per reinforcement, so both the number of calls and
    // their kind can be checked together.
    std::vector<bool> reinforced;
    shown.logic->gameEvents.onPlayerReinforce.Subscribe(&shown.life,
                                                        [&](bool, bool initial) { reinforced.push_back(initial); });
    Drive(shown);
    PlayUntilInput(shown);
    ASSERT_TRUE(shown.logic->CanPressReinforce());
    ASSERT_EQ(shown.logic->GetMovesUsedThisTurn(), 0);
    // Forgets whatever was reported while the level was opening. What remains afterwards can come
    // only from the press: one entry, and not an initial one.
    reinforced.clear();

    const Node& counter = Required(
        Required(engine::Scene::FindComponent<PlayerBaselineHero>()).GetNode().FindDescendant("ReinforceButton"));
    const Vector3 screen = pointerCamera->WorldToScreenPoint(counter.Position());
    // The counter belongs to the hero and is no board cell, so its pixel is worked out here from
    // its own node instead of through PixelOf.
    TestInput::Click({screen.x, screen.y});
    PlayUntilInput(shown);
    EXPECT_EQ(reinforced, std::vector<bool>{false}) << "the press called in one reinforcement";
    EXPECT_EQ(shown.logic->GetMovesUsedThisTurn(), 1) << "a reinforcement costs a move";
    EXPECT_EQ(shown.logic->gameStats.numInvalidReinforce, 0);
    frames->fixedStep = nullptr;
    frames->frame = nullptr;
}

TEST_F(BattleByPointer, ADoubleTapRemovesAUnitOnceDeletingIsOpen) {
    for (const bool open : {false, true}) {
        RecordedBattle shown(battle, battle.AddLevel(kReady), true, &*mover, pointerCamera);
        // Changed on the running logic's config, after the constructor has started the level but
        // before the first tick. The same gesture is then tried with deleting closed and with it
        // open.
        shown.logic->battleConfig->battleUnlocks.delete_ = open;
        Drive(shown);
        PlayUntilInput(shown);
        const Board& board = shown.logic->GetBoard(Side::Player);
        ASSERT_EQ(DrawBoard(board)[1], "rg.");

        // Cell {1, 1} is the green at the end of the middle column. Removing it turns row 1 from
        // "rg." into "r..", with no other unit of that row touched.
        const Vector2 pixel = shown.PixelOf({1, 1}, *pointerCamera);
        TestInput::Click(pixel);
        TestInput::Click(pixel);
        PlayUntilInput(shown);
        EXPECT_EQ(DrawBoard(board)[1], open ? "r.." : "rg.") << (open ? "the unit goes" : "deleting is not open yet");
        EXPECT_EQ(shown.logic->gameStats.numDiscarded, open ? 1 : 0);
        EXPECT_EQ(shown.logic->GetMovesUsedThisTurn(), open ? 1 : 0) << "a removal costs a move";
        frames->fixedStep = nullptr;
        frames->frame = nullptr;
    }
}

TEST_F(BattleByPointer, TheCellMarkedDuringADragIsWhereTheUnitLands) {
    RecordedBattle shown(battle, battle.AddLevel(kReady), true, &*mover, pointerCamera);
    Drive(shown);
    PlayUntilInput(shown);
    const BoardView& view = Required(shown.views->GetBoardView(Side::Player));
    const DropTargetMarker& marker = Required(view.GetDropTargetMarker());
    const Board& board = shown.logic->GetBoard(Side::Player);
    ASSERT_EQ(DrawBoard(board)[1], "rg.");
    // The id is kept instead of the pointer, as it still identifies the unit after it has moved,
    // and tells it apart from the other reds.
    const auto draggedId = Required(board.GetUnit({2, 0})).id;

    TestInput::Press(shown.PixelOf({2, 0}, *pointerCamera));
    TestInput::MoveTo(shown.PixelOf({2, 1}, *pointerCamera));
    EXPECT_EQ(marker.GetMarkedCell(), std::nullopt) << "its own column is no move";

    // The marker follows the pointer from column to column, at the first free cell of each.
    for (const auto& [over, landing] : {std::pair{Vector2i(1, 0), Vector2i(1, 2)}, {Vector2i(0, 1), Vector2i(0, 2)}}) {
        TestInput::MoveTo(shown.PixelOf(over, *pointerCamera));
        ASSERT_EQ(marker.GetMarkedCell(), landing);
        const Vector3 cell = view.GetUnitSlotView(landing).GetSceneNode()->Position();
        const Vector3 shownAt = Required(marker.GetSceneNode()).Position();
        // Height is left out of the comparison: the marker has to lie over the cell as seen from
        // above, not at the same level.
        EXPECT_NEAR(shownAt.x, cell.x, 0.01f);
        EXPECT_NEAR(shownAt.z, cell.z, 0.01f);
        EXPECT_TRUE(Required(marker.GetSceneNode()).IsActiveInHierarchy());
    }

    TestInput::Release();
    EXPECT_EQ(marker.GetMarkedCell(), std::nullopt) << "the release hides it";
    // Looked for after each step for up to a second, and before the board has settled, because the
    // landing completes three reds and the match may change what stands there.
    bool landedThere = false;
    for (int i = 0; i < 60 && !landedThere; ++i) {
        FrameLoop::Step(1.0f / 60);
        const Unit* there = board.GetUnit({0, 2});
        landedThere = there != nullptr && there->id == draggedId;
    }
    EXPECT_TRUE(landedThere) << "the unit lands on the marked cell";
    PlayUntilInput(shown);
    EXPECT_EQ(shown.logic->gameStats.numColumnMatches, 1);
    frames->fixedStep = nullptr;
    frames->frame = nullptr;
}

TEST_F(BattleByPointer, AFlickThatLetsGoOverAnotherColumnInTheFrameOfItsLastMoveLandsThere) {
    RecordedBattle shown(battle, battle.AddLevel(kReady), true, &*mover, pointerCamera);
    Drive(shown);
    PlayUntilInput(shown);
    const Board& board = shown.logic->GetBoard(Side::Player);
    const auto draggedId = Required(board.GetUnit({2, 0})).id;

    // Over the middle column for a frame, then on to the first and let go before another frame has seen it there.
    TestInput::Press(shown.PixelOf({2, 0}, *pointerCamera));
    TestInput::MoveTo(shown.PixelOf({1, 0}, *pointerCamera));
    // Injected directly and not through MoveTo, so that the move and the release fall into the
    // same frame. A battle that trusted the column seen in the frame before would drop the unit at
    // {1, 2}.
    engine::Input::Inject(engine::MouseMoveEvent{shown.PixelOf({0, 0}, *pointerCamera)});
    TestInput::Release();

    bool landedThere = false;
    for (int i = 0; i < 60 && !landedThere; ++i) {
        FrameLoop::Step(1.0f / 60);
        const Unit* there = board.GetUnit({0, 2});
        landedThere = there != nullptr && there->id == draggedId;
    }
    EXPECT_TRUE(landedThere) << "the unit lands where the pointer let go";
    EXPECT_EQ(board.GetUnit({1, 2}), nullptr) << "not in the column that it passed over";
    frames->fixedStep = nullptr;
    frames->frame = nullptr;
}

TEST_F(BattleByPointer, APressOnAColliderThatIsNoCellAndAControlClickOutsideADeveloperBuildKillNothing) {
    // Each unit stands alone in its column, so that a touch of any cell picks one up.
    RecordedBattle shown(battle, battle.AddLevel({.playerWaves = {{"rgr"}}, .enemyWaves = {{"g.y"}}}), true, &*mover,
                         pointerCamera);
    Drive(shown);
    PlayUntilInput(shown);
    const Board& board = shown.logic->GetBoard(Side::Player);
    ASSERT_EQ(DrawBoard(board)[0], "rgr");

    // A prop lies over the middle cell, nearer the camera than the boards.
    Node& props = Node::Create("Props");
    Node& prop = Node::Create("Prop", &props);
    prop.AddComponent<engine::BoxCollider>().size = Vector3(1, 1, 1);
    // Five units above the cell, the prop shares its pixel in the downward camera and is met first
    // by a ray from there.
    prop.SetPosition(shown.views->GetBoardView(Side::Player)->GetUnitSlotView({1, 0}).GetSceneNode()->Position() +
                     Vector3(0, 5, 0));
    TestInput::Press(shown.PixelOf({1, 0}, *pointerCamera));
    EXPECT_EQ(board.selection.selectedUnit, nullptr) << "the prop is no cell of either board";
    TestInput::Release();
    // Removed before the second half, so that the prop cannot get in the way of the presses that
    // follow.
    props.Destroy();
    PlayUntilInput(shown);

    // Without a developer build the Control key is only a key: the press picks the unit up.
    const auto touchedId = Required(board.GetUnit({2, 0})).id;
    engine::Input::Inject(engine::KeyEvent{.key = engine::KeyCode::LeftControl, .down = true});
    TestInput::Press(shown.PixelOf({2, 0}, *pointerCamera));
    const Unit* selected = board.selection.selectedUnit;
    EXPECT_TRUE(selected != nullptr && selected->id == touchedId);
    TestInput::Release();
    // The key is let go again so that it does not stay held for whatever runs next.
    engine::Input::Inject(engine::KeyEvent{.key = engine::KeyCode::LeftControl, .down = false});
    PlayUntilInput(shown);
    // Fetched afresh and null-checked, since the earlier pointer would not be valid if the unit
    // had been removed. Being back at {2, 0} with the same id shows that press and release on one
    // cell moved nothing.
    const Unit* touched = board.GetUnit({2, 0});
    EXPECT_TRUE(touched != nullptr && touched->id == touchedId) << "the unit lives";
    EXPECT_EQ(shown.logic->gameStats.numColumnMatches, 0);
    frames->fixedStep = nullptr;
    frames->frame = nullptr;
}

TEST_F(BattleByPointer, NoPressReachesTheBoardWhileTheSettingsAreOpen) {
    // Declared before the battle, so it is destroyed after the MouseInput that was handed its
    // menus.
    TestMenus menus;
    RecordedBattle shown(battle, battle.AddLevel(kReady), true, &*mover, pointerCamera, &menus.Menus());
    Drive(shown);
    PlayUntilInput(shown);
    const Board& board = shown.logic->GetBoard(Side::Player);
    SettingsMenu& settingsMenu = *menus.Menus().GetSettingsMenu();
    settingsMenu.Show({});
    TestInput::Press(shown.PixelOf({2, 0}, *pointerCamera));
    EXPECT_EQ(board.selection.selectedUnit, nullptr) << "the settings cover the board";
    TestInput::Release();

    settingsMenu.Close();
    // A full second gives the menu time to finish closing before the board is pressed again.
    FrameLoop::Step(1);
    TestInput::Press(shown.PixelOf({2, 0}, *pointerCamera));
    EXPECT_NE(board.selection.selectedUnit, nullptr) << "once they are gone the board is the player's again";
    TestInput::Release();
    PlayUntilInput(shown);
    frames->fixedStep = nullptr;
    frames->frame = nullptr;
}

TEST_F(BattleByPointer, AGestureThatTheBoardDidNotSeeEndLeavesNoCreatureHeldAndNoMoveMade) {
    // How the drag that picked the red at the back of the third column up ends, unseen by the board.
    enum class Ending { UnderAMenu, InAFrameNotLookedAt };
    for (const Ending ending : {Ending::UnderAMenu, Ending::InAFrameNotLookedAt}) {
        SCOPED_TRACE(ending == Ending::UnderAMenu ? "released under a menu" : "released in a frame not looked at");
        TestMenus menus;
        RecordedBattle shown(battle, battle.AddLevel(kReady), true, &*mover, pointerCamera, &menus.Menus());
        Drive(shown);
        PlayUntilInput(shown);
        const Board& board = shown.logic->GetBoard(Side::Player);
        ASSERT_EQ(DrawBoard(board)[1], "rg.");

        TestInput::Press(shown.PixelOf({2, 0}, *pointerCamera));
        TestInput::MoveTo(shown.PixelOf({0, 1}, *pointerCamera));
        // Both checks guard the set-up: without a held unit and a target there would be a pending
        // move to lose, and the test would pass for nothing.
        ASSERT_NE(board.selection.selectedUnit, nullptr);
        ASSERT_TRUE(board.selection.HasTarget()) << "aimed over the first column";
        SettingsMenu& settingsMenu = *menus.Menus().GetSettingsMenu();
        if (ending == Ending::UnderAMenu) {
            settingsMenu.Show({});
            ASSERT_TRUE(menus.Menus().IsBlockingGameInput());
        } else {
            // With no menu in the way, the mouse is simply not updated in the frame of the
            // release, so the battle never sees the button go up.
            shown.pointerSeen = false;
        }
        TestInput::Release();
        settingsMenu.Close();
        shown.pointerSeen = true;
        // The first frame in which the battle looks again. It has to notice that the button is
        // already up and cancel the drag; making the pending move now would count as a move below.
        FrameLoop::Step(1.0f / 60);
        EXPECT_EQ(board.selection.selectedUnit, nullptr) << "the creature is put back, not left hanging";

        // The board is the player's again: the next drag makes the move.
        PlayUntilInput(shown);
        EXPECT_EQ(shown.logic->GetMovesUsedThisTurn(), 0);
        // Ends over {0, 1}, which is occupied, yet the unit goes to the column's first free cell,
        // {0, 2}, and makes the match.
        TestInput::Drag(shown.PixelOf({2, 0}, *pointerCamera), shown.PixelOf({0, 1}, *pointerCamera), 30);
        PlayUntilInput(shown);
        EXPECT_EQ(shown.logic->GetMovesUsedThisTurn(), 1);
        EXPECT_EQ(shown.logic->gameStats.numColumnMatches, 1);
        frames->fixedStep = nullptr;
        frames->frame = nullptr;
    }
}

TEST_F(BattleByPointer, TheTapThatClosesAMenuOverTheBoardDoesNotDropTheCreatureThatATapPickedUp) {
    TestMenus menus;
    RecordedBattle shown(battle, battle.AddLevel(kReady), true, &*mover, pointerCamera, &menus.Menus());
    Drive(shown);
    PlayUntilInput(shown);
    const Board& board = shown.logic->GetBoard(Side::Player);
    const auto pickedId = Required(board.GetUnit({2, 0})).id;
    TestInput::Click(shown.PixelOf({2, 0}, *pointerCamera));
    ASSERT_TRUE(board.selection.selectedUnit != nullptr && board.selection.selectedUnit->id == pickedId)
        << "a quick tap keeps the creature picked up for the next touch";

    // A menu comes over the board; the finger that closes it lets go over the first column once it has gone.
    SettingsMenu& settingsMenu = *menus.Menus().GetSettingsMenu();
    settingsMenu.Show({});
    // The press begins under the menu and the release comes after it has been told to close. A
    // board that acted on the release alone would drop the held unit into the first column.
    TestInput::Press(shown.PixelOf({0, 1}, *pointerCamera));
    settingsMenu.Close();
    TestInput::Release();
    PlayUntilInput(shown);
    EXPECT_EQ(shown.logic->GetMovesUsedThisTurn(), 0) << "no move was made by the tap on the menu";
    EXPECT_TRUE(board.selection.selectedUnit != nullptr && board.selection.selectedUnit->id == pickedId);

    // The next touch of the board is the one that drops it.
    TestInput::Click(shown.PixelOf({0, 1}, *pointerCamera));
    PlayUntilInput(shown);
    EXPECT_EQ(shown.logic->GetMovesUsedThisTurn(), 1);
    EXPECT_EQ(shown.logic->gameStats.numColumnMatches, 1) << "it made the column of three reds";
    frames->fixedStep = nullptr;
    frames->frame = nullptr;
}

TEST_F(BattleByPointer, TheTouchAfterATapThatPickedACreatureUpPutsItDownWhereverItLands) {
    // One row per place the second touch can land. Only a touch on another column is a move; the
    // creature itself and a spot off the board must both cancel the selection at no cost.
    struct Case {
        const char* touch;
        std::optional<Vector2i> cell;  // none: a corner of the screen, away from the player's board
        int movesMade;
    };
    for (const Case& next : {Case{"the creature itself", Vector2i(2, 0), 0}, Case{"another column", Vector2i(0, 1), 1},
                             Case{"a corner of the screen", std::nullopt, 0}}) {
        SCOPED_TRACE(next.touch);
        RecordedBattle shown(battle, battle.AddLevel(kReady), true, &*mover, pointerCamera);
        Drive(shown);
        PlayUntilInput(shown);
        const Board& board = shown.logic->GetBoard(Side::Player);
        TestInput::Click(shown.PixelOf({2, 0}, *pointerCamera));
        ASSERT_NE(board.selection.selectedUnit, nullptr);
        // Past a double tap's delay, so that a touch of the creature again is a tap of its own.
        FrameLoop::Step(MouseInput::doubleTapDelay + 0.1f);
        TestInput::Click(next.cell ? shown.PixelOf(*next.cell, *pointerCamera) : Vector2(2, 2));
        PlayUntilInput(shown);
        // Checked for all three cases, as the selection has to end whether or not a move was made.
        EXPECT_EQ(board.selection.selectedUnit, nullptr) << "nothing stays picked up";
        EXPECT_EQ(shown.logic->GetMovesUsedThisTurn(), next.movesMade);
        frames->fixedStep = nullptr;
        frames->frame = nullptr;
    }
}

}  // namespace
}  // namespace grix
