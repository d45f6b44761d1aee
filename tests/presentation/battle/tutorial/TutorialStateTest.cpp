/*
 * Drives a TutorialState by hand over a tiny battle and checks which player actions it lets
 * through and which tutorial part is current after each event. The fixture runs a real GameLogic
 * up to the player's input, and a test then fills the shared tutorial, builds the state with
 * Make() and calls the event methods itself. Since the state is built after the battle has reached
 * input, the level and turn events it sees are the ones a test raises. Some effects appear within
 * the event call, while others need a FixedUpdate, an Update or stepped engine frames, so the
 * order of calls in each test matters. The last test raises its event from inside the engine's
 * fixed step.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/board/Board.h"
#include "battle/definitions/tutorials/Tutorial.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameAction.h"
#include "battle/flow/GameLogic.h"
#include "core/assets/GrixAssets.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "presentation/battle/BattleViewTypes.h"
#include "presentation/battle/tutorial/MoveHint.h"
#include "presentation/battle/tutorial/TutorialState.h"
#include "presentation/tutorial/TutorialPopup.h"
#include "support/client/MenuStack.h"
#include "support/logic/TinyBattle.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

using Trigger = Tutorial::TutorialPart::Trigger;

const TinyLevelDrawing kDrawing{.playerWaves = {{"rgr", "rg"}}, .enemyWaves = {{"g.y"}}, .movesPerTurn = 3};

// The dialog gets one text entry, and priority, delay, pausesGame, disabled and closeButton keep
// the defaults of their types, so a test sets just the ones it is about. Tests leave turn and
// moves at 0 for triggers that are not tied to a turn, such as StartOfLevel and Queued.
Tutorial::TutorialPart Part(std::string name, Trigger trigger, int turn = 0, int moves = 0) {
    Tutorial::TutorialPart part;
    part.name = std::move(name);
    part.trigger = trigger;
    part.turn = turn;
    part.moves = moves;
    part.dialog.parts.push_back({.text = "tutorial/first_battle/welcome"});
    return part;
}

// Turn and move say when the forced move is due; the tests use 1, 1 for the first move of turn 1.
// Types that need no place, such as Reinforce and EndTurn, leave both positions out.
ForcedMove Move(ForcedMove::Type type, int turn, int move, Vector2i from = {}, Vector2i to = {}) {
    ForcedMove forced;
    forced.type = type;
    forced.turn = turn;
    forced.move = move;
    forced.fromPosition = from;
    forced.toPosition = to;
    return forced;
}

GameAction Action(GameActionType type, Vector2i target = {}) {
    return GameAction(Side::Player, type, target, 0, UnitElement::ALL);
}

/// One designed tutorial over a tiny battle without views, its popups made from the menu setup.
class TutorialStateTest : public testing::Test {
protected:
    TutorialStateTest() {
        GrixAssets::InitHeadless();
        RegisterBattleViewTypes();
        logic = battle.MakeLogic();
        logic->StartLevel(battle.MakeConfig(battle.AddLevel(kDrawing), 3), nullptr);
        // Ticks the battle until the player may act, so that the board is ready before a state
        // looks for units on it.
        TickUntilInput(*logic, Side::Player);
        parts = {.menuSetup = &menus.Menus().menuSetup, .gameLogic = logic.get(), .canvas = &menus.SafeCanvas()};
    }

    ~TutorialStateTest() override {
        // The state was given a raw pointer to the logic through parts, so it has to go before the
        // logic is destroyed. Member destruction alone would come too late, because Destroy() runs
        // here in the body.
        state.reset();
        logic->Destroy();
    }

    // The state receives a pointer to the fixture's tutorial, so modals and forced moves are
    // filled in before this call. A second call replaces the state, and references from the first
    // one dangle from then on.
    TutorialState& Make() {
        state = std::make_unique<TutorialState>(&tutorial, "level", parts);
        return *state;
    }

    // Needs a state from Make(). An empty string means that no modal is active, which works
    // because the tests give each part a name.
    std::string Current() const {
        const TutorialModalState* modal = state->ActiveModal();
        return modal != nullptr ? modal->Part().name : std::string();
    }

    TinyBattle battle;
    TestMenus menus;
    std::unique_ptr<GameLogic> logic;
    TutorialParts parts;
    Tutorial tutorial;
    std::unique_ptr<TutorialState> state;
};

TEST_F(TutorialStateTest, AForcedMoveAllowsOnlyItsSelectionAndDropAndLetsOtherActionsPass) {
    tutorial.forcedMoves = {Move(ForcedMove::Type::Move, 1, 1, {2, 0}, {0, 2})};
    TutorialState& tutorialState = Make();

    struct Case {
        GameAction action;
        bool valid;
    };
    // The order of these cases is part of the test, because the validator remembers an accepted
    // selection. Drop at 0,2 is refused near the top and accepted at the end, after Select at 2,0
    // has passed in between. The refused Drop at 1,2 does not undo that selection.
    const std::vector<Case> cases = {
        {Action(GameActionType::Select, {1, 0}), false},
        {Action(GameActionType::Drop, {0, 2}), false},  // nothing of the move was picked up yet
        {Action(GameActionType::Reinforce), false},
        {Action(GameActionType::EndTurn), false},
        {Action(GameActionType::Delete, {2, 0}), false},
        {Action(GameActionType::Deselect), true},
        {Action(GameActionType::SkillActivate), true},
        {Action(GameActionType::Select, {2, 0}), true},
        {Action(GameActionType::Drop, {1, 2}), false},
        {Action(GameActionType::Drop, {0, 2}), true},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(tutorialState.IsValidAction(1, 1, test.action), test.valid)
            << EnumName(test.action.type) << " at " << test.action.target.x << "," << test.action.target.y;
    }
    EXPECT_TRUE(tutorialState.IsValidAction(1, 2, Action(GameActionType::Select, {1, 0}))) << "no move is due then";
    EXPECT_TRUE(tutorialState.IsValidAction(2, 1, Action(GameActionType::EndTurn)));
}

TEST_F(TutorialStateTest, EitherOfTwoForcedMovesOfOneMovePassesAndASoftMoveRefusesEverything) {
    // Two forced moves with the same turn and move are alternatives: at turn 1, move 1 either the
    // Delete at 1,0 or the Reinforce passes. The SoftMove at turn 2 refuses even a Select on its
    // own start position.
    tutorial.forcedMoves = {Move(ForcedMove::Type::Delete, 1, 1, {1, 0}), Move(ForcedMove::Type::Reinforce, 1, 1),
                            Move(ForcedMove::Type::SoftMove, 2, 1, {0, 0}, {1, 1})};
    TutorialState& tutorialState = Make();
    EXPECT_TRUE(tutorialState.IsValidAction(1, 1, Action(GameActionType::Delete, {1, 0})));
    EXPECT_FALSE(tutorialState.IsValidAction(1, 1, Action(GameActionType::Delete, {2, 0})));
    EXPECT_TRUE(tutorialState.IsValidAction(1, 1, Action(GameActionType::Reinforce)));
    EXPECT_FALSE(tutorialState.IsValidAction(2, 1, Action(GameActionType::Select, {0, 0})));
    EXPECT_FALSE(tutorialState.IsValidAction(2, 1, Action(GameActionType::Reinforce)));
}

TEST_F(TutorialStateTest, ADismissedTutorialAllowsEverythingUnlessItKeepsItsForcedMoves) {
    tutorial.forcedMoves = {Move(ForcedMove::Type::EndTurn, 1, 1)};
    TutorialState& tutorialState = Make();
    tutorialState.Dismiss();
    EXPECT_TRUE(tutorialState.IsValidAction(1, 1, Action(GameActionType::Reinforce)));
    // Called after Dismiss() on purpose: the setting takes effect on a state that is already
    // dismissed, and the Reinforce accepted a moment ago is refused again.
    tutorialState.KeepForcedMovesWhenDismissed();
    EXPECT_FALSE(tutorialState.IsValidAction(1, 1, Action(GameActionType::Reinforce)));
    EXPECT_TRUE(tutorialState.IsValidAction(1, 1, Action(GameActionType::EndTurn)));
}

TEST_F(TutorialStateTest, PartsShowByPriorityOneAtATimeAndADisabledPartNever) {
    Tutorial::TutorialPart later = Part("later", Trigger::BeforePlayerInput, 1);
    later.priority = 2;
    Tutorial::TutorialPart first = Part("first", Trigger::BeforePlayerInput, 1);
    first.priority = 1;
    Tutorial::TutorialPart alsoFirst = Part("alsoFirst", Trigger::BeforePlayerInput, 1);
    alsoFirst.priority = 1;
    Tutorial::TutorialPart off = Part("off", Trigger::BeforePlayerInput, 1);
    off.disabled = true;
    Tutorial::TutorialPart elsewhere = Part("elsewhere", Trigger::BeforePlayerInput, 2);
    // The list starts with the part of priority 2, so list order alone would give the wrong
    // result. The lower number shows first, and the two parts of priority 1 keep their order in
    // the list.
    tutorial.modals = {later, first, alsoFirst, off, elsewhere};
    for (Tutorial::TutorialPart& part : tutorial.modals) {
        part.dialog.closeButton = true;
    }
    TutorialState& tutorialState = Make();

    tutorialState.OnPlayerInputEnabled(1, 0);
    std::vector<std::string> shown{Current()};
    // Closing a part opens the next one within the same Close() call, so the name is read right
    // after it. Three closes are expected: the first two reveal alsoFirst and later, and the third
    // leaves a modal that is no longer open, which ends the loop. The limit of 4 keeps a part that
    // reopens from looping forever.
    for (int i = 0; i < 4 && tutorialState.ActiveModal() != nullptr && tutorialState.ActiveModal()->IsOpen(); ++i) {
        tutorialState.ActiveModal()->Close();
        if (tutorialState.ActiveModal()->IsOpen()) {
            shown.push_back(Current());
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"first", "alsoFirst", "later"}));
    EXPECT_FALSE(tutorialState.IsShowingModal());
}

TEST_F(TutorialStateTest, ADelayedPartIsCurrentAtOnceAndDisplayedThatManyTicksLater) {
    Tutorial::TutorialPart waiting = Part("waiting", Trigger::StartOfLevel);
    waiting.delay = 30;
    tutorial.modals = {waiting};
    TutorialState& tutorialState = Make();
    tutorialState.OnLevelStart();
    ASSERT_EQ(Current(), "waiting");
    EXPECT_TRUE(tutorialState.IsActive()) << "counts as active while its delay runs";
    EXPECT_TRUE(tutorialState.IsPausingGame());
    // With a delay of 30, the part is still undisplayed after 29 ticks and the next single tick
    // displays it, which pins the count exactly.
    for (int tick = 0; tick < 29; ++tick) {
        tutorialState.FixedUpdate();
    }
    EXPECT_FALSE(tutorialState.ActiveModal()->IsActive());
    tutorialState.FixedUpdate();
    EXPECT_TRUE(tutorialState.ActiveModal()->IsActive());
    TutorialPopup& popup = *tutorialState.ActiveModal()->Popup();
    EXPECT_TRUE(popup.GetNode().IsActive());
    // The popup's node is active at once, but its panel fades in over engine frames, so alpha is
    // checked after a second of them.
    engine::FrameLoop::StepSeconds(1);
    ASSERT_FALSE(popup.Popups().empty());
    EXPECT_FLOAT_EQ(popup.Popups().front()->canvasGroup->Alpha(), 1) << "its panel has faded in";
}

TEST_F(TutorialStateTest, AStartOfTurnPartWaitsForTheNextTickAndTheOthersShowWithinTheirEvent) {
    tutorial.modals = {Part("turn", Trigger::StartOfTurn, 1), Part("moved", Trigger::AfterMoves, 1, 1)};
    TutorialState& tutorialState = Make();
    tutorialState.OnTurnStart(Side::Player, 1);
    EXPECT_EQ(Current(), "");
    tutorialState.FixedUpdate();
    EXPECT_EQ(Current(), "turn");
    tutorialState.OnPlayerStartMove();
    EXPECT_EQ(Current(), "") << "the move closed the part that asked for it";
    // Matches the part made with turn 1 and moves 1, and shows it without a FixedUpdate in
    // between.
    tutorialState.OnPlayerMoved(1, 1);
    EXPECT_EQ(Current(), "moved");
}

TEST_F(TutorialStateTest, AMoveForgetsOnlyThePartThatItClosedNotTheOneThatFollowedIt) {
    Tutorial::TutorialPart asks = Part("asks", Trigger::BeforePlayerInput, 1);
    asks.priority = 1;
    Tutorial::TutorialPart follows = Part("follows", Trigger::BeforePlayerInput, 1);
    follows.priority = 2;
    follows.dialog.closeButton = true;
    tutorial.modals = {asks, follows};
    TutorialState& tutorialState = Make();
    tutorialState.OnPlayerInputEnabled(1, 0);
    ASSERT_EQ(Current(), "asks");

    // Closing asks brings up follows inside this same call. Clearing the active modal after the
    // close would therefore drop the new part instead of the old one.
    tutorialState.OnPlayerStartMove();
    EXPECT_EQ(Current(), "follows");
    EXPECT_TRUE(tutorialState.IsShowingModal());
    tutorialState.OnPlayerTurnForceEnd();
    EXPECT_EQ(Current(), "follows") << "a part with a close button waits for it";
}

TEST_F(TutorialStateTest, ShowingStartsFromTheFirstPartWithTheQueuedOnesAndSteppingWraps) {
    tutorial.modals = {Part("one", Trigger::StartOfLevel), Part("two", Trigger::Queued),
                       Part("three", Trigger::EndOfTurn, 1)};
    TutorialState& tutorialState = Make();
    // Shows parts without their events: three is reached below although no turn has ended. The
    // part two goes into the queue because its trigger is Queued.
    tutorialState.Show();
    EXPECT_EQ(Current(), "one");
    EXPECT_EQ(tutorialState.Queue().size(), 1u);
    tutorialState.StepNextModal();
    EXPECT_EQ(Current(), "two");
    tutorialState.ActiveModal()->Close();
    tutorialState.StepNextModal();
    tutorialState.FixedUpdate();
    EXPECT_EQ(Current(), "three");
    tutorialState.StepNextModal();
    tutorialState.FixedUpdate();
    EXPECT_EQ(Current(), "one") << "the last part wraps to the first";
}

TEST_F(TutorialStateTest, AForcedMovePartShowsItsMarkersOnlyWhenItDoesNotPauseTheGame) {
    Tutorial::TutorialPart drag = Part("drag", Trigger::StartOfTurn, 1);
    drag.pausesGame = false;
    tutorial.modals = {drag};
    // Markers are indexed like this list: marker 0 belongs to the move due at move 1, marker 1 to
    // the one due at move 2.
    tutorial.forcedMoves = {Move(ForcedMove::Type::Move, 1, 1, {2, 0}, {0, 2}), Move(ForcedMove::Type::Move, 1, 2)};
    TutorialState& tutorialState = Make();
    tutorialState.OnTurnStart(Side::Player, 1);
    tutorialState.FixedUpdate();
    ASSERT_EQ(Current(), "drag");
    tutorialState.Update();
    EXPECT_TRUE(tutorialState.IsShowingForcedMove());
    EXPECT_TRUE(tutorialState.ActiveModal()->Marker(0).IsShowing());
    EXPECT_FALSE(tutorialState.ActiveModal()->Marker(1).IsShowing()) << "the move of move 2 waits for its turn";

    // Changes the design and then builds a fresh state from it, so the same events run again with
    // a pausing part.
    tutorial.modals[0].pausesGame = true;
    TutorialState& paused = Make();
    paused.OnTurnStart(Side::Player, 1);
    paused.FixedUpdate();
    paused.Update();
    EXPECT_FALSE(paused.IsShowingForcedMove());
}

TEST_F(TutorialStateTest, ADynamicMoveIsCompletedInTheBattlesCopyAndTheValidatorFollowsIt) {
    Tutorial::TutorialPart drag = Part("drag", Trigger::StartOfTurn, 1);
    drag.pausesGame = false;
    tutorial.modals = {drag};
    // The positions of -1,-1 are placeholders that the state replaces with a move found on the
    // board.
    ForcedMove dynamic = Move(ForcedMove::Type::Move, 1, 1, {-1, -1}, {-1, -1});
    dynamic.dynamic = true;
    tutorial.forcedMoves = {dynamic};
    TutorialState& tutorialState = Make();
    tutorialState.OnTurnStart(Side::Player, 1);
    tutorialState.FixedUpdate();
    tutorialState.Update();

    const ForcedMove& found = tutorialState.ForcedMoves().front();
    EXPECT_EQ(tutorial.forcedMoves.front().fromPosition, (Vector2i{-1, -1})) << "the designed move stays as it is";
    ASSERT_NE(found.fromPosition, (Vector2i{-1, -1}));
    EXPECT_NE(logic->GetBoard(Side::Player).GetUnit(found.fromPosition), nullptr);
    // Select has to come before Drop, since a drop is refused until the move's unit has been
    // picked up.
    EXPECT_TRUE(tutorialState.IsValidAction(1, 1, Action(GameActionType::Select, found.fromPosition)));
    EXPECT_TRUE(tutorialState.IsValidAction(1, 1, Action(GameActionType::Drop, found.toPosition)));
}

}  // namespace
}  // namespace grix

namespace grix {
namespace {

/// Calls once from within the engine's fixed step, where the battle raises its events.
class FixedStepCall : public Component {
public:
    // Runs in the next fixed step and is then cleared; while it is empty, a step does nothing.
    std::function<void()> call;

protected:
    void OnFixedStep() override {
        if (call) {
            // The callback is moved to a local and the field cleared before the call, so it cannot
            // run twice and stays alive while it runs. The explicit null is needed because a
            // moved-from std::function is not guaranteed to be empty.
            std::function<void()> once = std::move(call);
            call = nullptr;
            once();
        }
    }
};

TEST_F(TutorialStateTest, APartShownWithinALogicTickFadesInAsItsPanelShould) {
    tutorial.modals = {Part("welcome", Trigger::StartOfLevel)};
    TutorialState& tutorialState = Make();
    FixedStepCall& caller = Node::Create("Caller").AddComponent<FixedStepCall>();
    // The part has no delay, so its popup is made while the engine is in the middle of a fixed
    // step. The remaining frames of the 1.5 seconds must still bring the panel to full alpha.
    caller.call = [&] { tutorialState.OnLevelStart(); };
    engine::FrameLoop::StepSeconds(1.5f);
    TutorialPopup& popup = *tutorialState.ActiveModal()->Popup();
    EXPECT_FLOAT_EQ(popup.Popups().front()->canvasGroup->Alpha(), 1);
}

}  // namespace
}  // namespace grix
