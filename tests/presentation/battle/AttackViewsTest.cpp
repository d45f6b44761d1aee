/*
 * Plays small battles with the views that draw them and checks that attack, buff, tile and hint
 * views appear in the right place, follow their subject and let go of it. The battle logic raises
 * events when boards, units and skills are made, and BattleViews answers by making views. Each
 * tick steps the logic first and the views after it, so a test advances until a view exists and
 * then inspects or destroys it. Many checks count an event's subscribers, because a view left
 * subscribed would be called after its end. The last tests cover projectile and buff helpers and
 * the battle camera.
 */
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "battle/board/Board.h"
#include "battle/board/BoardHints.h"
#include "battle/board/CoordinateConverter.h"
#include "battle/board/UnitGridSlot.h"
#include "battle/buffs/AuraBuff.h"
#include "battle/buffs/DotBuff.h"
#include "battle/buffs/GroundDamageTileEffect.h"
#include "battle/definitions/TweakValues.h"
#include "battle/definitions/levels/Wave.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameCommander.h"
#include "battle/flow/GameEvents.h"
#include "battle/flow/GameLogic.h"
#include "battle/flow/ViewEvents.h"
#include "battle/replay/ReplayData.h"
#include "battle/skills/Skill.h"
#include "battle/skills/SkillHelper.h"
#include "battle/skills/SkillInstance.h"
#include "battle/skills/behaviors/BuffSkillBehaviors.h"
#include "battle/skills/behaviors/TileEffectSkillBehaviors.h"
#include "battle/skills/movers/ChargeSkillMover.h"
#include "battle/skills/movers/IProjectileSkillMover.h"
#include "battle/units/Unit.h"
#include "content/LogicTypes.h"
#include "engine/assets/Assets.h"
#include "engine/render/Display.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "presentation/battle/GameViewSetup.h"
#include "presentation/battle/attacks/AttackViews.h"
#include "presentation/battle/attacks/ChargeSkillMoverView.h"
#include "presentation/battle/attacks/ProjectileSkillMoverView.h"
#include "presentation/battle/attacks/SkillView.h"
#include "presentation/battle/baseline/BaseLinePresenter.h"
#include "presentation/battle/baseline/BoardHintView.h"
#include "presentation/battle/baseline/PlayerBaselineHero.h"
#include "presentation/battle/board/BoardView.h"
#include "presentation/battle/board/TileIndicatorViews.h"
#include "presentation/battle/board/UnitSlotView.h"
#include "presentation/battle/buffs/AuraBuffView.h"
#include "presentation/battle/buffs/AuraViewComponent.h"
#include "presentation/battle/buffs/DefaultBuffView.h"
#include "presentation/battle/buffs/DefaultTileEffectView.h"
#include "presentation/battle/camera/GameCameraController.h"
#include "presentation/battle/camera/GameCameraMover.h"
#include "presentation/battle/units/UnitView.h"
#include "presentation/battle/units/UnitViewPool.h"
#include "presentation/effects/EffectPool.h"
#include "support/client/BattleViews.h"
#include "support/logic/TinyBattle.h"

namespace grix {
namespace {

namespace FrameLoop = engine::FrameLoop;

/// Everything that shows a battle's boards, units and attacks, made when the boards are and stepped each frame.
struct BattleViews : Tracked {
    // Must be constructed before StartLevel, since the boards and the first units are announced
    // while the level starts and events already raised are not repeated here.
    explicit BattleViews(GameLogic& battle) : logic(battle), pool(ViewSetup()) {
        logic.gameEvents.onBoardsCreated.Subscribe(this, &BattleViews::Attach);
        logic.gameEvents.onUnitSpawned.Subscribe(this, &BattleViews::OnUnitSpawned);
        // Looks up `attacks` when the turn starts, because Attach replaces the object whenever new
        // boards are made.
        logic.gameEvents.onStartTurn.Subscribe(this,
                                               [this](Side side, int turn, int) { attacks->OnStartTurn(side, turn); });
    }

    ~BattleViews() {
        // The attack views go first, while the boards, converter and unit views that they were
        // built on still exist.
        attacks.reset();
        for (const std::shared_ptr<UnitView>& view : units) {
            view->Detach();
        }
    }

    void Attach(GameLogic&, Board& player, Board& enemy) {
        // The old attack views refer to the converter and boards that are replaced below, so they
        // have to go before either changes.
        attacks.reset();
        converter.emplace(player, enemy);
        boards.clear();
        // The order fixes the indices used everywhere else: boards[0] is the player's and
        // boards[1] the enemy's.
        for (Board* board : {&player, &enemy}) {
            boards.push_back(std::make_unique<BoardView>(&logic, nullptr, *board, ViewSetup(), nullptr, *converter,
                                                         board->universe, board->tweakValues));
        }
        indicators.emplace(ViewSetup(), *converter);
        attacks = std::make_unique<AttackViews>(*converter, *logic.skillHelper, *boards[0], *boards[1]);
    }

    // Needs the board views, so Attach must have run before the first unit spawns.
    void OnUnitSpawned(Unit& unit) {
        units.push_back(
            UnitView::Create(unit, *boards[unit.GetSide() == Side::Player ? 0 : 1], ViewSetup(), false, pool));
    }

    // One frame of the views, without stepping the logic. Units are updated before the boards and
    // attacks, and the scene is stepped last, so that it sees what the views have just set.
    void Frame() {
        for (const std::shared_ptr<UnitView>& view : units) {
            view->Update();
        }
        // Runs after the updates, so a view that finishes during this frame is dropped in the same
        // frame.
        std::erase_if(units, [](const std::shared_ptr<UnitView>& view) { return view->IsDone(); });
        boards[0]->Update(nullptr);
        // Only the enemy's board is given hints of coming waves; the player's gets null.
        boards[1]->Update(logic.enemyBoardHints.get());
        attacks->Update();
        pool.Update(1.0f / 60);
        FrameLoop::Step(1.0f / 60);
    }

    // Comes first so that the view types are registered before the pool and the views are made,
    // and stay so until these are gone.
    RegisteredBattleViewTypes types;
    GameLogic& logic;
    UnitViewPool pool;
    std::optional<CoordinateConverter> converter;
    std::vector<std::unique_ptr<BoardView>> boards;
    std::optional<TileIndicatorViews> indicators;
    std::unique_ptr<AttackViews> attacks;
    std::vector<std::shared_ptr<UnitView>> units;
};

/// The player completes a red column in column 0 and ends the turn; its strike then flies at the enemy's green.
class AttackViewsInBattle : public testing::Test {
protected:
    // Gives the strike and the unit types something to draw. It changes the designs in TinyBattle,
    // so it has to happen before a config or logic is made from them.
    AttackViewsInBattle() {
        battle.strike.skillRanks.at(0).metadata.effectBlueprint =
            AssetBundleBlueprintReference("battle/attacks/projectile.xml");
        for (UnitType* type : {&battle.red, &battle.green, &battle.yellow, &battle.matchFive}) {
            type->unitBlueprint2 = AssetBundleBlueprintReference("battle/units/bear.xml");
        }
    }

    /// In place of the strike's damage.
    void StrikeWith(std::vector<const SkillBehaviorDefinition*> behaviors) {
        // Changes only the first rank. The list stores plain pointers, so each definition passed
        // in must stay alive while the battle can still use the strike.
        auto& designed = battle.strike.skillRanks.at(0).behaviors;
        designed.clear();
        for (const SkillBehaviorDefinition* behavior : behaviors) {
            designed.push_back({.name = "test", .definition = behavior});
        }
    }

    /// The strike poisons the unit that it hits and sets its cell on fire, both for `turns` turns.
    void StrikeWithPoisonAndFire(int turns, const char* fireTemplate) {
        poison.id = "poison";
        poison.duration = turns;
        poison.baseDamage = 1;
        poison.effectBlueprint = AssetBundleBlueprintReference("effects/fx/FX_Poison.xml");
        infect.buff = &poison;
        fire.duration = turns;
        fire.baseDamage = 1;
        fire.effectReference = AssetBundleBlueprintReference(fireTemplate);
        ignite.tileEffect = &fire;
        StrikeWith({&infect, &ignite});
    }

    /// The battle of `level` with its views, at the player's first turn, its enemy's coming waves hinted.
    void StartBeforeWaves(const Level& level) {
        config = battle.MakeConfig(level, 7);
        logic = battle.MakeLogic();
        views = std::make_unique<BattleViews>(*logic);
        logic->StartLevel(config, nullptr);
        ASSERT_TRUE(TickUntilInput());
        // One further tick, so that the hint view has been updated with input already open.
        Tick();
    }

    const BoardHintView& EnemyGhosts() const {
        // Required turns a missing presenter or hint view into a failure here rather than a null
        // reference in the test.
        return Required(views->boards[1]->GetBaselinePresenter()->GetBoardHintView());
    }

    // Drops the red at (2, 0) onto (0, 2). The two player waves have put reds at (0, 0) and (0,
    // 1), so column 0 then holds three in a row. The assertions leave only this function when they
    // fail, so the calling test goes on.
    void Start() {
        config = battle.MakeConfig(battle.AddLevel({.playerWaves = {{"rgr", "rg"}}, .enemyWaves = {{"gy."}}}), 7);
        logic = battle.MakeLogic();
        views = std::make_unique<BattleViews>(*logic);
        commander = std::make_unique<GameCommander>(*logic, nullptr);
        logic->StartLevel(config, nullptr);
        ASSERT_TRUE(TickUntilInput());
        const Unit& unit = Required(logic->GetBoard(Side::Player).GetUnit({2, 0}));
        ASSERT_TRUE(commander->Select(unit.id, Side::Player));
        commander->DropUnit({0, 2}, Side::Player);
        // The drop and the match that it makes must play out before the turn can be ended.
        ASSERT_TRUE(TickUntilInput());
        commander->EndTurn(Side::Player);
    }

    // Steps the logic, then its late update, then the views, so the views draw the state that this
    // same tick has produced.
    bool Tick() {
        logic->FixedUpdate();
        logic->PostFixedUpdate();
        views->Frame();
        return true;
    }
    // Tests the condition before each tick, so one that already holds costs no tick, and once more
    // after the last. The limit turns an event that never comes into a failed test instead of an
    // endless loop.
    bool TickUntil(const std::function<bool()>& condition, int maxTicks = 3000) {
        for (int i = 0; i < maxTicks; ++i) {
            if (condition()) {
                return true;
            }
            Tick();
        }
        return condition();
    }
    bool TickUntilInput() {
        return TickUntil([this] { return logic->AcceptsUserInput(Side::Player, false); });
    }

    const std::vector<std::unique_ptr<IAttackView>>& PlayerViews() const {
        return views->attacks->GetViews(Side::Player);
    }
    // Returns the first view of exactly this kind or one derived from it, or null if there is
    // none. The pointer is borrowed: the view can be gone after any tick, so look it up again
    // after ticking.
    template <class T>
    T* FirstView(Side side = Side::Player) const {
        for (const std::unique_ptr<IAttackView>& view : views->attacks->GetViews(side)) {
            if (auto* found = dynamic_cast<T*>(view.get())) {
                return found;
            }
        }
        return nullptr;
    }

    // Destruction runs upwards from the end of this list, so the commander and the views go before
    // the logic that they refer to, and the logic before the designs that it uses.
    TinyBattle battle;
    DotBuffDefinition poison;
    ApplyBuffSkillBehaviorDefinition infect;
    GroundDamageTileEffectDefinition fire;
    ApplyTileEffectSkillBehaviorDefinition ignite;
    std::shared_ptr<BattleConfig> config;
    std::unique_ptr<GameLogic> logic;
    std::unique_ptr<BattleViews> views;
    std::unique_ptr<GameCommander> commander;
};

TEST_F(AttackViewsInBattle, AStrikeFliesFromItsColumnAndItsViewEndsWithIt) {
    battle.strike.speed = Fix64::One;
    battle.strike.highlightTargetedArea = true;
    // At 60 frames a second this is three frames. The highlight is therefore still pending when
    // the view is first seen and has been raised after the three ticks below.
    battle.strike.highlightAreaDelay = 0.05f;
    Start();
    ASSERT_TRUE(TickUntil([this] { return FirstView<SkillView>() != nullptr; }));
    const SkillView& skill = *FirstView<SkillView>();
    ASSERT_EQ(skill.GetViews().size(), 1u) << "one instance, one mover view";
    EXPECT_EQ(skill.GetGridHighlights().size(), 1u) << "the targeted area waits for its delay";
    const auto* projectile = dynamic_cast<const ProjectileSkillMoverView*>(skill.GetViews()[0].get());
    ASSERT_NE(projectile, nullptr);
    // The root is pooled rather than deleted, which is why this reference can still be read after
    // the view has ended.
    Node& root = Required(skill.GetEffectRoot());
    EXPECT_TRUE(root.IsActiveInHierarchy());
    EXPECT_TRUE(views->attacks->GetViews(Side::Enemy).empty()) << "a player's skill is the player's";

    // It is drawn on its path towards the enemy's board, which lies at +z.
    Tick();
    const float startZ = projectile->GetDrawnPosition().z;
    Tick();
    Tick();
    // The three ticks may have ended the strike. This stops the test before it reads the
    // projectile view of a skill view that is gone.
    ASSERT_NE(FirstView<SkillView>(), nullptr);
    EXPECT_GT(projectile->GetDrawnPosition().z, startZ);
    EXPECT_TRUE(FirstView<SkillView>()->GetGridHighlights().empty()) << "the area's highlight has been raised";

    ASSERT_TRUE(TickUntil([this] { return FirstView<SkillView>() == nullptr; }));
    // The effect is given time to fade after its view has ended; its root becomes inactive only
    // after that.
    FrameLoop::StepSeconds(2.1f);
    EXPECT_FALSE(root.IsActiveInHierarchy()) << "its root went back to the pool";
}

TEST_F(AttackViewsInBattle, ADestroyedChargeViewHearsNothingMoreFromItsCharge) {
    ChargeSkillMoverDefinition charge;
    // The curve is 1 at both ends, so the charge keeps an even speed.
    charge.accelerationCurve2 = Fix64AnimationCurve::Linear(0, 1, 1, 1);
    battle.strike.targeting.mover = &charge;
    battle.strike.unitDiesAfterUse = true;
    battle.strike.speed = Fix64::One;
    Start();
    Tracked life;
    Skill* strike = nullptr;
    // Start has only ended the turn; the strike is created in the ticks that follow, so
    // subscribing here is early enough to catch it.
    logic->skillHelper->onSkillCreated.Subscribe(&life, [&strike](Skill& skill, Side) { strike = &skill; });
    ASSERT_TRUE(TickUntil([this] { return FirstView<SkillView>() != nullptr; }));
    ASSERT_NE(strike, nullptr);
    const auto& mover = dynamic_cast<const ChargeSkillMover&>(Required(strike->instances.at(0)->mover.get()));
    IAttackView& run = Required(FirstView<SkillView>()->GetViews().at(0).get());
    ASSERT_NE(dynamic_cast<ChargeSkillMoverView*>(&run), nullptr);
    // Shows that the view was listening at all. Without it, the zero below would also pass for a
    // view that never subscribed.
    ASSERT_GT(mover.onStateChange.SubscriberCount(), 0u);

    // Destroys only the mover's view. The skill and its mover live on in the logic, so their
    // events can still be read.
    run.Destroy();
    EXPECT_EQ(mover.onStateChange.SubscriberCount(), 0u);
    EXPECT_EQ(mover.onImpact.SubscriberCount(), 0u);
}

TEST_F(AttackViewsInBattle, PoisonAndFireShowOnTheirUnitAndCellAndEndWithThem) {
    StrikeWithPoisonAndFire(2, "effects/fx/FX_Heal.xml");
    Start();

    ASSERT_TRUE(TickUntil([this] { return FirstView<DefaultBuffView>() != nullptr; }));
    const DefaultBuffView& buffView = *FirstView<DefaultBuffView>();
    // The strike flies up column 0, where the enemy's wave "gy." has put a green.
    const Unit& poisoned = Required(logic->GetBoard(Side::Enemy).GetUnit({0, 0}));
    Node& buffEffect = Required(buffView.GetEffect());
    EXPECT_TRUE(buffEffect.IsChildOf(Required(poisoned.view->GetBuffRoot()))) << "on the poisoned unit";

    // A tile's view belongs to the side of its board.
    ASSERT_TRUE(TickUntil([this] { return FirstView<DefaultTileEffectView>(Side::Enemy) != nullptr; }));
    const DefaultTileEffectView& tileView = *FirstView<DefaultTileEffectView>(Side::Enemy);
    Node& tileEffect = Required(tileView.GetEffect());
    const Node& slot = Required(views->boards[1]->GetUnitSlotView({0, 0}).GetSceneNode());
    EXPECT_TRUE(tileEffect.IsChildOf(slot)) << "on the burning cell";

    // Torn down, the views go, and the fire's effect with them, without its removal; nothing that the poison or the
    // fire raise later reaches them.
    const Ref<Node> fireEffect = tileEffect;
    views->attacks->Destroy();
    EXPECT_TRUE(PlayerViews().empty());
    EXPECT_TRUE(views->attacks->GetViews(Side::Enemy).empty());
    // A step of no time carries out the pending removal of nodes without letting any effect
    // advance.
    FrameLoop::Step(0);
    EXPECT_FALSE(fireEffect);
    // The poison itself must still be there: over an empty list the loop below would check
    // nothing.
    ASSERT_FALSE(poisoned.GetBuffs().empty());
    for (const IBuff* buff : poisoned.GetBuffs()) {
        EXPECT_EQ(buff->onTargetHit.SubscriberCount(), 0u);
        EXPECT_EQ(buff->onEffectEnd.SubscriberCount(), 0u);
        EXPECT_EQ(buff->onLucky.SubscriberCount(), 0u);
    }
    const UnitGridSlot& burning = Required(logic->GetBoard(Side::Enemy).GetUnitGrid().GetSlot({0, 0}));
    ASSERT_FALSE(burning.tileEffects.empty());
    for (const ITileEffect* effect : burning.tileEffects) {
        EXPECT_EQ(effect->onLucky.SubscriberCount(), 0u);
    }
}

TEST_F(AttackViewsInBattle, ADestroyedViewHearsNothingMoreFromWhatItShowedEvenWhileItIsStillHeld) {
    StrikeWithPoisonAndFire(2, "effects/fx/FX_Heal.xml");
    battle.strike.speed = Fix64::One;
    Start();
    Tracked life;
    Skill* strike = nullptr;
    logic->skillHelper->onSkillCreated.Subscribe(&life, [&strike](Skill& skill, Side) { strike = &skill; });

    // The strike's flight.
    ASSERT_TRUE(TickUntil([this] { return FirstView<SkillView>() != nullptr; }));
    ASSERT_NE(strike, nullptr);
    const auto& mover = dynamic_cast<const IProjectileSkillMover&>(Required(strike->instances.at(0)->mover.get()));
    IAttackView& flight = Required(FirstView<SkillView>()->GetViews().at(0).get());
    ASSERT_GT(mover.onHit.SubscriberCount(), 0u);
    // The skill view still owns this view, so the object outlives its Destroy. Its subscriptions
    // must therefore end in Destroy and not wait for the destructor.
    flight.Destroy();
    EXPECT_EQ(mover.onHit.SubscriberCount(), 0u);
    EXPECT_EQ(mover.onDone.SubscriberCount(), 0u);

    // The poison on its unit and the fire on its cell.
    ASSERT_TRUE(TickUntil([this] {
        return FirstView<DefaultBuffView>() != nullptr && FirstView<DefaultTileEffectView>(Side::Enemy) != nullptr;
    }));
    const Unit& poisoned = Required(logic->GetBoard(Side::Enemy).GetUnit({0, 0}));
    // Exactly one buff, so front() is surely the one that the buff view shows.
    ASSERT_EQ(poisoned.GetBuffs().size(), 1u);
    const IBuff& buff = *poisoned.GetBuffs().front();
    ASSERT_GT(buff.onTargetHit.SubscriberCount(), 0u);
    FirstView<DefaultBuffView>()->Destroy();
    // The events differ in their arguments; the common base lets one loop count the subscribers of
    // them all.
    for (const EventBase* event : std::initializer_list<const EventBase*>{
             &buff.onTransferred, &buff.onTargetHit, &buff.onTargetAttack, &buff.onTargetStartAttack, &buff.onStack,
             &buff.onEffectEnd, &buff.onLucky}) {
        EXPECT_EQ(event->SubscriberCount(), 0u);
    }
    // This event is shared by all tile effect views and whoever else listens, so the check is that
    // one subscriber fewer remains, not that none does.
    const size_t enteringBefore = ViewEvents::onUnitEnteredTileEffect.SubscriberCount();
    FirstView<DefaultTileEffectView>(Side::Enemy)->Destroy();
    EXPECT_EQ(ViewEvents::onUnitEnteredTileEffect.SubscriberCount(), enteringBefore - 1);
}

TEST_F(AttackViewsInBattle, ALuckySparkleOnABuffOrATileGoesBackToThePoolByItself) {
    // The sparkle is the view set-up's, found through the global data.
    RegisterLogicTypes();
    StrikeWithPoisonAndFire(3, "effects/fx/FX_Poison.xml");
    Start();
    ASSERT_TRUE(TickUntil([this] {
        return FirstView<DefaultBuffView>() != nullptr && FirstView<DefaultTileEffectView>(Side::Enemy) != nullptr;
    }));
    const Unit& poisoned = Required(logic->GetBoard(Side::Enemy).GetUnit({0, 0}));
    const UnitGridSlot& burning = Required(logic->GetBoard(Side::Enemy).GetUnitGrid().GetSlot({0, 0}));
    ASSERT_FALSE(burning.tileEffects.empty());
    Node& onPoison = Required(FirstView<DefaultBuffView>()->GetEffect());
    Node& onFire = Required(FirstView<DefaultTileEffectView>(Side::Enemy)->GetEffect());
    // Counted before the sparkles appear. A new child is added at the end, so the old count is
    // also its index: with 2 children before, the sparkle is GetChild(2).
    const int poisonChildren = onPoison.ChildCount();
    const int fireChildren = onFire.ChildCount();

    // The poison's event is raised directly, while the fire goes through its own method; both have
    // to end in a sparkle on the view's effect.
    poisoned.GetBuffs().front()->onLucky();
    burning.tileEffects.front()->OnLucky();
    ASSERT_EQ(onPoison.ChildCount(), poisonChildren + 1);
    ASSERT_EQ(onFire.ChildCount(), fireChildren + 1);
    const Ref<Node> sparkles[] = {&onPoison.GetChild(poisonChildren), &onFire.GetChild(fireChildren)};
    // Longer than a sparkle lasts. The Refs are needed because by then the sparkles have left the
    // effects that they were found under.
    FrameLoop::StepSeconds(2);
    for (const Ref<Node>& sparkle : sparkles) {
        EXPECT_TRUE(EffectPool::GetInstance().IsPooled(*sparkle)) << "it went back when it was over";
    }
}

TEST_F(AttackViewsInBattle, AnAurasViewThatEndsLetsGoOfItsBuffAndItsGroundOfItsUnit) {
    // The three files made here form a chain: the aura's template names the effect package, and
    // the package names the ground effect that carries the AuraViewComponent.
    engine::Assets::AddFile("test/aura_ground.xml",
                            R"(<PoolableEffect name="FX_TestAuraGround" with="AuraViewComponent"/>)");
    engine::Assets::AddFile("test/aura_effects.json", R"({"$type": "EffectPackage", "effectPackageId": "aura",
        "effects": [{"name": "Active", "components": [{"effectReference": "test/aura_ground.xml"}]}]})");
    engine::Assets::AddFile("test/aura.xml", R"(<Effects name="FX_TestAura" with="PoolableEffect">
        <effectPackages><item effectPackageId="aura" package="test/aura_effects.json"/></effectPackages></Effects>)");
    poison.id = "poison";
    poison.duration = 3;
    poison.baseDamage = 1;
    AuraBuffDefinition aura;
    aura.id = "aura";
    // The aura is itself a buff on the unit that was hit, and it holds the poison as the buff that
    // it gives.
    aura.buff = &poison;
    aura.effectBlueprint = AssetBundleBlueprintReference("test/aura.xml");
    ApplyBuffSkillBehaviorDefinition surround;
    surround.buff = &aura;
    StrikeWith({&surround});
    Start();
    // Made here, once the views' types are known; no bundle holds it.
    aura.effectBlueprint.blueprint = const_cast<Node*>(&Required(engine::Assets::Load<Node>("test/aura.xml")));
    ASSERT_TRUE(TickUntil([this] { return FirstView<AuraBuffView>() != nullptr; }));
    AuraBuffView& view = *FirstView<AuraBuffView>();
    const AuraViewComponent& ground = Required(view.GetAuraViewComponent());
    ASSERT_NE(ground.GetSourceUnit(), nullptr);
    const Unit& surrounded = Required(logic->GetBoard(Side::Enemy).GetUnit({0, 0}));
    // The surrounded unit may carry other buffs too, so the aura is picked by its type and not by
    // its position.
    const auto found = std::ranges::find_if(surrounded.GetBuffs(),
                                            [](const IBuff* buff) { return buff->GetTypes() == BuffTypes::Aura; });
    ASSERT_NE(found, surrounded.GetBuffs().end());
    const IBuff& buff = **found;

    // The ground fades for a second after its view, while the battle may be destroyed at once.
    view.Destroy();
    EXPECT_EQ(ground.GetSourceUnit(), nullptr) << "it follows no unit any more";
    EXPECT_EQ(buff.onEffectEnd.SubscriberCount(), 0u);
    EXPECT_EQ(buff.onEffectRestart.SubscriberCount(), 0u);
    EXPECT_EQ(buff.onActivate.SubscriberCount(), 0u);
}

TEST_F(AttackViewsInBattle, TheEnemysComingUnitsStandAsGhostsBehindItsBackLine) {
    // The first wave stands on the board. Of the later ones the yellow in the last column comes
    // next, then the red in the middle and then the yellow in the first column.
    StartBeforeWaves(battle.AddLevel({.playerWaves = {{"rgr"}}, .enemyWaves = {{"g.."}, {"..y"}, {".r."}, {"y.."}}}));
    const BoardHintView& hints = EnemyGhosts();
    const BoardHints& battleHints = Required(logic->enemyBoardHints.get());
    for (int column = 0; column < 3; ++column) {
        const BoardHintView::UnitHint& hint = hints.GetHint(column);
        const WaveItem* item = battleHints.GetBaselineHint(column);
        // The logic's hints are the reference: a column without a hint must show no unit type and
        // no ghost.
        EXPECT_EQ(hint.unitType, item != nullptr ? item->unitType : nullptr) << "column " << column;
        EXPECT_EQ(static_cast<bool>(hint.unit), item != nullptr) << "column " << column;
        if (item != nullptr) {
            EXPECT_EQ(hint.turn, battleHints.GetHintTurns(column));
            EXPECT_EQ(hint.size, 1);
            const float baselineZ = views->converter->GameToWorld(views->converter->GetBaseLinePosition(Side::Enemy)).z;
            // The ghost stands at the base line moved by the tuned distance along z, and in x it
            // lines up with its own column.
            EXPECT_NEAR(hint.unit->Position().z, baselineZ + battle.tweaks.baselineUnitDistance, 1e-4f);
            EXPECT_NEAR(hint.unit->Position().x, views->converter->BoardToWorld({column, 0}, Side::Enemy).x, 1e-4f);
        }
    }
    // If the logic gave no hints at all, the comparisons above would hold with nothing on either
    // side; this rules that out.
    EXPECT_NE(battleHints.GetBaselineHint(2), nullptr) << "the next wave brings a yellow to the last column";

    // Once the back line has fallen, no ghost comes back.
    Required(views->boards[1]->GetBaselinePresenter()->GetBoardHintView()).Die();
    // The logic still has its hints, so this tick would bring the ghosts back if the view took
    // them up again.
    Tick();
    for (int column = 0; column < 3; ++column) {
        EXPECT_FALSE(hints.GetHint(column).unit);
    }
}

// The package's tuning stands the ghosts of coming units behind the enemy's back row, whatever their width: a ghost
// of w cells is drawn w cells wide and tall about its place, and one drawn over the back row's cells read as a foe on
// the board that nothing could hit, over the spawner tiles and the units that stand there.
TEST_F(AttackViewsInBattle, TheGhostsOfComingUnitsOfEveryWidthStandOffTheEnemysBoard) {
    const TweakValues& tuning = Required(engine::Assets::Load<TweakValues>("content/tuning/tweak_values.json"));
    // TinyBattle has tweaks of its own. The distance under test is the packaged one, so it is
    // copied over before the battle is built.
    battle.tweaks.baselineUnitDistance = tuning.baselineUnitDistance;
    Level& level = battle.AddLevel(
        {.sizeX = 4, .sizeY = 5, .playerWaves = {{"rgr"}}, .enemyWaves = {{"g..."}, {"y..."}, {"..r."}}});
    // The second wave's yellow comes as a large unit of two by two cells.
    level.enemyGridDefinition.waves.at(1).GetUnit(0, 0)->unitForm = UnitForm::Large2x2;
    StartBeforeWaves(level);
    const BoardHintView& hints = EnemyGhosts();
    const Board& enemy = logic->GetBoard(Side::Enemy);
    const float spacing = battle.tweaks.gridSpacingY;
    const float frontZ = views->converter->BoardToWorld({0, 0}, Side::Enemy).z;
    const float backZ = views->converter->BoardToWorld({0, enemy.size().y - 1}, Side::Enemy).z;
    // Tells which way is away from the front, so the test holds whether the enemy's rows run
    // towards +z or -z.
    const float away = backZ > frontZ ? 1.0f : -1.0f;
    // Cells are centred on their position, so the board ends half a cell beyond the back row. With
    // a spacing of 1 and a back row at z = 4, the edge is at 4.5.
    const float backEdge = backZ + away * spacing / 2;
    std::vector<int> widths;
    for (int column = 0; column < enemy.size().x; ++column) {
        const BoardHintView::UnitHint& hint = hints.GetHint(column);
        if (!hint.unit) {
            continue;
        }
        widths.push_back(hint.size);
        // The ghost is centred as well. With the edge at 4.5 and a spacing of 1, a ghost of width
        // 2 must stand at 5.5 or beyond, since 5.5 - 1 = 4.5.
        const float nearEdge = hint.unit->Position().z - away * static_cast<float>(hint.size) * spacing / 2;
        // Multiplying by the direction makes "beyond the edge" positive on either side; the small
        // tolerance allows a ghost that just touches the edge.
        EXPECT_GE((nearEdge - backEdge) * away, -1e-4f)
            << "the ghost of width " << hint.size << " in column " << column << " covers the back row";
    }
    std::ranges::sort(widths);
    // The first wave is on the board already, which leaves the large yellow and the small red. The
    // list also shows that the large unit gets one ghost and not one for each column.
    EXPECT_EQ(widths, (std::vector<int>{1, 2})) << "a large unit and a small one are coming";
}

TEST(AttackViews, DestroyedViewsHearNoMoreCreations) {
    TinyBattle battle;
    const std::shared_ptr<BattleConfig> config =
        battle.MakeConfig(battle.AddLevel({.playerWaves = {{"rgr"}}, .enemyWaves = {{"gy."}}}), 7);
    std::unique_ptr<GameLogic> logic = battle.MakeLogic();
    BattleViews views(*logic);
    logic->StartLevel(config, nullptr);
    ASSERT_NE(views.attacks, nullptr);
    // The object stays in place after Destroy, so the counts show that Destroy itself ends the
    // subscriptions.
    views.attacks->Destroy();
    EXPECT_EQ(logic->skillHelper->onSkillCreated.SubscriberCount(), 0u);
    EXPECT_EQ(logic->skillHelper->onBuffCreated.SubscriberCount(), 0u);
    EXPECT_EQ(logic->skillHelper->onTileEffectCreated.SubscriberCount(), 0u);
}

TEST(ProjectileViews, FlightAnglesAndElementTints) {
    // A flight towards +z is a half turn and one towards -z is none, so the projectile's picture
    // points along -z when unrotated.
    EXPECT_FLOAT_EQ(ProjectileSkillMoverView::GetAngle({0, 1}), 180);
    EXPECT_NEAR(ProjectileSkillMoverView::GetAngle({0, -1}), 0, 1e-3f);
    // No element means no colour at all, an empty result rather than white.
    EXPECT_FALSE(ProjectileSkillMoverView::ElementColor(UnitElement::NONE));
    EXPECT_EQ(ProjectileSkillMoverView::ElementColor(UnitElement::BLUE),
              ProjectileSkillMoverView::ElementColor(UnitElement::PURPLE));
    EXPECT_EQ(*ProjectileSkillMoverView::ElementColor(UnitElement::RED), Color(1, 0.2f, 0.25f, 1));
}

TEST(BuffViews, EffectsGrowWithTheUnitsWidthUpToTwice) {
    EXPECT_FLOAT_EQ(BuffViewUtils::WidthScale(1), 1);
    // The second cell adds 0.75. Another such step would give 2.5 for three cells, which is why
    // the limit of 2 shows there.
    EXPECT_FLOAT_EQ(BuffViewUtils::WidthScale(2), 1.75f);
    EXPECT_FLOAT_EQ(BuffViewUtils::WidthScale(3), 2);
}

// ---- The camera

TEST(BattleCamera, TheIntroStartsCloseToItsTargetAndEasesOutToRest) {
    engine::Display::OpenOffscreen();
    Node& node = Node::Create("Camera");
    auto& camera = node.AddComponent<engine::Camera>();
    TweakValues tweaks;
    // Straight-line eases keep the blends easy to predict: halfway in time is halfway along the
    // way.
    tweaks.introEase = Curve::Linear(0, 0, 1, 1);
    tweaks.finalHitLookAtFractionX = 0.5f;
    tweaks.finalHitLookAtFractionY = 0.25f;
    tweaks.finalHitZoomInEase = Curve::Linear(0, 0, 1, 1);
    const Vector3 neutral(0, 30, -10);
    GameCameraMover mover(&camera, Curve::Linear(0, 0, 1, 1), Curve::Linear(0, 0, 1, 1), neutral);
    GameEvents events;
    GameCameraController controller(mover, events, tweaks);

    const Vector3 target(4, 0, 6);
    // Starts 20 + 10 = 30 units from the neutral position, on the line to the target, and rests 10
    // units from it. The target is about 34 units away, so the camera stops short of it.
    controller.Intro(target, 20, 10);
    EXPECT_NEAR(glm::distance(node.Position(), neutral), 30, 1e-3f) << "zoomed in by both distances";
    EXPECT_NEAR(glm::dot(glm::normalize(node.Position() - neutral), glm::normalize(target - neutral)), 1, 1e-4f);

    // Real time drives the blend: a faster game does not speed it up.
    engine::Time::SetScale(4);
    // Half a second of real time. The camera must then be on its way, clear of both the start at
    // 30 and the rest at 10.
    for (int i = 0; i < 30; ++i) {
        FrameLoop::Step(1.0f / 60);
        controller.Update();
    }
    const float halfway = glm::distance(node.Position(), neutral);
    EXPECT_GT(halfway, 10.5f);
    EXPECT_LT(halfway, 29.5f);
    // One more second, which is enough for the intro to end.
    for (int i = 0; i < 60; ++i) {
        FrameLoop::Step(1.0f / 60);
        controller.Update();
    }
    // The scale is global and would otherwise carry over into the rest of the run.
    engine::Time::SetScale(1);
    EXPECT_NEAR(glm::distance(node.Position(), neutral), 10, 1e-3f) << "resting 10 units towards the origin";
    EXPECT_NEAR(glm::dot(node.Forward(), glm::normalize(-node.Position())), 1, 1e-3f) << "looking at the origin";

    controller.BlendToCustomCamera();
    // A place that the controller would not choose, so any movement by it would show.
    node.SetPosition(Vector3(100));
    // Asked for while the custom camera is in charge: the request moves nothing yet but is not
    // lost, as the last check shows.
    controller.FocusOnFinalHit(Vector3(10, 2, 4));
    FrameLoop::Step(0.5f);
    controller.Update();
    EXPECT_EQ(node.Position(), Vector3(100)) << "a custom camera is left alone";
    controller.StopBlendToCustomCamera();
    for (int i = 0; i < 90; ++i) {
        FrameLoop::Step(1.0f / 60);
        controller.Update();
    }
    // The look-at point is the hit scaled by the two fractions: x is 10 * 0.5 = 5 and z is 4 *
    // 0.25 = 1, while the height of 2 is kept. The fraction named Y thus applies to z.
    EXPECT_NEAR(glm::dot(node.Forward(), glm::normalize(Vector3(5, 2, 1) - node.Position())), 1, 1e-3f);
}

}  // namespace
}  // namespace grix
