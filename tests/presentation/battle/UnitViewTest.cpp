#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "base/Tracked.h"
#include "battle/board/Board.h"
#include "battle/board/CoordinateConverter.h"
#include "battle/flow/GameCommander.h"
#include "battle/flow/GameLogic.h"
#include "battle/replay/ReplayData.h"
#include "battle/skills/AttackResult.h"
#include "core/assets/GrixAssets.h"
#include "engine/assets/Assets.h"
#include "engine/render/Display.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/SpriteRenderer.h"
#include "engine/render/components/TextMesh.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "presentation/battle/BattleViewTypes.h"
#include "presentation/battle/GameViewSetup.h"
#include "presentation/battle/board/BoardView.h"
#include "presentation/battle/board/DamageView.h"
#include "presentation/battle/units/UnitStatus.h"
#include "presentation/battle/units/UnitView.h"
#include "presentation/battle/units/UnitViewDefinition.h"
#include "presentation/battle/units/UnitViewPool.h"
#include "presentation/effects/EffectPool.h"
#include "presentation/effects/behaviours/BehaviourTypes.h"
#include "support/engine/Pixels.h"
#include "support/logic/SmallBattle.h"
#include "support/logic/TinyBattle.h"

namespace grix {
namespace {

namespace Assets = engine::Assets;
namespace FrameLoop = engine::FrameLoop;

const GameViewSetup& ViewSetup() {
    return Required(Assets::Load<GameViewSetup>("battle/game_view_setup.json"));
}

/// The views of both boards of a battle, made for each unit as it spawns, as the battle's view composition does.
struct Views : Tracked {
    explicit Views(GameEvents& gameEvents) : pool(ViewSetup()) {
        gameEvents.onBoardsCreated.Subscribe(
            this, [this](GameLogic&, Board& player, Board& enemy) { Attach(player, enemy); });
        gameEvents.onUnitSpawned.Subscribe(this, &Views::OnUnitSpawned);
    }

    void Attach(const Board& player, const Board& enemy) {
        converter.emplace(player, enemy);
        boards.clear();
        boards.push_back(std::make_unique<BoardView>(player, *converter));
        boards.push_back(std::make_unique<BoardView>(enemy, *converter));
    }

    void OnUnitSpawned(Unit& unit) {
        BoardView& board = *boards[unit.GetSide() == Side::Player ? 0 : 1];
        auto view = std::make_shared<UnitView>(unit, board, ViewSetup(), false, pool);
        unit.view = view;
        views.push_back(view);
    }

    void Frame() {
        for (const std::shared_ptr<UnitView>& view : views) {
            view->Update();
        }
        std::erase_if(views, [](const std::shared_ptr<UnitView>& view) { return view->IsDone(); });
        pool.Update(1.0f / 60);
        FrameLoop::Step(1.0f / 60);
    }

    UnitView& Of(const Unit& unit) { return *std::static_pointer_cast<UnitView>(unit.view); }
    /// The unit's model, which every test here expects to exist.
    PooledUnitView& ModelOf(const Unit& unit) { return Required(Of(unit).GetPooledView(), "the unit has a model"); }

    std::optional<CoordinateConverter> converter;
    UnitViewPool pool;
    std::vector<std::unique_ptr<BoardView>> boards;
    std::vector<std::shared_ptr<UnitView>> views;
};

struct RegisteredTypes {
    RegisteredTypes() {
        GrixAssets::InitHeadless();
        RegisterBehaviourTypes();
        RegisterBattleViewTypes();
    }
};

class UnitViews : public testing::Test {
protected:
    const UnitType& AddType(const std::string& id, UnitElement element, const std::string& look) {
        auto& type = const_cast<UnitType&>(battle.AddUnitType(id, element));
        type.unitBlueprint2 = AssetBundleBlueprintReference("battle/units/" + look + ".xml");
        return type;
    }

    /// A camera straight above the cell, which sees 4 by 2.25 world units around it. Models turn to the camera that
    /// is there when they are made.
    void LookAt(Vector2i cell) {
        engine::Display::OpenOffscreen();
        Node& node = Node::Create("Camera");
        node.SetTag("MainCamera");
        auto& camera = node.AddComponent<engine::Camera>();
        camera.orthographic = true;
        camera.orthographicSize = 2;
        camera.backgroundColor = Color::Black();
        node.SetPosition(views.converter->BoardToWorld(cell, Side::Player) + Vector3(0, 20, 0));
        node.SetEulerAngles({90, 0, 0});
    }

    RegisteredTypes types;
    SmallBattle battle;
    Views views{battle.gameEvents};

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

    const UnitStatus& plate = Required(views.ModelOf(unit).unitStatus.Get());
    EXPECT_EQ(plate.statusText->text, "14");
    EXPECT_TRUE(plate.statusText->GetNode().IsActiveInHierarchy());
    EXPECT_TRUE(plate.delay2->GetNode().IsActiveInHierarchy());
    EXPECT_FALSE(plate.delay1->GetNode().IsActiveInHierarchy());
    EXPECT_FALSE(plate.delay3->GetNode().IsActiveInHierarchy());

    // 240 pixels to a unit, the unit in the middle of 540 by 960; the plate's ring is 0.62 down and left of it.
    const engine::Image shot = Pixels::Capture();
    const Color red = ViewSetup().redUnitStatusColorSetup.inactiveFrame;
    EXPECT_TRUE(Pixels::Is(shot, {121, 331 - 84}, red, 0.06f)) << "the ring of a waiting red unit";
    EXPECT_TRUE(Pixels::Is(shot, {419 + 50, 629}, ViewSetup().redUnitStatusColorSetup.delayMarker, 0.06f))
        << "the marker of its turns";
    EXPECT_TRUE(Pixels::Is(shot, {270, 480 + 200}, Color{1, 0.373f, 0.361f, 1}, 0.06f)) << "its red tile";

    unit.SetAttackDelay(0);
    for (int frame = 0; frame < 10; ++frame) {
        views.Frame();
    }
    EXPECT_FALSE(plate.attackDelayBackground->GetNode().IsActiveInHierarchy());
    EXPECT_TRUE(Pixels::Is(Pixels::Capture(), {121, 331 - 84}, ViewSetup().redUnitStatusColorSetup.frame, 0.06f))
        << "the full colour once it attacks this turn";
}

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

    AttackResult nothing;
    view.OnDamage(&nothing);
    AttackResult hit;
    hit.damage = 5;
    hit.blockedDamage = 3;
    hit.absorbedDamage = 2;
    hit.pointOfImpact = unit.GetPosition();
    view.OnDamage(&hit);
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
    UnitCombatText text(ViewSetup(), unit);
    text.SetPooledView(views.Of(unit).GetPooledView());
    text.OnStrengthAdded(1, false, false);
    text.OnStrengthAdded(1, false, false);
    text.OnStrengthAdded(1, false, false);
    EXPECT_NEAR(text.QueueDuration(), 1.35f, 1e-5f) << "the third waits 0.9 s and adds its own 0.45 s";
    text.OnStrengthAdded(1, false, true);
    EXPECT_NEAR(text.QueueDuration(), 1.6f, 1e-5f);
    text.Update(1);
    EXPECT_NEAR(text.QueueDuration(), 0.6f, 1e-5f);
    text.Update(1);
    EXPECT_EQ(text.QueueDuration(), 0);

    const float before = text.QueueDuration();
    text.OnDamage(0, 0, 0, false, false, false, {});
    EXPECT_EQ(text.QueueDuration(), before) << "nothing to show adds no wait";
}

TEST_F(UnitViews, AFormChangeHandsTheOldModelBackAfterASecondAndKeepsTheBuffEffects) {
    const UnitType& fox = AddType("unit_test_fox", UnitElement::RED, "firefox");
    Unit& unit = battle.Spawn(Side::Player, {1, 0}, 3, UnitForm::Base, &fox);
    views.Frame();
    UnitView& view = views.Of(unit);
    PooledUnitView* first = view.GetPooledView();
    ASSERT_NE(first, nullptr);
    Node& buff = Node::Create("BuffEffect", view.GetBuffRoot());

    unit.SetForm(UnitForm::Column, 0);
    PooledUnitView* second = view.GetPooledView();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first) << "the old model is waiting to go back, so a new one is made";
    EXPECT_TRUE(buff.IsChildOf(*view.GetBuffRoot()));
    const Node* blueprint = first->blueprint;
    EXPECT_EQ(views.pool.CountIdle(blueprint), 0);
    for (int frame = 0; frame < 66; ++frame) {
        views.Frame();
    }
    EXPECT_EQ(views.pool.CountIdle(blueprint), 1);

    unit.Destroy(false);
    EXPECT_EQ(view.GetPooledView(), nullptr);
    for (int frame = 0; frame < 130; ++frame) {
        views.Frame();
    }
    EXPECT_EQ(views.pool.CountIdle(blueprint), 2);
    EXPECT_TRUE(views.views.empty()) << "the view is done two seconds after its unit went";
}

TEST_F(UnitViews, APoolHandsOutOnlyIdleModelsAndDestroysThoseThatComeBackAfterItsEnd) {
    const GameViewSetup& setup = ViewSetup();
    const Node& blueprint = Required(Assets::Load<Node>("battle/units/bear.xml"));
    auto pool = std::make_unique<UnitViewPool>(setup);
    std::shared_ptr<PooledUnitView> one = pool->Get(&blueprint, nullptr, false);
    one->SetScale(2);
    one->SetScale(1);
    EXPECT_EQ(one->unitContainer->LocalScale(), Vector3(1)) << "scales replace each other";
    pool->Release(one, 0.5f);
    std::shared_ptr<PooledUnitView> two = pool->Get(&blueprint, nullptr, false);
    EXPECT_NE(one, two) << "a model on its way back is not handed out";
    pool->Update(0.5f);
    EXPECT_EQ(pool->CountIdle(&blueprint), 1);
    EXPECT_EQ(pool->Get(&blueprint, nullptr, false), one);

    const Ref<Node> container = two->container;
    pool->Destroy();
    pool->Release(two);
    FrameLoop::Step(0);
    EXPECT_FALSE(container) << "destroyed, not pooled";
}

/// Plays a tiny battle by the same moves, with or without views, and keeps a snapshot after each step.
std::vector<ReplayGameState> PlayTinyBattle(bool withViews, const TinyBattle& battle, const Level& level) {
    std::unique_ptr<GameLogic> logic = battle.MakeLogic();
    std::unique_ptr<Views> views;
    if (withViews) {
        views = std::make_unique<Views>(logic->gameEvents);
    }
    const auto tick = [&] {
        logic->FixedUpdate();
        logic->PostFixedUpdate();
        if (views) {
            views->Frame();
        }
    };
    const auto tickUntilInput = [&] {
        for (int i = 0; i < 3000 && !logic->AcceptsUserInput(Side::Player, false); ++i) {
            tick();
        }
    };
    std::vector<ReplayGameState> snapshots;
    GameCommander commander(*logic, nullptr);
    logic->StartLevel(battle.MakeConfig(level, 7), nullptr);
    tickUntilInput();
    snapshots.push_back(ReplayData::MakeSnapshot(*logic));
    if (const Unit* unit = logic->GetBoard(Side::Player).GetUnit({2, 0})) {
        commander.Select(unit->id, Side::Player);
        commander.DropUnit({0, 2}, Side::Player);
    }
    tickUntilInput();
    snapshots.push_back(ReplayData::MakeSnapshot(*logic));
    commander.EndTurn(Side::Player);
    tickUntilInput();
    snapshots.push_back(ReplayData::MakeSnapshot(*logic));
    for (int i = 0; i < 600; ++i) {
        tick();
    }
    snapshots.push_back(ReplayData::MakeSnapshot(*logic));
    return snapshots;
}

TEST(UnitViewsInBattle, ViewsNeverChangeWhatTheBattleDoes) {
    const RegisteredTypes types;
    TinyBattle battle;
    for (UnitType* type : {&battle.red, &battle.green, &battle.yellow, &battle.matchFive}) {
        type->unitBlueprint2 = AssetBundleBlueprintReference("battle/units/bear.xml");
        type->wallBlueprint2 = AssetBundleBlueprintReference("battle/units/wall.xml");
    }
    const TinyLevelDrawing drawing{.playerWaves = {{"rgr", "rg", "gyy"}}, .enemyWaves = {{"g.y", "ryg"}}};
    const Level& first = battle.AddLevel(drawing);
    const Level& second = battle.AddLevel(drawing);

    const std::vector<ReplayGameState> headless = PlayTinyBattle(false, battle, first);
    const std::vector<ReplayGameState> shown = PlayTinyBattle(true, battle, second);
    ASSERT_EQ(headless.size(), shown.size());
    for (size_t i = 0; i < headless.size(); ++i) {
        EXPECT_TRUE(ReplayData::CompareSnapshots(headless[i], shown[i])) << "snapshot " << i;
    }
}

}  // namespace
}  // namespace grix
