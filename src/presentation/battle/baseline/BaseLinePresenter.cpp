/*
 * Presents one side's baseline: its scene, its hero and, for the enemy, the board hints. The
 * constructor creates the nodes and subscribes to the board's game events; Destroy undoes both and
 * is also run by the destructor. Between the two, Update polls hit points, linked units and
 * reinforcement state, while damage, hits, spells and attacks come in through the On methods.
 * Definitions, blueprints and components may be absent, so the parts are optional and are tested
 * before use. A flag set by lethal damage keeps the death from playing twice until a revive clears
 * it.
 */
#include "presentation/battle/baseline/BaseLinePresenter.h"

#include <algorithm>
#include <string>

#include "battle/board/Baseline.h"
#include "battle/board/Board.h"
#include "battle/definitions/BaselineDefinition.h"
#include "battle/definitions/levels/Level.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameEvents.h"
#include "battle/flow/GameLogic.h"
#include "battle/flow/GameRoundValues.h"
#include "battle/skills/AttackResult.h"
#include "battle/units/IUnitListener.h"
#include "battle/units/Unit.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/IRoutineStarter.h"
#include "core/engine/RenderUtil.h"
#include "core/logging/GrixLogger.h"
#include "engine/animation/Animator.h"
#include "engine/math/Random.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/TextMesh.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "presentation/battle/GameViewSetup.h"
#include "presentation/battle/baseline/BaseLinePresenterGuildBossContent.h"
#include "presentation/battle/baseline/BaselineController.h"
#include "presentation/battle/baseline/BoardHintView.h"
#include "presentation/battle/baseline/HeroView.h"
#include "presentation/battle/baseline/PlayerBaselineHero.h"
#include "presentation/battle/board/DamageView.h"
#include "presentation/effects/EffectHandle.h"
#include "presentation/effects/EffectPool.h"
#include "presentation/effects/Effects.h"
#include "presentation/effects/EffectsPlayer.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/GuildBossEncounter.h"

namespace grix {

namespace {

// Lets a template leave out a node without the callers having to test for it.
void SetActive(const OptionalRef<Node>& node, bool active) {
    if (node) {
        node->SetActive(active);
    }
}

// Takes its arguments by value, so they live in the coroutine's frame after the caller has
// returned. It holds no pointer to the presenter, which may be gone when the wait ends, and it
// tests the animator and the hero only after the wait.
Routine ShowOnFirstTurn(OptionalRef<engine::Animator> animator, OptionalRef<PlayerBaselineHero> hero, float wait) {
    co_await Wait::Seconds(wait);
    if (!animator) {
        co_return;
    }
    animator->SetTrigger(BaseLinePresenter::showTrigger);
    if (hero && !hero->IsGameEnded() && hero->GetHeroView() != nullptr) {
        hero->GetHeroView()->TriggerAnimation("PresentBaseline");
    }
}

}  // namespace

// The board is kept by reference and used again in Destroy, so it must outlive the presenter.
// Logic, round values and equipment may be null.
BaseLinePresenter::BaseLinePresenter(GameLogic* logic, const GameRoundValues* roundValues, const GameViewSetup& setup,
                                     Board& shownBoard, Node& parentTransform, const CoordinateConverter& converter,
                                     const Universe& universe, const TweakValues& tweakValues,
                                     const EquipmentMap* equipment)
    : coordinateConverter(converter),
      gameLogic(logic),
      gameRoundValues(roundValues),
      gameViewSetup(setup),
      board(shownBoard) {
    const Side side = board.side;
    position = coordinateConverter.GameToWorld(coordinateConverter.GetBaseLinePosition(side));
    const BaselineDefinition* definition = ChooseDefinition(universe);

    if (definition != nullptr && definition->blueprintReference.HasReference()) {
        // True only on the enemy's side of an encounter whose guild boss is of the Boss type.
        const bool guildBoss = side == Side::Enemy && gameRoundValues != nullptr && gameRoundValues->encounter &&
                               gameRoundValues->encounter->guildBoss &&
                               gameRoundValues->encounter->guildBoss->encounterType == GuildBossEncounterType::Boss;
        if (const Node* blueprint =
                GrixAssets::LoadBlueprint(definition->blueprintReference, GrixAssets::kIngameGroup)) {
            Node& instance = engine::Instantiate(*blueprint);
            instance.SetRotation(Quaternion(1, 0, 0, 0));
            // A guild boss's scene stands at the origin instead of on the baseline; its content
            // object receives the true baseline position separately.
            instance.SetPosition(guildBoss ? Vector3(0) : position);
            instance.SetParent(&parentTransform, Keep::Local);
            // A board seven columns wide has scale 1, and one of five about 0.71. Without the cast
            // the integer division would give 0 for five.
            instance.SetLocalScale(static_cast<float>(board.size().x) / 7);
            baseline = &instance;
            baselineController = instance.GetComponentInChildren<BaselineController>(true);
            // What the controller names wins; if there is no controller, or its field is empty,
            // the scene is searched instead. The animator below is found in the same way.
            effects = baselineController && baselineController->baselineEffects
                          ? baselineController->baselineEffects.Get()
                          : instance.GetComponentInChildren<Effects>(true);
            baselineAnimator = baselineController && baselineController->baselineAnimator
                                   ? baselineController->baselineAnimator.Get()
                                   : instance.GetComponentInChildren<engine::Animator>(true);
            if (guildBoss) {
                guildBossContent =
                    std::make_unique<BaseLinePresenterGuildBossContent>(board, gameRoundValues, instance, position);
            }
        }
    }

    if (side == Side::Player) {
        hero = CreateHero(definition, position, equipment);
    } else {
        // Only the enemy's presenter makes hints. Without a definition they get empty lists and an
        // empty shadow name.
        boardHintView = std::make_unique<BoardHintView>(
            coordinateConverter, tweakValues, board, gameViewSetup, parentTransform,
            definition != nullptr ? definition->overrideUnitHintMaterials : std::vector<AssetBundleReference>(),
            definition != nullptr ? definition->overrideUnitHintShadowReference : std::string(), position,
            definition != nullptr ? definition->unitHintEffects : std::vector<AssetBundleBlueprintReference>());
        // The enemy has a hero only when equipment is passed. It stands 8 units further along z
        // than the baseline, and its container's own rotation is reset.
        if (equipment != nullptr) {
            hero = CreateHero(definition, position + Vector3(0, 0, 8), equipment);
            if (hero && hero->heroContainer) {
                hero->heroContainer->SetLocalRotation(Quaternion(1, 0, 0, 0));
            }
        }
    }

    // Must follow the search for the controller, which receives the value. Storing the hit points
    // next makes Update react only to later changes.
    SetTargetFade();
    lastHp = board.GetHp();

    // These events now hold a pointer to this object, so each subscription needs its counterpart
    // in Destroy.
    GameEvents& events = board.gameEvents;
    events.onBaselineDestroyed.Subscribe(this, &BaseLinePresenter::OnBaselineDestroyed);
    events.onPlayerReinforce.Subscribe(this, &BaseLinePresenter::OnReinforce);
    events.onEnemyReinforce.Subscribe(this, &BaseLinePresenter::OnReinforce);
    events.onSpellCast.Subscribe(this, &BaseLinePresenter::OnSpellCast);
    events.onStartAttacks.Subscribe(this, &BaseLinePresenter::OnStartAttacks);

    if (definition != nullptr && definition->hideUnitBaselineLayer) {
        if (engine::Camera* camera = RenderUtil::GetGameCamera(true)) {
            // Takes a single layer out of the camera's mask; the others stay as they were.
            camera->cullingMask = camera->cullingMask.Without(engine::Layers::FromName("Units-Baseline"));
        }
    }
    if (board.gameConfig.newFtueFlowEnabled && hero) {
        // Where the level reinforces by itself, the hero's button and collider are switched off.
        // Both flags are assigned in either case, which replaces the button value set by
        // CreateHero.
        const bool automatic =
            board.battleConfig.level != nullptr && board.battleConfig.level->data.autoReinforceGameBoard;
        hero->disableReinforcementButton = automatic;
        hero->disableReinforceCollider = automatic;
    }
}

// Destroy may already have been called by the owner; its flag makes this second call harmless.
BaseLinePresenter::~BaseLinePresenter() {
    Destroy();
}

// The player gets the level's baseline or else the default. For the enemy a treasure hunt comes
// first, even if the level names a baseline, then the level's choice, then the default. The result
// can be null, and the constructor allows for that.
const BaselineDefinition* BaseLinePresenter::ChooseDefinition(const Universe& universe) const {
    const Level* level = board.battleConfig.level;
    if (board.side == Side::Player) {
        return level != nullptr && level->playerBaseline != nullptr ? level->playerBaseline
                                                                    : universe.defaultPlayerBaseline;
    }
    if (board.battleConfig.gameMode == GameMode::TreasureHunt) {
        return universe.treasureHuntBaseline;
    }
    return level != nullptr && level->enemyBaseline != nullptr ? level->enemyBaseline : universe.defaultEnemyBaseline;
}

// Returns null if there is no blueprint or if the instance lacks the hero component. In the second
// case the node already exists, and heroSceneNode keeps it so that Destroy can remove it.
PlayerBaselineHero* BaseLinePresenter::CreateHero(const BaselineDefinition* definition, Vector3 at,
                                                  const EquipmentMap* equipment) {
    const bool intro = board.battleConfig.isIntro;
    const Node* blueprint = intro ? gameViewSetup.rizarediHero.Get() : gameViewSetup.playerHero.Get();
    // An intro ignores the override. Elsewhere an override that fails to load leaves the usual
    // player hero in place.
    if (!intro && definition != nullptr && definition->overrideHeroReference.HasReference()) {
        if (const Node* overridden =
                GrixAssets::LoadBlueprint(definition->overrideHeroReference, GrixAssets::kIngameGroup)) {
            blueprint = overridden;
        }
    }
    if (blueprint == nullptr) {
        return nullptr;
    }
    Node& instance = engine::Instantiate(*blueprint);
    instance.SetRotation(Quaternion(1, 0, 0, 0));
    instance.SetPosition(at);
    heroSceneNode = &instance;
    auto* created = instance.GetComponentInChildren<PlayerBaselineHero>(true);
    if (created == nullptr) {
        return nullptr;
    }
    // The intro's hero is never given the board or the equipment, and its reinforcement button is
    // disabled.
    if (!intro) {
        created->Init(&board, equipment);
    }
    created->disableReinforcementButton = intro;
    return created;
}

// The fade is the share of hit points left: 150 of 200 gives 0.75. The player is measured against
// the starting value, the enemy against the maximum. A base of 0 gives 0 instead of a division by
// zero.
void BaseLinePresenter::SetTargetFade() {
    if (!baselineController) {
        return;
    }
    const BattleConfig& config = board.battleConfig;
    const int start = board.side == Side::Player ? config.playerStartHp : config.enemyMaxHp;
    baselineController->targetFade = start != 0 ? static_cast<float>(board.GetHp()) / static_cast<float>(start) : 0;
}

void BaseLinePresenter::Update(const BoardHints* hints, int numReinforcements) {
    if (boardHintView) {
        boardHintView->Update(hints);
    }
    if (hero) {
        hero->numReinforcements = numReinforcements;
        // Without game logic the hero can never reinforce.
        hero->canReinforce = gameLogic != nullptr && gameLogic->CanPressReinforce();
        // The player's selection decides for the enemy's hero too. Without game logic the
        // presenter's own board stands in.
        const Board& playerBoard = gameLogic != nullptr ? gameLogic->GetBoard(Side::Player) : board;
        hero->disableCollider = playerBoard.selection.selectedUnit != nullptr;
    }
    UpdateUnitLinks();
    if (guildBossContent) {
        guildBossContent->Update();
    }
    // Comparing with the last value catches any change of hit points, healing included, whichever
    // code caused it.
    if (board.GetHp() != lastHp) {
        SetTargetFade();
        lastHp = board.GetHp();
    }
}

// Works in three passes: drop the records of units no longer linked, add records for new ones,
// then stretch the link effects. The order matters, because the last pass reads the units through
// their pointers and so must see only those in the current links. A new link is also stretched in
// the same update.
void BaseLinePresenter::UpdateUnitLinks() {
    if (!board.baseline) {
        return;
    }
    const std::span<Unit* const> linked = board.baseline->GetLinkedUnits();
    // A unit that left the links stops only its own effects; the other links keep playing.
    for (size_t i = 0; i < linkedUnitsEffects.size();) {
        LinkedUnitEffect& record = linkedUnitsEffects[i];
        // Compares pointers without following them, so a record whose unit is already gone can
        // still be dropped.
        if (std::ranges::find(linked, record.unit) != linked.end()) {
            ++i;
            continue;
        }
        if (effects) {
            for (const std::shared_ptr<ActiveEffect>& fx : {record.idleFx, record.linkFx}) {
                if (fx) {
                    effects->GetEffectsPlayer().StopEffect(*fx);
                }
            }
        }
        linkedUnitsEffects.erase(linkedUnitsEffects.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (const Unit* unit : linked) {
        const bool known = std::ranges::any_of(linkedUnitsEffects,
                                               [unit](const LinkedUnitEffect& record) { return record.unit == unit; });
        if (known) {
            continue;
        }
        // Recorded even when there are no effects to play, so later updates take the unit as known
        // and do not try again.
        LinkedUnitEffect record{.unit = unit};
        if (effects) {
            record.linkFx =
                effects->PlayEffectWithOffset("UnitLinkStretchedZ", Vector3(0), Effects::EffectType::Stoppable);
            record.idleFx = effects->PlayEffectWithOffset("UnitLink", Vector3(0), Effects::EffectType::Stoppable);
        }
        linkedUnitsEffects.push_back(std::move(record));
    }
    for (const LinkedUnitEffect& record : linkedUnitsEffects) {
        if (!record.linkFx || record.unit == nullptr || record.unit->view == nullptr) {
            continue;
        }
        const Vector3 target = record.unit->view->GetPosition(true);
        for (const Ref<Node>& node : record.linkFx->components) {
            if (!node) {
                GrixLogger::LogError("Null effect in " + record.linkFx->name);
                continue;
            }
            // Only z is stretched, to the distance between node and unit, so the beam keeps its
            // thickness. A node at (0, 0, 0) with its unit at (3, 0, 4) gets z = 5 and is then
            // turned towards it. This runs in each update, so the beam follows a moving unit.
            Vector3 scale = node->LocalScale();
            scale.z = glm::distance(node->Position(), target);
            node->SetLocalScale(scale);
            node->LookAt(target);
        }
    }
}

// Prefers the node of the effects, then the baseline's own node, then the position computed at
// construction.
Vector3 BaseLinePresenter::BaselinePoint() const {
    if (effects) {
        return effects->GetNode().Position();
    }
    return baseline ? baseline->Position() : position;
}

void BaseLinePresenter::Trigger(std::string_view trigger) {
    if (baselineAnimator) {
        baselineAnimator->SetTrigger(trigger);
    }
}

// Deals with the number and the death separately: a call that asks for no number can still play
// the death. The board's hit points must already be lowered when this is called, since the death
// is judged by them and not by the damage in the result.
void BaseLinePresenter::OnBaselineDamaged(Board& /*damagedBoard*/, const AttackResult& attackResult,
                                          bool triggerNumberEffect) {
    if (!baseline) {
        return;
    }
    const float x = coordinateConverter.BoardToWorld({attackResult.pointOfImpact.x, 0}, board.side).x;
    // A hit that was absorbed completely still shows a number.
    if (triggerNumberEffect && (attackResult.damage >= 1 || attackResult.absorbedDamage > 0)) {
        // Critical comes before lucky, and both come before the two alternating looks.
        const Node* blueprint = attackResult.critDamage >= 1   ? gameViewSetup.damageReceivedCritical.Get()
                                : attackResult.luckDamage >= 1 ? gameViewSetup.damageReceivedLucky.Get()
                                : left                         ? gameViewSetup.damageReceivedRight.Get()
                                                               : gameViewSetup.damageReceivedLeft.Get();
        // Flips after critical and lucky numbers as well. Starting from true, an ordinary hit uses
        // the right look, a critical one follows, and the next ordinary hit uses the right look
        // again.
        left = !left;
        if (Node* number = EffectPool::Get(blueprint)) {
            const Vector3 point = BaselinePoint();
            number->SetPosition(Vector3(x + point.x, point.y + 1, point.z - 3));
            if (auto* view = number->GetComponentInChildren<DamageView>(true)) {
                // Absorbed damage hides blocked damage: with 30 absorbed and 10 blocked only
                // "(-30)" is shown. Both branches set both roots, because a pooled number may
                // still show what its last use switched on.
                if (attackResult.absorbedDamage >= 1) {
                    SetActive(view->absorbedRoot, true);
                    SetActive(view->blockedRoot, false);
                    if (view->absorbedDamageText) {
                        view->absorbedDamageText->text = "(-" + std::to_string(attackResult.absorbedDamage) + ")";
                    }
                } else {
                    SetActive(view->absorbedRoot, false);
                    SetActive(view->blockedRoot, attackResult.blockedDamage > 0);
                    if (attackResult.blockedDamage > 0 && view->blockedDamageText) {
                        view->blockedDamageText->text = "(-" + std::to_string(attackResult.blockedDamage) + ")";
                    }
                }
                if (view->damageText) {
                    view->damageText->text = std::to_string(attackResult.damage);
                }
                SetActive(view->doubleRoot, attackResult.isDoubled);
            }
            EffectPool::Release(number, 3.0f);
        }
    }
    // The flag lets the death play once, however many hits land afterwards.
    if (board.GetHp() <= 0 && !dead) {
        dead = true;
        if (effects) {
            effects->PlayEffect("CT_Die");
        }
        if (boardHintView) {
            boardHintView->Die();
        }
        Trigger(dieTrigger);
    }
}

// Plays the reaction to an impact in a column, without looking at the damage. A dead baseline uses
// its own blueprint and leaves out the distance along z; if it has no such blueprint the burst is
// omitted, but the named effect and the animation still play.
void BaseLinePresenter::OnBaselineHit(Board& /*hitBoard*/, int column) {
    if (!baseline) {
        return;
    }
    const float x = coordinateConverter.BoardToWorld({column, 0}, board.side).x;
    const Vector3 point = BaselinePoint();
    // Nobody releases a hit effect: it goes back to the pool by itself when it is over.
    if (baselineController && baselineController->hitEffectBlueprint) {
        if (!dead) {
            EffectUtils::Position(EffectPool::Get(baselineController->hitEffectBlueprint.Get(), false, true),
                                  Vector3(x + point.x, point.y + 1, point.z + baselineController->hitEffectDistance));
        } else if (baselineController->hitEffectDeadBlueprint) {
            EffectUtils::Position(EffectPool::Get(baselineController->hitEffectDeadBlueprint.Get(), false, true),
                                  Vector3(x + point.x, point.y + 1, point.z));
        }
    }
    if (effects) {
        effects->PlayEffect("CT_Hit");
    }
    Trigger(hitTrigger);
}

// Clears the flag so that a later lethal hit plays the death again. The enemy's presenter ignores
// the call.
void BaseLinePresenter::OnGameRevive() {
    if (board.side != Side::Player) {
        return;
    }
    dead = false;
    Trigger(reviveTrigger);
}

void BaseLinePresenter::OnBaselineDestroyed(Board& destroyedBoard) {
    // The event names the board it concerns, so a presenter reacts only to its own.
    if (&destroyedBoard == &board && baselineController) {
        baselineController->OnFinalDeath();
    }
}

void BaseLinePresenter::OnFirstTurn() {
    const float delay = baselineController && baselineController->spawnDelay > 0 ? baselineController->spawnDelay : 0;
    // The spawn delay counts for at most 0.5, and a random shift is added. A draw of 0.7 with a
    // delay of 2 gives 0.2 + 0.5 = 0.7 seconds.
    const float wait = (engine::Random::Value() - 0.5f) + std::min(delay, 0.5f);
    RoutineStarter::Shared().StartChildRoutine(ShowOnFirstTurn(baselineAnimator, hero, wait));
}

void BaseLinePresenter::OnStartAttacks(Side side, int /*turn*/, Board& /*attackingBoard*/) {
    // The hero strikes only for its own side, and no longer once the game has ended for it.
    if (side == board.side && hero && !hero->IsGameEnded()) {
        hero->Attack();
    }
}

void BaseLinePresenter::OnSpellCast(Side side, int index) {
    if (side == board.side && hero) {
        hero->Spell(index);
    }
}

void BaseLinePresenter::OnReinforce(bool /*finalAttack*/, bool initial) {
    // Either side's reinforcement: both heroes react.
    if (!initial && hero) {
        hero->Reinforce();
    }
}

void BaseLinePresenter::Victory() {
    if (hero) {
        hero->Victory();
    }
}

void BaseLinePresenter::UnVictory() {
    if (hero) {
        hero->UnVictory();
    }
}

// Runs once, however often it is called; the destructor relies on that after an explicit call.
void BaseLinePresenter::Destroy() {
    if (destroyed) {
        return;
    }
    destroyed = true;
    if (baseline) {
        baseline->Destroy();
    }
    // The hero component belongs to the node destroyed next, so it has to be detached while it
    // still exists.
    if (hero) {
        hero->Detach();
    }
    // Tested apart from the hero, since the node can exist without a hero component.
    if (heroSceneNode) {
        heroSceneNode->Destroy();
    }
    baselineAnimator = nullptr;
    if (boardHintView) {
        boardHintView->Die();
    }
    // Mirrors the constructor's subscriptions with the same object and method pairs. One left
    // behind would let an event call into a presenter that no longer exists.
    GameEvents& events = board.gameEvents;
    events.onBaselineDestroyed.Unsubscribe(this, &BaseLinePresenter::OnBaselineDestroyed);
    events.onPlayerReinforce.Unsubscribe(this, &BaseLinePresenter::OnReinforce);
    events.onEnemyReinforce.Unsubscribe(this, &BaseLinePresenter::OnReinforce);
    events.onSpellCast.Unsubscribe(this, &BaseLinePresenter::OnSpellCast);
    events.onStartAttacks.Unsubscribe(this, &BaseLinePresenter::OnStartAttacks);
}

}  // namespace grix
