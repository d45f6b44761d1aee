/*
 * Alternates a boss between normal attacks and a charged attack backed by pylons. Turn ends drive
 * the states; entering the pylon state spawns the pylons and adds their strength to
 * pylonAttackBonus. Damage events wear that bonus down until the strike, when OnAttack writes the
 * boss's strength plus the remaining bonus into the skill. OnAttackDone then clears the bonus and
 * lets movement resume, without waiting for the state to change.
 */
#include "battle/behaviors/bosses/GGMBoss4Behavior.h"

#include <algorithm>

#include "battle/behaviors/bosses/BossUtil.h"
#include "battle/board/Board.h"
#include "battle/definitions/UnitType.h"
#include "battle/definitions/skills/SkillData.h"
#include "battle/definitions/skills/SkillDefinition.h"
#include "battle/flow/GameEvents.h"
#include "battle/skills/Skill.h"
#include "battle/skills/SkillInstance.h"
#include "battle/units/IUnitListener.h"
#include "battle/units/Unit.h"

namespace grix {

GGMBoss4Behavior::GGMBoss4Behavior(Definition populated, Unit& unit, GameEvents& gameEvents)
    : DefinedBehavior(std::move(populated), unit),
      nofPylons(definition.nofPylons),
      minPylonSpawnX(definition.minPylonSpawnX),
      maxPylonSpawnX(definition.maxPylonSpawnX),
      minPylonSpawnY(definition.minPylonSpawnY),
      maxPylonSpawnY(definition.maxPylonSpawnY),
      gameEvents(gameEvents),
      myBoard(unit.board) {
    // The event source holds a pointer to this object from here on, so Destroy has to unsubscribe
    // before the behavior goes away.
    gameEvents.onUnitDamaged.Subscribe(this, &GGMBoss4Behavior::OnUnitDamaged);
    StepAttackState();
    unit.view->SetUnitStatusMode(UnitStatusDisplayMode::SpellPower);
}

void GGMBoss4Behavior::Destroy() {
    gameEvents.onUnitDamaged.Unsubscribe(this);
}

void GGMBoss4Behavior::OnUnitInit() {
    const OrderedMap<std::string, int> ints = parentUnit.instanceData.GetInts();
    SetFromInstanceDataIfAvailable(ints, "Min Pylon Spawnx", minPylonSpawnX);
    SetFromInstanceDataIfAvailable(ints, "Max Pylon Spawnx", maxPylonSpawnX);
    SetFromInstanceDataIfAvailable(ints, "Min Pylon Spawny", minPylonSpawnY);
    SetFromInstanceDataIfAvailable(ints, "Max Pylon Spawny", maxPylonSpawnY);
    SetFromInstanceDataIfAvailable(ints, "Nof Pylons", nofPylons);
}

// Compares type ids, not pointers, and a unit without a type is never a pylon.
bool GGMBoss4Behavior::IsPylon(const Unit& unit) const {
    return definition.pylonUnit != nullptr && unit.type != nullptr &&
           unit.type->data.id == definition.pylonUnit->data.id;
}

bool GGMBoss4Behavior::IsPylonAttack(const Skill& skill) const {
    return definition.pylonAttack != nullptr && skill.data->id == definition.pylonAttack->id;
}

void GGMBoss4Behavior::EnterNormalState() {
    attackState = AttackState::STATE_NORMAL_ATTACK;
    BossUtil::SetSkill(parentUnit, definition.normalAttack, definition.normalAttackDelay);
    turnCounter = 0;
}

// With normalAttackTurns 3 and pylonAttackTurns 2, the third turn end raises the pylons and the
// fifth returns to normal. turnCounter keeps rising during the pylon state and is cleared on the
// way back, while pylonAttackTurnCounter also rises in the normal state and so must be zeroed on
// entry.
void GGMBoss4Behavior::StepAttackState() {
    switch (attackState) {
        case AttackState::STATE_NO_ATTACK:
            EnterNormalState();
            break;
        case AttackState::STATE_NORMAL_ATTACK:
            if (turnCounter == definition.normalAttackTurns) {
                attackState = AttackState::STATE_PYLON_ATTACK;
                pylonAttackTurnCounter = 0;
                SpawnPylons();
                BossUtil::SetSkill(parentUnit, definition.pylonAttack, definition.pylonAttackDelay);
            }
            break;
        case AttackState::STATE_PYLON_ATTACK:
            if (pylonAttackTurnCounter >= definition.pylonAttackTurns) {
                EnterNormalState();
            }
            break;
    }
}

void GGMBoss4Behavior::SpawnPylons() {
    if (definition.pylonUnit == nullptr) {
        return;
    }
    std::vector<Vector2i> candidates =
        BossUtil::FreeCells(myBoard, minPylonSpawnX, maxPylonSpawnX, minPylonSpawnY, maxPylonSpawnY);
    // Stops early when the free cells run out, so fewer than nofPylons may appear. Only pylons
    // that really spawned add to the bonus: three of strength 4 give 12. A cell is dropped after
    // its try, even a failed one.
    for (int pylon = 0; pylon < nofPylons && !candidates.empty(); ++pylon) {
        const auto cell = candidates.begin() + myBoard.GetGameRandom().Next(static_cast<int>(candidates.size()));
        if (Unit* spawned = myBoard.SpawnUnit(*cell, *definition.pylonUnit, UnitForm::Invalid)) {
            pylonAttackBonus += spawned->GetStrength();
        }
        candidates.erase(cell);
    }
}

void GGMBoss4Behavior::StepEndTurn() {
    ++turnCounter;
    ++pylonAttackTurnCounter;
    StepAttackState();
}

// Sends only the pause; its counterpart comes from OnAttackDone once the pylon attack is over.
void GGMBoss4Behavior::PostStepEndTurn() {
    if (attackState == AttackState::STATE_PYLON_ATTACK ||
        (attackState == AttackState::STATE_NORMAL_ATTACK && turnCounter == definition.normalAttackTurns)) {
        parentUnit.SendEvent(definition.pauseMoveEvent);
    }
}

// Acts on the turn when the charge has run out. The pylons fire from a snapshot, so units added to
// or removed from the grid by their attacks do not disturb the loop.
void GGMBoss4Behavior::StepStartTurn() {
    if (parentUnit.GetAttackDelay() != 0 || attackState != AttackState::STATE_PYLON_ATTACK) {
        return;
    }
    for (Unit* unit : myBoard.unitGrid.GetAllUnitsSnapshot()) {
        if (IsPylon(*unit) && unit->unitState) {
            unit->TryAttack(AttackTrigger::AfterAttackDelay, 100, false, false);
        }
    }
    pylonAttackActive = true;
}

void GGMBoss4Behavior::FixedUpdate() {
    if (pylonAttackActive) {
        // Refreshed on each tick because pylon damage can still lower the bonus before the strike
        // is done.
        parentUnit.view->SetUnitStatusValue(parentUnit.GetStrength() + pylonAttackBonus);
    }
}

void GGMBoss4Behavior::OnAttack(Skill* skill, AttackTrigger /*trigger*/) {
    if (skill == nullptr || !IsPylonAttack(*skill)) {
        return;
    }
    // The bonus is read at the moment of the strike: strength 10 with 7 left of the bonus hits for
    // 17. Skill and instances are both written, so that instances which already exist carry the
    // same strength.
    const int strength = parentUnit.GetStrength() + pylonAttackBonus;
    skill->properties.strength = strength;
    for (const auto& instance : skill->instances) {
        instance->properties.strength = strength;
    }
}

void GGMBoss4Behavior::OnAttackDone(Skill& skill) {
    if (!IsPylonAttack(skill)) {
        return;
    }
    // Nothing else resets the bonus to 0 outright, so pylons of the next round start from a clean
    // sum only through this line.
    pylonAttackBonus = 0;
    pylonAttackActive = false;
    parentUnit.view->ResetUnitStatusValue();
    parentUnit.SendEvent(definition.unpauseMoveEvent);
}

void GGMBoss4Behavior::OnUnitDamaged(Unit& unit, const AttackResult& result, const DamageProperties& /*properties*/) {
    if (IsPylon(unit) && result.damage > 0) {
        // The clamp absorbs overkill: 20 damage against a bonus of 12 leaves 0, and the attack
        // never falls below the boss's own strength through this.
        pylonAttackBonus = std::max(0, pylonAttackBonus - result.damage);
    }
}

}  // namespace grix
