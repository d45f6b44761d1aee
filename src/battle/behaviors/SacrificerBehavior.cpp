/*
 * Runs the turn cycle of an enemy that takes creatures one at a time. `StepStartTurn` decides from
 * the attack delay whether this turn attacks; `StepEndTurn` then casts the baseline skill, or
 * collects the affected units and sets `isSacrificing`. From there `FixedUpdate` takes one
 * creature after another, each once the previous skill is done, while `IsStable` holds the battle.
 * `PostStepEndTurn` restarts the delay after an attack. Damage that uses up the strength leads to
 * a stun and a refill.
 */
#include "battle/behaviors/SacrificerBehavior.h"

#include "battle/behaviors/movement/MoveBehavior.h"
#include "battle/board/Board.h"
#include "battle/definitions/skills/SkillDefinition.h"
#include "battle/flow/GameEvents.h"
#include "battle/skills/Skill.h"
#include "battle/units/Unit.h"
#include "content/units/UnitTypeConfig.h"
#include "core/logging/ZTLogger.h"

namespace grix {

namespace {

/// The unit's custom int that the crusade rules write.
constexpr const char* kBaseHealthKey = "baseHealth";
/// Seconds that a beaten sacrificer holds the battle.
constexpr float kStunnedSeconds = 1.5f;
constexpr float kTickSeconds = 1.0f / 60.0f;
/// Where every sacrifice aims first.
constexpr Vector2i kSacrificeCell = {3, 6};
// The patrol's steps, as the digits of the move behaviour
constexpr int kStepRight = 6;
constexpr int kStepLeft = 4;

/// Which of the sacrificer's hands casts for the element.
int GetAttackLocator(UnitElement element) {
    switch (element) {
        case UnitElement::GREEN:
            return 2;
        case UnitElement::YELLOW:
            return 1;
        case UnitElement::PURPLE:
            return 3;
        default:
            return 0;
    }
}

}  // namespace

void SacrificerBehaviorDefinition::Describe(Archive& archive) {
    UnitBehaviorDefinition::Describe(archive);
    GRIX_FIELDS(archive, sacrificeInterval, delayWhenKilled, sacrificeSkill, baselineDamageSkill);
}

SacrificerBehavior::SacrificerBehavior(Definition populated, Unit& unit, GameEvents& gameEvents)
    : DefinedBehavior(std::move(populated), unit), unitId(unit.id), gameEvents(gameEvents), myBoard(unit.board) {
    // Kept for the whole battle, past the sacrificer's end.
    gameEvents.onGameResultDecided2.Subscribe(this, &SacrificerBehavior::OnGameResultDecided);
    gameEvents.onGameRevive.Subscribe(this, &SacrificerBehavior::OnGameRevive);
    // The interval includes the attacking turn: an interval of 2 gives a delay of 1, and
    // `StepStartTurn` plans an attack only when the delay is below 1.
    unit.SetAttackDelay(definition.sacrificeInterval - 1);
}

void SacrificerBehavior::OnSpawnedAndStill() {
    if (!initialized) {
        BuildPatrol();
        // Set even when no move behaviour was found, so the patrol is tried only once.
        initialized = true;
    }
}

void SacrificerBehavior::BuildPatrol() {
    moveBehavior = parentUnit.GetBehavior<MoveBehavior>();
    if (moveBehavior == nullptr) {
        return;
    }

    const int direction = parentUnit.GetGameRandom().Next(2);
    const int x = parentUnit.GetPosition().x;
    const int steps = myBoard.size().x - parentUnit.size().x;
    const int firstStep = direction == 1 ? kStepRight : kStepLeft;
    const int secondStep = direction == 1 ? kStepLeft : kStepRight;

    // One full round: all steps one way, then all steps back. On a board 7 wide, a unit 3 wide
    // gets 4 steps each way. The clamp matters for a unit wider than the board, since a negative
    // count cast to `size_t` would be huge.
    std::vector<int> moves(static_cast<size_t>(std::max(steps, 0)), firstStep);
    moves.insert(moves.end(), static_cast<size_t>(std::max(steps, 0)), secondStep);
    // Enters the round at the point that fits the unit's present column. With 4 steps and x = 1, a
    // patrol that starts to the right begins at index 1, one that starts to the left at index 3.
    moveBehavior->SetMoveIndex(direction == 1 ? x : steps - x);
    moveBehavior->SetMoves(moves);
}

void SacrificerBehavior::StepStartTurn() {
    parentUnit.SetEthereal(false);
    attackThisTurn = parentUnit.GetAttackDelay() < 1;
    myTurn = true;
}

void SacrificerBehavior::StepEndTurn() {
    myTurn = false;
    // A stunned attacker leaves `attacked` false, so `PostStepEndTurn` does not restart its delay.
    if (parentUnit.IsStunned() || !attackThisTurn) {
        return;
    }

    attackThisTurn = false;
    attacked = true;
    unitsAffectedBySacrifice.clear();
    if (nextSacrificeUnits.empty()) {
        if (definition.baselineDamageSkill != nullptr) {
            parentUnit.UseSkill(*definition.baselineDamageSkill, 0, nullptr, true, -1, UnitElement::NONE);
        }
        return;
    }

    std::vector<Unit*> affected;
    gameEvents.Sacrifice(affected);
    SetAffected(affected);
    isSacrificing = true;
}

void SacrificerBehavior::PostStepEndTurn() {
    parentUnit.SetEthereal(false);
    if (attacked) {
        parentUnit.SetAttackDelay(definition.sacrificeInterval - 1);
        attacked = false;
    }
}

void SacrificerBehavior::FixedUpdate() {
    if (minStunnedTime > 0) {
        minStunnedTime -= kTickSeconds;
    }
    if (!isSacrificing) {
        return;
    }

    // The wait also covers the last cast, so `isSacrificing` is cleared only when that skill is
    // done. Without a unit state there is nothing to wait for, and the list is still worked
    // through.
    if (parentUnit.unitState) {
        parentUnit.SetEthereal(true);
        if (parentUnit.activeSkill != nullptr && !parentUnit.activeSkill->IsDone()) {
            return;
        }
    }
    if (nextSacrificeUnits.empty()) {
        isSacrificing = false;
        return;
    }
    SacrificeNextCreature();
}

void SacrificerBehavior::SacrificeNextCreature() {
    // Refers to the config itself and not to the list's slot, so it stays valid after the erase
    // below.
    const UnitTypeConfig& creature = *nextSacrificeUnits.front();
    const UnitElement element = creature.element;
    gameEvents.UnitTypeBeSacrificed(creature);
    nextSacrificeUnits.erase(nextSacrificeUnits.begin());

    CellList targets = {kSacrificeCell};
    std::vector<Affected> remaining;
    for (const Affected& entry : unitsAffectedBySacrifice) {
        Unit* unit = entry.unit;
        // Drops entries whose unit is gone or whose object now carries another id.
        if (unit == nullptr || unit->id != entry.id || !unit->unitState) {
            continue;
        }
        if (unit->GetElement() != element) {
            // Units of other elements wait for a later creature. Those of this element leave the
            // list now: a charging one attacks at once, and the rest become targets of the skill.
            remaining.push_back(entry);
        } else if (unit->IsChargingAttack()) {
            unit->AttackIfCharging(true, false, false);
        } else {
            targets.push_back(unit->GetPosition());
        }
    }
    unitsAffectedBySacrifice = std::move(remaining);

    if (definition.sacrificeSkill != nullptr) {
        parentUnit.UseSkill(*definition.sacrificeSkill, 0, ShareCells(std::move(targets)), true,
                            GetAttackLocator(element), element);
    }
    currentAttackingElement = element;
}

std::optional<AttackResult> SacrificerBehavior::Damage(DamageProperties& damageProperties, int /*source*/) {
    // The sacrificer is designed immortal: this leaves it at 0 strength instead of killing it.
    const AttackResult result = parentUnit.DefaultDamage(damageProperties);
    if (parentUnit.GetStrength() < 1) {
        minStunnedTime = kStunnedSeconds;
        parentUnit.Stun(definition.delayWhenKilled, true);
        const int* baseHealth = parentUnit.customData.ints.Find(kBaseHealthKey);
        parentUnit.SetStrength(baseHealth != nullptr ? *baseHealth : 0);
        parentUnit.SetEthereal(true);
    }
    return result;
}

void SacrificerBehavior::OnKilled() {
    ZTLogger::LogError("sacrificer died, but he should be immortal");
}

bool SacrificerBehavior::IsStable() {
    if (isSacrificing) {
        return false;
    }
    return !(myTurn && minStunnedTime > 0);
}

void SacrificerBehavior::SetUnitsToSacrifice(const std::vector<const UnitTypeConfig*>& creatures) {
    // Copies the list, because `SacrificeNextCreature` eats it from the front. The configs are not
    // owned and must outlive it.
    nextSacrificeUnits = creatures;
    sacrificeUnitsRefreshed = true;
}

void SacrificerBehavior::SacrificeForPlayerRevival(const std::vector<Unit*>& units) {
    SetAffected(units);
    // `FixedUpdate` carries this out like an attack, but `attacked` stays untouched, so the attack
    // delay is not restarted by it.
    isSacrificing = true;
}

void SacrificerBehavior::SetAffected(const std::vector<Unit*>& units) {
    unitsAffectedBySacrifice.clear();
    for (Unit* unit : units) {
        unitsAffectedBySacrifice.push_back({unit, unit != nullptr ? unit->id : -1});
    }
}

bool SacrificerBehavior::StillOwnsUnit() const {
    // Both tests are needed: a reused object can be active again, but under another id.
    return parentUnit.active && parentUnit.id == unitId;
}

void SacrificerBehavior::OnGameResultDecided(ResultType result, ResultReason /*reason*/) {
    if (result == ResultType::Victory && StillOwnsUnit()) {
        parentUnit.SetEthereal(true);
    }
}

void SacrificerBehavior::OnGameRevive() {
    if (StillOwnsUnit()) {
        parentUnit.SetEthereal(false);
    }
}

}  // namespace grix
