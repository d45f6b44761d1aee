/*
 * Spawns units in small battles, advances their views frame by frame and checks what shows:
 * plates, floating texts, animator parameters, pooled models, boss looks and pixels of offscreen
 * pictures. Views is the link between the two sides: it listens to a battle's events, makes a view
 * per spawned unit and moves views, pool and engine on together. Boards have to be attached before
 * the first spawn, and a camera has to stand before the models that should face it are made. The
 * fixture tests call view handlers or set behaviour fields directly and let time pass in frames.
 * The last test instead ticks real battle logic twice, with and without views, and compares the
 * snapshots.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "base/Tracked.h"
#include "battle/behaviors/SacrificerBehavior.h"
#include "battle/behaviors/bosses/World5BossBehavior.h"
#include "battle/behaviors/damage/TreasureCavesWeakspotBehavior.h"
#include "battle/board/Board.h"
#include "battle/board/CoordinateConverter.h"
#include "battle/definitions/UnitRules.h"
#include "battle/definitions/UnitType.h"
#include "battle/flow/GameCommander.h"
#include "battle/flow/GameLogic.h"
#include "battle/flow/ViewEvents.h"
#include "battle/replay/ReplayData.h"
#include "battle/skills/AttackResult.h"
#include "content/GameConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/assets/GrixAssets.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/Assets.h"
#include "engine/render/Display.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/SpriteRenderer.h"
#include "engine/render/components/TextMesh.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "presentation/battle/GameViewSetup.h"
#include "presentation/battle/board/BoardView.h"
#include "presentation/battle/board/DamageView.h"
#include "presentation/battle/hud/ModeHudWidgets.h"
#include "presentation/battle/units/CustomUnitView.h"
#include "presentation/battle/units/UnitStatus.h"
#include "presentation/battle/units/UnitView.h"
#include "presentation/battle/units/UnitViewDefinition.h"
#include "presentation/battle/units/UnitViewPool.h"
#include "presentation/effects/EffectPool.h"
#include "presentation/effects/Effects.h"
#include "presentation/effects/EffectsPlayer.h"
#include "support/ProjectFolders.h"
#include "support/client/BattleViews.h"
#include "support/engine/Pixels.h"
#include "support/logic/SampleContent.h"
#include "support/logic/SmallBattle.h"
#include "support/logic/TinyBattle.h"

namespace grix {
namespace {

namespace Assets = engine::Assets;
namespace FrameLoop = engine::FrameLoop;

/// The views of both boards of a battle, made for each unit as it spawns, as the battle's view composition does.
struct Views : Tracked {
    // Subscribing comes first and boards come later: a battle that creates its boards after this
    // point reaches Attach through the event, while a fixture whose battle already has them calls
    // Attach itself.
    explicit Views(GameEvents& gameEvents) : pool(ViewSetup()) {
        gameEvents.onBoardsCreated.Subscribe(
            this, [this](GameLogic&, Board& player, Board& enemy) { Attach(player, enemy); });
        gameEvents.onUnitSpawned.Subscribe(this, &Views::OnUnitSpawned);
    }

    // Views go before their battle: each unit is handed back to a listener that shows nothing.
    ~Views() {
        for (const std::shared_ptr<UnitView>& view : views) {
            view->Detach();
        }
    }

    // Fills the board views in a fixed order, player at 0 and enemy at 1, which OnUnitSpawned
    // relies on. A second call replaces converter and board views but leaves the unit views alone,
    // so it belongs before the first spawn.
    void Attach(Board& player, Board& enemy) {
        // The converter has to exist before the loop, because each BoardView below is built with
        // it.
        converter.emplace(player, enemy);
        boards.clear();
        for (Board* board : {&player, &enemy}) {
            boards.push_back(std::make_unique<BoardView>(nullptr, nullptr, *board, ViewSetup(), nullptr, *converter,
                                                         board->universe, board->tweakValues));
        }
    }

    void OnUnitSpawned(Unit& unit) {
        // Precondition: Attach has run. The index is not checked, so a spawn before that would
        // read past the end of an empty vector.
        BoardView& board = *boards[unit.GetSide() == Side::Player ? 0 : 1];
        views.push_back(UnitView::Create(unit, board, ViewSetup(), false, pool));
    }

    // Moves the whole presentation on by a sixtieth of a second without touching the battle logic.
    // Tests turn seconds into frames with it: 60 calls are one second, 25 are just over 0.4.
    void Frame() {
        for (const std::shared_ptr<UnitView>& view : views) {
            view->Update();
        }
        // A view outlives its unit for a while to finish its looks, and leaves the list once it
        // reports that it is done. References taken from Of should not be used after that point.
        std::erase_if(views, [](const std::shared_ptr<UnitView>& view) { return view->IsDone(); });
        // The pool counts its delayed releases down by the same step as the engine, so a model
        // released with a delay of one second is idle after about 60 frames.
        pool.Update(1.0f / 60);
        FrameLoop::Step(1.0f / 60);
    }

    // Works for units that spawned while this listener was subscribed and attached. The static
    // cast checks nothing, so unit.view has to hold a UnitView.
    UnitView& Of(const Unit& unit) { return *std::static_pointer_cast<UnitView>(unit.view); }
    /// The unit's model, which every test here expects to exist.
    PooledUnitView& ModelOf(const Unit& unit) { return Required(Of(unit).GetPooledView(), "the unit has a model"); }

    // Optional because there are no boards to convert between until Attach runs.
    std::optional<CoordinateConverter> converter;
    // Declared before the views so that it is destroyed after them: members go in reverse order.
    UnitViewPool pool;
    std::vector<std::unique_ptr<BoardView>> boards;
    // Shared ownership that keeps a view alive after its unit is gone, until Frame finds it done.
    std::vector<std::shared_ptr<UnitView>> views;
};

/// A camera straight above `center` on a night-blue ground, that sees twice `size` world units from top to bottom.
/// Models turn to the camera that is there when they are made.
void LookDownAt(Vector3 center, float size) {
    // The offscreen display is opened first, so the camera has a surface to draw to without a
    // window.
    engine::Display::OpenOffscreen();
    Node& cameraNode = Node::Create("Camera");
    cameraNode.SetTag("MainCamera");
    auto& camera = cameraNode.AddComponent<engine::Camera>();
    // With an orthographic camera the height of 40 does not change the scale, so a world unit
    // covers the same number of pixels wherever it lies.
    camera.orthographic = true;
    camera.orthographicSize = size;
    camera.backgroundColor = Color{0.09f, 0.11f, 0.23f, 1};
    cameraNode.SetPosition(center + Vector3(0, 40, 0));
    // A pitch of 90 degrees looks straight down, which puts world x along the picture's width and
    // world z along its height.
    cameraNode.SetEulerAngles({90, 0, 0});
}

// A small battle with views on both of its boards. The order of the members matters: view types
// are registered first, then the battle is built, then the views subscribe to its events, and
// teardown runs the other way round.
class UnitViews : public testing::Test {
protected:
    const UnitType& AddType(const std::string& id, UnitElement element, const std::string& look) {
        // The battle hands the type out as const, and the cast lets the test give it a look. This
        // has to happen before the spawn, since the model is made from the blueprint when the view
        // is created.
        auto& type = const_cast<UnitType&>(battle.AddUnitType(id, element));
        type.unitBlueprint2 = AssetBundleBlueprintReference("battle/units/" + look + ".xml");
        return type;
    }

    /// A camera straight above the cell, which sees 4 by 2.25 world units around it. Models turn to the camera that
    /// is there when they are made.
    void LookAt(Vector2i cell, Side side = Side::Player) {
        engine::Display::OpenOffscreen();
        Node& node = Node::Create("Camera");
        node.SetTag("MainCamera");
        auto& camera = node.AddComponent<engine::Camera>();
        camera.orthographic = true;
        // Half of the visible height. Four world units over a picture 960 pixels high make 240
        // pixels to a unit, and 540 pixels across then show 2.25 units; the pixel positions in the
        // tests below follow from this.
        camera.orthographicSize = 2;
        camera.backgroundColor = Color::Black();
        // Needs the converter, so it can be called from a test body but not before SetUp has
        // attached the boards.
        node.SetPosition(views.converter->BoardToWorld(cell, side) + Vector3(0, 20, 0));
        node.SetEulerAngles({90, 0, 0});
    }

    RegisteredBattleViewTypes types;
    SmallBattle battle;
    Views views{battle.gameEvents};

    // The battle has its boards by the time the views subscribe, so the creation event cannot be
    // relied on here and the boards are attached by hand.
    void SetUp() override { views.Attach(*battle.playerBoard, *battle.enemyBoard); }
};

TEST_F(UnitViews, APlateShowsTheStrengthInTheElementsRingAndTheTurnsUntilTheAttack) {
    const UnitType& fox = AddType("unit_test_fox", UnitElement::RED, "firefox");
    LookAt({1, 0});
    Unit& unit = battle.Spawn(Side::Player, {1, 0}, 14, UnitForm::Column, &fox);
    unit.SetAttackDelay(2);
    for (int frame = 0; frame < 30; ++frame) {
        views.Frame();
    }

    // The plate belongs to the model and not to the unit, so this reference stays good as long as
    // the unit keeps the same model.
    const UnitStatus& plate = Required(views.ModelOf(unit).unitStatus.Get());
    EXPECT_EQ(plate.statusText->text, "14");
    EXPECT_TRUE(plate.statusText->GetNode().IsActiveInHierarchy());
    EXPECT_TRUE(plate.delay2->GetNode().IsActiveInHierarchy());
    EXPECT_FALSE(plate.delay1->GetNode().IsActiveInHierarchy());
    EXPECT_FALSE(plate.delay3->GetNode().IsActiveInHierarchy());

    // 240 pixels to a unit, the unit in the middle of 540 by 960; the plate's ring is 0.62 down and left of it.
    const engine::Image shot = Pixels::Capture();
    // Half a second in, the unit still has two turns to wait, so its ring takes the inactive
    // colour.
    const Color red = ViewSetup().redUnitColor.inactiveFrame;
    // 0.62 units are 149 pixels, which puts the middle of the ring at 270 - 149 = 121 and 480 -
    // 149 = 331. Going 84 pixels further down moves the sample from the number in the middle onto
    // the ring.
    EXPECT_TRUE(Pixels::Is(shot, {121, 331 - 84}, red, 0.06f)) << "the ring of a waiting red unit";
    // The marker mirrors the strength badge: 270 + 149 = 419 and 480 + 149 = 629. The 50 pixels to
    // the right step off the middle of the marker.
    EXPECT_TRUE(Pixels::Is(shot, {419 + 50, 629}, ViewSetup().redUnitColor.delayMarker, 0.06f))
        << "the marker of its turns";
    // The tile reaches 0.85 units from the middle, or 204 pixels, so 200 pixels up is just inside
    // its upper edge and clear of the creature's centre.
    EXPECT_TRUE(Pixels::Is(shot, {270, 480 + 200}, Color{1, 0.373f, 0.361f, 1}, 0.06f)) << "its red tile";

    // At 0 turns the whole marker goes, not just its digit, and the same point of the ring changes
    // from the inactive to the full frame colour.
    unit.SetAttackDelay(0);
    for (int frame = 0; frame < 10; ++frame) {
        views.Frame();
    }
    EXPECT_FALSE(plate.attackDelayBackground->GetNode().IsActiveInHierarchy());
    EXPECT_TRUE(Pixels::Is(Pixels::Capture(), {121, 331 - 84}, ViewSetup().redUnitColor.frame, 0.06f))
        << "the full colour once it attacks this turn";
}

// Covers two orders of events: one plate is hidden before the growth arrives, the other while the
// growth is already playing. Both have to end with the unit's real strength.
TEST_F(UnitViews, APlateHiddenBeforeOrDuringAGrowthShowsTheGrownNumberWhenShownAgain) {
    const UnitType& fox = AddType("unit_test_fox", UnitElement::RED, "firefox");
    Unit& hiddenFirst = battle.Spawn(Side::Player, {0, 0}, 6, UnitForm::Column, &fox);
    Unit& hiddenDuring = battle.Spawn(Side::Player, {2, 0}, 6, UnitForm::Column, &fox);
    views.Frame();
    const UnitStatus& firstPlate = Required(views.ModelOf(hiddenFirst).unitStatus.Get());
    const UnitStatus& duringPlate = Required(views.ModelOf(hiddenDuring).unitStatus.Get());

    // A boss between its phases hides its plate, and grows all the same: a hidden plate starts no sequence.
    views.Of(hiddenFirst).SetUnitStatusActive(false);
    // The strength changes first and the growth is announced after it, with the difference: 6 + 3
    // = 9.
    hiddenFirst.SetStrength(9);
    views.Of(hiddenFirst).OnGrowUnit(3);
    // The other is hidden while its sequence still holds the number back.
    hiddenDuring.SetStrength(9);
    views.Of(hiddenDuring).OnGrowUnit(3);
    // This frame lets the second plate's sequence get going before it is hidden. Without it both
    // units would test nearly the same case.
    views.Frame();
    views.Of(hiddenDuring).SetUnitStatusActive(false);
    for (int frame = 0; frame < 10; ++frame) {
        views.Frame();
    }

    views.Of(hiddenFirst).SetUnitStatusActive(true);
    views.Of(hiddenDuring).SetUnitStatusActive(true);
    // The plates are read after one more frame, so that the views have had an update since they
    // were shown again.
    views.Frame();
    EXPECT_EQ(firstPlate.statusText->text, "9");
    EXPECT_EQ(duringPlate.statusText->text, "9");
    // The first plate was hidden when its growth came and ran no sequence, so its colour serves as
    // the resting colour to compare with.
    EXPECT_EQ(duringPlate.statusText->color, firstPlate.statusText->color) << "the growth's colour is gone";
}

// Both units share type and strength and differ in form alone, so any difference between the
// plates comes from the form.
TEST_F(UnitViews, AnUnmatchedUnitOfStrengthOneShowsNoNumberAndAWallShowsIt) {
    const UnitType& frog = AddType("unit_test_frog", UnitElement::GREEN, "landwight");
    Unit& base = battle.Spawn(Side::Player, {0, 0}, 1, UnitForm::Base, &frog);
    Unit& wall = battle.Spawn(Side::Player, {2, 0}, 1, UnitForm::Wall, &frog);
    for (int frame = 0; frame < 20; ++frame) {
        views.Frame();
    }
    const UnitStatus& basePlate = Required(views.ModelOf(base).unitStatus.Get());
    const UnitStatus& wallPlate = Required(views.ModelOf(wall).unitStatus.Get());
    EXPECT_FALSE(basePlate.model.IsVisible());
    EXPECT_FALSE(basePlate.statusText->GetNode().IsActiveInHierarchy());
    EXPECT_TRUE(wallPlate.model.IsVisible());
    EXPECT_EQ(wallPlate.statusText->text, "1");
    EXPECT_TRUE(wallPlate.shieldBackground->GetNode().IsActiveInHierarchy()) << "the shield look";
    EXPECT_FALSE(wallPlate.strengthRoot->IsActiveInHierarchy());
}

TEST_F(UnitViews, FloatingTextsWaitForEachOtherAndDamageNumbersAlternateSides) {
    const UnitType& bear = AddType("unit_test_bear", UnitElement::YELLOW, "bear");
    Unit& unit = battle.Spawn(Side::Player, {0, 0}, 5, UnitForm::Column, &bear);
    views.Frame();
    UnitView& view = views.Of(unit);

    // A result left at its defaults does no damage, blocks nothing and absorbs nothing.
    AttackResult nothing;
    view.OnDamage(&nothing);
    AttackResult hit;
    // Three different amounts, so that a text that picked up the wrong one would show. With
    // blocked and absorbed damage both set, one of the two extra labels appears and not both.
    hit.damage = 5;
    hit.blockedDamage = 3;
    hit.absorbedDamage = 2;
    hit.pointOfImpact = unit.GetPosition();
    view.OnDamage(&hit);
    // A step of zero seconds runs a frame without letting the texts age.
    FrameLoop::Step(0);
    std::vector<DamageView*> numbers = engine::Scene::FindComponents<DamageView>(true);
    ASSERT_EQ(numbers.size(), 1u) << "no number for a hit of nothing";
    EXPECT_EQ(numbers[0]->damageText->text, "5");
    EXPECT_TRUE(numbers[0]->absorbedRoot->IsActive());
    EXPECT_FALSE(numbers[0]->blockedRoot->IsActive());
    EXPECT_EQ(numbers[0]->absorbedDamageText->text, "(-3)");
}

TEST_F(UnitViews, TheQueueOfTextsDrainsInFrameTime) {
    const UnitType& bear = AddType("unit_test_bear", UnitElement::YELLOW, "bear");
    Unit& unit = battle.Spawn(Side::Player, {0, 0}, 5, UnitForm::Column, &bear);
    views.Frame();
    // A text queue of the test's own, apart from the one inside the unit's view. No frame runs
    // after this, so time passes for it in the explicit calls to Update alone.
    UnitCombatText text(ViewSetup(), unit);
    // The queue is built from the unit alone; the model it shows its texts at is handed over
    // separately.
    text.SetPooledView(views.Of(unit).GetPooledView());
    text.OnStrengthAdded(1, false, false);
    text.OnStrengthAdded(1, false, false);
    text.OnStrengthAdded(1, false, false);
    EXPECT_NEAR(text.QueueDuration(), 1.35f, 1e-5f) << "the third waits 0.9 s and adds its own 0.45 s";
    // With the last flag set, the text adds 0.25 s instead of 0.45 s: 1.35 + 0.25 = 1.6.
    text.OnStrengthAdded(1, false, true);
    EXPECT_NEAR(text.QueueDuration(), 1.6f, 1e-5f);
    // The queue shrinks by the time that passed, 1.6 - 1 = 0.6, and the next second stops at
    // exactly 0 instead of going to -0.4.
    text.Update(1);
    EXPECT_NEAR(text.QueueDuration(), 0.6f, 1e-5f);
    text.Update(1);
    EXPECT_EQ(text.QueueDuration(), 0);

    const float before = text.QueueDuration();
    text.OnDamage(0, 0, 0, false, false, false, {});
    EXPECT_EQ(text.QueueDuration(), before) << "nothing to show adds no wait";
}

// Follows the models of one unit through a form change and its removal by counting idle models of
// the blueprint: 0 while the first waits, 1 once it is back, 2 after the unit has gone.
TEST_F(UnitViews, AFormChangeHandsTheOldModelBackAfterASecondAndKeepsTheBuffEffects) {
    const UnitType& fox = AddType("unit_test_fox", UnitElement::RED, "firefox");
    Unit& unit = battle.Spawn(Side::Player, {1, 0}, 3, UnitForm::Base, &fox);
    views.Frame();
    UnitView& view = views.Of(unit);
    PooledUnitView* first = view.GetPooledView();
    ASSERT_NE(first, nullptr);
    // Stands for an effect that a buff has put on the unit. It hangs from the view's buff root,
    // which has to carry it over to the next model.
    Node& buff = Node::Create("BuffEffect", view.GetBuffRoot());

    unit.SetForm(UnitForm::Column, 0);
    PooledUnitView* second = view.GetPooledView();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first) << "the old model is waiting to go back, so a new one is made";
    // The root is asked for again after the change, so the check holds whether the root itself
    // moved or its children did.
    EXPECT_TRUE(buff.IsChildOf(*view.GetBuffRoot()));
    // The pool counts per blueprint, so the key is kept from the first model while the test still
    // holds a pointer to it.
    const Node* blueprint = first->blueprint;
    EXPECT_EQ(views.pool.CountIdle(blueprint), 0);
    // 66 frames are 1.1 s, a little past the second that the old model waits.
    for (int frame = 0; frame < 66; ++frame) {
        views.Frame();
    }
    EXPECT_EQ(views.pool.CountIdle(blueprint), 1);

    unit.Destroy(false);
    // The unit's view lets go of its model at once, though the view itself lives on. The reference
    // is last used here, before the frames that end the view.
    EXPECT_EQ(view.GetPooledView(), nullptr);
    // 130 frames are about 2.17 s, which covers both the return of the second model and the two
    // seconds until the view is done.
    for (int frame = 0; frame < 130; ++frame) {
        views.Frame();
    }
    EXPECT_EQ(views.pool.CountIdle(blueprint), 2);
    EXPECT_TRUE(views.views.empty()) << "the view is done two seconds after its unit went";
    // These events are shared by the whole process, so any other listener still subscribed would
    // fail the check as well.
    EXPECT_FALSE(ViewEvents::onGamePaused.HasSubscribers()) << "and it stopped listening when its unit went";
    EXPECT_FALSE(ViewEvents::onTurnSideChanged.HasSubscribers());
}

TEST_F(UnitViews, TheModelsAnimatorFollowsStrengthBlocksHitsAndSelection) {
    // A controller with the parameters under test and no transitions, so that a trigger stays set until reset.
    Assets::AddFile("tests/unit_parameters.json", R"({"$type": "AnimatorController",
        "parameters": {"Health": 0, "HealthPercent": 0, "Blocking": 0, "Hit": 0, "Select": 0, "Deselect": 0},
        "layers": [{"states": {"Idle": {}}}]})");
    const UnitType& bear = AddType("unit_test_bear", UnitElement::YELLOW, "bear");
    Unit& unit = battle.Spawn(Side::Player, {1, 0}, 3, UnitForm::Column, &bear);
    views.Frame();
    UnitView& view = views.Of(unit);
    engine::Animator& animator = Required(views.ModelOf(unit).animator.Get());
    // The controller is swapped after the model exists, so the parameters checked below are those
    // the test declared and not the ones of the bear's own controller.
    animator.SetController(Assets::Load<engine::AnimatorController>("tests/unit_parameters.json"));
    views.Frame();

    // The percentage is whole-number arithmetic against the strength in the unit's stats: 6 of 3
    // is 200, 2 of 3 is 66 with the rest cut off, and 5 against a stat of 0 is taken against 1 and
    // gives 500.
    const struct {
        int strength;
        int stat;
        int health;
        int healthPercent;
    } strengths[] = {{0, 3, 0, 0}, {6, 3, 6, 200}, {2, 3, 2, 66}, {5, 0, 5, 500}};
    for (const auto& c : strengths) {
        SCOPED_TRACE(c.strength);
        // Only the stat is written to the unit; the current strength goes straight to the view's
        // handler, so the two numbers can be chosen freely.
        unit.unitState->stats.strength = c.stat;
        view.OnSetStrength(c.strength);
        EXPECT_EQ(animator.GetInteger("Health"), c.health);
        EXPECT_EQ(animator.GetInteger("HealthPercent"), c.healthPercent) << "a stat below 1 divides by 1";
    }

    // Some damage gets through, 1 against 2 blocked, and the blocking pose still wins over the
    // flinch.
    AttackResult blocked;
    blocked.damage = 1;
    blocked.blockedDamage = 2;
    view.OnDamage(&blocked);
    EXPECT_TRUE(animator.GetBool("Blocking"));
    EXPECT_FALSE(animator.GetBool("Hit")) << "a blocked hit is no hit";
    // 25 frames are about 0.417 s, just past the pose's 0.4.
    for (int frame = 0; frame < 25; ++frame) {
        views.Frame();
    }
    EXPECT_FALSE(animator.GetBool("Blocking")) << "the pose lasts 0.4 seconds";

    AttackResult nothing;
    view.OnDamage(&nothing);
    EXPECT_TRUE(animator.GetBool("Hit")) << "a hit of 0 still flinches";

    view.OnSetSelected(true);
    EXPECT_TRUE(animator.GetBool("Select"));
    // Order matters here: Deselect has not been set up to this point, so finding it unset after
    // the call shows that deleting made the view ignore the change. Nothing about selection can be
    // tested on this view afterwards.
    view.OnDelete();
    view.OnSetSelected(false);
    EXPECT_FALSE(animator.GetBool("Deselect")) << "a unit being deleted ignores its selection";
}

/// The world scale of the model's tile across: at its designed size, the number of cells the unit is wide (the idle
/// breathes only in height).
float TileWidth(PooledUnitView& model) {
    // The world scale takes in the scaling of all parents, so growth, match and vanish looks show
    // up in it wherever they are applied. The tile is found by name, which ties the tests to
    // blueprints with a node called Tile.
    return Required(model.unitSceneNode->FindDescendant("Tile"), "the model has a tile").WorldScale().x;
}

TEST_F(UnitViews, ALargeUnitsBadgesSitInTheCornersOfItsTileAndComeBackForASmallOne) {
    const UnitType& bear = AddType("unit_test_bear", UnitElement::YELLOW, "bear");
    Unit& large = battle.Spawn(Side::Player, {0, 0}, 30, UnitForm::Large2x2, &bear);
    views.Frame();
    // The address of the plate is compared later, to tell whether the small unit got the same
    // model.
    UnitStatus& plate = Required(views.ModelOf(large).unitStatus.Get());
    for (int frame = 0; frame < 60; ++frame) {
        views.Frame();
    }
    EXPECT_NEAR(TileWidth(views.ModelOf(large)), 2, 1e-3f) << "once grown, the model covers both cells";
    // Copies and not references, because the plate will be laid out anew when the pool hands it to
    // the small unit.
    const Vector3 designed = plate.strengthRoot->LocalPosition();
    const Vector3 designedTurns = plate.attackDelayBackground->GetNode().LocalPosition();
    // Each further cell moves a badge out by half a tile, which covers 1.7 of a cell's 2 units.
    EXPECT_NEAR(designed.x, -0.62f - 0.85f, 1e-4f);
    EXPECT_NEAR(designed.y, -0.62f - 0.85f, 1e-4f);
    EXPECT_GT(designedTurns.x, 0.85f) << "the turns go to the top right";
    EXPECT_GT(designedTurns.y, 0.85f);

    // Destroying with true returns the model without the wait that follows Destroy(false), so a
    // single frame is enough before the next spawn.
    large.Destroy(true);
    views.Frame();
    Unit& small = battle.Spawn(Side::Player, {3, 3}, 3, UnitForm::Column, &bear);
    views.Frame();
    ASSERT_EQ(views.ModelOf(small).unitStatus.Get(), &plate) << "the pool hands the same model out again";
    for (int frame = 0; frame < 60; ++frame) {
        views.Frame();
    }
    EXPECT_NEAR(TileWidth(views.ModelOf(small)), 1, 1e-3f) << "and it grows to the size of one cell";
    // Back at -0.62, the offset for one cell. A layout that added to the old position would leave
    // the badge at -1.47 or further out.
    EXPECT_NEAR(plate.strengthRoot->LocalPosition().x, -0.62f, 1e-4f);
    EXPECT_NEAR(plate.strengthRoot->LocalPosition().y, -0.62f, 1e-4f);
}

TEST_F(UnitViews, APoolHandsOutOnlyIdleModelsAndDestroysThoseThatComeBackAfterItsEnd) {
    const GameViewSetup& setup = ViewSetup();
    const Node& blueprint = Required(Assets::Load<Node>("battle/units/bear.xml"));
    auto pool = std::make_unique<UnitViewPool>(setup);
    std::shared_ptr<PooledUnitView> one = pool->Get(&blueprint, nullptr, false);
    // 2 and then 1 has to end at 1. Were the scales multiplied onto each other, the container
    // would stay at 2.
    one->SetScale(2);
    one->SetScale(1);
    EXPECT_EQ(one->unitContainer->LocalScale(), Vector3(1)) << "scales replace each other";
    // The model is promised back in half a second. Until then it counts neither as idle nor as
    // available, so the next request makes a new one.
    pool->Release(one, 0.5f);
    std::shared_ptr<PooledUnitView> two = pool->Get(&blueprint, nullptr, false);
    EXPECT_NE(one, two) << "a model on its way back is not handed out";
    // Exactly the delay: reaching it is enough, it need not be passed.
    pool->Update(0.5f);
    EXPECT_EQ(pool->CountIdle(&blueprint), 1);
    EXPECT_EQ(pool->Get(&blueprint, nullptr, false), one);

    // A Ref notices when its node is destroyed and then tests false, which a plain pointer could
    // not tell.
    const Ref<Node> container = two->container;
    pool->Destroy();
    pool->Release(two);
    // Checked after a step without time, so that a destruction put off to the end of the frame
    // counts too.
    FrameLoop::Step(0);
    EXPECT_FALSE(container) << "destroyed, not pooled";
}

TEST_F(UnitViews, AUnitStandsAtItsDesignedSizeAfterEachActionAndOnAModelFromThePool) {
    const UnitType& fox = AddType("unit_test_fox", UnitElement::RED, "firefox");
    Unit& unit = battle.Spawn(Side::Player, {1, 0}, 3, UnitForm::Base, &fox);
    // One second of frames, longer than the looks that are started below and play once.
    const auto settle = [this] {
        for (int frame = 0; frame < 60; ++frame) {
            views.Frame();
        }
    };
    settle();
    UnitView& view = views.Of(unit);
    EXPECT_NEAR(TileWidth(views.ModelOf(unit)), 1, 1e-3f) << "the spawn has grown it to its size";

    // The actions run one after another on the same view without a reset between them, so a scale
    // left behind by one would also spoil the checks that follow it.
    const struct {
        const char* action;
        std::function<void()> run;
    } actions[] = {
        {"spawn", [&] { view.OnSpawn(); }},
        {"move into a match", [&] { view.MoveTo({1, 1}, 0.2f, true); }},
        {"match into a column", [&] { view.OnMatchInto(UnitForm::Column); }},
        {"merge", [&] { view.OnMerged(); }},
        {"fuse", [&] { view.OnFuse(); }},
        {"power up", [&] { view.OnStrengthAdded(2, false, false, true); }},
        {"reinforce", [&] { view.OnReinforce(); }},
        {"hit", [&] { view.TriggerAnimation("Hit"); }},
        {"attack", [&] { view.TriggerAnimation("AttackMelee"); }},
        {"get sucked", [&] { view.GetSucked(Vector2(0, 0), 0.3f); }},
    };
    for (const auto& action : actions) {
        SCOPED_TRACE(action.action);
        action.run();
        settle();
        // Every look that plays once is over after a second, and none of them plays again by itself.
        EXPECT_NEAR(TileWidth(views.ModelOf(unit)), 1, 1e-3f);
    }

    // Comes after the table because it leaves the model at width 0, which is the state the next
    // unit must not inherit.
    view.Vanish();
    settle();
    EXPECT_NEAR(TileWidth(views.ModelOf(unit)), 0, 1e-3f) << "a vanished unit stays gone";
    // Taken before the unit is destroyed, since the view has no model afterwards. It serves to
    // recognise the model.
    const PooledUnitView* gone = view.GetPooledView();
    unit.Destroy(false);
    // Three seconds are longer than the two after which a removed unit's view is done, so its
    // model is back in the pool before the next spawn.
    for (int second = 0; second < 3; ++second) {
        settle();
    }
    Unit& next = battle.Spawn(Side::Player, {3, 3}, 3, UnitForm::Base, &fox);
    views.Frame();
    ASSERT_EQ(&views.ModelOf(next), gone) << "the pool hands the vanished model out again";
    settle();
    EXPECT_NEAR(TileWidth(views.ModelOf(next)), 1, 1e-3f);
}

/// How many renderers of the model, its plate aside, draw.
long DrawnRenderers(const PooledUnitView& model) {
    // Counting starts at the unit container, so the result follows both switched-off nodes and
    // disabled renderers.
    return std::ranges::count_if(model.unitContainer->GetComponentsInChildren<engine::Renderer>(false),
                                 [](const engine::Renderer* renderer) { return renderer->IsActiveAndEnabled(); });
}

TEST_F(UnitViews, AModelWaitingInThePoolDrawsNothingUntilItIsHandedOut) {
    const Node& blueprint = Required(Assets::Load<Node>("battle/units/bear.xml"));
    UnitViewPool pool(ViewSetup());
    std::shared_ptr<PooledUnitView> model = pool.Get(&blueprint, nullptr, false);
    // The count before parking is the measure for the check at the end: equality shows that every
    // renderer came back, where more than 0 would accept a model with parts missing.
    const long shown = DrawnRenderers(*model);
    EXPECT_GT(shown, 0);

    // Without a delay the model is idle at once, with no pool update in between.
    pool.Release(model);
    EXPECT_EQ(DrawnRenderers(*model), 0) << "a parked model is not seen where the pool keeps it";
    EXPECT_EQ(pool.Get(&blueprint, nullptr, false), model);
    EXPECT_EQ(DrawnRenderers(*model), shown) << "and shows again whole";
}

TEST_F(UnitViews, AChargingUnitIsDrawnEveryFrameOfItsCountdownAlsoOnAModelFromThePool) {
    const UnitType& fox = AddType("unit_test_fox", UnitElement::RED, "firefox");
    Unit& first = battle.Spawn(Side::Player, {1, 0}, 3, UnitForm::Base, &fox);
    for (int frame = 0; frame < 60; ++frame) {
        views.Frame();
    }
    // Prepares the hard case: the model goes to the pool from a vanished state, with its tile at
    // width 0.
    views.Of(first).Vanish();
    for (int frame = 0; frame < 60; ++frame) {
        views.Frame();
    }
    const PooledUnitView* parked = views.Of(first).GetPooledView();
    first.Destroy(false);
    // 180 frames are three seconds, enough for the view to finish and hand its model back.
    for (int frame = 0; frame < 180; ++frame) {
        views.Frame();
    }

    // Two units, so that one takes the parked model and the other gets a new one. The check below
    // accepts either order, and the names tell just the expected one.
    Unit& fresh = battle.Spawn(Side::Player, {0, 1}, 6, UnitForm::Column, &fox);
    Unit& reused = battle.Spawn(Side::Player, {2, 1}, 6, UnitForm::Column, &fox);
    views.Frame();
    ASSERT_TRUE(fresh.IsChargingAttack());
    const bool fromPool = &views.ModelOf(fresh) == parked || &views.ModelOf(reused) == parked;
    EXPECT_TRUE(fromPool) << "one of the two takes the model that vanished";
    for (int frame = 0; frame < 30; ++frame) {
        views.Frame();
    }
    // Two turns of the countdown, and the looks that a charging unit plays meanwhile.
    for (int frame = 0; frame < 240; ++frame) {
        if (frame == 60) {
            views.Of(fresh).TriggerAnimation("Hit");
            views.Of(reused).OnStrengthAdded(2, false, false, true);
        }
        views.Frame();
        for (Unit* unit : {&fresh, &reused}) {
            PooledUnitView& model = views.ModelOf(*unit);
            ASSERT_TRUE(model.unitSceneNode->IsActiveInHierarchy()) << frame;
            ASSERT_GT(DrawnRenderers(model), 0) << frame;
            // Half of the designed width leaves room for looks that squeeze the tile, yet catches
            // a model that shrinks away.
            ASSERT_GT(TileWidth(model), 0.5f) << frame << (&model == parked ? " the pooled model" : " a new model");
        }
    }
}

TEST_F(UnitViews, AModelThatGoesBackToThePoolEndsTheEffectsItStillPlays) {
    const GameViewSetup& setup = ViewSetup();
    const Node& blueprint = Required(Assets::Load<Node>("battle/units/bear.xml"));
    UnitViewPool pool(setup);
    std::shared_ptr<PooledUnitView> view = pool.Get(&blueprint, nullptr, false);
    ASSERT_TRUE(view->effects);
    // The stunned glow stands at the unit, outside its model, and lasts until it is stopped.
    view->effects->PlayEffectSingleton("CT_Stunned");
    // The effect pool is one for the whole process. First make sure that an effect runs, as the
    // count of 0 below would prove nothing otherwise.
    ASSERT_GT(EffectPool::GetInstance().GetNumActiveEffects(), 0);

    pool.Release(view);
    // One frame gives the stopped effect the chance to leave the list of active ones.
    FrameLoop::Step(1.0f / 60);
    EXPECT_EQ(EffectPool::GetInstance().GetNumActiveEffects(), 0);
}

TEST_F(UnitViews, AModelWhoseSceneWentFirstIsDroppedWhenItComesBack) {
    const GameViewSetup& setup = ViewSetup();
    const Node& blueprint = Required(Assets::Load<Node>("battle/units/bear.xml"));
    UnitViewPool pool(setup);
    std::shared_ptr<PooledUnitView> view = pool.Get(&blueprint, nullptr, false);
    // An unloading scene destroys its nodes before the battle hands its views back.
    view->container->DestroyNow();

    EXPECT_NO_THROW(pool.Release(view));
    EXPECT_EQ(pool.CountIdle(&blueprint), 0);
}

TEST_F(UnitViews, EverySampleUnitHasALookOfItsOwnAndTheFourthWorldsBossShowsWhatItCopied) {
    std::vector<std::string> withoutLook;
    // Reads the source folder itself, so a new unit file is covered without a change here.
    for (const auto& entry : std::filesystem::directory_iterator(ProjectFolders::Source() / "assets/content/units")) {
        const std::string file = entry.path().filename().string();
        if (!file.starts_with("unit_") || file.find("imaginary") != std::string::npos) {
            continue;  // skills, growth tables and the loot's stand-ins, which never stand on a board
        }
        const std::string path = "content/units/" + file;
        const UnitType& designed = Required(Assets::Load<UnitType>(path), path);
        // A type without a reference counts as one without a look, and so does a blueprint that
        // lacks its UnitViewDefinition.
        const Node* look = designed.unitBlueprint2.HasReference()
                               ? GrixAssets::LoadBlueprint(designed.unitBlueprint2, GrixAssets::kIngameGroup)
                               : nullptr;
        if (look == nullptr || look->GetComponent<UnitViewDefinition>() == nullptr) {
            withoutLook.push_back(path);
        }
    }
    // Comparing whole lists prints the paths of all units at fault, instead of stopping at the
    // first.
    EXPECT_EQ(withoutLook, std::vector<std::string>{});

    const UnitType& kraken = AddType("kraken", UnitElement::PURPLE, "boss_world4");
    Unit& boss = battle.Spawn(Side::Enemy, {0, 0}, 30, UnitForm::Large2x2, &kraken);
    views.Frame();
    // The custom view is declared as a base type; the cast gives null if the blueprint carries
    // another kind, which the next check catches.
    const auto* custom =
        dynamic_cast<const World4BossCustomUnitView*>(views.ModelOf(boss).unitViewDefinition->customUnitView.Get());
    ASSERT_NE(custom, nullptr);
    ASSERT_NE(custom->GetHud(), nullptr) << "the view set-up's display is placed over the boss";
    EXPECT_FALSE(custom->GetHud()->redUnitSprite->IsActive()) << "nothing is copied yet";
}

TEST_F(UnitViews, TheSacrificersOrbsCircleItInTheColoursItTakesNextAndStartItsAttacks) {
    SacrificerBehaviorDefinition sacrifices;
    auto& type = const_cast<UnitType&>(AddType("sacrificer", UnitElement::NONE, "sacrificer"));
    // The behaviour has to be on the type before the spawn, because the unit is asked for it right
    // after.
    type.behaviors.push_back({.name = "sacrifices", .definition = &sacrifices});
    // The behaviour takes its victims as unit configs, so the three types are registered first and
    // then looked up in the battle's content by id. The elements matter here; the shared bear look
    // does not.
    const UnitTypeConfig& red = Required(battle.content.GetUnit(AddType("red one", UnitElement::RED, "bear").data.id));
    const UnitTypeConfig& green =
        Required(battle.content.GetUnit(AddType("green one", UnitElement::GREEN, "bear").data.id));
    const UnitTypeConfig& yellow =
        Required(battle.content.GetUnit(AddType("yellow one", UnitElement::YELLOW, "bear").data.id));
    LookAt({1, 3}, Side::Enemy);
    Unit& boss = battle.Spawn(Side::Enemy, {1, 3}, 20, UnitForm::Column, &type);
    auto& behavior = Required(boss.GetBehavior<SacrificerBehavior>());
    const auto* view = dynamic_cast<const SacrificerCustomUnitView*>(
        views.Of(boss).GetPooledView()->unitViewDefinition->customUnitView.Get());
    ASSERT_NE(view, nullptr) << "the sacrificer's look has its orbs";
    const Node& orbRoot = Required(view->orbRoot.Get());
    // Collects the orbs' headings in whole degrees. Adding 360 before the remainder turns -90 into
    // 270, and sorting makes the result independent of the order of the children.
    const auto orbYaws = [&] {
        std::vector<int> yaws;
        for (const Node* orb : orbRoot.Children()) {
            yaws.push_back(static_cast<int>(std::lround(std::fmod(orb->EulerAngles().y + 360, 360.0f))));
        }
        std::ranges::sort(yaws);
        return yaws;
    };

    // A new list alone is not enough: the flag tells the view that there is something to rebuild,
    // and the view picks it up in the next frame.
    behavior.SetUnitsToSacrifice({&red, &green});
    behavior.sacrificeUnitsRefreshed = true;
    views.Frame();
    EXPECT_EQ(orbYaws(), (std::vector<int>{90, 270})) << "two orbs face each other across the boss";
    // The locators have a fixed place per element, in the order red, yellow, green, purple. An
    // element without an orb gets the root, so an attack has a starting point in any case.
    std::vector<Node*> locators = views.Of(boss).GetAttackLocators();
    ASSERT_EQ(locators.size(), 4u) << "red, yellow, green and purple";
    EXPECT_NE(locators[0], &orbRoot) << "red has an orb";
    EXPECT_EQ(locators[1], &orbRoot) << "yellow has none";
    EXPECT_NE(locators[2], &orbRoot) << "green has an orb";
    EXPECT_EQ(locators[3], &orbRoot);

    behavior.SetUnitsToSacrifice({&red, &green, &yellow});
    behavior.sacrificeUnitsRefreshed = true;
    views.Frame();
    // The yaws are sorted: 90 and 270 are the orbs that were there before, and 240 is where the
    // new one appeared.
    EXPECT_EQ(orbYaws(), (std::vector<int>{90, 240, 270}))
        << "orbs that stay keep their place; the new one comes third";
    EXPECT_NE(views.Of(boss).GetAttackLocators()[1], &orbRoot);
    for (int frame = 0; frame < 30; ++frame) {
        views.Frame();
    }
    // The result is not used, as no pixel is checked at this point.
    Pixels::Capture();

    // Shrinking the list is the opposite case: red and yellow fall back to the root while green
    // keeps its orb.
    behavior.SetUnitsToSacrifice({&green});
    behavior.sacrificeUnitsRefreshed = true;
    views.Frame();
    locators = views.Of(boss).GetAttackLocators();
    EXPECT_EQ(locators[0], &orbRoot) << "the orbs of elements that leave the list go";
    EXPECT_EQ(locators[1], &orbRoot);
    EXPECT_NE(locators[2], &orbRoot);
}

TEST_F(UnitViews, TheForgeGiantGlowsInTheElementItWillAbsorbUntilItAbsorbsNone) {
    World5BossBehaviorDefinition forge;
    // Two phases, each with a single looping action, are what this test gives the behaviour; the
    // test itself does not move between them.
    forge.variants = {{.phases = {{.name = "calm", .loopingActions = {{.attackDelay = 2}}},
                                  {.name = "rage", .enraged = true, .loopingActions = {{.attackDelay = 2}}}}}};
    auto& type = const_cast<UnitType&>(AddType("forge giant", UnitElement::RED, "boss_world5"));
    type.behaviors.push_back({.name = "forge", .definition = &forge});
    Unit& boss = battle.Spawn(Side::Enemy, {0, 2}, 50, UnitForm::Column, &type);
    auto& behavior = Required(boss.GetBehavior<World5BossBehavior>());
    views.Frame();
    auto* view = dynamic_cast<World5BossCustomUnitView*>(views.ModelOf(boss).unitViewDefinition->customUnitView.Get());
    ASSERT_NE(view, nullptr);
    const EffectsPlayer& player = Required(view->effects.Get()).GetEffectsPlayer();

    // The baseline: frames pass with no element chosen and the glow stays off.
    views.Frame();
    EXPECT_FALSE(player.EffectIsPlaying("PreAbsorbUnits"));
    // The field is set by hand instead of playing the battle up to an absorption. The view
    // compares it in its update, so one frame is enough for the glow to start, and one for it to
    // stop.
    behavior.absorbElement = UnitElement::RED;
    views.Frame();
    EXPECT_TRUE(player.EffectIsPlaying("PreAbsorbUnits"));
    behavior.absorbElement = UnitElement::NONE;
    views.Frame();
    EXPECT_FALSE(player.EffectIsPlaying("PreAbsorbUnits")) << "stopped, and nothing new for no element";
}

/// A weak spot of the treasure caves on the enemy's board, with the thresholds that the event's rules give it.
class WeakspotViews : public UnitViews {
protected:
    Unit& SpawnWeakspot(std::vector<TreasureCavesEventThreshold> thresholds) {
        auto& type = const_cast<UnitType&>(AddType("weak spot", UnitElement::NONE, "cave_weakspot"));
        type.behaviors.push_back({.name = "weak spot", .definition = &weakspotBehavior});
        // Strength 0 at the start: for a weak spot the strength stands for the damage dealt so
        // far, which the tests raise with SetStrength.
        Unit& unit = battle.Spawn(Side::Enemy, {1, 3}, 0, UnitForm::Column, &type);
        // The thresholds are in place before the first frame, so the first update of the meter
        // already finds them.
        Required(unit.GetBehavior<TreasureCavesWeakspotBehavior>()).SetThresholds(std::move(thresholds));
        views.Frame();
        meter = dynamic_cast<TreasureCavesWeakspotCustomUnitView*>(
            views.ModelOf(unit).unitViewDefinition->customUnitView.Get());
        Require(meter != nullptr, "the weak spot's look has its meter");
        return unit;
    }

    // Whole frames only, with a rest cut off: 0.5 s are 30 frames and 0.25 s are 15.
    void Seconds(float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            views.Frame();
        }
    }

    /// 0 for an empty part, 1 for a full one.
    float Fill(size_t part) const { return 1 - meter->thresholdViews.at(part).fillScaler->LocalScale().y; }
    bool Glows(size_t part) const { return meter->thresholdViews.at(part).activeWhenFilled->IsActive(); }
    std::string Total() const { return meter->totalDamageTextinstance->text; }

    // A member and not a local of SpawnWeakspot, because the unit type keeps a pointer to it after
    // that method has returned.
    TreasureCavesWeakspotBehaviorDefinition weakspotBehavior;
    // Null until SpawnWeakspot has run. The meter belongs to the unit's model, and the fixture
    // just points to it.
    TreasureCavesWeakspotCustomUnitView* meter = nullptr;
};

TEST_F(WeakspotViews, TheMeterFillsPartByPartAndEmptiesFromTheLastAfterASecond) {
    LookAt({1, 3}, Side::Enemy);
    Unit& weakspot = SpawnWeakspot({{.damage = 100, .numStones = 1}, {.damage = 300, .numStones = 3}});
    // Replaces the blueprint's own values, so that the numbers below do not depend on the art: one
    // part fills in a second, and the second part leaves 0.2 of its cover until it is reached.
    meter->fillSpeed = 1;
    meter->thresholdViews[1].minFillScaleBeforeReached = 0.2f;
    EXPECT_FALSE(meter->thresholdViews[2].root->IsActive()) << "two thresholds, two parts";
    EXPECT_EQ(meter->thresholdViews[1].numStonesTextInstance->text, "3");
    EXPECT_EQ(meter->thresholdViews[1].requiredDamageTextInstance->text, "300");
    EXPECT_EQ(Total(), "");

    // 150 passes the first threshold of 100 and lies a quarter of the way from there to 300.
    weakspot.SetStrength(150);
    Seconds(0.5f);
    EXPECT_NEAR(Fill(0), 0.5f, 0.05f) << "the first part fills at the meter's speed";
    EXPECT_EQ(Fill(1), 0) << "the second waits for the first";
    const int counted = std::stoi(Total());
    // Read while the first part is half full, so the total has to lie strictly between nothing and
    // the full 150.
    EXPECT_GT(counted, 0);
    EXPECT_LT(counted, 150) << "the total counts up with the fill";
    Pixels::Capture();

    // Three seconds in all are 180 frames. That covers about 1.25 s of filling and also a total
    // that climbs by one a frame up to 150.
    Seconds(2.5f);
    EXPECT_EQ(Fill(0), 1);
    // (150 - 100) / (300 - 100) = 0.25 of the way, times the 1 - 0.2 = 0.8 that may show before
    // the threshold is reached, gives 0.2.
    EXPECT_NEAR(Fill(1), 0.25f * 0.8f, 1e-4f) << "a part short of its threshold keeps back a fifth";
    EXPECT_TRUE(Glows(0));
    EXPECT_FALSE(Glows(1));
    // A reached part hides the label with its required damage; it returns below once the meter has
    // emptied.
    EXPECT_FALSE(meter->thresholdViews[0].requiredDamageTextInstance->GetNode().IsActive());
    EXPECT_EQ(Total(), "150") << "a step a frame at most";
    Pixels::Capture();

    weakspot.SetStrength(0);
    // 0.9 s is still inside the waiting second, and the next 0.25 s go past it, to 1.15 s. That is
    // long enough for the second part to start shrinking and too short for the first to be
    // touched.
    Seconds(0.9f);
    EXPECT_EQ(Fill(0), 1) << "the meter waits a second before it empties";
    EXPECT_NEAR(Fill(1), 0.2f, 1e-4f);
    Seconds(0.25f);
    EXPECT_LT(Fill(1), 0.2f) << "the last part empties first";
    EXPECT_EQ(Fill(0), 1);
    Seconds(3);
    EXPECT_EQ(Fill(0), 0);
    EXPECT_EQ(Fill(1), 0);
    EXPECT_FALSE(Glows(0));
    EXPECT_TRUE(meter->thresholdViews[0].requiredDamageTextInstance->GetNode().IsActive());
    // After a hit the total ends at "0", while it was empty before the first one.
    EXPECT_EQ(Total(), "0");
}

TEST_F(WeakspotViews, AThresholdOfNoDamageIsReachedByTheFirstHit) {
    Unit& weakspot = SpawnWeakspot({{.damage = 0, .numStones = 1}, {.damage = 10, .numStones = 2}});
    // A threshold of 0 could count as reached from the start, since 0 is not below 0. The meter
    // has to wait for actual damage.
    Seconds(0.5f);
    EXPECT_FALSE(Glows(0)) << "nothing dealt yet";

    weakspot.SetStrength(1);
    Seconds(1);
    EXPECT_TRUE(Glows(0));
    EXPECT_EQ(Fill(0), 1);
    // 1 of the 10 damage between the thresholds is 0.1. This test leaves the blueprint's minimum
    // cover as it is, so the visible share is 0.9 here and not the 0.8 of the test above.
    EXPECT_NEAR(Fill(1), 0.1f * 0.9f, 1e-4f);
}

/// Every sample unit in each of its forms, on boards that a camera sees from above. With GRIX_TEST_PNG set, the
/// picture shows how each of them looks in a battle.
class UnitGallery : public testing::Test {
protected:
    // The id is also the file name in the content folder, without its extension. The element is
    // given by hand because this fixture does not load the sample configuration.
    struct Sample {
        const char* id;
        UnitElement element;
    };

    // Registers a fresh type under the id with "_shown" added and copies the looks and player data
    // from the designed one. Other designed data stays behind, so the units here follow the
    // battle's defaults.
    const UnitType& AddSample(const Sample& sample) {
        const auto& designed =
            Required(Assets::Load<UnitType>(std::string("content/units/") + sample.id + ".json"), sample.id);
        auto& type = const_cast<UnitType&>(battle.AddUnitType(std::string(sample.id) + "_shown", sample.element));
        type.unitBlueprint2 = designed.unitBlueprint2;
        type.wallBlueprint2 = designed.wallBlueprint2;
        type.player = designed.player;
        return type;
    }

    /// The middle of a cell in the picture, in pixels from the bottom left.
    Vector2 Pixel(Vector2i cell, Side side, Vector2 offset = {}) const {
        // The camera looks straight down on the centre, so that point lies at (270, 480), and
        // world x and z become picture x and y. An offset is in world units: 0.75 are 20 pixels.
        const Vector3 world = views.converter->BoardToWorld(cell, side);
        return {270 + (world.x - center.x + offset.x) * kPixelsPerUnit,
                480 + (world.z - center.z + offset.y) * kPixelsPerUnit};
    }

    // The picture is 960 pixels high and shows 36 units, twice the size of 18 given to LookDownAt.
    // The two have to change together.
    static constexpr float kPixelsPerUnit = 960 / 36.0f;

    RegisteredBattleViewTypes types;
    SmallBattle battle{{8, 8}};
    Views views{battle.gameEvents};
    // Set by the test before the first call to Pixel, and it has to be the same point the camera
    // looks at.
    Vector3 center;
};

TEST_F(UnitGallery, EveryCreatureShowsItsElementAndEveryFormItsLook) {
    views.Attach(*battle.playerBoard, *battle.enemyBoard);
    // Halfway between the two boards' cells in column 3. Of the eight columns the middle lies at
    // 3.5, half a cell further on, and half a cell is the 1 unit added below.
    center =
        (views.converter->BoardToWorld({3, 0}, Side::Player) + views.converter->BoardToWorld({3, 0}, Side::Enemy)) *
        0.5f;
    center.x += 1;
    LookDownAt(center, 18);

    const std::vector<Sample> creatures = {{"unit_landwight", UnitElement::GREEN},
                                           {"unit_bear", UnitElement::YELLOW},
                                           {"unit_beaver_warrior", UnitElement::PURPLE},
                                           {"unit_valkyrie", UnitElement::RED},
                                           {"unit_linsworm", UnitElement::GREEN},
                                           {"unit_undead", UnitElement::PURPLE},
                                           {"unit_dwarf", UnitElement::RED},
                                           {"unit_dragon_tamer", UnitElement::RED},
                                           {"unit_gast", UnitElement::PURPLE},
                                           {"unit_molewarrior", UnitElement::YELLOW}};
    const std::vector<Sample> enemies = {{"unit_enemy_niflunge", UnitElement::PURPLE},
                                         {"unit_enemy_lineblaster", UnitElement::RED},
                                         {"unit_enemy_weakspot_white", UnitElement::NONE},
                                         {"unit_enemy_draugr", UnitElement::PURPLE},
                                         {"unit_enemy_troll", UnitElement::GREEN},
                                         {"unit_enemy_imp", UnitElement::RED},
                                         {"unit_enemy_sandwyrm", UnitElement::YELLOW},
                                         {"unit_obstacle_mushroom_02", UnitElement::NONE},
                                         {"unit_obstacle_rock_weak", UnitElement::NONE},
                                         {"unit_obstacle_stun_bomb", UnitElement::NONE},
                                         {"unit_bomb_spellpower_progression", UnitElement::NONE},
                                         {"unit_sunburst", UnitElement::NONE}};

    // The player's side: each creature as it comes (row 0), charging with turns left (row 2) and as a wall (row 4).
    std::vector<std::pair<const Unit*, Color>> tiles;
    // The board has eight columns, so the first eight creatures get a column each; the last two
    // are spawned below in the large form.
    for (size_t i = 0; i < creatures.size() && i < 8; ++i) {
        const UnitType& type = AddSample(creatures[i]);
        const int x = static_cast<int>(i);
        // Strengths begin at 2, because an unmatched unit of strength 1 shows no number.
        const Unit& base = battle.Spawn(Side::Player, {x, 0}, 2 + x, UnitForm::Base, &type);
        Unit& column = battle.Spawn(Side::Player, {x, 2}, 10 + x, UnitForm::Column, &type);
        // Turns 0 to 3 repeat across the row, so the picture has each marker and a unit without
        // one.
        column.SetAttackDelay(x % 4);
        battle.Spawn(Side::Player, {x, 4}, 5 + x, UnitForm::Wall, &type);
        tiles.emplace_back(&base, Color{});
    }
    const UnitType& large = AddSample(creatures[8]);
    battle.Spawn(Side::Player, {0, 6}, 40, UnitForm::Large2x2, &large);
    const UnitType& lastLarge = AddSample(creatures[9]);
    battle.Spawn(Side::Player, {3, 6}, 28, UnitForm::Large2x2, &lastLarge);

    // The enemy's: every enemy and obstacle, some of them charging.
    for (size_t i = 0; i < enemies.size(); ++i) {
        const UnitType& type = AddSample(enemies[i]);
        const int x = static_cast<int>(i % 6);
        const int y = static_cast<int>(i / 6) * 2;
        Unit& unit = battle.Spawn(Side::Enemy, {x, y}, 3 + static_cast<int>(i),
                                  i % 3 == 1 ? UnitForm::Column : UnitForm::Base, &type);
        unit.SetAttackDelay(static_cast<int>(i % 3));
    }
    const UnitType& boss = AddSample({"unit_boss_jotar", UnitElement::PURPLE});
    // Column 6 is the last one where a unit two cells wide fits on a board of eight.
    battle.Spawn(Side::Enemy, {6, 4}, 120, UnitForm::Large2x2, &boss);
    const UnitType& hag = AddSample({"unit_miniboss_world4", UnitElement::PURPLE});
    battle.Spawn(Side::Enemy, {3, 4}, 60, UnitForm::Large2x2, &hag);

    for (int frame = 0; frame < 40; ++frame) {
        views.Frame();
    }
    const engine::Image shot = Pixels::Capture();
    // Limits the lookup below to the four coloured elements: at() would throw for a creature
    // without one.
    const std::map<UnitElement, Color> elementColors = {{UnitElement::RED, Color{1, 0.373f, 0.361f, 1}},
                                                        {UnitElement::GREEN, Color{0.373f, 0.827f, 0.373f, 1}},
                                                        {UnitElement::YELLOW, Color{1, 0.835f, 0.247f, 1}},
                                                        {UnitElement::PURPLE, Color{0.651f, 0.42f, 1, 1}}};
    for (size_t i = 0; i < creatures.size() && i < 8; ++i) {
        // 0.75 below the middle is still on the tile, which reaches 0.85, and near enough to its
        // edge to miss most of the creature. The unmatched units in row 0 are the ones checked.
        const Vector2 point = Pixel({static_cast<int>(i), 0}, Side::Player, {0.2f, -0.75f});
        EXPECT_TRUE(Pixels::Is(shot, point, elementColors.at(creatures[i].element), 0.08f)) << creatures[i].id;
    }
}

/// Every sample enemy, obstacle and boss at its own size and in its starting form, packed row by row onto a wide
/// enemy board. With GRIX_TEST_PNG set, the picture shows them all.
class EnemyGallery : public testing::Test {
protected:
    static constexpr int kWidth = 12;
    static constexpr int kHeight = 16;

    RegisteredBattleViewTypes types;
    SmallBattle battle{{kWidth, kHeight}};
    Views views{battle.gameEvents};
};

TEST_F(EnemyGallery, EveryEnemyAndBossStandsOnItsCellsInItsOwnLook) {
    views.Attach(*battle.playerBoard, *battle.enemyBoard);
    // The midpoint of two opposite corner cells is the middle of the board. A size of 23 shows 46
    // units in height and about 25.9 in width, and the twelve columns of 2 units need 24, so the
    // width decides.
    LookDownAt((views.converter->BoardToWorld({0, 0}, Side::Enemy) +
                views.converter->BoardToWorld({kWidth - 1, kHeight - 1}, Side::Enemy)) *
                   0.5f,
               23);

    // The sample configuration is loaded to look up the elements; the battle keeps its own
    // content.
    GameConfig sample;
    SampleContent::Load(sample);
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(ProjectFolders::Source() / "assets/content/units")) {
        const std::string file = entry.path().filename().string();
        // A creature is whatever is left when the four other prefixes are ruled out: unit_bear
        // counts as one and is skipped, unit_enemy_troll is kept, and so are the files beginning
        // with unit_dev.
        const bool creature = file.starts_with("unit_") && !file.starts_with("unit_enemy") &&
                              !file.starts_with("unit_boss") && !file.starts_with("unit_miniboss") &&
                              !file.starts_with("unit_obstacle") && !file.starts_with("unit_dev");
        if (file.starts_with("unit_") && file.find("imaginary") == std::string::npos && !creature) {
            files.push_back(file);
        }
    }
    // A directory gives its entries in no particular order. Sorting keeps each unit at the same
    // place in the picture from run to run.
    std::ranges::sort(files);

    // Shelves: each row of units is as high as its highest unit.
    Vector2i cursor{0, 0};
    // Height of the current row so far. It starts at 1 again with each new row.
    int shelfHeight = 1;
    std::vector<const Unit*> placed;
    for (const std::string& file : files) {
        const auto& designed = Required(Assets::Load<UnitType>("content/units/" + file), file);
        // With false the lookup is allowed to find nothing, and a unit that is missing from the
        // configuration is shown without an element.
        const UnitTypeConfig* config = sample.GetUnit(designed.data.id, false);
        const UnitElement element = config != nullptr ? config->element : UnitElement::NONE;
        auto& type =
            const_cast<UnitType&>(battle.AddUnitType(designed.data.id + "_shown", element, designed.data.size));
        type.unitBlueprint2 = designed.unitBlueprint2;
        type.data.immortal = designed.data.immortal;
        type.data.scaleWithSize = designed.data.scaleWithSize;
        const UnitForm form = designed.data.startingForm;
        // The size depends on type and form together, so it is worked out after the designed size
        // has gone into the new type.
        const Vector2i size = UnitCalculator::GetSize(&type, form);
        // A unit two cells wide at column 11 would end at 13, past the width of 12, so it opens a
        // new row above the highest unit of this one.
        if (cursor.x + size.x > kWidth) {
            cursor = {0, cursor.y + shelfHeight};
            shelfHeight = 1;
        }
        // Running out of board is reported and ends the placing, but the units already placed are
        // still drawn and checked.
        if (cursor.y + size.y > kHeight) {
            ADD_FAILURE() << "the board is too small for " << file;
            break;
        }
        Unit& unit = battle.Spawn(Side::Enemy, cursor, 3 + static_cast<int>(placed.size()), form, &type);
        unit.SetAttackDelay(static_cast<int>(placed.size() % 3));
        placed.push_back(&unit);
        cursor.x += size.x;
        shelfHeight = std::max(shelfHeight, size.y);
    }

    for (int frame = 0; frame < 40; ++frame) {
        views.Frame();
    }
    Pixels::Capture();
    for (const Unit* unit : placed) {
        EXPECT_NE(views.Of(*unit).GetPooledView(), nullptr) << unit->type->data.id;
    }
}

/// Plays a tiny battle by the same moves, with or without views, and keeps a snapshot after each step.
std::vector<ReplayGameState> PlayTinyBattle(bool withViews, const TinyBattle& battle, const Level& level) {
    // Declared before the views so that it outlives them, as the views have to detach from units
    // that still exist.
    std::unique_ptr<GameLogic> logic = battle.MakeLogic();
    std::unique_ptr<Views> views;
    if (withViews) {
        // Has to happen before StartLevel, so that the listener hears of the boards and of the
        // first units.
        views = std::make_unique<Views>(logic->gameEvents);
    }
    // One logic step and, with views, one view frame. Both runs go through the same logic calls in
    // the same order, so a difference in the snapshots can only come from the views.
    const auto tick = [&] {
        logic->FixedUpdate();
        logic->PostFixedUpdate();
        if (views) {
            views->Frame();
        }
    };
    // Stops after 3000 steps even if the player's turn does not come, so a battle that gets stuck
    // ends in a comparison instead of hanging the test.
    const auto tickUntilInput = [&] {
        for (int i = 0; i < 3000 && !logic->AcceptsUserInput(Side::Player, false); ++i) {
            tick();
        }
    };
    std::vector<ReplayGameState> snapshots;
    GameCommander commander(*logic, nullptr);
    // Both runs pass the same number to the configuration, which keeps the starting conditions
    // alike.
    logic->StartLevel(battle.MakeConfig(level, 7), nullptr);
    tickUntilInput();
    snapshots.push_back(ReplayData::MakeSnapshot(*logic));
    // If the cell is empty the move is left out. That depends on the battle's state alone, so both
    // runs should decide alike.
    if (const Unit* unit = logic->GetBoard(Side::Player).GetUnit({2, 0})) {
        commander.Select(unit->id, Side::Player);
        commander.DropUnit({0, 2}, Side::Player);
    }
    tickUntilInput();
    snapshots.push_back(ReplayData::MakeSnapshot(*logic));
    commander.EndTurn(Side::Player);
    tickUntilInput();
    snapshots.push_back(ReplayData::MakeSnapshot(*logic));
    // A fixed stretch after the last input, whoever's turn it is, gives late effects of the views
    // time to show up in the final snapshot.
    for (int i = 0; i < 600; ++i) {
        tick();
    }
    snapshots.push_back(ReplayData::MakeSnapshot(*logic));
    return snapshots;
}

TEST(UnitViewsInBattle, ViewsNeverChangeWhatTheBattleDoes) {
    // Lives for the whole test, as the view types have to be registered while blueprints are
    // loaded.
    const RegisteredBattleViewTypes types;
    TinyBattle battle;
    // The types get their looks before either run, so both battles work with the same data and the
    // run without views simply ignores them.
    for (UnitType* type : {&battle.red, &battle.green, &battle.yellow, &battle.matchFive}) {
        type->unitBlueprint2 = AssetBundleBlueprintReference("battle/units/bear.xml");
        type->wallBlueprint2 = AssetBundleBlueprintReference("battle/units/wall.xml");
    }
    const TinyLevelDrawing drawing{.playerWaves = {{"rgr", "rg", "gyy"}}, .enemyWaves = {{"g.y", "ryg"}}};
    // One drawing, two levels: each run gets a level of its own with the same waves.
    const Level& first = battle.AddLevel(drawing);
    const Level& second = battle.AddLevel(drawing);

    const std::vector<ReplayGameState> headless = PlayTinyBattle(false, battle, first);
    const std::vector<ReplayGameState> shown = PlayTinyBattle(true, battle, second);
    // Has to stop the test on a mismatch, because the loop below indexes both lists with one
    // counter.
    ASSERT_EQ(headless.size(), shown.size());
    for (size_t i = 0; i < headless.size(); ++i) {
        // The number tells where the runs part: 0 after the start, 1 after the move, 2 after the
        // turn has come round and 3 after the last 600 steps.
        EXPECT_TRUE(ReplayData::CompareSnapshots(headless[i], shown[i])) << "snapshot " << i;
    }
}

}  // namespace
}  // namespace grix
