/*
 * Shows one battle unit as a pooled model and turns the unit's events into animator triggers,
 * effects and plate changes. OnSetType takes a model from the pool through CreateModel and
 * OnSpawn; a form change runs the same path again while the old model lingers. The event methods
 * mostly set flags or start timers, and Update compares the unit with the state of the last frame
 * to finish moves, stuns, freezes and queued attacks. Destroy gives the model back, after which
 * Update only runs down timers and hands over trails until the view reports itself done.
 */
#include "presentation/battle/units/UnitView.h"

#include <cmath>

#include "battle/board/Board.h"
#include "battle/board/UnitGridSlot.h"
#include "battle/board/UnitGridViewUtils.h"
#include "battle/buffs/IBuff.h"
#include "battle/definitions/TweakValues.h"
#include "battle/definitions/UnitType.h"
#include "battle/definitions/skills/SkillDefinition.h"
#include "battle/flow/ViewEvents.h"
#include "battle/skills/AttackResult.h"
#include "battle/skills/Skill.h"
#include "battle/units/DummyUnitListener.h"
#include "battle/units/Unit.h"
#include "content/units/UnitTypeConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/math/Fix64Util.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/math/Random.h"
#include "engine/render/SharedAsset.h"
#include "engine/render/materials/Material.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "presentation/battle/GameViewSetup.h"
#include "presentation/battle/board/BoardView.h"
#include "presentation/battle/board/UnitGridViewUtils.h"
#include "presentation/battle/units/CustomUnitView.h"
#include "presentation/battle/units/UnitStatus.h"
#include "presentation/battle/units/UnitTrailEffect.h"
#include "presentation/battle/units/UnitViewDefinition.h"
#include "presentation/battle/units/UnitViewPool.h"
#include "presentation/effects/EffectHandle.h"
#include "presentation/effects/EffectPool.h"
#include "presentation/effects/Effects.h"
#include "presentation/effects/EffectsPlayer.h"
#include "presentation/effects/behaviours/animation/ScaleAnimationSpeed.h"
#include "progress/encounters/Encounter.h"
#include "settings/GlobalGameData.h"

namespace grix {
namespace {

// Units with this id have their status plate switched off in CreateModel and get no immune effect
// in Update.
constexpr std::string_view kInvisibleDragon = "unit_enemy_invisible_dragon";
/// The battle input's double-tap window.
constexpr float kDoubleTapDelay = 0.4f;

Quaternion Yaw(float degrees) {
    return engine::FromEuler(Vector3(0, degrees, 0));
}

// The cast goes by number, so both enums must keep the same values for the same kinds of effect.
// Reordering one of them alone would play effects in the wrong mode without a compile error.
Effects::EffectType ToEffectsType(EffectType type) {
    return static_cast<Effects::EffectType>(static_cast<int>(type));
}

}  // namespace

// Only stores its references and subscribes to the events; the model comes later, when OnSetType
// supplies a unit type. The unit, board, setup and pool are kept as plain pointers and have to
// outlive the view.
UnitView::UnitView(Unit& shownUnit, BoardView& board, const GameViewSetup& setup, bool isTrainingLevel,
                   UnitViewPool& pool)
    : unitViewPool(&pool),
      unit(&shownUnit),
      gameViewSetup(&setup),
      boardView(&board),
      trainingLevel(isTrainingLevel),
      unitCombatText(setup, shownUnit) {
    // The events hold a raw pointer to this view, so both subscriptions have to be undone before
    // it goes away. Destroy does that early, to silence a view that is finished, and the
    // destructor does it for a view that was never destroyed.
    ViewEvents::onGamePaused.Subscribe(this, &UnitView::OnGamePaused);
    ViewEvents::onTurnSideChanged.Subscribe(this, &UnitView::OnTurnSideChanged);
}

// Registers the new view with the unit as well as returning it. A view built through the
// constructor alone would receive no calls from its unit.
std::shared_ptr<UnitView> UnitView::Create(Unit& unit, BoardView& boardView, const GameViewSetup& gameViewSetup,
                                           bool trainingLevel, UnitViewPool& unitViewPool) {
    auto view = std::make_shared<UnitView>(unit, boardView, gameViewSetup, trainingLevel, unitViewPool);
    unit.SetView(view);
    return view;
}

UnitView::~UnitView() {
    ViewEvents::onGamePaused.Unsubscribe(this);
    ViewEvents::onTurnSideChanged.Unsubscribe(this);
}

// ---- Animator and effects

void UnitView::Trigger(std::string_view name) {
    // A view may have no model, before its first type is set or after Destroy. The animator
    // helpers then drop the request; it is not repeated when a model arrives, which is why
    // OnSetType sets its parameters again.
    if (pooledView && pooledView->animator) {
        pooledView->animator->SetTrigger(name);
    }
}

void UnitView::Bool(std::string_view name, bool value) {
    if (pooledView && pooledView->animator) {
        pooledView->animator->SetBool(name, value);
    }
}

void UnitView::Integer(std::string_view name, int value) {
    if (pooledView && pooledView->animator) {
        pooledView->animator->SetInteger(name, value);
    }
}

void UnitView::Float(std::string_view name, float value) {
    if (pooledView && pooledView->animator) {
        pooledView->animator->SetFloat(name, value);
    }
}

void UnitView::Speed(float speed) {
    if (pooledView && pooledView->animator) {
        pooledView->animator->SetSpeed(speed);
    }
}

// Gives null when there is no model or the model has no effects, so a caller that keeps the result
// has to test it.
std::shared_ptr<ActiveEffect> UnitView::Play(std::string_view name, EffectType effectType, Vector3 offset) {
    if (!pooledView || !pooledView->effects) {
        return nullptr;
    }
    return pooledView->effects->PlayEffectWithOffset(name, offset, ToEffectsType(effectType));
}

void UnitView::Stop(std::string_view name, float delay) {
    if (pooledView && pooledView->effects) {
        pooledView->effects->StopEffectWithDelay(name, delay);
    }
}

// ---- Geometry

Vector2 UnitView::GameOffset(Vector2 renderOffset) const {
    return UnitGridViewUtils::GetUnitGameOffset(*unit, renderOffset);
}

// Reads the unit's slot without a check, so callers must first make sure that the unit has one, as
// UpdatePosition and GetPosition do.
Vector3 UnitView::SlotPoint() const {
    const CoordinateConverter& converter = boardView->GetCoordinateConverter();
    return converter.GameToWorld(CoordinateConverter::BoardToGame(unit->slot->position, unit->board));
}

void UnitView::SetModelYaw(float degrees) {
    if (pooledView) {
        pooledView->unitSceneNode->SetLocalRotation(Yaw(degrees));
    }
}

// Places the model from the unit's slot, its offset and the extra render offset. Without a slot
// everything stays where it was last put, which lets a unit that has left the board finish its
// animations in place.
void UnitView::UpdatePosition() {
    if (unit->slot == nullptr || !pooledView) {
        return;
    }
    const CoordinateConverter& converter = boardView->GetCoordinateConverter();
    // The side is worked out again on each placement, so the animator follows a unit that crosses
    // the middle of the board. A slot exactly at half the width counts as left.
    Bool(leftSide, unit->slot->position.x <= unit->board.size().x / 2);
    const Vector3 slotPoint = SlotPoint();
    const Vector3 offset = converter.GameDistanceToWorld(GameOffset(internalRenderOffset));
    // After a form change the previous model is still on show for a moment, so it is placed along
    // with the new one. Otherwise it would stay behind when the unit moves.
    for (PooledUnitView* view : {pooledView.get(), oldPooledView.get()}) {
        if (view == nullptr) {
            continue;
        }
        view->container->SetLocalPosition(slotPoint);
        view->unitContainer->SetLocalPosition(offset);
        view->unitContainer->SetRotation(Quaternion(1, 0, 0, 0));
    }
    if (pooledView->unitStatus) {
        Node& plate = pooledView->unitStatus->GetNode();
        Vector3 statusOffset;
        if (UnitViewDefinition* definition = pooledView->unitViewDefinition.Get()) {
            // The plate's offset grows with the model, so that it keeps its relative place on
            // scaled units.
            statusOffset = definition->unitStatusOffset * pooledView->unitContainer->LocalScale();
            if (definition->unitStatusDepthOffset != 0) {
                for (const Ref<Node>& locator : pooledView->unitStatus->depthOffsetLocators) {
                    if (locator) {
                        locator->SetPosition(locator->Position() +
                                             locator->Forward() * definition->unitStatusDepthOffset);
                    }
                }
                // The locators are pushed forward relative to where they already are, and this
                // method runs again on every move. Clearing the distance makes the push happen
                // once; without that the plate parts would creep further forward with each step.
                definition->unitStatusDepthOffset = 0;
            }
        }
        plate.SetLocalPosition(offset + statusOffset);
    }
}

// With locator set, the shadow locator of the model is preferred, which follows the animation.
// Otherwise, or if there is no such locator, the position is computed from the slot, and a unit
// without a slot reports the origin.
Vector3 UnitView::GetPosition(bool locator) {
    if (locator && pooledView && pooledView->unitViewDefinition && pooledView->unitViewDefinition->shadowLocator) {
        return pooledView->unitViewDefinition->shadowLocator->Position();
    }
    if (unit->slot == nullptr) {
        return Vector3(0);
    }
    return SlotPoint() + boardView->GetCoordinateConverter().GameDistanceToWorld(GameOffset(internalRenderOffset));
}

bool UnitView::StandsStill() const {
    return Fix64Util::Vector2FromFix64(unit->offset).length() < 0.1f;
}

// ---- Model creation and form changes

const Node* UnitView::GetUnitBlueprint(Rarity rarity) const {
    const std::string& group = GrixAssets::kIngameGroup;
    // A wall blueprint that is not set or fails to load is no error: the choice falls through to
    // the blueprint used for ordinary units.
    if (unit->IsWall() && unitType->wallBlueprint2.HasReference()) {
        if (const Node* wall = GrixAssets::LoadBlueprint(unitType->wallBlueprint2, group)) {
            return wall;
        }
    }
    return GetUnitBaseBlueprint(rarity);
}

const Node* UnitView::GetUnitBaseBlueprint(Rarity rarity) const {
    const std::string& group = GrixAssets::kIngameGroup;
    // The player-side blueprint wins over the rarity, so a player unit that has one looks the same
    // in encounters of any rarity. If it does not load, the rarity decides after all.
    if (unit->GetSide() == Side::Player && unitType->playerSideOnlyBlueprint2.HasReference()) {
        if (const Node* playerOnly = GrixAssets::LoadBlueprint(unitType->playerSideOnlyBlueprint2, group)) {
            return playerOnly;
        }
    }
    return GrixAssets::LoadBlueprint(unitType->GetUnitBlueprint(rarity), group);
}

// Fetches a model from the pool and dresses it for this unit: material, rotation, scale, layer and
// plate. It can end without a model, when no type is set or the pool has none to give, so callers
// must test pooledView afterwards. Pooled models are reused, which is why settings such as scale
// and rotation are made here each time.
void UnitView::CreateModel() {
    if (unitType == nullptr) {
        return;
    }
    const Rarity rarity = GlobalGameData::encounter ? GlobalGameData::encounter->rarity : Rarity::Poor;
    pooledView = unitViewPool->Get(GetUnitBlueprint(rarity), unitType, unit->IsWall());
    if (!pooledView) {
        return;
    }
    UnitViewDefinition* definition = pooledView->unitViewDefinition.Get();
    if (definition != nullptr && definition->customUnitView) {
        definition->customUnitView->Init(*unit, *gameViewSetup);
    }
    unitCombatText.SetPooledView(pooledView.get());
    // A highlight carried over from the previous form ends here, and the stored flags are brought
    // back in line with the new model. If both flags are already off, the call does nothing.
    SetIgnoreVignette(false, false);

    pooledView->container->SetParent(&boardView->GetSceneNode(), Keep::World);
    pooledView->unitSceneNode->SetName(pooledView->unitSceneNode->Name() + " - " + unitType->data.id);

    const bool player = unit->GetSide() == Side::Player;
    // The training look comes first: an enemy in a training level never gets the override material
    // of its type, even if one is set.
    if (trainingLevel && !player) {
        if (pooledView->effects) {
            pooledView->effects->AddEffectPackage(gameViewSetup->tutorialUnitEffectPackage, true);
        }
        if (definition != nullptr) {
            pooledView->OverrideMaterial(definition->trainingOverrideMaterial, true);
            definition->HideShadow();
        }
    } else if (unitType->overrideMaterialReference.HasReference()) {
        if (auto* material = GrixAssets::LoadAsset<engine::Material>(unitType->overrideMaterialReference,
                                                                     GrixAssets::kIngameGroup)) {
            pooledView->OverrideMaterial(engine::Share(material), true);
        }
    }

    // Player walls keep the placement they come with. Other units are shifted along their own
    // forward axis and turned by a random yaw: a start rotation of 180 with a range of 10 gives
    // something between 170 and 190.
    if (!(player && unit->IsWall())) {
        Node& model = *pooledView->unitSceneNode;
        model.SetLocalPosition(model.LocalPosition() +
                               model.LocalRotation() * Vector3(0, 0, unitType->startZPosOffset));
        const float yaw = engine::Random::Range(unitType->startRotation - unitType->rotationRange,
                                                unitType->startRotation + unitType->rotationRange);
        model.Rotate(Vector3(0, yaw, 0));
    }

    // A player unit that is charging turns its animator node to 0 degrees, while all others stand
    // at 180.
    const bool charging = player && unit->unitState && unit->unitState->IsChargingAttack();
    if (pooledView->unitSceneNode->ChildCount() > 0 && pooledView->animator) {
        pooledView->animator->GetNode().SetLocalRotation(Yaw(charging ? 0.0f : 180.0f));
    }
    if (charging) {
        // This has to follow the random yaw above, as it replaces it: charging units all face
        // exactly the same way.
        pooledView->unitSceneNode->SetRotation(Quaternion(1, 0, 0, 0));
    }

    const int width = unit->size().x;
    // An override scale that is zero or nearly so counts as not set and becomes 1, so that a type
    // without one does not shrink to nothing.
    const float baseScale = unitType->overrideScale > 0.0001f ? unitType->overrideScale : 1.0f;
    // The scale from the pool stays in force for units wider than one cell whose type does not
    // scale with size.
    float newScale = pooledView->scale;
    if (width == 1) {
        if (unitType->player) {
            const TweakValues& tweaks = unit->tweakValues;
            newScale = baseScale * (unit->unitState && unit->unitState->IsChargingAttack() ? tweaks.attackingUnitScale
                                                                                           : tweaks.regularUnitScale);
        } else {
            newScale = baseScale;
        }
    } else if (unitType->data.scaleWithSize) {
        // An override scale of 1.5 on a unit two cells wide gives 3.
        newScale = baseScale * static_cast<float>(width);
    }
    if (pooledView->effects) {
        pooledView->effects->SetUseLargeUnitScaleFactor(width > 1);
    }
    // Narrow walls ignore all the scaling above. The check stands last so that it wins over the
    // override scale and the tweak values.
    if (unit->IsWall() && width <= 1 && unit->unitState && unit->unitState->form != UnitForm::Large2x2) {
        newScale = 1;
    }
    pooledView->SetScale(newScale);

    UnitGridViewUtils::SetLayer(*pooledView->unitSceneNode, player);
    if (unitType->data.id == kInvisibleDragon && pooledView->unitStatus) {
        pooledView->unitStatus->GetNode().SetActive(false);
    }
    if (pooledView->unitStatus) {
        pooledView->unitStatus->Init(*gameViewSetup, *unit);
    }
    UpdatePosition();
    // The new animator has not been given the idle speed yet, although the speed itself may not
    // have changed. Forcing the update gets past the comparison with the previous value.
    UpdateIdleSpeed(true);
}

// Gives the unit its first model or swaps it for that of a new form. The old model plays its
// switch effects and goes back to the pool, then the new one is created, given its animator state
// and spawned, and lastly takes over the buff effects.
void UnitView::OnSetType(const UnitType& newType, bool /*transformed*/) {
    disappearToLocator = nullptr;
    unitType = &newType;
    Node* oldBuffRoot = nullptr;
    if (pooledView) {
        // The buff root has to be fetched now, because pooledView is cleared below and the node
        // could no longer be reached through it.
        oldBuffRoot = pooledView->unitViewDefinition ? pooledView->unitViewDefinition->GetBuffRoot() : nullptr;
        Play("CT_SwitchUnit");
        Trigger(switchUnit);
        // The timer has the same length as the delayed release, so the old model is dropped here
        // at about the time the pool takes it back. Holding on to it longer would let
        // UpdatePosition move a model that may already belong to another unit.
        oldPooledView = pooledView;
        oldPooledViewTimer.Set(1);
        if (pooledView->unitStatus) {
            pooledView->unitStatus->model.enabled = false;
        }
        unitViewPool->Release(pooledView, 1);
        pooledView = nullptr;
        selected = false;
    }
    CreateModel();
    UpdatePosition();
    if (unit->unitState) {
        if (pooledView && pooledView->unitViewDefinition) {
            pooledView->unitViewDefinition->SetBig(unit->unitState->form == UnitForm::Large2x2);
        }
        UpdateStrengthParameters(unit->GetStrength());
    }
    // The clips and the flags below go in before OnSpawn fires the spawn trigger, so that the
    // animator already knows the unit's size, side and stance when it leaves its first state.
    ApplyClipOverrides();
    const bool player = unit->GetSide() == Side::Player;
    const bool charging = unit->unitState && unit->unitState->IsChargingAttack();
    Bool(largeUnit, unit->size().y > 1);
    Bool(attackingUnit, charging);
    Bool(enemy, !player);
    Bool(facingOpponent, !player || charging);
    Bool(immortal, newType.data.immortal);
    Bool(trainingUnit, !player && trainingLevel);
    OnSpawn();
    // Effects attached to the old buff root would disappear with the old model. They move to the
    // new root and keep their local placement, so they sit correctly on a model of another size.
    if (oldBuffRoot != nullptr && pooledView && pooledView->unitViewDefinition) {
        if (Node* newBuffRoot = pooledView->unitViewDefinition->GetBuffRoot(); newBuffRoot != oldBuffRoot) {
            for (Node* child : oldBuffRoot->Children()) {
                child->SetParent(newBuffRoot, Keep::Local);
            }
        }
    }
}

// Plays the entry effects for the unit's form and stance and starts the short hold on attacks. It
// relies on the model and unitType that OnSetType has just put in place.
void UnitView::OnSpawn() {
    if (!pooledView) {
        return;
    }
    UnitViewDefinition* definition = pooledView->unitViewDefinition.Get();
    if (definition != nullptr) {
        definition->SetDetail(0.05f);
    }
    // Units that attack at the end of the turn have their own spawn effects. The cheap test for
    // spells comes first, so the skills are looked up only for types that have some.
    const bool hasEndOfTurnSkills =
        unitType != nullptr && !unitType->spells.empty() && !unit->GetSkills(AttackTrigger::OnEndTurn).empty();
    const UnitForm form = unit->unitState ? unit->unitState->form : UnitForm::Base;
    if (form == UnitForm::Large2x2) {
        Play(hasEndOfTurnSkills ? "CT_SpawnLarge_HasEndOfTurnAttack" : "CT_SpawnLarge");
        if (definition != nullptr) {
            definition->SpawnLargeMergeEffectTrigger();
        }
    } else if (unit->IsChargingAttack()) {
        Play(hasEndOfTurnSkills ? "CT_SpawnAttack_HasEndOfTurnAttack" : "CT_SpawnAttack");
    }
    // A unit created by a move or a reinforcement may still have these effects running, so they
    // are faded out as the new form appears.
    Stop("CT_Move", 2);
    Stop("CT_Reinforce", 0.25f);
    Trigger(spawn);
    // Until this time has run out, OnStartSkill stores its trigger instead of firing it. An attack
    // started in the same frame would otherwise compete with the spawn trigger.
    spawnTime = 0.05f;
    if (definition != nullptr) {
        const bool playerUnit = unit->config != nullptr && unit->config->player;
        // Only these three forms of player units get a shadow and effects in the colour of their
        // element. Everything else receives a fully transparent shadow, which also wipes the
        // colour left on a reused model.
        if (playerUnit && (form == UnitForm::Base || form == UnitForm::Column || form == UnitForm::Large2x2)) {
            const UnitElement element = unit->GetElement();
            definition->SpawnShadow(nullptr, gameViewSetup->GetUnitShadowColor(element), false,
                                    form == UnitForm::Large2x2);
            const Rarity rarity = unit->config->rarity;
            definition->SetEffectColor(gameViewSetup->GetUnitEffectColor(element),
                                       gameViewSetup->GetRarityEffects(rarity));
        } else {
            const Color transparent{0, 0, 0, 0};
            definition->SpawnShadow(nullptr, transparent, false, false);
        }
        if (definition->rootAnimation) {
            definition->rootAnimation->SetEnabled(false);
        }
    }
}

// ---- Per frame

void UnitView::Update() {
    const float delta = engine::Time::Delta();
    if (oldPooledViewTimer.Update(delta)) {
        oldPooledView = nullptr;
    }
    if (blockTimer.Update(delta)) {
        Bool(blocking, false);
    }
    // Stands before the test for destroyed, because a dying unit is often destroyed before its
    // disappear effect has spawned its parts. The trails would otherwise never start.
    HandOffTrails();
    // OnTapped only starts this timer; the tap shows once the double-tap window has passed and the
    // unit is at rest.
    if (tapTimer.Update(delta) && unit->state == Unit::State::Still) {
        Trigger(tapped);
        Play("CT_Tapped");
    }
    // A destroyed view no longer follows its unit. It only waits for doneTimer and then raises
    // done, which tells its owner that it can be dropped.
    if (destroyed) {
        if (doneTimer.Update(delta)) {
            done = true;
        }
        return;
    }
    if (!unit->IsValid()) {
        return;
    }
    // Changes internalRenderOffset, so it has to run before the comparison below; the model would
    // otherwise trail the pull by a frame.
    UpdateSuckIn(delta);
    const bool movingNow = unit->offset != Fix64Vector2::zero;

    if (unit->IsStunned() != isStunned) {
        isStunned = unit->IsStunned();
        Bool(stunned, isStunned);
        const bool large = unit->unitState && unit->unitState->form == UnitForm::Large2x2;
        if (isStunned) {
            Play(large ? "CT_StunnedLarge" : "CT_Stunned", EffectType::Singleton);
        } else {
            KillEffect(large ? "CT_StunnedLarge" : "CT_Stunned");
            Play(large ? "CT_StunnedAwake_Large" : "CT_StunnedAwake");
        }
    }

    const Vector2 renderMove = internalRenderOffset - previousInternalRenderOffset;
    // The last test compares a squared length: 1e-10 stands for a shift of 0.00001. Smaller
    // changes are not stored either, so a very slow drift adds up until it is large enough to
    // count.
    if (unit->slot != previousSlot || unit->offset != previousUnitOffset ||
        renderMove.x * renderMove.x + renderMove.y * renderMove.y >= 1e-10f) {
        UpdatePosition();
        previousSlot = unit->slot;
        previousUnitOffset = unit->offset;
        previousInternalRenderOffset = internalRenderOffset;
    }

    // MoveTo sets isMoving, and the move is over once the unit's offset is back at zero. A unit
    // that is also reinforcing finishes the move in this frame and the reinforcement in the next,
    // as only one branch runs.
    if (isMoving && !movingNow) {
        // A move that ends in a match skips the landing effect, since the match brings effects of
        // its own.
        if (!isMovingIntoMatch) {
            Play("CT_MoveDone");
        }
        Stop("CT_Move", 2);
        SetModelYaw(unitType != nullptr ? unitType->startRotation : 0);
        Trigger(moveDone);
        selected = false;
        isMoving = false;
        isMovingIntoMatch = false;
    } else if (!movingNow && isReinforcing) {
        Play("CT_Spawn");
        Stop("CT_Reinforce", 0.25f);
        Trigger(moveDone);
        isReinforcing = false;
    }

    // Linking changes the strength that the unit reports, so the animator's health values are
    // refreshed when the link ends. OnAttackLinked does the same at its start.
    if (wasLinked && !unit->IsLinked()) {
        UpdateStrengthParameters(unit->GetStrength());
    }
    wasLinked = unit->IsLinked();

    // OnImmune only raises the flag, so several immune hits within a frame show a single effect.
    // The flag is cleared below even if nothing was shown, so it cannot surface later when the
    // unit is matched.
    if (wasImmuneToSomething && unitType != nullptr && unitType->data.id != kInvisibleDragon && unit->IsMatched()) {
        ShowImmuneEffect();
    }
    wasImmuneToSomething = false;

    ResetRotationStep();

    // A frozen unit stops its animator and swaps shader and textures; on thawing, ResetMaterials
    // removes all of these at once. The exclude tag leaves some parts of the model unfrozen.
    if (unit->IsFrozen() != wasFrozen) {
        wasFrozen = unit->IsFrozen();
        Speed(wasFrozen ? 0.0f : 1.0f);
        if (pooledView) {
            if (wasFrozen) {
                const std::string& tag = gameViewSetup->excludeFrozenTags;
                pooledView->OverrideShader(gameViewSetup->unitFrozenShader, true, tag);
                pooledView->OverrideMaterialTexture(gameViewSetup->unitFrozenLUT, "_LUT", true, tag);
                pooledView->OverrideMaterialTexture(gameViewSetup->unitFrozenMatCap, "_MatCap", true, tag);
                Play("CT_Frozen", EffectType::Singleton);
            } else {
                Play("CT_FrozenAwake");
                KillEffect("CT_Frozen");
                pooledView->ResetMaterials();
            }
        }
    }

    const bool ethereal = unit->IsEthereal();
    // For types that opt out of the ethereal material wasEthereal is left alone, so the stored
    // value describes what the model shows and not what the unit is.
    if (ethereal != wasEthereal && unitType != nullptr && !unitType->dontUseEtherealMaterial) {
        wasEthereal = ethereal;
        if (pooledView) {
            const bool fortification = unit->HasTag(UnitTags::Fortification);
            if (ethereal) {
                UnitViewDefinition* definition = pooledView->unitViewDefinition.Get();
                // A model can bring its own ethereal material; the general one, which depends on
                // whether the unit is a fortification, is used only without it.
                if (definition != nullptr && definition->etherealOverrideMaterial) {
                    pooledView->OverrideMaterial(definition->etherealOverrideMaterial, true);
                } else {
                    pooledView->SetEtherealMaterial(fortification, true);
                }
            } else {
                pooledView->SetEtherealMaterial(fortification, false);
                pooledView->ResetMaterials();
            }
        }
    }

    UpdateIdleSpeed(false);
    // Opens the way for the next hit animation; TriggerHit lets one through per frame.
    hitTriggered = false;
    if (spawnTime > 0) {
        spawnTime -= delta;
        // An attack that came in during the spawn is played now.
        if (spawnTime <= 0 && !queuedTrigger.empty()) {
            // Once played, a held attack is forgotten, so that a later spawn does not attack again.
            Trigger(queuedTrigger);
            queuedTrigger.clear();
        }
    }
    unitCombatText.Update(delta);
}

// Turns the model back to its neutral yaw after an attack, by at most one degree per call. It
// stops once the angle is reached, or pauses while overrideResetRotation is set.
void UnitView::ResetRotationStep() {
    if (!resetRotation || overrideResetRotation || !pooledView) {
        return;
    }
    // Brings the yaw into the range from -180 to 180, so that a small turn to the left is not
    // taken for a long one to the right: 350 becomes -10.
    float yaw = std::fmod(pooledView->unitSceneNode->LocalEulerAngles().y, 360.0f);
    if (yaw < 0) {
        yaw += 360;
    }
    if (yaw > 180) {
        yaw -= 360;
    }
    const float difference = neutralRotation - yaw;
    // With the neutral rotation at 0 and a yaw of -10, the difference is 10, the remainder 9 and
    // the new yaw -9. Within one degree the remainder is 0, so the model lands exactly on the
    // neutral rotation instead of swinging around it.
    const float remainder = std::max(std::abs(difference) - 1.0f, 0.0f);
    const float sign = difference > 0 ? 1.0f : (difference < 0 ? -1.0f : 0.0f);
    SetModelYaw(neutralRotation - sign * remainder);
    if (remainder == 0) {
        resetRotation = false;
    }
}

void UnitView::UpdateIdleSpeed(bool force) {
    const float speed = ScaleAnimationSpeed::GetSpeed(0.1f);
    // The speed is written only when it has changed, which spares an animator call in nearly every
    // frame.
    if (force || std::abs(speed - previousIdleSpeed) >= 1e-6f) {
        Float(idleSpeedMultiplier, speed);
        previousIdleSpeed = speed;
    }
}

void UnitView::UpdateSuckIn(float deltaTime) {
    if (!sucking) {
        return;
    }
    suckTime += deltaTime;
    // A duration of zero or less counts as finished, which avoids the division and puts the unit
    // at its goal in the first step.
    const float t = suckDuration > 0 ? std::min(suckTime / suckDuration, 1.0f) : 1.0f;
    internalRenderOffset = suckFrom + (suckTo - suckFrom) * t;
    if (t >= 1) {
        sucking = false;
    }
}

// Places a pooled effect on the middle of the unit and returns it to the pool after a delay.
void UnitView::ShowImmuneEffect() {
    if (!pooledView) {
        return;
    }
    Node* effect = EffectPool::Get(gameViewSetup->immuneEffect.Get(), false, false);
    if (effect == nullptr) {
        return;
    }
    // Whole-number division: a unit two cells wide shifts the effect by 1, a unit of one cell by
    // 0.
    const Vector2i halfWidth(unit->size().x / 2, 0);
    effect->SetPosition(pooledView->container->Position() +
                        boardView->GetCoordinateConverter().GameDistanceToWorld(halfWidth));
    EffectPool::Release(effect, 3.0f);
}

// ---- Strength and skills

void UnitView::UpdateStrengthParameters(int strength) {
    // The strength stat lives in the unit's state, so a unit without one leaves the animator as it
    // is.
    if (!pooledView || !pooledView->animator || !unit->unitState) {
        return;
    }
    Integer(health, strength);
    const int stat = unit->unitState->stats.strength;
    // A strength of 7 out of 20 gives 35, and fractions are cut off: 1 out of 3 gives 33. A stat
    // below 1 is replaced by 1 to avoid dividing by zero.
    Integer(healthPercent, strength * 100 / (stat >= 1 ? stat : 1));
}

// Picks the animator trigger for the kind of attack. Skills without a definition count as silent
// and fire none, but even they start the turn back to the neutral rotation and set whether the
// unit dies after the attack.
void UnitView::OnStartSkill(Skill& skill) {
    resetRotation = true;
    const SkillDefinition* definition = skill.data ? skill.data->definition : nullptr;
    Bool(diesAfterAttack, skill.data && skill.data->unitDiesAfterUse);
    std::string trigger;
    switch (definition != nullptr ? definition->type : AttackType::Silent) {
        case AttackType::Ranged:
            trigger = attackProjectile;
            break;
        case AttackType::Melee:
            trigger = attackMelee;
            break;
        case AttackType::Custom:
            trigger = attackCustom;
            break;
        case AttackType::Ability:
            trigger = attackAbility;
            break;
        default:
            return;
    }
    // Only one attack is held back during the spawn; a second one replaces it. Update fires it
    // when the spawn time is over.
    if (spawnTime > 0) {
        queuedTrigger = trigger;
    } else {
        Trigger(trigger);
    }
}

void UnitView::ApplyClipOverrides() {
    if (!pooledView || pooledView->animatorOverrideController == nullptr || !pooledView->animator || !unitType ||
        !unit->unitState) {
        return;
    }
    const int rank = unit->unitState->rank;
    const auto load = [](const AnimationClipOverride& entry) {
        return GrixAssets::LoadAsset<engine::AnimationClip>(entry.animationClipBundleReference,
                                                            GrixAssets::kIngameGroup);
    };
    // Every entry that the rank allows is applied in turn, so the last one that loads wins. The
    // lists therefore need their entries for higher ranks further down.
    for (const AnimationClipOverride& entry : unitType->hitAnimationOverrides) {
        if (rank >= entry.minUnitRank) {
            if (const engine::AnimationClip* clip = load(entry)) {
                pooledView->animator->OverrideClip("Unit_Attack_Melee", clip);
            }
        }
    }
    bool applied = false;
    for (const AnimationClipOverride& entry : unitType->finalHitAnimationOverrides) {
        // A baseline entry is only a fallback and is skipped once any clip is in place. Other
        // entries still replace it: with a baseline for rank 0 followed by a special clip for rank
        // 3, a unit of rank 4 ends up with the special one, and one of rank 2 with the baseline.
        if (rank < entry.minUnitRank || (applied && entry.baseline)) {
            continue;
        }
        if (const engine::AnimationClip* clip = load(entry)) {
            pooledView->animator->OverrideClip("Unit_Attack_Melee_FinalHit", clip);
            applied = true;
        }
    }
}

// Puts the baseline clip back for the final hit, over a special one that ApplyClipOverrides may
// have chosen. If no baseline entry fits the rank or loads, the current clip stays.
void UnitView::SetWillHitBaseline() {
    if (!pooledView || pooledView->animatorOverrideController == nullptr || !pooledView->animator ||
        !pooledView->unitViewDefinition || !unit->IsValid() || !unit->unitState || unitType == nullptr) {
        return;
    }
    const int rank = unit->unitState->rank;
    for (const AnimationClipOverride& entry : unitType->finalHitAnimationOverrides) {
        if (rank >= entry.minUnitRank && entry.baseline) {
            if (const auto* clip = GrixAssets::LoadAsset<engine::AnimationClip>(entry.animationClipBundleReference,
                                                                                GrixAssets::kIngameGroup)) {
                pooledView->animator->OverrideClip("Unit_Attack_Melee_FinalHit", clip);
            }
        }
    }
}

// ---- Listener operations

void UnitView::ForceUpdateUnitStatus() {
    if (pooledView && pooledView->unitStatus) {
        pooledView->unitStatus->ForceUpdate();
    }
}

// Clears only the flag in the plate's model and leaves its node active. The setters for the
// displayed value and mode turn the flag on again.
void UnitView::DisablePlate() {
    if (pooledView && pooledView->unitStatus) {
        pooledView->unitStatus->model.enabled = false;
    }
}

// Cuts the link to the unit and gives up the model at once. The unit receives a dummy listener so
// that it still has something to call, but only if it points to this view; a newer view that has
// taken over stays in place.
void UnitView::Detach() {
    if (unit != nullptr && unit->view.get() == this) {
        unit->SetView(std::make_shared<DummyUnitListener>(*unit));
    }
    if (!destroyed) {
        Destroy(true);
    }
    pooledView = nullptr;
}

// Returns the model to the pool, at once if annihilate is set and otherwise with a delay that
// leaves room for the last animations. The view itself lives on until doneTimer has run out, so
// that Update can still hand over the trails.
void UnitView::Destroy(bool annihilate) {
    DisablePlate();
    if (pooledView) {
        if (annihilate) {
            unitViewPool->Release(pooledView);
        } else {
            unitViewPool->Release(pooledView, 1);
        }
    }
    if (oldPooledView) {
        // Only the reference is dropped; OnSetType has already arranged the release of the old
        // model, and a second one would return it twice.
        oldPooledView = nullptr;
    }
    doneTimer.Set(2);
    destroyed = true;
    pooledView = nullptr;
    // The combat text holds a plain pointer to the pooled model, which may soon serve another
    // unit.
    unitCombatText.SetPooledView(nullptr);
    ViewEvents::onGamePaused.Unsubscribe(this);
    ViewEvents::onTurnSideChanged.Unsubscribe(this);
}

void UnitView::OnDelete() {
    Trigger(delete_);
    Stop("CT_Select", 2);
    PlayDisappearEffect("CT_Delete");
    deleting = true;
    // The first tap of a double tap may still be waiting to be shown; cancelling it keeps the tap
    // animation from playing over the deletion.
    tapTimer.Reset();
}

void UnitView::OnSetStrength(int strength) {
    UpdateStrengthParameters(strength);
}

void UnitView::OnSetNumTurnsUntilAttack(int /*numTurnsUntilAttack*/) {
    if (pooledView && pooledView->unitStatus) {
        pooledView->unitStatus->UpdateWait(true, true);
    }
}

void UnitView::OnStrengthAdded(int strengthAdded, bool lucky, bool quick, bool grow) {
    // Growth is shown by OnGrowUnit on the plate, so a combat text here would announce it twice.
    if (!grow) {
        unitCombatText.OnStrengthAdded(strengthAdded, lucky, quick);
    }
}

void UnitView::OnStrengthDecreased(int strengthReduced) {
    unitCombatText.OnStrengthDecreased(strengthReduced);
}

void UnitView::OnStunned(int increase) {
    unitCombatText.OnStunned(increase);
}

void UnitView::OnSetSelected(bool isSelected) {
    // Once deletion has begun, a late change of selection must not start new animations on the
    // vanishing model.
    if (deleting) {
        return;
    }
    if (isSelected) {
        Trigger(select);
        Play("CT_Select", EffectType::Singleton);
        selected = true;
    } else if (!isMoving) {
        Trigger(deselect);
        Stop("CT_Select", 2);
        Play("CT_Deselect");
        selected = false;
    }
}

void UnitView::OnInvalidAction() {
    Trigger(tutorialInvalidAction);
}

void UnitView::SetMovable(bool isMovable) {
    // A selected unit counts as movable whatever the caller says, so it does not drop out of its
    // pose while it is held.
    Bool(movable, isMovable || selected);
}

void UnitView::SetRotation(float angle, bool useWhenAttacking) {
    // The angle becomes the new rest position that ResetRotationStep turns back to after attacks.
    // Without the flag the turn is temporary, and the next attack brings the old angle back.
    if (useWhenAttacking) {
        neutralRotation = angle;
    }
    if (pooledView) {
        Node& model = *pooledView->unitSceneNode;
        model.SetRotation(engine::FromEuler(Vector3(0, angle, 0)));
    }
}

// Starts the look of a move but does not move anything: Update follows the unit's own offset,
// which is why the target and duration are not used. Update also ends the move, when that offset
// returns to zero.
void UnitView::MoveTo(Vector2i /*to*/, float /*duration*/, bool willMatch) {
    isMoving = true;
    if (pooledView) {
        pooledView->unitSceneNode->SetRotation(Quaternion(1, 0, 0, 0));
    }
    Trigger(willMatch ? moveIntoMatch : move);
    if (pooledView && pooledView->effects) {
        Effects::PlayEffectParameters parameters;
        parameters.effectType = Effects::EffectType::Singleton;
        // The effect is mirrored along z for the enemy side, whose units move the opposite way.
        parameters.scale = unit->GetSide() == Side::Player ? Vector3(1, 1, 1) : Vector3(1, 1, -1);
        pooledView->effects->PlayEffectWithParameters(willMatch ? "CT_MoveIntoMatch" : "CT_Move", parameters);
    }
    isMovingIntoMatch = willMatch;
    Stop("CT_Select", 2);
}

// Several damage events can arrive in one frame; only the first starts the animation, until Update
// clears the flag. The first call also decides whether the hit effect plays.
void UnitView::TriggerHit(bool withoutEffects) {
    if (hitTriggered) {
        return;
    }
    hitTriggered = true;
    if (!withoutEffects) {
        Play("CT_Hit");
    }
    Trigger(hit);
}

void UnitView::OnDamage(const AttackResult* attackResult) {
    // Without a result there are no numbers to show. The unit loses its immortal pose and plays a
    // plain hit.
    if (attackResult == nullptr) {
        Bool(immortal, false);
        TriggerHit(false);
        return;
    }
    const AttackResult& result = *attackResult;
    const Vector2i cell = unit->GetPosition();
    // The point of impact is passed on relative to the unit's own cell: an impact at (4, 2) on a
    // unit at (3, 2) becomes (1, 0).
    unitCombatText.OnDamage(result.damage, result.blockedDamage, result.absorbedDamage, result.isCrit,
                            result.luckDamage > 0, result.isDoubled,
                            Vector2i(result.pointOfImpact.x - cell.x, result.pointOfImpact.y - cell.y));
    if (unit->IsDead() || unit->IsDying()) {
        if (pooledView) {
            pooledView->unitSceneNode->SetRotation(Quaternion(1, 0, 0, 0));
        }
        DisablePlate();
    } else if (result.blockedDamage > 0) {
        // The pose is held briefly and Update ends it through blockTimer.
        Bool(blocking, true);
        blockTimer.Set(0.4f);
    }
    // A hit that was blocked even in part shows the block and not the hit animation. With no block
    // and a damage of 0, the unit still flinches but without the hit effect.
    if (result.blockedDamage <= 0) {
        TriggerHit(result.damage == 0);
    }
}

void UnitView::OnTurnSideChanged(Side side, int /*turn*/) {
    if (!unit->IsValid() || !unit->unitState) {
        return;
    }
    // A unit that is certain to block keeps its guard up during the opponent's turn and lowers it
    // in its own. With a lower chance the pose appears only when OnDamage reports a block.
    Bool(blocking, side != unit->GetSide() && unit->GetUnitStats().blockChance >= 100);
}

void UnitView::OnGamePaused(bool isPaused) {
    paused = isPaused;
    // Unpausing must not wake a frozen unit, so the animator runs again only if the unit is not
    // frozen.
    Speed(isPaused || unit->IsFrozen() ? 0.0f : 1.0f);
}

void UnitView::OnFuse() {
    Trigger(fuse);
    Play(unit->size().x > 1 ? "CT_FuseLarge" : "CT_Fuse");
}

// The unit is being absorbed into another one, so its plate goes off at once instead of showing a
// strength that no longer counts.
void UnitView::OnMerged() {
    Play("CT_Merge");
    Trigger(merge);
    DisablePlate();
}

void UnitView::OnMatchInto(UnitForm form) {
    Trigger(mergeInto);
    Play(form == UnitForm::Large2x2 ? "CT_MatchedIntoNewLarge" : "CT_MatchedIntoNew");
    DisablePlate();
}

void UnitView::OnAttackLinked() {
    const bool large = unit->unitState && unit->unitState->form == UnitForm::Large2x2;
    Play(large ? "CT_LinkedLarge" : "CT_Linked");
    UpdateStrengthParameters(unit->GetStrength());
}

void UnitView::OnGrowUnit(int growth) {
    Trigger(powerUp);
    Play("CT_PowerUp");
    if (pooledView && pooledView->unitStatus) {
        pooledView->unitStatus->Grow(growth);
    }
}

Node* UnitView::GetSceneNode() {
    return pooledView ? pooledView->unitContainer.Get() : nullptr;
}

Node* UnitView::GetBuffRoot() {
    return pooledView && pooledView->unitViewDefinition ? pooledView->unitViewDefinition->GetBuffRoot() : nullptr;
}

void UnitView::OnReinforce() {
    // Update finishes the reinforcement: once the unit is at rest it stops this effect and plays
    // the spawn effect.
    isReinforcing = true;
    Play("CT_Reinforce", EffectType::Singleton);
    Trigger(reinforce);
}

void UnitView::OnTapped() {
    // The tap is not shown yet, because it could be the first half of a double tap. A further tap
    // restarts the wait.
    tapTimer.Set(kDoubleTapDelay);
}

void UnitView::TriggerAnimation(std::string_view triggerHash) {
    Trigger(triggerHash);
}

void UnitView::ResetTrigger(std::string_view triggerHash) {
    if (pooledView && pooledView->animator) {
        pooledView->animator->ResetTrigger(triggerHash);
    }
}

void UnitView::SetFloat(std::string_view floatHash, float value) {
    Float(floatHash, value);
}

void UnitView::SetBool(std::string_view boolHash, bool value) {
    Bool(boolHash, value);
}

// Only player units send out a disappear effect with trails; enemies just play the animation.
void UnitView::Vanish() {
    Stop("CT_MoveIntoMatch", 2);
    if (unit->GetSide() == Side::Player) {
        PlayDisappearEffect("CT_DissapearVanish");
    }
    Trigger(vanish);
}

// Creates the marker on the first call and afterwards only recolours it. Switching it off destroys
// the node, so the next call builds a new one.
void UnitView::ToggleDebugEffect(bool toggleDebugEffect, Color color) {
    if (!toggleDebugEffect) {
        if (debugEffect) {
            debugEffect->Destroy();
            debugEffect = nullptr;
        }
        return;
    }
    if (!pooledView) {
        return;
    }
    if (!debugEffect && gameViewSetup->debugEffect) {
        if (Node* marker = RenderUtil::InstantiateBlueprint(gameViewSetup->debugEffect.Get())) {
            // The pose is set before parenting, and Keep::Local carries the same values over as
            // the offset from the unit, which puts the marker right on it.
            marker->SetPosition(Vector3(0));
            marker->SetRotation(engine::FromEuler(Vector3(-85, 0, 0)));
            marker->SetParent(pooledView->unitContainer.Get(), Keep::Local);
            debugEffect = marker;
        }
    }
    if (debugEffect) {
        RenderUtil::ColorChildrenParticleEffects(debugEffect.Get(), color);
    }
}

// Starts the effect and remembers it together with the unit's present position. The parts that
// carry the trails may not exist yet, so HandOffTrails picks them up later; by then the unit may
// have lost its slot, and its position could not be computed any more.
void UnitView::PlayDisappearEffect(const std::string& name) {
    const Vector3 offset = boardView->GetCoordinateConverter().GameDistanceToWorld(GameOffset(internalRenderOffset));
    disappearEffect = Play(name, EffectType::OneShot, offset);
    disappearEffectStartPos = GetPosition(false);
}

void UnitView::HandOffTrails() {
    if (!disappearEffect) {
        return;
    }
    // The effect has not spawned its nodes yet. It is kept, and the next frame tries again.
    if (disappearEffect->components.empty()) {
        return;
    }
    Node* hero = boardView->GetHeroNode();
    for (const Ref<Node>& component : disappearEffect->components) {
        if (!component || hero == nullptr) {
            continue;
        }
        if (auto* trail = component->GetComponentInChildren<UnitTrailEffect>()) {
            // The trail flies to the locator from SetDisappearTo if there is one, and to the hero
            // otherwise.
            trail->Init(disappearEffectStartPos, disappearToLocator ? disappearToLocator.Get() : hero);
        }
    }
    // Forgetting the effect makes the handover happen once. Starting the trails again in each
    // frame would hold them at their first point.
    disappearEffect = nullptr;
}

void UnitView::OnDie(bool afterAttack) {
    // The ice shatters only when the unit is killed; one that dies from its own attack skips this
    // step.
    if (!afterAttack && unit->IsFrozen()) {
        KillEffect("CT_Frozen");
        Play("CT_DieFrozen");
    }
    const Vector3 offset = boardView->GetCoordinateConverter().GameDistanceToWorld(GameOffset(internalRenderOffset));
    if (unit->GetSide() == Side::Player) {
        PlayDisappearEffect(afterAttack ? "CT_DissapearAttacked" : "CT_DissapearKilled");
    } else {
        Play(afterAttack ? "CT_DisappearFast" : "CT_EnemyDie", EffectType::OneShot, offset);
    }
}

// Shows a given number in place of the unit's own and turns the plate on if it was off. The number
// stays until ResetUnitStatusValue, which leaves the plate switched on.
void UnitView::SetUnitStatusValue(int value) {
    if (pooledView && pooledView->unitStatus) {
        pooledView->unitStatus->model.enabled = true;
        pooledView->unitStatus->model.OverrideDisplayValue(value);
    }
}

void UnitView::SetUnitStatusMultiplierValue(int value) {
    if (pooledView && pooledView->unitStatus) {
        pooledView->unitStatus->model.enabled = true;
        pooledView->unitStatus->model.SetMultiplierValue(value);
    }
}

void UnitView::SetBonusFontSize(int size) {
    if (pooledView && pooledView->unitStatus) {
        pooledView->unitStatus->model.bonusFontSizeOverride = size;
    }
}

void UnitView::ResetUnitStatusValue() {
    if (pooledView && pooledView->unitStatus) {
        pooledView->unitStatus->model.ResetDisplayValue();
    }
}

void UnitView::SetUnitStatusActive(bool active) {
    if (pooledView && pooledView->unitStatus) {
        // Switches the node as well as the model's flag, unlike DisablePlate. A plate hidden this
        // way needs this call to come back, since the other setters raise only the flag.
        pooledView->unitStatus->GetNode().SetActive(active);
        pooledView->unitStatus->model.enabled = active;
    }
}

void UnitView::SetInvulnerableStatusActive(bool active) {
    if (pooledView && pooledView->unitStatus) {
        pooledView->unitStatus->model.invulnerableActive = active;
    }
}

void UnitView::SetInvulnerableStatusForceActive(bool active) {
    if (pooledView && pooledView->unitStatus) {
        pooledView->unitStatus->model.forceInvulnerableSymbol = active;
    }
}

void UnitView::SetAbilityStatusActive(bool active) {
    if (pooledView && pooledView->unitStatus) {
        pooledView->unitStatus->model.abilityActive = active;
    }
}

void UnitView::SetBonusStatusActive(bool active) {
    if (pooledView && pooledView->unitStatus) {
        pooledView->unitStatus->model.bonusActive = active;
    }
}

void UnitView::SetUnitStatusMode(UnitStatusDisplayMode unitStatusDisplayMode) {
    if (pooledView && pooledView->unitStatus) {
        pooledView->unitStatus->model.enabled = true;
        pooledView->unitStatus->model.OverrideDisplayMode(unitStatusDisplayMode);
    }
}

// Lists the points from which attacks start. A custom view that handles them itself has the last
// word; otherwise the locators of the model are used, without those that are empty. The nodes
// belong to the pooled model, so the list should not be kept beyond a form change or Destroy.
std::vector<Node*> UnitView::GetAttackLocators() {
    if (!pooledView || !pooledView->unitViewDefinition) {
        return {};
    }
    UnitViewDefinition& definition = *pooledView->unitViewDefinition;
    if (definition.customUnitView && definition.customUnitView->HandlesAttackLocators()) {
        return definition.customUnitView->GetAttackLocators();
    }
    std::vector<Node*> locators;
    for (const Ref<Node>& locator : definition.attackLocators) {
        if (locator) {
            locators.push_back(locator.Get());
        }
    }
    return locators;
}

void UnitView::OnImmune() {
    if (unitType == nullptr || !unitType->neverShowImmune) {
        // Update turns this into a single effect per frame, and only for a unit that is matched.
        wasImmuneToSomething = true;
    }
}

void UnitView::OnBuffAdded(IBuff& buff) {
    // Only damage over time makes the unit flinch, and only at rest, as the hit animation would
    // break into a move.
    if (HasFlag(buff.GetTypes(), BuffTypes::Dot) && StandsStill()) {
        TriggerHit(true);
    }
}

void UnitView::OnInsideTileEffect(ITileEffect& /*tileEffect*/) {
    if (StandsStill() && !unit->IsDying()) {
        TriggerHit(true);
    }
}

bool UnitView::IsTrainingLevelUnit() const {
    // Matches the condition in CreateModel that gives a unit its training look.
    return trainingLevel && unit->GetSide() != Side::Player;
}

void UnitView::OnTrainingUnitKilled() {
    const Vector3 offset = boardView->GetCoordinateConverter().GameDistanceToWorld(GameOffset(internalRenderOffset));
    Play("CT_TrainingUnitDisappearFast", EffectType::OneShot, offset);
}

std::shared_ptr<ActiveEffect> UnitView::TriggerEffect(const std::string& name, EffectType effectType) {
    return Play(name, effectType);
}

void UnitView::KillEffect(const std::string& name) {
    if (pooledView && pooledView->effects) {
        pooledView->effects->KillEffect(name);
    }
}

void UnitView::StopEffect(const std::string& name, float delay) {
    Stop(name, delay);
}

void UnitView::OverrideShader(const std::string& shader, bool shared, const std::string& tag) {
    if (pooledView) {
        pooledView->OverrideShader(shader, shared, tag);
    }
}

void UnitView::OverrideMaterialColor(Color color, const std::string& property, bool shared, const std::string& tag) {
    if (pooledView) {
        pooledView->OverrideMaterialColor(color, property, shared, tag);
    }
}

void UnitView::OverrideMaterialTexture(const std::string& texture, const std::string& property, bool shared,
                                       const std::string& tag) {
    if (pooledView) {
        pooledView->OverrideMaterialTexture(texture, property, shared, tag);
    }
}

// Pulls the model towards a point in game coordinates. Only the render offset changes, over the
// given time and through UpdateSuckIn; the unit keeps its slot, and without one just the animation
// plays.
void UnitView::GetSucked(Vector2 toPos, float duration) {
    Trigger(getSucked);
    if (unit->slot == nullptr) {
        return;
    }
    const Vector2 slotGame =
        Fix64Util::Vector2FromFix64(CoordinateConverter::BoardToGame(unit->slot->position, unit->board));
    suckFrom = internalRenderOffset;
    // Takes the current render offset out of the present position, which leaves the place where
    // the unit would stand without it. If that is x = 3.5 and the goal is x = 5, the offset has to
    // end at 1.5.
    suckTo = toPos - (GameOffset(internalRenderOffset) + slotGame - internalRenderOffset);
    suckTime = 0;
    suckDuration = duration;
    sucking = true;
}

void UnitView::SetDisappearTo(Node* locator) {
    // Has to be set before HandOffTrails runs for the effect, or the trails head for the hero. A
    // change of type clears it again.
    disappearToLocator = locator;
}

void UnitView::TriggerLucky() {
    Node* buffRoot = GetBuffRoot();
    if (buffRoot == nullptr) {
        return;
    }
    if (Node* effect = EffectPool::Get(gameViewSetup->luckyGenericEffect.Get(), false, true)) {
        EffectUtils::Parent(effect, buffRoot, false);
    }
}

void UnitView::InjectEffectPackage(const LazyAsset<EffectPackage>& effectPackage) {
    const EffectPackage* package = effectPackage.Get();
    if (package != nullptr && pooledView && pooledView->unitViewDefinition && pooledView->effects) {
        pooledView->effects->AddEffectPackage(package, true);
    }
}

void UnitView::FlashMaterial() {
    if (pooledView && pooledView->unitViewDefinition) {
        pooledView->unitViewDefinition->FlashMaterial();
    }
}

void UnitView::UpdateWait() {
    if (pooledView && pooledView->unitStatus) {
        // The first argument differs from the call in OnSetNumTurnsUntilAttack, which reports a
        // real change in the number of turns.
        pooledView->unitStatus->UpdateWait(false, true);
    }
}

void UnitView::HideUnitStatus() {
    DisablePlate();
}

void UnitView::Cheer() {
    if (pooledView && pooledView->animator) {
        Trigger(victory);
    }
}

// Both flags lead to the same shader keyword, so it goes off only when neither is set. The early
// return spares the materials when nothing has changed.
void UnitView::SetIgnoreVignette(bool ignore, bool highlighted) {
    if (ignore == shaderIgnoreVignette && highlighted == shaderHighlighted) {
        return;
    }
    // The flags are stored even without a model, so a later call is compared with the last request
    // and not with what was last drawn.
    shaderIgnoreVignette = ignore;
    shaderHighlighted = highlighted;
    if (!pooledView) {
        return;
    }
    if (!ignore && !highlighted) {
        pooledView->SetMaterialKeyword("HIGHLIGHT_ON", false, {});
        pooledView->ResetMaterials();
    } else {
        pooledView->SetMaterialKeyword("HIGHLIGHT_ON", true, {});
    }
}

void UnitView::ZoomUnitStatus(bool zoomed) {
    if (pooledView && pooledView->unitStatus) {
        pooledView->unitStatus->SetZoomed(zoomed);
    }
}

void UnitView::OverrideMaterial(const std::shared_ptr<engine::Material>& material, bool /*shared*/) {
    if (pooledView) {
        // The material is applied as shared whatever the caller passes.
        pooledView->OverrideMaterial(material, true);
    }
}

void UnitView::SetMaterialKeyword(const std::string& keyword, bool enableKeyword, const std::string& tag) {
    if (pooledView) {
        pooledView->SetMaterialKeyword(keyword, enableKeyword, tag);
    }
}

}  // namespace grix
