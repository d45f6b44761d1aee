/*
 * Exercises the battle's tutorial manager: which player actions it lets through, when its lessons
 * show, hold the battle and end, and where their spotlights stand on the HUD. The fixture brings a
 * battle to the player's input before it makes a manager, so tests raise the tutorial and game
 * events by hand and advance the manager by ticks. Tests of placement use a battle with a HUD and
 * step whole frames instead. A lesson's hold on the battle is set and released on the manager's
 * ticks, so a test ticks once after showing or closing before it asks whether the logic is
 * blocked.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "base/Rounding.h"
#include "battle/BattleTypes.h"
#include "battle/board/Board.h"
#include "battle/definitions/TweakValues.h"
#include "battle/definitions/skills/SkillData.h"
#include "battle/definitions/skills/SkillDefinition.h"
#include "battle/definitions/skills/SpellConfig.h"
#include "battle/definitions/tutorials/Tutorial.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameAction.h"
#include "battle/flow/GameLogic.h"
#include "battle/flow/GameRoundValues.h"
#include "battle/flow/TutorialEvents.h"
#include "content/items/HeroSpellConfig.h"
#include "content/world/LocationConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/text/LocalizationUtil.h"
#include "engine/assets/Assets.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Screen.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "features/ftue/logic/FtueProgression.h"
#include "presentation/battle/BattleViewTypes.h"
#include "presentation/battle/GameViewSetup.h"
#include "presentation/battle/hud/GameHud.h"
#include "presentation/battle/tutorial/DynamicMoveTutorial.h"
#include "presentation/battle/tutorial/MoveHint.h"
#include "presentation/battle/tutorial/TutorialManager.h"
#include "presentation/battle/tutorial/TutorialModalState.h"
#include "presentation/battle/tutorial/TutorialState.h"
#include "presentation/tutorial/TutorialPopup.h"
#include "progress/UserProgressionData.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/ftue/FtueStep.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "support/ScreenSizes.h"
#include "support/TestLog.h"
#include "support/client/MenuStack.h"
#include "support/engine/TestInput.h"
#include "support/engine/UiStage.h"
#include "support/logic/TestProgression.h"
#include "support/logic/TinyBattle.h"
#include "ui/framework/MenuCanvas.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/widgets/tutorial/HighlightHelper.h"

namespace grix {
namespace {

using Trigger = Tutorial::TutorialPart::Trigger;

// Column 0 holds two reds, column 1 two greens and column 2 a single red at (2, 0). That red is
// the one the forced drag moves, and the last creatures of the columns are at (0, 1), (1, 1) and
// (2, 0).
const TinyLevelDrawing kDrawing{.playerWaves = {{"rgr", "rg"}}, .enemyWaves = {{"g.y"}}, .movesPerTurn = 3};

// The last two arguments are fixed, since these tests vary only the side, the kind of action and
// the cell.
GameAction Action(Side side, GameActionType type, Vector2i target = {}) {
    return GameAction(side, type, target, 0, UnitElement::ALL);
}

/// The manager of a tiny battle without views or player record, with the battle view setup of the sample.
class TutorialManagerTest : public testing::Test {
protected:
    // Makes no manager: each test calls Make once its tutorial, progression and view setup are
    // ready. The player's input has already begun by then, so a test that needs that moment raises
    // PlayerInputEnabled itself.
    TutorialManagerTest() {
        GrixAssets::InitHeadless();
        RegisterBattleViewTypes();
        logic = battle.MakeLogic();
        round.battleConfig = battle.MakeConfig(battle.AddLevel(kDrawing), 3);
        logic->StartLevel(round.battleConfig, nullptr);
        TickUntilInput(*logic, Side::Player);
        viewSetup = &Required(engine::Assets::Load<GameViewSetup>("battle/game_view_setup.json"));
    }

    // The manager holds a reference to the logic and so goes first. It may be null, as in the test
    // that needs only a help object.
    ~TutorialManagerTest() override {
        if (manager) {
            manager->Destroy();
        }
        logic->Destroy();
    }

    TutorialManager& Make(const Tutorial* tutorial, UserProgression* progression = nullptr) {
        // Tutorial events are raised without naming a manager, so the earlier one is taken down
        // before another starts to listen. References from a previous call to Make are invalid
        // afterwards.
        if (manager) {
            manager->Destroy();
        }
        // Reads the logic, the round and the view setup as they are now; a test that replaces one
        // of them must do so before it calls Make.
        manager = std::make_unique<TutorialManager>(
            tutorial, *logic, round, battle.tweaks, *viewSetup, progression, nullptr, nullptr, nullptr, nullptr,
            logic->gameStats, &menus.Menus().menuSetup, &menus.Menus(), nullptr, nullptr, settings, nullptr);
        manager->LevelStart();
        return *manager;
    }

    /// The hero brings a spell into the battle, as a player past the place that opens them does.
    void GiveTheHeroASpell() {
        const SkillDefinition& sunspear =
            Required(engine::Assets::Load<SkillDefinition>("content/spells/spell_sunspear.json"));
        SpellConfig spell;
        // The skill data gets the address of the stats, which is why they are a member and not a
        // local here. A test that wants another mana cost sets it before this call.
        spell.spellData = std::make_shared<SkillData>(&sunspear, 0, std::nullopt, 0, -1, &spellStats);
        // The round and the running logic share this config object, so the spell reaches a battle
        // that has already started.
        round.battleConfig->playerHeroSpells = {spell};
    }

    void Ticks(int count) {
        // Advances the manager alone: the battle's own logic stands still, and Update, which
        // searches for dynamic moves, is not called.
        for (int tick = 0; tick < count; ++tick) {
            manager->FixedUpdate();
        }
    }

    TinyBattle battle;
    TestMenus menus;
    Settings settings;
    std::unique_ptr<GameLogic> logic;
    GameRoundValues round;
    const GameViewSetup* viewSetup = nullptr;
    std::unique_ptr<TutorialManager> manager;
    SpellStatsConfig spellStats{.manaCost = 30, .spellPowerPercent = 100, .evolve = 0};
};

Tutorial ForcedDrag() {
    Tutorial tutorial;
    Tutorial::TutorialPart welcome;
    welcome.name = "welcome";
    welcome.trigger = Trigger::BeforePlayerInput;
    // The part belongs to the first turn and shows when the player's input is enabled. Its
    // pausesGame is left at the default, with which it blocks the battle.
    welcome.turn = 1;
    welcome.dialog.closeButton = true;
    welcome.dialog.parts.push_back({.text = "tutorial/first_battle/welcome"});
    tutorial.modals = {welcome};
    ForcedMove drag;
    drag.turn = 1;
    drag.move = 1;
    // Takes the lone red of column 2 to (0, 2), behind the two reds of column 0, which makes a
    // column of three.
    drag.fromPosition = {2, 0};
    drag.toPosition = {0, 2};
    tutorial.forcedMoves = {drag};
    return tutorial;
}

TEST_F(TutorialManagerTest, TheLevelTutorialValidatesThePlayersActionsOnlyWhileItIsNeitherDismissedNorSuppressed) {
    const Tutorial tutorial = ForcedDrag();
    TutorialManager& tutorials = Make(&tutorial);
    ASSERT_TRUE(tutorials.IsTutorialActiveOnCurrentLevel());
    // The forced drag starts at (2, 0), so selecting (1, 0) is refused and selecting (2, 0)
    // passes.
    EXPECT_FALSE(tutorials.IsValidAction(1, 1, Action(Side::Player, GameActionType::Select, {1, 0})));
    EXPECT_TRUE(tutorials.IsValidAction(1, 1, Action(Side::Player, GameActionType::Select, {2, 0})));
    EXPECT_TRUE(tutorials.IsValidAction(1, 1, Action(Side::Enemy, GameActionType::Select, {1, 0})))
        << "the enemy side is never held";

    // Changed after the manager was made, so the manager has to look at the setting whenever it is
    // asked.
    settings.SetDisableTutorials(true);
    EXPECT_TRUE(tutorials.IsValidAction(1, 1, Action(Side::Player, GameActionType::EndTurn)));
    // Switched back so that the pass below can only come from Dismiss.
    settings.SetDisableTutorials(false);
    tutorials.Dismiss();
    EXPECT_TRUE(tutorials.IsValidAction(1, 1, Action(Side::Player, GameActionType::EndTurn)));
}

TEST_F(TutorialManagerTest, WithoutATutorialEverythingPassesAndNothingShows) {
    TutorialManager& tutorials = Make(nullptr);
    EXPECT_FALSE(tutorials.IsTutorialActiveOnCurrentLevel());
    EXPECT_TRUE(tutorials.IsValidAction(1, 1, Action(Side::Player, GameActionType::EndTurn)));
    // The event that would show a part waiting for the player's input; without a tutorial it must
    // leave no modal and no block behind.
    TutorialEvents::PlayerInputEnabled();
    Ticks(10);
    EXPECT_FALSE(tutorials.IsShowingModal(false));
    EXPECT_FALSE(logic->IsBlocking());
}

TEST_F(TutorialManagerTest, APausingPartBlocksTheBattlesInputUntilItIsClosed) {
    const Tutorial tutorial = ForcedDrag();
    TutorialManager& tutorials = Make(&tutorial);
    TutorialEvents::PlayerInputEnabled();
    ASSERT_TRUE(tutorials.IsShowingModal(false));
    // The part shows at once, but the block is checked only after a tick, because the manager sets
    // it there.
    Ticks(1);
    EXPECT_TRUE(logic->IsBlocking());
    EXPECT_FALSE(logic->AcceptsUserInput(Side::Player, false));
    EXPECT_TRUE(tutorials.IsShowingNonForcedActionTutorial()) << "it has a close button";

    tutorials.LevelTutorial()->ActiveModal()->Close();
    // Closing the part does not need to free the battle by itself; the next tick does.
    Ticks(1);
    EXPECT_FALSE(logic->IsBlocking());
    EXPECT_FALSE(tutorials.IsShowingModal(false));
}

TEST_F(TutorialManagerTest, TwoInvalidMovesASecondApartShowTheHelpAndAValidMoveTakesItAway) {
    TutorialManager& tutorials = Make(nullptr);
    // Somewhat more than a second of ticks.
    const int second = TruncateToInt(1.0f / engine::Time::FixedDelta()) + 2;
    Ticks(second);
    TutorialEvents::InvalidMove(true, false);
    // Comes in the same tick as the first, so a single burst of taps counts as one mistake.
    TutorialEvents::InvalidMove(true, false);
    EXPECT_EQ(tutorials.GetInvalidMove().numInvalidMoves, 1) << "a second tap in the same second does not count";
    Ticks(second);
    TutorialEvents::InvalidMove(true, true);
    ASSERT_EQ(tutorials.GetInvalidMove().numInvalidMoves, 2);
    // The second counted mistake makes the help due but does not show it yet; about 0.3 seconds of
    // ticks have to pass first.
    EXPECT_EQ(tutorials.InvalidMoveHelp(), nullptr);
    Ticks(TruncateToInt(0.3f / engine::Time::FixedDelta()) + 2);

    DynamicMoveTutorial* help = tutorials.InvalidMoveHelp();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(logic->gameStats.numMoveWrongTutorials, 1);
    // Showing the help uses up the count, so two new mistakes are needed before it comes again.
    EXPECT_EQ(tutorials.GetInvalidMove().numInvalidMoves, 0);
    EXPECT_EQ(help->Units().size(), 3u) << "the last creature of each of the three columns";
    // Counts as a modal although it does not block the battle, so callers cannot take one for the
    // other.
    EXPECT_TRUE(tutorials.IsShowingModal(false));
    // The help holds nothing back: with no creature that can move, the player reinforces or ends the turn.
    Ticks(1);
    EXPECT_FALSE(logic->IsBlocking());
    EXPECT_TRUE(logic->AcceptsUserInput(Side::Player, false));
    EXPECT_TRUE(tutorials.IsValidAction(1, 1, Action(Side::Player, GameActionType::Reinforce)));
    EXPECT_TRUE(tutorials.IsValidAction(1, 1, Action(Side::Player, GameActionType::EndTurn)));

    // No tick follows: the player's valid move removes the help at once.
    TutorialEvents::ValidMove(Side::Player);
    EXPECT_EQ(tutorials.InvalidMoveHelp(), nullptr);
}

TEST_F(TutorialManagerTest, TheInvalidMoveHelpSaysWhyByWhatThePlayerCanDo) {
    DynamicMoveTutorial help;
    help.unitsBehindMessage = "behind";
    help.unitsBehindReinforceMessage = "behind+reinforce";
    help.attackingUnitMessage = "attacking";
    help.attackingUnitReinforceMessage = "attacking+reinforce";
    help.reinforceMessage = "reinforce";
    // The first argument says whether a creature can move at all. When it is false, the other two
    // do not matter and the plain reinforce text is chosen.
    EXPECT_EQ(help.ChooseMessage(false, false, true), "reinforce") << "no column has a creature that moves";
    // The third argument picks between the attacking and the behind texts, and the second picks
    // the variant that also mentions reinforcing.
    EXPECT_EQ(help.ChooseMessage(true, true, true), "attacking+reinforce");
    EXPECT_EQ(help.ChooseMessage(true, false, true), "attacking");
    EXPECT_EQ(help.ChooseMessage(true, true, false), "behind+reinforce");
    EXPECT_EQ(help.ChooseMessage(true, false, false), "behind");
}

TEST_F(TutorialManagerTest, FourSpamTapsOfOneInputPhaseCountOnceAndTheCountStartsAgain) {
    TutorialManager& tutorials = Make(nullptr);
    for (int tap = 0; tap < 3; ++tap) {
        TutorialEvents::OnSpamInput();
    }
    EXPECT_EQ(tutorials.SpamInputCount(), 3);
    TutorialEvents::OnSpamInput();
    // The fourth tap completes a group and sets the running count back to 0.
    EXPECT_EQ(tutorials.SpamInputCount(), 0);
    // The statistic counts taps and not groups, so it does not fall back with the running count.
    EXPECT_EQ(logic->gameStats.numSpamInputs, 4);
    TutorialEvents::OnSpamInput();
    // A new input phase drops the one tap collected above, so taps from two phases are not added
    // together.
    TutorialEvents::PlayerInputEnabled();
    EXPECT_EQ(tutorials.SpamInputCount(), 0);
}

TEST_F(TutorialManagerTest, AUnitsBehaviourShowsItsNamedTutorialAtOnce) {
    TutorialManager& tutorials = Make(nullptr);
    // An unknown name is ignored and leaves no tutorial state behind.
    TutorialEvents::TriggerBehaviorTutorial("no_such_tip", false);
    EXPECT_TRUE(tutorials.UnitTutorials().empty());
    TutorialEvents::TriggerBehaviorTutorial("dev_tutor_tip", true);
    ASSERT_EQ(tutorials.UnitTutorials().size(), 1u);
    const TutorialState& tip = *tutorials.UnitTutorials().front();
    // The id is the tip's name behind a fixed prefix, which keeps behaviour tips apart from other
    // tutorial ids.
    EXPECT_EQ(tip.TutorialId(), "unit_behavior_dev_tutor_tip");
    EXPECT_TRUE(tip.IsShowingModal());
    EXPECT_TRUE(tutorials.IsShowingModal(true));
    Ticks(1);
    EXPECT_TRUE(logic->IsBlocking());
}

}  // namespace
}  // namespace grix

namespace grix {
namespace {

TEST_F(TutorialManagerTest, APartThatAsksForTheReinforcementLetsItsPressThroughAndNoOtherPart) {
    Tutorial tutorial;
    Tutorial::TutorialPart call;
    call.name = "call";
    call.trigger = Trigger::AfterMoves;
    call.turn = 1;
    call.moves = 1;
    // Without a pause, what holds the player's actions back here is the forced move and not a
    // block on the logic.
    call.pausesGame = false;
    call.dialog.parts.push_back({.text = "tutorial/reinforce/call"});
    // Copied after the trigger, turn, pause and text are set, so the two parts differ only in
    // their name and in the number of moves they wait for.
    Tutorial::TutorialPart talk = call;
    talk.name = "talk";
    talk.moves = 2;
    tutorial.modals = {call, talk};
    ForcedMove reinforce;
    reinforce.type = ForcedMove::Type::Reinforce;
    reinforce.turn = 1;
    // Due as move 2, the one that follows the first part, which appears after move 1.
    reinforce.move = 2;
    tutorial.forcedMoves = {reinforce};
    TutorialManager& tutorials = Make(&tutorial);
    ASSERT_FALSE(tutorials.IsRefusingReinforcePress());

    tutorials.LevelTutorial()->OnPlayerMoved(1, 1);
    ASSERT_TRUE(tutorials.IsShowingModal(false));
    EXPECT_FALSE(tutorials.IsRefusingReinforcePress()) << "the part asks for it";
    EXPECT_TRUE(tutorials.IsValidAction(1, 2, Action(Side::Player, GameActionType::Reinforce)));
    // While the reinforcement is due, ending the turn is refused like other actions that do not
    // fit it.
    EXPECT_FALSE(tutorials.IsValidAction(1, 2, Action(Side::Player, GameActionType::EndTurn)));

    // Tells the start of the second move before its end, in the order a real move would. After
    // move 2 no forced move is left, so the part now showing asks for nothing.
    tutorials.LevelTutorial()->OnPlayerStartMove();
    tutorials.LevelTutorial()->OnPlayerMoved(1, 2);
    ASSERT_TRUE(tutorials.IsShowingModal(false));
    EXPECT_TRUE(tutorials.IsRefusingReinforcePress()) << "a part that asks for nothing holds the press back";
}

/// A tiny battle with the HUD over it, and its tutorials: what the tests of the tutorials' places on the HUD start
/// from.
struct HudBattle {
    /// Started to the player's first input, with the HUD shown; false when that input never came.
    bool Start(const TinyLevelDrawing& drawing) {
        round.battleConfig = battle.MakeConfig(battle.AddLevel(drawing), 3);
        logic->StartLevel(round.battleConfig, nullptr);
        // The result is handed back so that a caller can stop with an assertion, and the HUD is
        // shown only over a battle that waits for the player.
        if (!TickUntilInput(*logic, Side::Player)) {
            return false;
        }
        Hud().Show();
        return true;
    }

    GameHud& Hud() { return Required(menus.Menus().GetGameHud()); }

    /// The battle's tutorials, with that level tutorial or none.
    TutorialManager Tutorials(const Tutorial* tutorial) {
        const GameViewSetup& viewSetup = Required(engine::Assets::Load<GameViewSetup>("battle/game_view_setup.json"));
        // Returned as a temporary, so it is built directly in the caller's variable and is not
        // moved. Unlike Make in the fixture, this neither calls LevelStart nor cleans up: the
        // caller does both, and destroys the manager before the logic.
        return TutorialManager(tutorial, *logic, round, battle.tweaks, viewSetup, nullptr, nullptr, nullptr, nullptr,
                               nullptr, logic->gameStats, &menus.Menus().menuSetup, &menus.Menus(), nullptr, nullptr,
                               settings, nullptr);
    }

    TinyBattle battle;
    TestMenus menus;
    Settings settings;
    // Made in the initializer, which works because the battle is declared above it.
    std::unique_ptr<GameLogic> logic = battle.MakeLogic();
    GameRoundValues round;
};

/// Where a spotlight's hole and the thing it lights stand on the screen.
struct SpotlitOnScreen {
    Rect hole;
    Rect target;
};

SpotlitOnScreen HoleOver(TestMenus& menus, const Node& spotlight, const Node& target) {
    const engine::Camera& camera = Required(menus.Menus().menuCanvas.uiCamera.Get());
    // Looks for the first hole below the given node, so that node must contain the spotlight
    // meant. Both rectangles are taken through the same UI camera and can be compared on the
    // screen.
    const Node& hole = Required(spotlight.FindDescendant("Hole1"));
    EXPECT_TRUE(hole.IsActiveInHierarchy());
    return {ScreenRectOf(hole, camera), ScreenRectOf(target, camera)};
}

// A lone creature matches nothing: after the hint's delay the hint asks for reinforcements, and its spotlight stands
// on the HUD's Reinforce button, at both sizes of screen and on a safe area with a notch and a bar.
TEST(TutorialManagerReinforceHint, TheSpotlightOfAHintToReinforceStandsOnTheReinforceButton) {
    GrixAssets::InitHeadless();
    RegisterBattleViewTypes();
    for (const auto [width, height] : kScreenSizes) {
        SCOPED_TRACE(width);
        // Set before the battle and its menus are created, so that they are laid out for this size
        // from the start.
        engine::Screen::SetSize(width, height);
        HudBattle battle;
        TestMenus& menus = battle.menus;
        // Moves the bottom edge in by 40 and the top edge by 70. The middle of the safe area then
        // lies 15 below the middle of the screen, so a light that ignored the safe area would miss
        // its button.
        menus.SafeCanvas().GetOrAddComponent<engine::RectTransform>().SetOffsets({0, 40}, {0, -70});
        // One red alone cannot form a match, and the pool of 6 leaves something to call in, so the
        // only useful hint is to reinforce.
        ASSERT_TRUE(
            battle.Start({.playerWaves = {{"r"}}, .enemyWaves = {{"g"}}, .movesPerTurn = 3, .reinforcementPool = 6}));
        std::unique_ptr<GameLogic>& logic = battle.logic;
        ASSERT_GT(logic->GetNumberOfReinforcements(Side::Player), 0);
        GameHud& hud = battle.Hud();
        TutorialManager tutorials = battle.Tutorials(nullptr);
        tutorials.LevelStart();

        // Stops as soon as the spotlight exists. The limit of 600 frames turns a hint that does
        // not come into a failed assertion below and not an endless loop.
        for (int frame = 0; frame < 600 && tutorials.ReinforceSpotlight() == nullptr; ++frame) {
            engine::FrameLoop::Step();
            tutorials.Update();
        }
        // Gives the spotlight and the HUD thirty more frames to settle before their places are
        // measured.
        for (int frame = 0; frame < 30; ++frame) {
            engine::FrameLoop::Step();
            tutorials.Update();
        }

        ASSERT_NE(tutorials.ReinforceSpotlight(), nullptr);
        const SpotlitOnScreen shown =
            HoleOver(menus, menus.SafeCanvas(), Required(hud.reinforceButton.Get()).GetNode());
        // One unit of screen distance is allowed for rounding in the layout.
        EXPECT_NEAR(shown.hole.Center().x, shown.target.Center().x, 1);
        EXPECT_NEAR(shown.hole.Center().y, shown.target.Center().y, 1);
        tutorials.Destroy();
        logic->Destroy();
    }
}

// A lesson's highlight that names an element of the HUD stands on that element wherever the screen puts it, as the
// reinforce lesson's on the Reinforce button and the spell lessons' on the spells, at both sizes of screen.
// The timed hint points at the board, which a dialog's shade covers: it waits under "End your turn now?" and comes
// back once the question has gone.
TEST(TutorialManagerTimedHint, TheHintStepsAsideWhileADialogStandsOverTheBattle) {
    GrixAssets::InitHeadless();
    RegisterBattleViewTypes();
    HudBattle battle;
    TestMenus& menus = battle.menus;
    ASSERT_TRUE(battle.Start(kDrawing));
    std::unique_ptr<GameLogic>& logic = battle.logic;
    TutorialManager tutorials = battle.Tutorials(nullptr);
    tutorials.LevelStart();
    const auto frames = [&](int count) {
        for (int frame = 0; frame < count; ++frame) {
            // The scene steps first and the manager after it, so the manager sees the dialogs as
            // this frame left them.
            engine::FrameLoop::Step();
            tutorials.Update();
        }
    };
    // The hint comes only after a delay, so the test waits for it to be up before putting a dialog
    // over it.
    for (int frame = 0; frame < 600 && !tutorials.TimedMoveHint().IsShowing(); ++frame) {
        frames(1);
    }
    ASSERT_TRUE(tutorials.TimedMoveHint().IsShowing());

    // The HUD's End turn asks first.
    MessagePopup& question = Required(menus.Menus().GetMessagePopup());
    question.Show(
        LocalizationUtil::GetString("ui/end_turn_question"), true, [] {}, {}, true, "term:buttons/ok",
        "term:buttons/cancel");
    frames(2);
    ASSERT_TRUE(question.IsOpen());
    EXPECT_FALSE(tutorials.TimedMoveHint().IsShowing()) << "not over the question's shade";
    frames(400);
    EXPECT_FALSE(tutorials.TimedMoveHint().IsShowing()) << "however long the player reads it";

    // Closes the question by the back key. The hint may then need its delay again, hence another
    // wait with a limit.
    TestInput::PressKey(engine::KeyCode::Escape);
    for (int frame = 0; frame < 600 && !tutorials.TimedMoveHint().IsShowing(); ++frame) {
        frames(1);
    }
    EXPECT_FALSE(question.IsOpen());
    EXPECT_TRUE(tutorials.TimedMoveHint().IsShowing()) << "the turn goes on, and so does the hint";
    tutorials.Destroy();
    logic->Destroy();
}

// The reinforcements' lesson lights the Reinforce button it asks for, and then the moves counter that its last words
// name, whose place the HUD keeps beside the board: each light stands on its element, at both sizes of screen and on
// a safe area with a notch and a bar.
TEST(TutorialManagerAnchoredLesson, AHighlightThatNamesAnElementOfTheHudStandsOnIt) {
    GrixAssets::InitHeadless();
    RegisterBattleTypes();
    RegisterBattleViewTypes();
    const struct {
        // The name of a part in the lesson's asset, paired below with the HUD node its light must
        // stand on. Renaming either one breaks the lookup in this test.
        const char* part;
        const char* element;
    } cases[] = {{"call", "ReinforceButton"}, {"filled", "MovesRoot"}};
    const Tutorial& lesson = Required(engine::Assets::Load<Tutorial>("content/tutorials/tutorial_world1_ms_0050.json"));

    for (const auto& c : cases) {
        const auto designed = std::ranges::find(lesson.modals, std::string(c.part), &Tutorial::TutorialPart::name);
        // Stops here if the lesson has no part of that name, because the iterator is dereferenced
        // further down.
        ASSERT_NE(designed, lesson.modals.end()) << c.part;
        for (const auto [width, height] : kScreenSizes) {
            SCOPED_TRACE(testing::Message() << c.part << " at " << width);
            engine::Screen::SetSize(width, height);
            HudBattle battle;
            TestMenus& menus = battle.menus;
            menus.SafeCanvas().GetOrAddComponent<engine::RectTransform>().SetOffsets({0, 40}, {0, -70});
            ASSERT_TRUE(battle.Start(kDrawing));
            std::unique_ptr<GameLogic>& logic = battle.logic;
            GameHud& hud = battle.Hud();

            // The designed part, shown at once on the tiny battle's first input, without the forced moves of its level.
            Tutorial tutorial;
            // A copy, so the changes below leave the loaded lesson as it is for the next size and
            // case. The dialog with its highlight stays as designed; only the conditions for
            // showing it are replaced.
            Tutorial::TutorialPart part = *designed;
            part.trigger = Trigger::BeforePlayerInput;
            part.turn = 1;
            part.moves = 0;
            part.delay = 0;
            tutorial.modals = {part};
            TutorialManager tutorials = battle.Tutorials(&tutorial);
            tutorials.LevelStart();
            // The part now waits for the player's input on turn 1, and the battle is already past
            // that moment, so it is told again by hand.
            TutorialEvents::PlayerInputEnabled();
            // Ticks and frames alternate, because the manager needs both: the tick runs the lesson
            // and the frame places its popup and light.
            for (int frame = 0; frame < 60; ++frame) {
                tutorials.FixedUpdate();
                engine::FrameLoop::Step();
                tutorials.Update();
            }

            const TutorialModalState& shownPart = Required(Required(tutorials.LevelTutorial()).ActiveModal());
            ASSERT_TRUE(shownPart.IsActive());
            const Node& element = Required(hud.GetNode().FindDescendant(c.element));
            // The light of a lesson is part of its popup, where the reinforce hint's light is
            // looked up below the safe canvas.
            const SpotlitOnScreen shown = HoleOver(menus, Required(shownPart.Popup()).GetNode(), element);
            EXPECT_NEAR(shown.hole.Center().x, shown.target.Center().x, 1);
            EXPECT_NEAR(shown.hole.Center().y, shown.target.Center().y, 1);
            tutorials.Destroy();
            logic->Destroy();
        }
    }
}

TEST_F(TutorialManagerTest, ALevelTutorialWithoutAStepOfItsOwnIsRememberedOnceItsLessonsTurnHasEnded) {
    TestProgression testProgression;
    UserProgression& progression = testProgression.Make();
    const auto remembered = [&] {
        return progression.userProgressionData.ftue.IsStepCompleted(std::string_view("level_tutorial_tiny"));
    };
    Tutorial tutorial = ForcedDrag();
    // The lesson lasts until the end of turn 2, so the single turn end below, that of turn 1, does
    // not complete it.
    tutorial.completedOnTurn = 2;

    // Given up during its first turn, the battle teaches the lesson again next time.
    ASSERT_TRUE(Make(&tutorial, &progression).IsTutorialActiveOnCurrentLevel());
    TutorialEvents::PlayerTurnEnd();
    EXPECT_FALSE(remembered());
    // Stands for a second try at the level: a new manager with the same progression finds the
    // lesson still open.
    ASSERT_TRUE(Make(&tutorial, &progression).IsTutorialActiveOnCurrentLevel());

    // Given up once the lesson's last turn has ended, it does not.
    tutorial.completedOnTurn = 1;
    // The manager was given the tutorial's address, so it works with the last turn just lowered to
    // 1. The end of turn 1 now reaches it and the step is stored.
    TutorialEvents::PlayerTurnEnd();
    EXPECT_TRUE(remembered());
    EXPECT_FALSE(Make(&tutorial, &progression).IsTutorialActiveOnCurrentLevel());
    // Several managers have run by now and the turn has ended twice, yet only the end that
    // completed the lesson sent anything.
    EXPECT_EQ(testProgression.SentTypes(), std::vector<std::string>{"COMPLETE_FTUE_STEP"}) << "reported once";

    // The stored step stays as it is; the setting only makes the manager disregard it.
    settings.SetShowCompletedTutorials(true);
    EXPECT_TRUE(Make(&tutorial, &progression).IsTutorialActiveOnCurrentLevel()) << "as a developer asks";
}

/// A player who has won the place that opens the hero's spells, whose first lesson of them waits `delay` ticks.
struct HeroSpellLesson {
    // The unlocking place is entered in the content before the progression is made, and then
    // marked as won for that player. Both assets are written as files in memory so that a test can
    // choose the delay; the two spell lessons share one tutorial file.
    explicit HeroSpellLesson(int delay) {
        unlock.id = "spells_unlock";
        testProgression.Content().standardLocations.heroSpellsUnlockLocation = &unlock;
        UserProgression& made = testProgression.Make();
        made.userProgressionData.locations.GetOrCreateLocationProgress(unlock.id).SetCompleted(0);
        progression = &made;
        engine::Assets::AddFile("battle/tutorial_test/spell.json",
                                R"({"$type": "Tutorial", "modals": [{"delay": )" + std::to_string(delay) + R"(,
            "dialog": {"closeButton": true, "parts": [{"text": "tutorial/first_battle/welcome"}]}}]})");
        engine::Assets::AddFile("battle/tutorial_test/view_setup.json", R"({"$type": "GameViewSetup",
            "dynamicHeroSpellTutorial1": "@battle/tutorial_test/spell.json",
            "dynamicHeroSpellTutorial2": "@battle/tutorial_test/spell.json"})");
        viewSetup = &Required(engine::Assets::Load<GameViewSetup>("battle/tutorial_test/view_setup.json"));
    }

    TestProgression testProgression;
    // A member because the content keeps its address.
    LocationConfig unlock;
    UserProgression* progression = nullptr;
    const GameViewSetup* viewSetup = nullptr;
};

TEST_F(TutorialManagerTest, AHeroSpellPartWithADelayShowsWhenItRunsOutAndItsBlockEndsWhenItIsClosed) {
    HeroSpellLesson lesson(3);
    // Must come before Make, which passes the view setup on to the manager.
    viewSetup = lesson.viewSetup;
    GiveTheHeroASpell();

    TutorialManager& tutorials = Make(nullptr, lesson.progression);
    // Make has already called the manager's own LevelStart; the spell lesson waits for this event.
    TutorialEvents::LevelStart();
    const TutorialState& spell = Required(tutorials.HeroSpellTutorial1());
    // The lesson holds the battle from the start of its delay, so the player cannot act in the gap
    // before it shows.
    EXPECT_TRUE(tutorials.IsShowingBlockingDynamicTutorial()) << "its delay runs";
    Ticks(1);
    EXPECT_TRUE(logic->IsBlocking());
    TutorialModalState& part = Required(spell.ActiveModal());
    EXPECT_FALSE(part.IsActive());
    // With the tick above this makes three, the delay the lesson was built with: after one tick
    // the part is still waiting, after three it shows.
    Ticks(2);
    EXPECT_TRUE(part.IsActive()) << "the delay ran out on the ticks and the part shows";
    EXPECT_EQ(spell.Delay(), 0);
    EXPECT_TRUE(logic->IsBlocking()) << "until it is closed";

    part.Close();
    Ticks(1);
    EXPECT_FALSE(tutorials.IsShowingBlockingDynamicTutorial());
    EXPECT_FALSE(logic->IsBlocking());
    EXPECT_TRUE(logic->AcceptsUserInput(Side::Player, false));
}

TEST_F(TutorialManagerTest, ADynamicMoveThatTheBoardDoesNotOfferHoldsNoActionBack) {
    // Three colours side by side and no reinforcement left: no move makes a match.
    logic->Destroy();
    // Replaced before Make, because the manager is bound to whichever logic the fixture holds at
    // that time.
    logic = battle.MakeLogic();
    round.battleConfig = battle.MakeConfig(
        battle.AddLevel({.id = "no_match", .playerWaves = {{"rgy"}}, .enemyWaves = {{"g.y"}}, .movesPerTurn = 3}), 3);
    logic->StartLevel(round.battleConfig, nullptr);
    TickUntilInput(*logic, Side::Player);
    Tutorial tutorial;
    Tutorial::TutorialPart drag;
    drag.trigger = Trigger::AfterMoves;
    drag.turn = 1;
    drag.pausesGame = false;
    drag.dialog.parts.push_back({.text = "tutorial/first_battle/welcome"});
    tutorial.modals = {drag};
    ForcedMove dynamic;
    dynamic.turn = 1;
    dynamic.move = 1;
    // A dynamic move names no cells; they are searched for on the board when the marker is
    // updated.
    dynamic.dynamic = true;
    tutorial.forcedMoves = {dynamic};
    // The failed search logs an error on purpose, and this lets the test go on in spite of it.
    TestLog::AllowErrors("couldnt find a possible move");

    TutorialManager& tutorials = Make(&tutorial);
    TutorialEvents::PlayerMoveDone();
    ASSERT_TRUE(tutorials.LevelTutorial()->IsShowingModal());
    EXPECT_FALSE(tutorials.IsValidAction(1, 1, Action(Side::Player, GameActionType::Select, {1, 0})))
        << "until its marker has looked, the move is due";
    // This update runs the search, which finds nothing on a row of three different colours. The
    // forced move is then given up, and the same selection that was refused above passes.
    tutorials.Update();
    EXPECT_TRUE(TestLog::Contains("couldnt find a possible move"));
    EXPECT_TRUE(tutorials.IsValidAction(1, 1, Action(Side::Player, GameActionType::Select, {1, 0})))
        << "a move that the board does not offer is not waited for";
    EXPECT_TRUE(tutorials.IsValidAction(1, 1, Action(Side::Player, GameActionType::Reinforce)));
}

TEST_F(TutorialManagerTest, DismissingEverythingClosesAHeroSpellLessonAndTheBattleItHeldGoesOn) {
    // As the developers' win does: the lesson's pause would otherwise hold the won battle until its popup closed.
    HeroSpellLesson lesson(0);
    viewSetup = lesson.viewSetup;
    GiveTheHeroASpell();
    TutorialManager& tutorials = Make(nullptr, lesson.progression);
    TutorialEvents::LevelStart();
    // A delay of 0 still needs ticks before the part is active and the block is in place.
    Ticks(2);
    const TutorialState& spell = Required(tutorials.HeroSpellTutorial1());
    ASSERT_TRUE(Required(spell.ActiveModal()).IsActive());
    ASSERT_TRUE(logic->IsBlocking());

    tutorials.DismissAll();
    // The popup is gone with the dismissal, and this tick gives the logic's block back.
    Ticks(1);
    EXPECT_FALSE(spell.IsShowingModal());
    EXPECT_FALSE(tutorials.IsShowingBlockingDynamicTutorial());
    EXPECT_FALSE(logic->IsBlocking());
    EXPECT_TRUE(logic->AcceptsUserInput(Side::Player, false));
}

TEST_F(TutorialManagerTest, ALevelStartToldAfterTheBattleIsWonStartsNoHeroSpellLesson) {
    // The developers' win can come in the frames before the level's start is told; the HUD has gone by then.
    HeroSpellLesson lesson(0);
    viewSetup = lesson.viewSetup;
    GiveTheHeroASpell();
    TutorialManager& tutorials = Make(nullptr, lesson.progression);
    // Ends the battle before the event is raised, which is the order under test; the null below
    // shows that the lesson was not even created.
    logic->CheatWin();
    ASSERT_FALSE(logic->IsGameRunning());
    TutorialEvents::LevelStart();
    Ticks(2);
    EXPECT_EQ(tutorials.HeroSpellTutorial1(), nullptr);
    EXPECT_FALSE(tutorials.IsShowingBlockingDynamicTutorial());
}

TEST_F(TutorialManagerTest, TheSpellsFirstLessonComesInTheFirstBattleWithSpellsOnceTheLevelsOwnLessonIsOver) {
    HeroSpellLesson lesson(0);
    viewSetup = lesson.viewSetup;
    Tutorial drag = ForcedDrag();
    drag.completedOnTurn = 1;

    // Without a spell in the battle, "Your hero can cast spells! They are down here." points at nothing.
    TutorialManager& withoutSpells = Make(nullptr, lesson.progression);
    TutorialEvents::LevelStart();
    // Raised directly, without playing turns. The turn number starts at 0 for the player's first
    // turn, so 1 stands for the second.
    logic->gameEvents.onStartTurn(Side::Player, 1, 0);
    EXPECT_EQ(withoutSpells.HeroSpellTutorial1(), nullptr);

    GiveTheHeroASpell();
    // Destroys the manager used above, so the earlier reference must not be used from here on.
    TutorialManager& tutorials = Make(&drag, lesson.progression);
    TutorialEvents::LevelStart();
    EXPECT_EQ(tutorials.HeroSpellTutorial1(), nullptr) << "the level's lesson goes first";
    logic->gameEvents.onStartTurn(Side::Player, 0, 0);
    EXPECT_EQ(tutorials.HeroSpellTutorial1(), nullptr) << "its first turn is the lesson's";
    // A later turn number, but the enemy's turn, so it does not start the lesson either.
    logic->gameEvents.onStartTurn(Side::Enemy, 1, 0);
    EXPECT_EQ(tutorials.HeroSpellTutorial1(), nullptr);

    logic->gameEvents.onStartTurn(Side::Player, 1, 0);
    const TutorialState& spells = Required(tutorials.HeroSpellTutorial1());
    EXPECT_TRUE(spells.IsActive()) << "the player's next turn shows the spells";
    // Recorded when the lesson starts, not when it is closed, as nothing has closed it here.
    EXPECT_TRUE(lesson.progression->ftueProgression->IsStepCompleted(FtueStep::HeroSpellUseTutorial1Shown));
}

TEST_F(TutorialManagerTest, TheLessonToTapALitSpellComesOnlyToAPlayerWhoHasCastNone) {
    // A spell that costs nothing: the tiny battle's hero has no mana to gather.
    spellStats.manaCost = 0;
    GiveTheHeroASpell();
    // The lesson under test needs mana for a cast, so this rules out that it stays away for lack
    // of mana.
    ASSERT_TRUE(logic->HasEnoughManaToCastSpell(Side::Player));
    for (const bool castFirst : {false, true}) {
        SCOPED_TRACE(castFirst ? "cast before" : "cast none");
        // A new progression for each pass, so that a cast remembered in one does not decide the
        // other.
        HeroSpellLesson lesson(0);
        viewSetup = lesson.viewSetup;
        FtueProgression& ftue = *lesson.progression->ftueProgression;
        // Marks the first spell lesson as already seen; otherwise that one would be next, not the
        // lesson on tapping a spell.
        ftue.SetStepCompleted(FtueStep::HeroSpellUseTutorial1Shown, true);

        // A battle without a lesson of its own.
        TutorialManager& tutorials = Make(nullptr, lesson.progression);
        TutorialEvents::LevelStart();
        if (castFirst) {
            logic->gameEvents.SpellCast(Side::Enemy, 0);
            EXPECT_FALSE(ftue.IsStepCompleted(FtueStep::HeroSpellUseTutorial2Shown))
                << "the enemy's casts teach nothing";
            // A cast by the player completes the second lesson's step although the lesson was
            // never shown, which is what keeps it away below.
            logic->gameEvents.SpellCast(Side::Player, 0);
            EXPECT_TRUE(ftue.IsStepCompleted(FtueStep::HeroSpellUseTutorial2Shown));
        }
        logic->gameEvents.onStartTurn(Side::Player, 1, 0);
        EXPECT_EQ(tutorials.HeroSpellTutorial2() != nullptr, !castFirst)
            << "told at a turn that begins with mana enough, unless the player knows how to cast";
    }
}

}  // namespace
}  // namespace grix
