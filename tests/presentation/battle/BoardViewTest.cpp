/*
 * Builds both sides' board views over a small battle and checks what they show once the battle's
 * state changes, an event is raised or time passes. The base fixture owns the battle, the
 * converter from cells to the world and the two views; tests act on the battle and then read
 * nodes, texts and animator values back. State the views poll needs a frame before it is checked,
 * while events can be checked at once. Level and config changes are made before the views are
 * built, so tests that need others call Make again. Derived fixtures change the board's size or
 * add the cell markers that answer ViewEvents.
 */
#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "battle/board/Baseline.h"
#include "battle/board/Board.h"
#include "battle/board/CoordinateConverter.h"
#include "battle/board/UnitGridSlot.h"
#include "battle/board/baselines/DefaultBaseline.h"
#include "battle/definitions/TileHighlightConfig.h"
#include "battle/definitions/levels/GridDefinition.h"
#include "battle/definitions/levels/Level.h"
#include "battle/flow/GameEvents.h"
#include "battle/flow/GameLogic.h"
#include "battle/flow/ViewEvents.h"
#include "battle/skills/AttackResult.h"
#include "battle/spawning/Spawner.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/SpriteRenderer.h"
#include "engine/render/components/TextMesh.h"
#include "engine/render/meshes/Mesh.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "presentation/battle/GameViewSetup.h"
#include "presentation/battle/baseline/BaseLinePresenter.h"
#include "presentation/battle/baseline/BaselineController.h"
#include "presentation/battle/baseline/PlayerBaselineHero.h"
#include "presentation/battle/board/BoardView.h"
#include "presentation/battle/board/DamageView.h"
#include "presentation/battle/board/GridView.h"
#include "presentation/battle/board/SpawnerView.h"
#include "presentation/battle/board/TileHighlightComponent.h"
#include "presentation/battle/board/TileIndicatorViews.h"
#include "presentation/battle/board/UnitGridSlotSelectionMarker.h"
#include "presentation/battle/board/UnitGridViewUtils.h"
#include "presentation/battle/board/UnitSlotView.h"
#include "presentation/effects/EffectPool.h"
#include "presentation/effects/EffectsPlayer.h"
#include "support/client/BattleViews.h"
#include "support/logic/SmallBattle.h"
#include "support/logic/TinyBattle.h"

namespace grix {
namespace {

namespace FrameLoop = engine::FrameLoop;

/// The two board views of a small battle, made as the view composition makes them.
class BoardViews : public testing::Test {
protected:
    // The views are not made here but in SetUp, so a derived fixture can choose another size first
    // or add its own steps after Make.
    explicit BoardViews(Vector2i size = {4, 4}) : battle(size) {}

    void SetUp() override { Make(); }

    // May be called again within a test to rebuild the views after the level or config has
    // changed. References to the earlier views, their slots or their nodes must not be used
    // afterwards.
    void Make() {
        // emplace destroys the old converter, so the views that were built with it have to go
        // first.
        views.clear();
        converter.emplace(*battle.playerBoard, *battle.enemyBoard);
        // The order matters: Player() and Enemy() pick their view by its index here.
        for (Board* board : {battle.playerBoard.get(), battle.enemyBoard.get()}) {
            views.push_back(std::make_unique<BoardView>(nullptr, nullptr, *board, ViewSetup(), nullptr, *converter,
                                                        battle.universe, battle.tweakValues));
        }
    }

    /// The enemy's back line gets the designed wall model.
    void MakeWithWalledEnemy() {
        // The blueprint and the level's link to it are set before Make, because the views SetUp
        // built earlier were made without a wall.
        walled.blueprintReference = AssetBundleBlueprintReference("battle/baseline/enemy_baseline.xml");
        battle.level.enemyBaseline = &walled;
        battle.battleConfig.level = &battle.level;
        Make();
    }

    // The views are updated by hand, then the engine advances a sixtieth of a second. Frames(30)
    // is therefore half a second, which the tests use to let a fade finish.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            for (const auto& view : views) {
                view->Update(nullptr);
            }
            FrameLoop::Step(1.0f / 60);
        }
    }

    // Valid only after Make has filled the list; there is no range check.
    BoardView& Player() { return *views[0]; }
    BoardView& Enemy() { return *views[1]; }

    // Members are built in this order and destroyed in reverse: the view types are registered
    // before anything is made, the wall definition outlives the level that refers to it, and the
    // views go before the converter and the battle.
    RegisteredBattleViewTypes types;
    DefaultBaselineDefinition walled;
    SmallBattle battle;
    // Optional because it needs the battle's boards and is replaced on each Make.
    std::optional<CoordinateConverter> converter;
    std::vector<std::unique_ptr<BoardView>> views;
};

// Goes from cell to slot to scene node and back again, so a touch on a slot's node gives the cell
// the slot was made for.
TEST_F(BoardViews, EachCellAndTheRowBehindTheBoardHaveASlotThatTouchesFindAgain) {
    const Vector2i size = Player().GetBoard().size();
    for (int x = 0; x < size.x; ++x) {
        // The bound is inclusive on purpose: a board of 4 rows has cells 0 to 3 and a spare row 4
        // behind them, which gives 5 slots in each column.
        for (int y = 0; y <= size.y; ++y) {
            UnitSlotView& slot = Player().GetUnitSlotView({x, y});
            EXPECT_EQ(slot.GetUnitGridSlot().position, Vector2i(x, y));
            Vector2i found;
            ASSERT_TRUE(Player().Find(slot.GetSceneNode(), found));
            EXPECT_EQ(found, Vector2i(x, y));
            EXPECT_NEAR(glm::distance(slot.GetSceneNode()->Position(), converter->BoardToWorld({x, y}, Side::Player)),
                        0, 1e-4f);
        }
    }
    // A slot of the other board is not found, and the result is then (-1, -1) rather than a cell
    // that could be mistaken for a real one.
    Vector2i found;
    EXPECT_FALSE(Player().Find(Enemy().GetUnitSlotView({0, 0}).GetSceneNode(), found));
    EXPECT_EQ(found, Vector2i(-1, -1));

    // The start value is neither a cell of this board nor the expected result, so the check below
    // proves that a failed lookup writes (0, 0). This differs from Find, which leaves (-1, -1), so
    // callers have to look at the returned bool.
    Vector2i position{7, 7};
    // The board's own root node belongs to none of its slots.
    EXPECT_FALSE(UnitGridViewUtils::GetBoardPosition(&Player(), &Player().GetSceneNode(), position));
    EXPECT_EQ(position, Vector2i(0, 0));
    // A null board view is allowed and simply finds nothing, even for a node that does belong to a
    // slot.
    EXPECT_FALSE(
        UnitGridViewUtils::GetBoardPosition(nullptr, Player().GetUnitSlotView({1, 2}).GetSceneNode(), position));
    ASSERT_TRUE(
        UnitGridViewUtils::GetBoardPosition(&Enemy(), Enemy().GetUnitSlotView({2, 4}).GetSceneNode(), position));
    EXPECT_EQ(position, Vector2i(2, 4)) << "the spare row";
}

TEST_F(BoardViews, ACellThatTurnsVoidSwapsItsTileOnceAndAFreshTileComesBack) {
    UnitSlotView& slot = Player().GetUnitSlotView({1, 1});
    EXPECT_EQ(slot.GetVisibleTile(), UnitSlotView::VisibleTile::Empty);
    // Kept to compare identity: the same pointer after two more frames means the tile was left
    // alone.
    Node* empty = slot.GetBackground();
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->Name().starts_with("Background: Empty - "));
    Frames(2);
    EXPECT_EQ(slot.GetBackground(), empty) << "no tile is rebuilt while the kind stays";

    // The view hands out its slot as const, so the cast is how the test changes the battle's cell
    // underneath it. No event is raised; the view has to notice the change in its next update.
    const_cast<UnitGridSlot&>(slot.GetUnitGridSlot()).SetVoid(true);
    Frames(1);
    EXPECT_EQ(slot.GetVisibleTile(), UnitSlotView::VisibleTile::Void);
    EXPECT_TRUE(slot.GetBackground()->Name().starts_with("Background: Void - "));

    const_cast<UnitGridSlot&>(slot.GetUnitGridSlot()).SetVoid(false);
    Frames(1);
    EXPECT_EQ(slot.GetVisibleTile(), UnitSlotView::VisibleTile::Empty);
    // Only the presence of a tile is checked, since a new node may be given an address that was
    // used before and a comparison with the first pointer would prove nothing.
    EXPECT_NE(slot.GetBackground(), nullptr);
}

TEST_F(BoardViews, TheGridDrawsItsEdgesAndStubsAndAHiddenEnemyGridKeepsItsFrame) {
    // 4 x 4: five edges, three row stubs on each side and three column stubs.
    const GridView& grid = Required(Player().GetGridView());
    // That makes 14 pieces. Each 3 is the board's size less one, so the stubs vanish on a board
    // one cell wide and high.
    EXPECT_EQ(grid.GetGridTiles().size(), 5u + 3 + 3 + 3);
    EXPECT_NE(grid.GetHighlight(), nullptr);

    // The setting hides only the enemy's lines. They are switched off as nodes, while the player's
    // stay active, and the turn frame is independent of them.
    battle.level.hideEnemyTiles = true;
    battle.battleConfig.level = &battle.level;
    Make();
    for (const Ref<Node>& line : Enemy().GetGridView()->GetGridTiles()) {
        EXPECT_FALSE(line->IsActive());
    }
    for (const Ref<Node>& line : Player().GetGridView()->GetGridTiles()) {
        EXPECT_TRUE(line->IsActive());
    }
    EXPECT_NE(Enemy().GetGridView()->GetHighlight(), nullptr) << "the enemy's turn frame is still shown";

    // In an intro neither side gets a turn frame at all: the highlight is null, not just inactive,
    // so code that uses it has to check.
    battle.battleConfig.isIntro = true;
    Make();
    EXPECT_EQ(Player().GetGridView()->GetHighlight(), nullptr);
    EXPECT_EQ(Enemy().GetGridView()->GetHighlight(), nullptr);
}

class FlatBoardViews : public BoardViews {
protected:
    FlatBoardViews() : BoardViews({1, 1}) {}
};

// With one row and one column the stub counts are 1 - 1 = 0 on each side, which leaves the edges
// alone.
TEST_F(FlatBoardViews, AOneByOneGridHasOnlyItsFiveEdges) {
    EXPECT_EQ(Player().GetGridView()->GetGridTiles().size(), 5u);
}

// Raises the events of a turn in their order of play and reads the frame's animator parameters
// after each one. No frames are stepped in between, so the values are those the handlers set
// directly.
TEST_F(BoardViews, TheTurnFrameFollowsOnlyItsOwnSide) {
    engine::Animator& frame = Required(Player().GetGridView()->GetHighlight()->GetComponent()->animator.Get());
    GameEvents& events = battle.gameEvents;
    // The last argument, 3, is what arrives as MovesLeft.
    events.StartTurn(Side::Player, 1, 3);
    EXPECT_EQ(frame.GetInteger("MovesLeft"), 3);
    EXPECT_TRUE(frame.GetBool("StartTurn"));
    // The count equals the one already set, so it is StartMove staying false that shows the event
    // was passed over.
    events.StartMove(Side::Player, 3);
    EXPECT_EQ(frame.GetInteger("MovesLeft"), 3);
    EXPECT_FALSE(frame.GetBool("StartMove")) << "more than two moves left leave the frame alone";
    events.StartMove(Side::Player, 2);
    EXPECT_EQ(frame.GetInteger("MovesLeft"), 2);
    EXPECT_TRUE(frame.GetBool("StartMove"));
    // The enemy's 1 must not reach the player's frame, which keeps the 2 of the move before.
    events.StartMove(Side::Enemy, 1);
    EXPECT_EQ(frame.GetInteger("MovesLeft"), 2);
    // Starting the attacks also clears StartMove, so the frame is not asked for both states at
    // once.
    events.StartAttacks(Side::Player, 1, *battle.playerBoard);
    EXPECT_TRUE(frame.GetBool("StartAttack"));
    EXPECT_FALSE(frame.GetBool("StartMove"));
    events.EndTurn(Side::Player, 1);
    EXPECT_TRUE(frame.GetBool("EndTurn"));
    engine::Animator& enemyFrame = Required(Enemy().GetGridView()->GetHighlight()->GetComponent()->animator.Get());
    // The enemy's frame is marked as such without any event of its own, and the player's turn has
    // not started it.
    EXPECT_TRUE(enemyFrame.GetBool("Enemy"));
    EXPECT_FALSE(enemyFrame.GetBool("StartTurn"));

    // Torn down, the views hear nothing more.
    views.clear();
    // Nothing is asserted: the test passes by surviving this call, as a handler still subscribed
    // would run on a destroyed view.
    events.StartTurn(Side::Player, 2, 3);
}

TEST_F(BoardViews, TheBackRowShowsWhereADraggedUnitWouldLandInItsElementsColour) {
    // The element is given through the unit's type, and the marker is expected to take its colour
    // from there.
    const UnitType& green = battle.AddUnitType("unit_test_green", UnitElement::GREEN);
    Unit& unit = battle.Spawn(Side::Player, {1, 0}, 3, UnitForm::Base, &green);
    Board& board = *battle.playerBoard;
    // Picked up and aimed at the third column, where it can land.
    board.selection.Select(&unit, true);
    // The selection's target cell and its target slot are set separately; the later steps change
    // only the slot, to null, to make the drop impossible while the unit stays picked up.
    board.selection.UpdateSelectionTarget(true, {2, 0});
    board.selection.SetTargetGridSlot(board.unitGrid.GetSlot({2, 0}));
    // Half a second, enough for the marker of column 2 to fade in and the others to fade out.
    Frames(30);

    // For 4 rows this is row 3, the last real row; the spare row 4 behind it is not meant.
    const int backRow = board.size().y - 1;
    UnitGridSlotSelectionMarker& target = Required(Player().GetUnitSlotView({2, backRow}).GetSelectionMarker());
    UnitGridSlotSelectionMarker& other = Required(Player().GetUnitSlotView({3, backRow}).GetSelectionMarker());
    EXPECT_EQ(Player().GetUnitSlotView({2, 0}).GetSelectionMarker(), nullptr) << "only the back row has markers";
    EXPECT_EQ(target.GetElement(), UnitElement::GREEN);
    ASSERT_NE(target.GetSceneNode(), nullptr);
    EXPECT_TRUE(target.GetSceneNode()->IsActive());
    const auto* sprite = target.GetSceneNode()->GetComponentInChildren<engine::SpriteRenderer>(true);
    // The expected colours are read from the blueprint itself, so a change to its design does not
    // break the test.
    const auto* designed = ViewSetup().selectionMarkerGreen->GetComponentInChildren<engine::SpriteRenderer>(true);
    EXPECT_NEAR(sprite->color.a, designed->color.a, 1e-4f) << "faded in";
    EXPECT_NEAR(sprite->color.g, designed->color.g, 1e-4f);
    EXPECT_FALSE(other.GetSceneNode()->IsActive()) << "faded out";

    // Aimed where it cannot land, the marker takes the invalid tint.
    board.selection.SetTargetGridSlot(nullptr);
    Frames(30);
    // The product is taken per channel, alpha included, so an invalid target can change the
    // marker's opacity as well as its hue.
    const Color invalid = designed->color * ViewSetup().selectionMarkerInvalidMoveColor;
    EXPECT_NEAR(sprite->color.r, invalid.r, 1e-4f);
    EXPECT_NEAR(sprite->color.a, invalid.a, 1e-4f);

    // With nothing picked up the marker fades out again and its node ends inactive, as those of
    // the other columns are.
    board.selection.Clear();
    Frames(30);
    EXPECT_FALSE(target.GetSceneNode()->IsActive());
}

// Raises damage events against a walled enemy and looks the resulting numbers up in the whole
// scene. The views are not updated and no time passes, so the numbers neither move on nor expire
// between the checks.
TEST_F(BoardViews, BackLineNumbersAlternateSidesAndShowWhatWasAbsorbed) {
    MakeWithWalledEnemy();
    BaseLinePresenter& presenter = Required(Enemy().GetBaselinePresenter());
    ASSERT_NE(presenter.GetBaseline(), nullptr) << "the enemy's back line has a model";
    Board& enemy = *battle.enemyBoard;
    // Tells which blueprint a number was made from by the name its node starts with.
    const auto numbersNamed = [](const std::string& name) {
        int count = 0;
        for (DamageView* view : engine::Scene::FindComponents<DamageView>()) {
            count += view->GetNode().Name().starts_with(name) ? 1 : 0;
        }
        return count;
    };
    AttackResult plain;
    plain.damage = 2;
    // The copy keeps the damage of 2 and adds 1 critical, so the two results differ only in what
    // makes the second a critical hit.
    AttackResult crit = plain;
    crit.critDamage = 1;
    // The hits count as 0, 1 and 2. Sides alternate by that count, so the plain hits 0 and 2 both
    // go left; if the critical one were not counted, they would be 0 and 1 and take different
    // sides.
    for (const AttackResult* hit : {&plain, &crit, &plain}) {
        battle.gameEvents.BaselineDamaged(enemy, *hit, true);
    }
    // Critical numbers count as shown: both plain ones then take the left template.
    const std::vector<DamageView*> shown = engine::Scene::FindComponents<DamageView>();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_GE(numbersNamed(ViewSetup().damageReceivedLeft->Name()), 2);

    // The damage is left unset, so the number has to appear because of the 5 absorbed alone.
    AttackResult absorbed;
    absorbed.absorbedDamage = 5;
    battle.gameEvents.BaselineDamaged(enemy, absorbed, true);
    AttackResult nothing;
    battle.gameEvents.BaselineDamaged(enemy, nothing, true);
    battle.gameEvents.BaselineDamaged(*battle.playerBoard, plain, true);
    const std::vector<DamageView*> all = engine::Scene::FindComponents<DamageView>();
    // Three from before plus the absorbed one.
    ASSERT_EQ(all.size(), 4u) << "nothing absorbed and nothing dealt shows no number; the player's has no model";
    const DamageView* last = nullptr;
    // Picks the number by its visible absorbed part, so the test does not depend on the order in
    // which the scene lists its components.
    for (DamageView* view : all) {
        if (view->absorbedRoot->IsActive()) {
            last = view;
        }
    }
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->damageText->text, "0");
    EXPECT_EQ(last->absorbedDamageText->text, "(-5)");
    EXPECT_FALSE(last->blockedRoot->IsActive());
}

/// A back line whose links the test sets.
class LinkingBaseline final : public Baseline {
public:
    using Baseline::Baseline;
    // Hits are ignored, since this back line exists only to report links.
    void OnHit(DamageProperties&) override {}
    // The span looks straight into the vector, so an assignment to linked shows at the next call,
    // and a span taken earlier must not be used after it.
    std::span<Unit* const> GetLinkedUnits() override { return linked; }

    // Not owned; the units have to outlive their place in this list.
    std::vector<Unit*> linked;
};

TEST_F(BoardViews, AUnitThatLeavesTheLinksStopsOnlyItsOwnBeam) {
    MakeWithWalledEnemy();
    Board& enemy = *battle.enemyBoard;
    // The board takes ownership of the new back line, and the reference is good for as long as it
    // stays there. The cast is sound because the object was created as this type in the same
    // expression. The views already exist by now, so they have to pick up the links from the board
    // as it is when they update.
    auto& links = static_cast<LinkingBaseline&>(*(enemy.baseline = std::make_unique<LinkingBaseline>(enemy)));
    Unit& first = battle.Spawn(Side::Enemy, {0, 1}, 5);
    Unit& second = battle.Spawn(Side::Enemy, {2, 1}, 5);
    links.linked = {&first, &second};
    Frames(2);

    const BaseLinePresenter& presenter = Required(Enemy().GetBaselinePresenter());
    ASSERT_EQ(presenter.GetLinkedUnitsEffects().size(), 2u);
    // Gives an empty reference when the unit has no record, its effect is missing or the effect
    // has no parts, which the assertion below turns into a clear failure.
    const auto beamOf = [&](const Unit& unit) -> Ref<Node> {
        for (const BaseLinePresenter::LinkedUnitEffect& record : presenter.GetLinkedUnitsEffects()) {
            if (record.unit == &unit && record.linkFx && !record.linkFx->components.empty()) {
                return record.linkFx->components.front();
            }
        }
        return nullptr;
    };
    // Held as Ref rather than as plain pointers, because a beam's node may be destroyed later in
    // the test and a Ref can still be asked whether it exists.
    const Ref<Node> firstBeam = beamOf(first);
    const Ref<Node> secondBeam = beamOf(second);
    ASSERT_TRUE(firstBeam && secondBeam);
    // Each beam reaches from the back line to its unit.
    const Vector3 target = first.view->GetPosition(true);
    // The beam is stretched along its z axis, so that scale has to equal the distance between its
    // start and the unit.
    EXPECT_NEAR(firstBeam->LocalScale().z, glm::distance(firstBeam->Position(), target), 1e-3f);

    // The first unit is alive and still on the board; dropping out of the list is all that ends
    // its link.
    links.linked = {&second};
    Frames(1);
    // One update notices the lost link, and these seconds give the beam time to end.
    FrameLoop::StepSeconds(2.5f);
    EXPECT_EQ(presenter.GetLinkedUnitsEffects().size(), 1u);
    // Either outcome will do: the node is destroyed, or it is kept but inactive.
    EXPECT_FALSE(firstBeam && firstBeam->IsActiveInHierarchy()) << "the unit that left lost its beam";
    EXPECT_TRUE(secondBeam && secondBeam->IsActiveInHierarchy()) << "the other link still shows";
}

TEST_F(BoardViews, TheBackLinesHitEffectsGoBackToThePoolWhenTheyAreOver) {
    MakeWithWalledEnemy();
    BaseLinePresenter& presenter = Required(Enemy().GetBaselinePresenter());
    BaselineController& controller = Required(presenter.GetBaselineController());
    // One effect serves both the standing and the fallen wall, so a single name finds it in either
    // pass.
    Node& hit = Required(engine::Assets::Load<Node>("effects/fx/FX_Hit.xml"));
    controller.hitEffectBlueprint = &hit;
    controller.hitEffectDeadBlueprint = &hit;

    // Looks among the pool's direct children, where effects in play are expected; the active ones
    // are in use.
    const auto activeHits = [] {
        std::vector<Ref<Node>> found;
        for (Node* child : EffectPool::GetInstance().GetNode().Children()) {
            if (child->IsActive() && child->Name() == "FX_Hit") {
                found.emplace_back(*child);
            }
        }
        return found;
    };
    // The order cannot be turned round: the wall falls in the second pass and nothing raises it
    // again.
    for (const bool dead : {false, true}) {
        SCOPED_TRACE(dead ? "fallen" : "standing");
        if (dead) {
            // The hit points are zeroed before the presenter is told, as it is the damage call
            // that makes it count as dead.
            battle.enemyBoard->SetHp(0);
            presenter.OnBaselineDamaged(*battle.enemyBoard, AttackResult(), false);
            ASSERT_TRUE(presenter.IsDead());
        }
        presenter.OnBaselineHit(*battle.enemyBoard, 1);
        const std::vector<Ref<Node>> shown = activeHits();
        // In the second pass this also shows that the effect of the first is no longer active.
        ASSERT_EQ(shown.size(), 1u);
        // Longer than the effect runs, so it should have been handed back by then.
        FrameLoop::StepSeconds(1.5f);
        EXPECT_TRUE(EffectPool::GetInstance().IsPooled(*shown.front())) << "it went back when it was over";
    }
}

TEST_F(BoardViews, AFallenBackLinesRuinGoesWithItsViews) {
    MakeWithWalledEnemy();
    BaselineController& controller = Required(Required(Enemy().GetBaselinePresenter()).GetBaselineController());
    controller.haveDeadWall = true;
    // Loaded assets are const while the field is not, hence the cast. The asset is the blueprint
    // from which the ruin is made.
    controller.deadWall = const_cast<Node*>(&Required(engine::Assets::Load<Node>("battle/units/wall.xml")));

    battle.gameEvents.BaselineDestroyed(*battle.enemyBoard);
    // With no parent, the ruin does not go along with the view's nodes, so clearing the views
    // removes it only if the controller sees to it. The Ref turns false once it is gone.
    const Ref<Node> ruin = Required(controller.GetDeadWallInstance());
    EXPECT_EQ(ruin->Parent(), nullptr) << "it stands at the scene's top level";

    // The battle starts again in the same scene.
    views.clear();
    // Gives a destruction put off to the end of a frame the chance to happen.
    FrameLoop::Step(1.0f / 60);
    EXPECT_FALSE(ruin);
}

TEST_F(BoardViews, TheHerosButtonCountsReinforcementsAndHidesWhenTheGameEnds) {
    PlayerBaselineHero& hero = Required(Player().GetBaselinePresenter()->GetHero());
    // Set directly on the hero. One engine step without a BoardView update is enough for the text
    // to follow.
    hero.numReinforcements = 6;
    FrameLoop::Step(1.0f / 60);
    EXPECT_EQ(hero.reinforcementText->text, "6");
    EXPECT_TRUE(hero.reinforcementButton->IsActive());
    hero.Defeat();
    FrameLoop::Step(1.0f / 60);
    EXPECT_FALSE(hero.reinforcementButton->IsActive());
    // The defeat is lifted first, so the highlight is the only reason left for the button to stay
    // hidden.
    hero.Revive();
    hero.SetHighlightedButton(true);
    FrameLoop::Step(1.0f / 60);
    EXPECT_FALSE(hero.reinforcementButton->IsActive()) << "a tutorial shows its own glowing button";
}

// ---- Spawner tiles

TEST_F(BoardViews, ASpawnerTileCountsTheTurnsToItsNextUnitAndBracketsAChance) {
    // The tiles below are put together by hand from slot, spawner and nodes, so each case controls
    // its chance and occupancy without playing any turns.
    const UnitType& bat = battle.AddUnitType("unit_test_bat", UnitElement::NONE);
    const auto meshOf = [](int index) { return std::make_shared<engine::Mesh>("mesh " + std::to_string(index)); };
    Unit& standing = battle.Spawn(Side::Player, {3, 3}, 1);
    struct Case {
        int chance;
        bool occupied;
        const char* text;
    };
    // A chance below 100 adds the brackets and an occupied cell removes the number, independently
    // of each other: 50 and occupied leaves "()".
    for (const Case& c : {Case{100, false, "3"}, Case{50, false, "(3)"}, Case{100, true, ""}, Case{50, true, "()"}}) {
        GridSlotDefinition design;
        design.spawner2.emplace();
        design.spawner2->spawnChance = c.chance;
        design.spawner2->startDelay = 3;
        design.spawner2->units.push_back({.unitType = &bat});
        UnitGridSlot slot(battle.playerBoard->unitGrid, design, 1, 1);
        Spawner spawner(slot, battle.random);
        // The running state is filled in as well as the design, so the countdown stands at 3
        // without a battle having started it.
        spawner.spawnerState.startDelay = 3;
        spawner.spawnerState.spawnChance = c.chance;
        if (c.occupied) {
            slot.unit = &standing;
        }

        Node& tile = Node::Create("Spawner");
        auto& view = tile.AddComponent<SpawnerView>();
        Node& text = Node::Create("Turns", &tile);
        view.timeToSpawnText = &text.AddComponent<engine::TextMesh>();
        Node& portal = Node::Create("Portal", &tile);
        view.meshFilter = &portal.AddComponent<engine::MeshRenderer>();
        // The fields are wired before Init. With 3 turns left the index would be 3 + 1 = 4, which
        // is clamped to 2, the last of three meshes.
        view.enemyMesh = {meshOf(0), meshOf(1), meshOf(2)};
        view.Init(spawner);
        FrameLoop::Step(1.0f / 60);
        EXPECT_EQ(view.timeToSpawnText->text, c.text) << c.chance << (c.occupied ? " occupied" : "");
        // Unlike the text, the delay is still reported while the cell is occupied.
        EXPECT_EQ(view.GetDelay(), 3);
        EXPECT_EQ(view.meshFilter->mesh, view.enemyMesh[2]) << "turns left + 1, clamped to the meshes";
        // The unit really stands in another cell and is only lent to this slot, so the link is
        // undone before the slot goes.
        slot.unit = nullptr;
        // Slot and spawner live for one pass of the loop, so the tile that was given them is
        // destroyed at once, not at some later frame.
        tile.DestroyNow();
    }
}

TEST_F(BoardViews, ASpentSpawnersTileShowsItSpentWithoutSwitchingItOffForTheBattle) {
    const UnitType& bat = battle.AddUnitType("unit_test_bat", UnitElement::NONE);
    GridSlotDefinition design;
    design.spawner2.emplace();
    design.spawner2->spawnChance = 100;
    design.spawner2->maxSpawnedUnits = 1;
    design.spawner2->units.push_back({.unitType = &bat});
    UnitGridSlot slot(battle.enemyBoard->unitGrid, design, 1, 1);
    Spawner spawner(slot, battle.random);
    spawner.spawnerState.active = true;
    // One unit of at most one has been brought, so the spawner is spent, although its active flag
    // is still set.
    spawner.spawnerState.spawnedUnits = 1;

    Node& tile = Node::Create("Spawner");
    auto& view = tile.AddComponent<SpawnerView>();
    Node& portal = Node::Create("Portal", &tile);
    view.meshFilter = &portal.AddComponent<engine::MeshRenderer>();
    view.Init(spawner);
    FrameLoop::Step(1.0f / 60);
    EXPECT_FALSE(portal.IsActive()) << "it brings nothing more";
    // Cells are chosen around active spawners: a battle shown must go as the same battle headless.
    EXPECT_TRUE(spawner.IsActiveSpawner()) << "the battle switches it off when it next asks";

    // The call is more than a query: it reports -1 for a spent spawner and switches it off. It
    // therefore has to come after the check that showing the tile left the flag alone.
    EXPECT_EQ(spawner.GetTurnsUntilSpawn(), -1);
    EXPECT_FALSE(spawner.IsActiveSpawner());
    tile.DestroyNow();
}

// ---- Cell markers

class TileIndicators : public BoardViews {
protected:
    // Takes the place of the base SetUp, so it calls Make itself; the converter exists only after
    // that.
    void SetUp() override {
        Make();
        indicators.emplace(ViewSetup(), *converter);
    }

    // Built on the current converter, so a test that calls Make again has to build this anew too.
    // As a member of the derived fixture it is destroyed before the converter.
    std::optional<TileIndicatorViews> indicators;
};

TEST_F(TileIndicators, ATargetIsMarkedOnceAndCentredOnItsArea) {
    // The area runs from (1, 1) to (2, 1), two cells wide and one high, which gives the scale (2,
    // 1, 1) and a centre halfway between the two cells.
    ViewEvents::AddTarget(TargetType::AttackTarget, {1, 1}, {2, 1}, Side::Enemy);
    // A second target on a marked cell is ignored: had it replaced the first, the scale would be
    // (1, 1, 1).
    ViewEvents::AddTarget(TargetType::MoveTarget, {1, 1}, {1, 1}, Side::Enemy);
    Node& marker = Required(indicators->GetTarget({1, 1}, Side::Enemy));
    EXPECT_EQ(marker.LocalScale(), Vector3(2, 1, 1));
    const Vector3 between =
        (converter->BoardToWorld({1, 1}, Side::Enemy) + converter->BoardToWorld({2, 1}, Side::Enemy)) / 2.0f;
    EXPECT_NEAR(glm::distance(marker.Position(), between), 0, 1e-4f);
    EXPECT_EQ(indicators->GetTarget({1, 1}, Side::Player), nullptr);
    // Removing a target that was never added does nothing.
    ViewEvents::RemoveTarget({3, 3}, Side::Enemy);
    ViewEvents::RemoveTarget({1, 1}, Side::Enemy);
    EXPECT_EQ(indicators->GetTarget({1, 1}, Side::Enemy), nullptr);
}

/// The outline pieces that are shown, by the names of their fields.
std::vector<std::string> ShownPieces(const TileHighlightComponent& cell) {
    // Every piece has to be set on the component, since each is dereferenced below. The order here
    // is also the order of the names in the expected lists.
    const std::vector<std::pair<const char*, const OptionalRef<Node>*>> pieces = {
        {"top", &cell.topBorder},           {"left", &cell.leftBorder},          {"right", &cell.rightBorder},
        {"bottom", &cell.bottomBorder},     {"tlIn", &cell.topLeftTurnIn},       {"tlOut", &cell.topLeftTurnOut},
        {"trIn", &cell.topRightTurnIn},     {"trOut", &cell.topRightTurnOut},    {"blIn", &cell.bottomLeftTurnIn},
        {"blOut", &cell.bottomLeftTurnOut}, {"brIn", &cell.bottomRightTurnIn},   {"brOut", &cell.bottomRightTurnOut},
        {"tlV", &cell.topLeftVertical},     {"tlH", &cell.topLeftHorizontal},    {"trV", &cell.topRightVertical},
        {"trH", &cell.topRightHorizontal},  {"blV", &cell.bottomLeftVertical},   {"blH", &cell.bottomLeftHorizontal},
        {"brV", &cell.bottomRightVertical}, {"brH", &cell.bottomRightHorizontal}};
    std::vector<std::string> shown;
    for (const auto& [name, node] : pieces) {
        if ((*node)->IsActive()) {
            shown.emplace_back(name);
        }
    }
    return shown;
}

TEST_F(TileIndicators, HighlightsOutlineTheirCellsAsAGroup) {
    int id = -1;
    const std::vector<Vector2i> one = {{1, 1}};
    // The fourth argument decides whether the highlight is kept. A passing one hides by itself and
    // leaves id untouched.
    ViewEvents::AddTileHighlight(UnitElement::RED, TileHighlightConfig::MakeList(one, false), Side::Player, false, id);
    EXPECT_EQ(id, -1) << "a passing highlight gets no id";
    std::vector<TileHighlightComponent*> cells = engine::Scene::FindComponents<TileHighlightComponent>();
    ASSERT_EQ(cells.size(), 1u);
    // A lone cell shows all four borders, each pair closed by an inward turn.
    EXPECT_EQ(ShownPieces(*cells[0]),
              (std::vector<std::string>{"top", "left", "right", "bottom", "tlIn", "trIn", "blIn", "brIn"}));
    EXPECT_FALSE(cells[0]->AutoHides() == false);

    // Two cells side by side on the enemy's board: no border between them, joints at their shared corners.
    const std::vector<Vector2i> pair = {{0, 2}, {1, 2}};
    ViewEvents::AddTileHighlight(UnitElement::GREEN, TileHighlightConfig::MakeList(pair, false), Side::Enemy, true, id);
    // Ids start at 0, and the passing highlight before used none up.
    EXPECT_EQ(id, 0);
    ASSERT_EQ(indicators->GetTileHighlights().size(), 1u);
    const auto& components = indicators->GetTileHighlights()[0].components;
    ASSERT_EQ(components.size(), 2u);
    // The right border and both right corners give way to horizontal joints, as the outline runs
    // on into the next cell; the second cell mirrors this on its left.
    EXPECT_EQ(ShownPieces(*components[0]),
              (std::vector<std::string>{"top", "left", "bottom", "tlIn", "blIn", "trH", "brH"}));
    EXPECT_EQ(ShownPieces(*components[1]),
              (std::vector<std::string>{"top", "right", "bottom", "trIn", "brIn", "tlH", "blH"}));
    EXPECT_FALSE(components[0]->AutoHides());

    // A kept highlight pulses until it is removed, half a second after it is asked to go.
    Ref<TileHighlightComponent> kept = components[0];
    FrameLoop::StepSeconds(2);
    EXPECT_TRUE(kept && !kept->IsFadingOut());
    // The delay is 0.5 seconds: after 0.4 the highlight still pulses, and after 0.4 + 0.2 = 0.6 it
    // is fading.
    ViewEvents::RemoveTileHighlight(0, 0.5f);
    FrameLoop::StepSeconds(0.4f);
    EXPECT_FALSE(kept->IsFadingOut());
    FrameLoop::StepSeconds(0.2f);
    EXPECT_TRUE(kept->IsFadingOut());
    // The record goes when the fade starts, not when it ends, so a component may outlive its entry
    // in the list.
    EXPECT_TRUE(indicators->GetTileHighlights().empty());
    // An id already removed is accepted without effect.
    ViewEvents::RemoveTileHighlight(0, 0);
}

}  // namespace
}  // namespace grix
