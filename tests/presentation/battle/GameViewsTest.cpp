/*
 * Plays a small battle on the real logic with the whole set of views on top, and checks what the
 * views show, follow and let go of. In the fixture, Start builds logic, views and commander, and
 * Tick moves the logic, then the views, then the frame loop, so a test issues commands and ticks
 * until the logic takes input again. Those tests cover the board views, aiming and the pad's
 * cursor, the slow motion around a killing blow and the banner for the starting side. The tests
 * without the fixture check static staging rules of GameViews against tables.
 */
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "base/Utf8.h"
#include "battle/behaviors/damage/BaselineDamageBehavior.h"
#include "battle/board/Board.h"
#include "battle/definitions/TweakValues.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameCommander.h"
#include "battle/flow/GameEvents.h"
#include "battle/flow/GameLogic.h"
#include "battle/skills/SkillHelper.h"
#include "battle/units/Unit.h"
#include "core/assets/GrixAssets.h"
#include "engine/assets/Assets.h"
#include "engine/render/Display.h"
#include "engine/render/components/Camera.h"
#include "engine/render/text/RichText.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "presentation/battle/BattleViewTypes.h"
#include "presentation/battle/GameViewSetup.h"
#include "presentation/battle/GameViews.h"
#include "presentation/battle/board/BoardView.h"
#include "presentation/battle/board/UnitSlotView.h"
#include "presentation/battle/camera/GameCameraMover.h"
#include "presentation/battle/hud/GameVictoryOutro.h"
#include "presentation/battle/units/UnitView.h"
#include "presentation/effects/behaviours/BehaviourTypes.h"
#include "presentation/effects/behaviours/animation/SceneNodeContainer.h"
#include "progress/encounters/Encounter.h"
#include "progress/pvp/PvpEncounter.h"
#include "progress/pvp/PvpMatch.h"
#include "support/logic/TinyBattle.h"

namespace grix {
namespace {

namespace FrameLoop = engine::FrameLoop;

/// A tiny battle shown by the whole view composition, as the battle scene makes it.
class GameViewsInBattle : public testing::Test {
protected:
    GameViewsInBattle() {
        GrixAssets::InitHeadless();
        RegisterBehaviourTypes();
        RegisterBattleViewTypes();
        for (UnitType* type : {&battle.red, &battle.green, &battle.yellow, &battle.matchFive}) {
            type->unitBlueprint2 = AssetBundleBlueprintReference("battle/units/bear.xml");
        }
        engine::Display::OpenOffscreen();
        camera = &Node::Create("Camera").AddComponent<engine::Camera>();
        mover.emplace(camera, Curve::Linear(0, 0, 1, 1), Curve::Linear(0, 0, 1, 1), Vector3(0, 30, -10));
    }

    // Leaves the battle at the player's first input. The views are built before StartLevel, so
    // they are there for whatever the level raises as it starts, and OnStartLevel follows once the
    // logic has its boards. Tests that change the tweaks or a unit type do so before calling this.
    void Start(int hp = 20) {
        config = battle.MakeConfig(battle.AddLevel({.playerWaves = {{"rgr", "rg"}}, .enemyWaves = {{"gy."}}}), 7, hp);
        logic = battle.MakeLogic();
        views = std::make_unique<GameViews>(
            Required(engine::Assets::Load<GameViewSetup>("battle/game_view_setup.json")), *logic, nullptr, nullptr,
            *mover, battle.universe, battle.tweaks, battle.content);
        commander = std::make_unique<GameCommander>(*logic, nullptr);
        logic->StartLevel(config, nullptr);
        views->OnStartLevel(nullptr, 0, nullptr);
        // The limit of 3000 ticks, 50 seconds of frames, makes a battle that does not reach the
        // player's turn fail at the check below instead of hanging.
        for (int i = 0; i < 3000 && !logic->AcceptsUserInput(Side::Player, false); ++i) {
            Tick();
        }
        // A failed ASSERT leaves only this method; the calling test goes on.
        ASSERT_TRUE(logic->AcceptsUserInput(Side::Player, false));
    }

    /// The red creature joins the column in front of the enemy's green one, which strikes at the turn's end.
    void StrikeWithAColumnAndEndTheTurn() {
        // With the player's rows "rgr" and "rg", column 0 holds red at rows 0 and 1, so the red
        // from {2, 0} dropped at {0, 2} makes three in a line.
        Board& board = logic->GetBoard(Side::Player);
        ASSERT_TRUE(commander->Select(Required(board.GetUnit({2, 0})).id, Side::Player));
        commander->DropUnit({0, 2}, Side::Player);
        for (int i = 0; i < 3000 && !logic->AcceptsUserInput(Side::Player, false); ++i) {
            Tick();
        }
        commander->EndTurn(Side::Player);
    }

    // The logic goes first so that the views read the state of this tick, and the frame loop comes
    // last so that the frame runs on what the views have just set. The check on the views lets the
    // logic run without them.
    void Tick() {
        logic->FixedUpdate();
        logic->PostFixedUpdate();
        if (views) {
            views->FixedUpdate();
            views->Update();
        }
        FrameLoop::Step(1.0f / 60);
    }

    // A unit can be found at more cells than the one it stands at, so it is counted only where the
    // cell equals its position; one that fills two cells still counts once.
    int UnitsOnBoards() const {
        int count = 0;
        for (const Side side : {Side::Player, Side::Enemy}) {
            const Board& board = logic->GetBoard(side);
            for (int x = 0; x < board.size().x; ++x) {
                for (int y = 0; y < board.size().y; ++y) {
                    const Unit* unit = board.GetUnit(x, y);
                    count += unit != nullptr && unit->GetPosition() == Vector2i(x, y) ? 1 : 0;
                }
            }
        }
        return count;
    }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // commander and the views go before the logic, the camera mover and the battle data they were
    // built with.
    TinyBattle battle;
    engine::Camera* camera = nullptr;
    std::optional<GameCameraMover> mover;
    std::shared_ptr<BattleConfig> config;
    std::unique_ptr<GameLogic> logic;
    std::unique_ptr<GameViews> views;
    std::unique_ptr<GameCommander> commander;
};

TEST_F(GameViewsInBattle, EveryUnitHasAViewAndTheViewsLetGoOfTheirUnitsWhenTornDownBeforeTheBattle) {
    Start();
    ASSERT_NE(views->GetBoardView(Side::Player), nullptr);
    ASSERT_NE(views->GetBoardView(Side::Enemy), nullptr);
    EXPECT_EQ(static_cast<int>(views->GetUnitViews().size()), UnitsOnBoards());
    EXPECT_EQ(views->GetFriendlyUnitViews().size(), 5u);
    Unit& red = Required(logic->GetBoard(Side::Player).GetUnit({2, 0}));
    const UnitView* redView = views->GetUnitView(&red);
    ASSERT_NE(redView, nullptr);
    // The link runs both ways: the views find the view by its unit, and the unit holds that same
    // view.
    EXPECT_EQ(red.view.get(), redView);
    EXPECT_EQ(views->GetUnitView(nullptr), nullptr);

    views->Destroy();
    EXPECT_EQ(views->GetBoardView(Side::Player), nullptr);
    EXPECT_TRUE(views->GetUnitViews().empty());
    EXPECT_NE(red.view.get(), redView) << "the unit is handed a listener that shows nothing";
    // The attack views went too: no skill, buff or tile effect the battle creates later reaches them.
    const SkillHelper& skills = *logic->skillHelper;
    EXPECT_EQ(skills.onSkillCreated.SubscriberCount(), 0u);
    EXPECT_EQ(skills.onBuffCreated.SubscriberCount(), 0u);
    EXPECT_EQ(skills.onTileEffectCreated.SubscriberCount(), 0u);

    // The battle goes on without views, and nothing it raises reaches the old ones.
    ASSERT_TRUE(commander->Select(red.id, Side::Player));
    commander->DropUnit({0, 2}, Side::Player);
    commander->EndTurn(Side::Player);
    for (int i = 0; i < 600; ++i) {
        Tick();
    }
    EXPECT_TRUE(views->GetUnitViews().empty());
    EXPECT_EQ(views->GetBoardView(Side::Enemy), nullptr);
    views.reset();
}

TEST_F(GameViewsInBattle, ALevelStartedAgainOnTheSameBattleRebuildsTheBoardViewsOverTheNewBoards) {
    Start();
    // The old view is freed, so its address may come back: its scene node's id never does.
    const int oldPlayerViewNode = views->GetBoardView(Side::Player)->GetSceneNode().InstanceId();
    // As the intro hands over to the first battle: the same battle starts a level again, with the views still up.
    logic->StartLevel(battle.MakeConfig(*config->level, 8), nullptr);
    // Nothing here calls OnStartLevel a second time: the views rebuild from the logic's own
    // StartLevel, before it returns.
    const BoardView* playerView = views->GetBoardView(Side::Player);
    ASSERT_NE(playerView, nullptr);
    EXPECT_NE(playerView->GetSceneNode().InstanceId(), oldPlayerViewNode);
    EXPECT_EQ(&playerView->GetBoard(), &logic->GetBoard(Side::Player)) << "the new view shows the new board";
    for (int i = 0; i < 3000 && !logic->AcceptsUserInput(Side::Player, false); ++i) {
        Tick();
    }
    ASSERT_TRUE(logic->AcceptsUserInput(Side::Player, false));
    EXPECT_EQ(static_cast<int>(views->GetUnitViews().size()), UnitsOnBoards());
    // A count of 2 would mean that the old attack views still listened and that a new skill
    // reached both sets.
    EXPECT_EQ(logic->skillHelper->onSkillCreated.SubscriberCount(), 1u) << "only the new attack views follow it";
}

TEST_F(GameViewsInBattle, HoveringOverACellAimsTheDraggedUnitThereAndAnyOtherNodeClearsTheAim) {
    Start();
    Board& board = logic->GetBoard(Side::Player);
    const Unit& red = Required(board.GetUnit({2, 0}));
    // The aim is kept in the board's selection, so a unit is picked up before anything is hovered
    // over.
    ASSERT_TRUE(commander->Select(red.id, Side::Player));

    const Node* cell = views->GetBoardView(Side::Player)->GetUnitSlotView({0, 2}).GetSceneNode();
    views->Over(cell, Side::Player);
    EXPECT_TRUE(board.selection.HasTarget());
    EXPECT_EQ(board.selection.targetPosition.x, 0);

    views->Over(nullptr, Side::Player);
    EXPECT_TRUE(board.selection.HasTarget()) << "no node changes nothing";
    // The board's own node is a real node but not a cell, so it clears the aim, whereas null
    // leaves the aim as it was.
    views->Over(&views->GetBoardView(Side::Player)->GetSceneNode(), Side::Player);
    EXPECT_FALSE(board.selection.HasTarget());

    views->Over(cell, Side::Player);
    views->Up();
    EXPECT_FALSE(board.selection.HasTarget());
}

TEST_F(GameViewsInBattle, ThePadsCursorMarksTheCellItTakesFromUntilAUnitIsPickedUp) {
    Start();
    const BoardView& boardView = *views->GetBoardView(Side::Player);
    // A slot without the node, one whose node is switched off and one with a switched-off parent
    // all count as showing no cursor.
    const auto cursorAt = [&](Vector2i cell) {
        const Node* cursor = Required(boardView.GetUnitSlotView(cell).GetSceneNode()).FindDescendant("EditorSelection");
        return cursor != nullptr && cursor->IsActiveInHierarchy();
    };
    Tick();
    EXPECT_FALSE(cursorAt({2, 0})) << "no cursor before the pad is used";

    // Column and row together name the cell. Further down only the column changes, and the row
    // stays 0, so the cursor goes from {2, 0} to {1, 0}.
    logic->SetPickupColumn(2);
    logic->SetPickupRow(0);
    Tick();
    EXPECT_TRUE(cursorAt({2, 0}));
    logic->SetPickupColumn(1);
    Tick();
    EXPECT_TRUE(cursorAt({1, 0}));
    EXPECT_FALSE(cursorAt({2, 0}));

    ASSERT_TRUE(commander->Select(Required(logic->GetBoard(Side::Player).GetUnit({2, 0})).id, Side::Player));
    Tick();
    EXPECT_FALSE(cursorAt({1, 0})) << "a picked-up unit shows where it lands instead";
    views.reset();
}

TEST(GameViewsStaging, TheFinalHitsTimeScaleIsFiniteAndPositiveWhateverTheTiming) {
    // The plain results fit h / (impact - h), where h is half the time to the hit. For 1.5 and 1
    // that is 0.75 / 0.25 = 3. For 2 and 1 it is 1 / 0 and for 4 and 1 it is 2 / -1, so both end
    // at the upper limit.
    const struct {
        float secondsUntilHit;
        float secondsTilImpact;
        float expected;
    } cases[] = {
        {1, 1, 1},
        {0.2f, 1, 0.1f / 0.9f},
        {1.5f, 1, 3},
        {2, 1, GameViews::maxFinalHitTimeScale},  // the designed formula divides by zero
        {4, 1, GameViews::maxFinalHitTimeScale},  // and would turn time backwards
        {0.05f, 0, GameViews::maxFinalHitTimeScale},
        {0.05f, 100, GameViews::minFinalHitTimeScale},
        {1, std::numeric_limits<float>::quiet_NaN(), GameViews::maxFinalHitTimeScale},
        {1, std::numeric_limits<float>::infinity(), GameViews::minFinalHitTimeScale},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.secondsUntilHit << " s to the hit, " << c.secondsTilImpact << " s");
        const float scale = GameViews::FinalHitTimeScale(c.secondsUntilHit, c.secondsTilImpact);
        EXPECT_TRUE(std::isfinite(scale));
        EXPECT_GT(scale, 0);
        EXPECT_NEAR(scale, c.expected, 1e-5f);
    }
}

TEST(GameViewsStaging, OnlyAHeavyHitOnABackLineShakesTheCamera) {
    // A hit must be at least 6 and above a share of the maximum: 30% on the player's board, 25% on
    // the enemy's. A maximum of 1 counts as missing. In {7, 1, 20} the limit is 30% of 20 = 6, so
    // 7 shakes the camera; in {20, 1, 1} it is 30% of 1000 = 300, so 20 does not.
    const struct {
        int damage;
        int maxHp;
        int otherMaxHp;
        bool playerBoard;
        bool shakes;
    } cases[] = {
        {5, 10, 10, true, false},      // below 6 never
        {30, 100, 100, true, false},   // 30 is not above 30
        {31, 100, 100, true, true},    //
        {26, 100, 100, false, true},   // the enemy's share is 25
        {25, 100, 100, false, false},  //
        {7, 1, 20, true, true},        // the other board's maximum stands in
        {20, 1, 1, true, false},       // 1000 stands in for both
        {400, 1, 0, false, true},      //
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.damage << " of " << c.maxHp << (c.playerBoard ? " player" : " enemy"));
        EXPECT_EQ(GameViews::ShakesCamera(c.damage, c.maxHp, c.otherMaxHp, c.playerBoard), c.shakes);
    }
}

TEST(GameViewsStaging, AGuildBossShowsTheVariantOfItsTierWhenItsModelHasOne) {
    // Tiers repeat in steps of five, below zero as well: 7 counts as 2 and gives variant 0, -1
    // counts as 4 and gives 4, and -3 counts as 2 and gives 0.
    const struct {
        int tier;
        int variant;
    } cases[] = {{0, 2}, {1, 3}, {2, 0}, {3, 1}, {4, 4}, {7, 0}, {-1, 4}, {-3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tier);
        EXPECT_EQ(GameViews::GuildBossVariantIndex(c.tier), c.variant);
    }

    for (const int lists : {5, 4}) {
        SCOPED_TRACE(testing::Message() << lists << " variant lists");
        Node& model = Node::Create("Boss");
        auto& variants = Node::Create("Variants", &model).AddComponent<SceneNodeContainer>();
        std::vector<Node*> looks;
        for (int list = 0; list < lists; ++list) {
            looks.push_back(&Node::Create("Look", &variants.GetNode()));
            variants.containers.push_back({.sceneNodes = {looks.back()}});
        }
        // Tier 7 gives index 0, which exists with five lists and with four, so both models start
        // from the first look.
        GameViews::ShowGuildBossTier(model, 7);
        EXPECT_TRUE(looks[0]->IsActive());
        EXPECT_FALSE(looks[1]->IsActive());

        // Tier 4 wants the fifth look; with only four the boss keeps the one it has.
        GameViews::ShowGuildBossTier(model, 4);
        EXPECT_EQ(looks.back()->IsActive(), lists == 5);
        EXPECT_EQ(looks[0]->IsActive(), lists == 4);
        model.Destroy();
    }
}

TEST_F(GameViewsInBattle, AKillingBlowIsSlowedDownAndTimeReturnsToNormalForTheWin) {
    battle.tweaks.finalHitSecondsTilImpact = 1;
    battle.tweaks.finalHitSecondsAfterImpact = 0.5f;
    // The hit points equal the strength of a column, so a single strike is enough to end the
    // battle.
    Start(TinyBattle::kColumnStrength);
    StrikeWithAColumnAndEndTheTurn();

    float slowest = 1;
    // The lowest scale is gathered tick by tick: time is back to normal in the end, so a look at
    // the final value could not show the slow motion.
    for (int i = 0; i < 3000 && logic->IsGameRunning(); ++i) {
        Tick();
        slowest = std::min(slowest, engine::Time::Scale());
    }
    EXPECT_TRUE(views->HasStartedVictory());
    EXPECT_LT(slowest, 1) << "the final hit plays in slow motion";
    EXPECT_GT(slowest, 0);
    for (int i = 0; i < 240; ++i) {
        Tick();
    }
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 1) << "time is restored after the impact";
    EXPECT_EQ(views->GetQueuedFaceDamage(), 0) << "every predicted hit was settled";
    views.reset();
}

TEST_F(GameViewsInBattle, AKillingBlowOnABossBodyThatLandsOnlyWhatWasLeftSettlesItsPrediction) {
    // The enemy's green creature is a boss's body: what hits it goes to its board.
    BaselineDamageBehaviorDefinition body;
    battle.green.behaviors.push_back({.name = "body", .definition = &body});
    battle.tweaks.finalHitSecondsTilImpact = 1;
    battle.tweaks.finalHitSecondsAfterImpact = 0.5f;
    // One hit point less than the strike is worth, so the damage predicted and the damage that
    // lands differ.
    Start(TinyBattle::kColumnStrength - 1);
    StrikeWithAColumnAndEndTheTurn();
    for (int i = 0; i < 3000 && logic->IsGameRunning(); ++i) {
        Tick();
    }
    // The column's 3 was predicted on the body, whose board had 2 left: no mismatch is logged for the board's own
    // cap. The column goes on to the back line.
    EXPECT_LE(logic->GetBoard(Side::Enemy).GetHp(), 0);
    EXPECT_TRUE(views->HasStartedVictory());
    EXPECT_EQ(views->GetQueuedFaceDamage(), 0);
    views.reset();
}

TEST_F(GameViewsInBattle, AVictoryThatDoesNotComeIsCalledOffAndASecondOneOnlyWaitsLonger) {
    battle.tweaks.finalHitSecondsTilImpact = 0.5f;
    battle.tweaks.finalHitSecondsAfterImpact = 0;
    Start();
    // No blow stands behind these calls, so no result follows them. The second call lengthens the
    // wait that is already running and does not begin a new one.
    views->StartVictory(nullptr, 0, Fix64Vector2());
    views->StartVictory(nullptr, 0, Fix64Vector2());
    EXPECT_TRUE(views->HasStartedVictory());

    // 0.5 s and the second call's 0.6 s of slow motion, then 2 s without a result.
    int frames = 0;
    while (views->HasStartedVictory() && frames < 1200) {
        Tick();
        ++frames;
    }
    EXPECT_FALSE(views->HasStartedVictory()) << "the predicted kill did not happen";
    // 1.1 s of slow motion and 2 s of waiting make 3.1 s, or 186 frames; the slack of 2 puts the
    // lowest count allowed at 184.
    EXPECT_GE(frames, (1.1f + GameViews::abortVictoryAfterSeconds) * 60 - 2);
    EXPECT_TRUE(logic->IsGameRunning());
    views.reset();
}

TEST_F(GameViewsInBattle, WhoStartsADrawnBattleIsAnnouncedWithTheFirstTurnsMovesAndTheStartersPortrait) {
    Start();
    GameRoundValues round;
    round.battleConfig = config;
    // The pointer is shared, so this writes to the fixture's own config. The banner's "2 moves"
    // comes from this number.
    round.battleConfig->movesAtStart = 2;
    round.encounter = std::make_shared<Encounter>();
    round.encounter->pvp = std::make_shared<PvpEncounter>();
    round.encounter->pvp->match = std::make_shared<PvpMatch>();
    PvpMatch& match = *round.encounter->pvp->match;
    match.opponentName = "Mira";
    match.opponentAvatar = engine::Assets::Load<engine::Sprite>("ui/sprites/ring.svg");
    views->SetGameRoundValues(round);
    GameVictoryOutro& outro =
        engine::Instantiate(Required(engine::Assets::Load<GameVictoryOutro>("ui/menus/game_victory_outro.xml")));

    const struct {
        bool playerStarts;
        const char* starter;
        bool opponentIsWinner;
    } cases[] = {{true, "You start!", false}, {false, "Mira starts", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.starter);
        views->ShowStartingSide(outro, c.playerStarts);
        EXPECT_TRUE(outro.IsOpen());
        // After 1.5 s the banner is still up and its texts can be read; 3 s later it has closed.
        FrameLoop::StepSeconds(1.5f);
        const auto labels = outro.GetComponentsInChildren<engine::Label>();
        ASSERT_GE(labels.size(), 2u);
        EXPECT_EQ(labels[0]->Text(), "2 moves");
        EXPECT_EQ(labels[1]->Text(), c.starter);
        const auto* winner = Required(outro.GetNode().FindDescendant("WinnerPortrait")).GetComponent<engine::UiImage>();
        // Two truth values are compared, so the portrait must be the opponent's when the opponent
        // starts and must not be when the player does.
        EXPECT_EQ(winner->GetSprite() == match.opponentAvatar, c.opponentIsWinner);
        FrameLoop::StepSeconds(3);
        EXPECT_FALSE(outro.IsOpen()) << "the banner closes itself";
    }

    // The opponent's name is shown as typed in the marked-up line.
    for (const char* name : {"<color=red>x</color>", "{opponent_name}", "a<lt>b"}) {
        SCOPED_TRACE(name);
        // The names look like a colour tag, a text parameter and a tag inside a word, each of
        // which would change the line if it were read as markup. Setting the name on the match is
        // enough, as the views were given the same match through the round's shared pointers.
        match.opponentName = name;
        views->ShowStartingSide(outro, false);
        FrameLoop::StepSeconds(1.5f);
        const engine::Label& starter = *outro.GetComponentsInChildren<engine::Label>().at(1);
        // The parse below stands for what is drawn only if the label reads tags itself; a plain
        // label would show the same text with its tags.
        ASSERT_TRUE(starter.Block().ReadsTags());
        const engine::RichText shown = engine::RichText::Parse(starter.Text(), {}, 20);
        EXPECT_EQ(Utf8::Encode(shown.characters), std::string(name) + " starts");
        // Had the first name's tag been obeyed, the "x" would have a colour different from the
        // rest of the line.
        for (const engine::RichText::Span& span : shown.spans) {
            EXPECT_EQ(span.format.color, shown.spans.front().format.color) << "no colour of the name's own";
        }
        FrameLoop::StepSeconds(3);
    }
    views.reset();
}

}  // namespace
}  // namespace grix
