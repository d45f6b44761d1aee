/*
 * Carries a piece through its life: identity, first form, later forms, destruction, and a reset
 * that readies the object for the next piece. SetType must come before Init, which reads the
 * behaviours off the type. SetForm is the hub. It builds a new UnitState, lets the behaviours
 * adjust it, settles the unit on the grid, rebuilds its skills, tells the view and only then fires
 * skills. Destroy runs the teardown in a fixed order and ends in Reset. The rest answers questions
 * from type, state and slot, or passes calls on to behaviours and view.
 */
#include "battle/units/Unit.h"

#include "battle/behaviors/BehaviorFactory.h"
#include "battle/board/Board.h"
#include "battle/definitions/TweakValues.h"
#include "battle/definitions/UnitRules.h"
#include "battle/definitions/UnitType.h"
#include "battle/flow/GameEvents.h"
#include "battle/units/DummyUnitListener.h"
#include "content/units/UnitConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/logging/GrixLogger.h"

namespace grix {

namespace {

/// How far behind the back line a unit waits that is not on the grid.
constexpr int kSpawnPointRowsBehind = 2;
/// Behaviours that answer each other's events in a circle would never stop; such a chain is cut off this deep.
constexpr int kMaxSendEventDepth = 32;

}  // namespace

// The dummy listener fills `view` from the start, so calls to the view need no null check. Type
// and state stay empty until SetType.
Unit::Unit(Board& board, Board& otherBoard, BehaviorFactory& behaviorFactory)
    : board(board),
      otherBoard(otherBoard),
      gameEvents(board.gameEvents),
      tweakValues(board.tweakValues),
      view(std::make_shared<DummyUnitListener>(*this)),
      behaviorFactory(behaviorFactory) {}

void Unit::SetType(const UnitTypeConfig* typeConfig, int level, const UnitConfig* battleUnitConfig,
                   UnitForm overrideForm, const UnitStats* overrideUnitStats,
                   const WaveItemInstanceData* placementData) {
    unitConfig = battleUnitConfig != nullptr ? std::make_shared<const UnitConfig>(*battleUnitConfig) : nullptr;
    config = typeConfig;
    type = config != nullptr ? config->GetUnitAsset() : nullptr;
    instanceData = placementData != nullptr ? placementData->Copy() : WaveItemInstanceData();

    if (type != nullptr) {
        const UnitForm form = overrideForm != UnitForm::Invalid ? overrideForm : type->data.startingForm;
        SetForm(form, level, {.overrideUnitStats = overrideUnitStats});
    }
}

// Throws without a type. A definition for which the factory gives null is skipped, and each
// behaviour is initialised before it joins the list, so OnUnitInit does not yet find itself there.
void Unit::Init() {
    for (const UnitBehaviorWrapper& entry : Required(type).behaviors) {
        if (UnitBehavior* behavior = behaviorFactory.CreateBehavior(entry, *this)) {
            behavior->OnUnitInit();
            behaviors.push_back(behavior);
        }
    }
}

void Unit::SetForm(UnitForm form, int level, const FormOptions& options) {
    wasSetToAttackFormByColorBomb = options.setByColorBomb;
    if (form == UnitForm::Invalid) {
        GrixLogger::LogError("Tried to set invalid unit form on Unit!");
        return;
    }

    // Both values must be taken before the state is replaced: the population cost depends on the
    // form, and the behaviours are shown the old state. Having had a state at all is what tells a
    // transformation from a first form.
    const std::optional<UnitState> oldState = unitState;
    const bool transformed = oldState.has_value();
    const int oldPopulationCost = GetPopulationCost();

    unitState = MakeState(form, level, options);
    if (options.preserveSize && transformed) {
        unitState->size = oldState->size;
    }
    ForEachEnabledBehavior(
        [&](UnitBehavior& behavior) { behavior.OnSetForm(form, transformed ? &*oldState : nullptr, RequireState()); });
    // Applied after the behaviours have run, so a requested element wins over one they set.
    if (options.overrideElement != UnitElement::NONE) {
        RequireState().element = options.overrideElement;
    }

    moveDelay = transformed ? tweakValues.spawnDelay : 0;
    active = true;
    SetState(State::Still);
    SetSelected(false);
    if (transformed) {
        TakePlaceInNewForm(oldPopulationCost);
    }

    const UnitState& current = RequireState();
    // Ranks and levels are read from the finished state, so changes made by behaviours count.
    // FireFormSkills below draws on this new set, so the rebuild has to come first.
    unitSkills = UnitSkills(*type, unitConfig.get(), current.rank, current.attackLevel, current.spellLevel);
    view->OnSetType(*type, transformed);
    view->Update();

    if (transformed) {
        FireFormSkills(form, options);
        gameEvents.UnitChangeForm(*this, form);
    }
    if (IsChargingAttack()) {
        ChargeAttack();
    }
}

// A first form takes any match record already present. A later form starts a fresh record, except
// a wall on the hero's wall power: with a wallPower of 50 it gets an override strength of 50 and
// no record. An override of -1 means none was chosen here. It reads the old `unitState`, so it
// must run before that is replaced.
UnitState Unit::MakeState(UnitForm form, int level, const FormOptions& options) {
    int overrideStrength = -1;
    UnitMatchedInfo* matchedInfo = unitMatchedInfo ? &*unitMatchedInfo : nullptr;
    if (unitState && form == UnitForm::Wall && !options.useUnitWallStats) {
        overrideStrength = board.heroStats.stats.wallPower;
        matchedInfo = nullptr;
    } else if (unitState) {
        matchedInfo = &unitMatchedInfo.emplace();
    }

    return UnitState(Required(config), form, level, unitConfig.get(), options.overrideUnitStats, overrideStrength,
                     options.useAlwaysWall, matchedInfo);
}

void Unit::TakePlaceInNewForm(int oldPopulationCost) {
    // Only the difference is booked: going from a form that costs 3 to one that costs 1 changes
    // the population by -2.
    board.population += GetPopulationCost() - oldPopulationCost;

    const Vector2i anchor = GetPosition();
    const Vector2i footprint = size();
    // The new footprint is cleared before the unit is entered in the grid. With a size of 2 by 2
    // and the anchor at (3, 4), the cells are (3, 4), (3, 5), (4, 4) and (4, 5).
    for (int x = 0; x < footprint.x; ++x) {
        for (int y = 0; y < footprint.y; ++y) {
            if (Unit* covered = board.GetUnit(anchor + Vector2i(x, y)); covered != this) {
                board.RemoveUnit(covered, false);
            }
        }
    }
    board.unitGrid.SetUnit(anchor, this);
    Required(slot).OnUnitChangedFormInside();

    // The bonus waits for the new state, since strength added to the old one would be lost with
    // it. Clearing it keeps the next change of form from paying it again.
    if (mergeIntoBonusStrength > 0) {
        AddStrength(mergeIntoBonusStrength, {.ignoreStrengthCeiling = true});
        mergeIntoBonusStrength = 0;
    }
    // The form's bonus is part of its stats already; it is only shown.
    if (const int formBonus = RequireState().addedStrengthFromForm; formBonus > 0) {
        view->OnStrengthAdded(formBonus, false, false, false);
    }
    ForEachBuff([](IBuff& buff) { buff.OnTargetChangeForm(); });
}

void Unit::FireFormSkills(UnitForm form, const FormOptions& options) {
    const AttackOptions attackOptions = {
        .disableFormSkillsExceptAurasOrTaunts = options.disableFormSkillsExceptAurasOrTaunts,
        .disableAllFormSkills = options.disableAllFormSkills};

    if (form == UnitForm::Wall) {
        Attack(AttackTrigger::OnWallForm, attackOptions);
    } else if (UnitCalculator::FormIsAttacking(form)) {
        Attack(AttackTrigger::OnAttackForm, attackOptions);
    }
}

// Does not take the unit off the board. Leaving State::Still already makes CanBeDeleted and
// IsMovable false, so a second request is turned down by those checks.
void Unit::Delete() {
    ForEachBuff([](IBuff& buff) { buff.OnParentUnitDeleted(); });
    SetState(State::Deleting);
    view->OnDelete();
}

void Unit::Destroy(bool annihilate) {
    // Raised first, while type, state and slot are still there for the handlers to read.
    onDie(*this);
    ClearLinkedAttacks();
    view->Destroy(annihilate);

    // Behaviours and then buffs end in reverse order of their lists. The walk uses copies, so a
    // Destroy that changes the live list cannot upset it.
    const std::vector<UnitBehavior*> lastBehaviorFirst(behaviors.rbegin(), behaviors.rend());
    for (UnitBehavior* behavior : lastBehaviorFirst) {
        behavior->Destroy();
    }
    const std::vector<IBuff*> lastBuffFirst(buffs.rbegin(), buffs.rend());
    for (IBuff* buff : lastBuffFirst) {
        buff->Destroy();
    }

    board.selection.UnitDestroyed(*this);
    Reset();
}

void Unit::Reset() {
    diedThisFrame = false;
    spawnedThisTurn = true;
    activeSkill = nullptr;
    queuedSkills.clear();
    customData.Clear();
    active = false;
    stunnedTurns = 0;
    slot = nullptr;
    // With a null config this clears type, configs and placement data but skips SetForm, so the
    // old state survives for ClearBuffs below.
    SetType(nullptr, 0, nullptr, UnitForm::Invalid, nullptr, nullptr);
    behaviors.clear();

    // The buffs take their values off the state, so that goes last.
    ClearBuffs();
    SetState(State::Still);
    moveDelay = 0;
    stable = false;
    mergeIntoForm = UnitForm::Invalid;
    unitState.reset();

    ResetAttackFlags();
    offset = {};
    attackDirection = BoardDirection::None;
    overrideTargets = {};
    flags = 0;
    wasSetToAttackFormByColorBomb = false;
    attackOnLanding = true;
    afterAttackDelayAttackForceTriggered = false;
}

// The new listener is not told the current form or strength here; it hears only what happens from
// now on.
void Unit::SetView(std::shared_ptr<IUnitListener> listener) {
    Require(listener != nullptr, "a unit always has a listener");
    view = std::move(listener);
}

Side Unit::GetSide() const {
    return board.side;
}

IRandomIntGenerator& Unit::GetGameRandom() const {
    return board.GetGameRandom();
}

Vector2i Unit::GetPosition() const {
    if (slot != nullptr) {
        return slot->position;
    }
    // Counts as centred behind the back line: on a board of 8 by 6 this is (4, 8).
    return {board.size().x / 2, board.size().y + kSpawnPointRowsBehind};
}

int Unit::GetPopulationCost() const {
    // Zero without a state lets SetForm ask for the old cost even before the first form.
    if (!unitState || type == nullptr || type->data.noPopulationCost) {
        return 0;
    }
    return UnitCalculator::GetPopulationCost(unitState->form, board.gameLogicConfig);
}

int Unit::GetSortOrder() const {
    // A dying unit keeps its place among the charging ones.
    const bool charging = unitState && unitState->IsChargingAttack();
    return UnitCalculator::GetSortOrder(IsWall(), charging, GetPosition().y, unitState ? unitState->sortValue : 0);
}

UnitState& Unit::RequireState() {
    return Required(unitState, "the unit is in play");
}

const UnitState& Unit::RequireState() const {
    return Required(unitState, "the unit is in play");
}

void Unit::AddTag(UnitTags tag) {
    RequireState().tags |= tag;
}

bool Unit::HasTag(UnitTags tag) const {
    return unitState && (unitState->tags & tag) != UnitTags::None;
}

// The frame count restarts even when the same state is set again.
void Unit::SetState(State newState, int frame) {
    state = newState;
    stateFrame = frame;
}

void Unit::SetSpawning(Fix64 offsetY, bool attackOnLanding) {
    offset.y = offsetY;
    this->attackOnLanding = attackOnLanding;
    SetState(State::Spawning);
}

void Unit::SetSelected(bool value) {
    if (selected != value) {
        selected = value;
        view->OnSetSelected(value);
    }
}

// `stable` is the stored answer of the last UpdateStable, so this can lag behind a change on the
// board until that runs again.
bool Unit::IsMovable() const {
    return type != nullptr && type->data.fall && state == State::Still && stable && !IsFrozen();
}

bool Unit::IsFallthrough() const {
    return type == nullptr || type->data.fallThrough;
}

// Stricter than IsMovable: a wall or a charging unit may still move with the grid, but cannot be
// picked up.
bool Unit::IsSelectable() const {
    return IsMovable() && !IsChargingAttack() && type->data.selectable && !IsWall();
}

void Unit::InjectBehavior(const UnitBehaviorDefinition& definition) {
    if (UnitBehavior* behavior = behaviorFactory.CreateBehavior({.definition = &definition}, *this)) {
        behaviors.push_back(behavior);
    }
}

// The factory takes ownership and the list holds a plain pointer, which is why Reset can clear the
// list without deleting anything.
void Unit::InjectBehavior(std::unique_ptr<UnitBehavior> behavior) {
    behaviors.push_back(&behaviorFactory.Adopt(std::move(behavior)));
}

void Unit::SendEvent(std::string_view name) {
    if (name.empty()) {
        return;
    }
    // Depth counts from 0, so 32 nested calls run and the 33rd is dropped.
    if (sendEventDepth >= kMaxSendEventDepth) {
        GrixLogger::LogError("The behaviours of {} send the event \"{}\" in a loop; it is dropped",
                             config != nullptr ? config->id : "a unit", name);
        return;
    }

    // Lowers the depth on every way out, an exception included; otherwise the count would creep up
    // and block later events.
    struct DepthGuard {
        int& depth;
        explicit DepthGuard(int& counter) : depth(counter) { ++depth; }
        ~DepthGuard() { --depth; }
    } guard(sendEventDepth);
    // The switch comes before the check, so an event that turns a behaviour on also reaches it,
    // and one that turns it off does not. Behaviours appended during the walk get the event too.
    ForEachBehavior([name](UnitBehavior& behavior) {
        behavior.EnableDisable(name);
        if (behavior.enabled) {
            behavior.OnEvent(name);
        }
    });
}

// Nothing is stored in the unit, so a listener set later does not learn of the restyling from
// here.
void Unit::OverrideShader(const std::string& shader, bool shared, const std::string& tag) {
    view->OverrideShader(shader, shared, tag);
}

void Unit::InjectEffectPackage(const LazyAsset<EffectPackage>& effectPackage) {
    view->InjectEffectPackage(effectPackage);
}

void Unit::OverrideMaterialColor(Color color, const std::string& property, bool shared, const std::string& tag) {
    view->OverrideMaterialColor(color, property, shared, tag);
}

void Unit::OverrideMaterialTexture(const std::string& texture, const std::string& property, bool shared,
                                   const std::string& tag) {
    view->OverrideMaterialTexture(texture, property, shared, tag);
}

}  // namespace grix
