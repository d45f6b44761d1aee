/*
 * Runs a boss in a cycle of countdown, attack and rebuilding. When the delay is 0, StepStartTurn
 * picks the skill by whether standard pylons stand; OnAttack adds their strength to the blow, and
 * OnAttackDone clears them and raises flags. The end-of-turn hooks act on those flags: the attack
 * state moves on, a new set is spawned to suit it, then the boss moves and drops back to its spawn
 * strength. While stable is false, from OnAttack to OnAttackDone, the move and the strength reset
 * are held back.
 */
#include "battle/behaviors/bosses/World3BossBehavior.h"

#include <algorithm>
#include <ranges>

#include "battle/behaviors/bosses/BossUtil.h"
#include "battle/board/Board.h"
#include "battle/skills/Skill.h"
#include "battle/skills/SkillHelper.h"
#include "battle/skills/SkillInstance.h"
#include "battle/units/IUnitListener.h"
#include "battle/units/Unit.h"

namespace grix {

namespace {

constexpr const char* kNoPylonsAnimation = "Custom1";
constexpr const char* kAttackingAnimation = "AttackingUnit";
constexpr int kBonusFontSize = 100;

}  // namespace

World3BossBehavior::World3BossBehavior(Definition populated, Unit& unit)
    : DefinedBehavior(std::move(populated), unit), myBoard(unit.board) {
    unit.view->SetBonusFontSize(kBonusFontSize);
    initialHP = myBoard.GetHp();
    // The base that OnAttack adds the pylons' strength to and that StepEndTurn returns to.
    spawnStrength = unit.GetStrength();
    unit.view->SetUnitStatusMode(UnitStatusDisplayMode::SpellPower);
    spawnAreaMinX = definition.spawnAreaMinX;
    spawnAreaMaxX = definition.spawnAreaMaxX;
    spawnAreaMinY = definition.spawnAreaMinY;
    spawnAreaMaxY = definition.spawnAreaMaxY;
    turnsUntilPhase2 = definition.turnsUntilPhase2;
    turnsUntilPhase3 = definition.turnsUntilPhase3;
    unit.view->SetBonusStatusActive(false);
    unit.view->SetBool(kAttackingAnimation, false);
    // The boss holds no skill during the countdown; StepStartTurn gives it one when the delay is
    // 0.
    BossUtil::SetSkill(unit, nullptr, definition.attack1Delay);
    BuildStrengthFractions();
}

// Builds one strength fraction for each early set of standard pylons, in even steps, and ends with
// 1. A start of 0.4 over 3 sets gives 0.4, 0.6, 0.8, 1; with 0 sets the list is just 1.
void World3BossBehavior::BuildStrengthFractions() {
    const float sets = definition.pylon1TurnsUntilNormalLevel;
    if (sets > 0) {
        const float start = definition.pylon1StartLevelFraction;
        for (int index = 0; static_cast<float>(index) < sets; ++index) {
            pylon1SpawnStrengthFractions.push_back(start + (1 - start) / sets * static_cast<float>(index));
        }
    }
    pylon1SpawnStrengthFractions.push_back(1);
}

void World3BossBehavior::OnUnitInit() {
    const OrderedMap<std::string, int> ints = parentUnit.instanceData.GetInts();
    SetFromInstanceDataIfAvailable(ints, "Spawn Area Minx", spawnAreaMinX);
    SetFromInstanceDataIfAvailable(ints, "Spawn Area Maxx", spawnAreaMaxX);
    SetFromInstanceDataIfAvailable(ints, "Spawn Area Miny", spawnAreaMinY);
    SetFromInstanceDataIfAvailable(ints, "Spawn Area Maxy", spawnAreaMaxY);
    SetFromInstanceDataIfAvailable(ints, "Turns Until Phase2", turnsUntilPhase2);
    SetFromInstanceDataIfAvailable(ints, "Turns Until Phase3", turnsUntilPhase3);
}

void World3BossBehavior::OnSpawnedAndStill() {
    SpawnSet();
}

// Finds pylons of the first kind only, leaving out dying and dead ones. The list is a copy, so
// callers can trigger pylons while walking it.
std::vector<Unit*> World3BossBehavior::StandingPylons() const {
    std::vector<Unit*> pylons;
    for (Unit* unit : myBoard.unitGrid.GetAllUnits()) {
        if (unit->type != nullptr && unit->type == definition.pylonUnit && !unit->IsDying() && !unit->IsDead()) {
            pylons.push_back(unit);
        }
    }
    return pylons;
}

// Works the phase out anew at each turn start, so hit points lost during a turn count from the
// next one. No answer from the rule means the first phase.
void World3BossBehavior::ApplyPhaseRule() {
    const std::optional<int> phase =
        BossUtil::PhaseByRule(turnCounter, turnsUntilPhase2, turnsUntilPhase3, myBoard.GetHp(), initialHP,
                              definition.phase2HPFraction, definition.phase3HPFracion);
    currentPhase = static_cast<Phase>(phase.value_or(0));
}

void World3BossBehavior::StepStartTurn() {
    if (parentUnit.GetAttackDelay() == 0) {
        if (StandingPylons().empty()) {
            parentUnit.view->TriggerAnimation(kNoPylonsAnimation);
            BossUtil::SetSkill(parentUnit, definition.Attack2, 0);
        } else {
            BossUtil::SetSkill(parentUnit, definition.Attack1, 0);
        }
    }
    ApplyPhaseRule();
}

void World3BossBehavior::OnAttack(Skill* skill, AttackTrigger trigger) {
    if (trigger != AttackTrigger::AfterAttackDelay) {
        return;
    }
    stable = false;

    int bonus = 0;
    for (Unit* pylon : StandingPylons()) {
        // The strength is read before the pylon's fuse attack is triggered, so that attack cannot
        // change the sum.
        bonus += pylon->GetStrength();
        pylon->TryAttack(AttackTrigger::OnFuse, 100, false, false);
    }
    if (skill != nullptr) {
        const int strength = bonus + parentUnit.GetStrength();
        skill->properties.strength = strength;
        // The instances carry their own properties, so the new strength has to be written to each
        // of them too. Boss strength 50 with pylons of 20, 20 and 10 makes a blow of 100.
        for (const auto& instance : skill->instances) {
            instance->properties.strength = strength;
        }
    }
    // Comes after the skill's strength is worked out from the current strength; set earlier, the
    // bonus would count twice.
    parentUnit.SetStrength(bonus + spawnStrength);

    if (attackState == AttackState::STATE_SPECIAL_ATTACK && parentUnit.GetAttackDelay() == 0) {
        for (Unit* unit : myBoard.unitGrid.GetAllUnitsSnapshot()) {
            if (unit->type != nullptr && unit->type == definition.pylonUnit2) {
                unit->SendEvent(definition.firePylonsEvent);
            }
        }
    }
}

// Only raises flags for the end of the turn and restarts the countdown. The new pylons and the
// move wait for PreStepEndTurn and StepEndTurn.
void World3BossBehavior::OnAttackDone(Skill& /*skill*/) {
    respawnPylons = true;
    stable = true;
    moveInStepEndTurn = true;
    triggerNextAttackState = true;

    // Pylons are gathered first and removed afterwards, so the grid does not change while it is
    // being walked. Unlike StandingPylons, this takes dying and dead ones too; the second kind
    // stays.
    std::vector<Unit*> pylons;
    for (Unit* unit : myBoard.unitGrid.GetAllUnits()) {
        if (unit->type != nullptr && unit->type == definition.pylonUnit) {
            pylons.push_back(unit);
        }
    }
    for (Unit* pylon : std::views::reverse(pylons)) {
        myBoard.RemoveUnit(pylon, false);
    }
    BossUtil::SetSkill(parentUnit, nullptr, definition.attack1Delay);
}

// The attack state must move on before SpawnSet, which reads it to choose the new set. The first
// phase stays on the normal attack; later phases switch between normal and special after each
// attack.
void World3BossBehavior::PreStepEndTurn() {
    if (triggerNextAttackState) {
        if (currentPhase == Phase::PHASE_1) {
            attackState = AttackState::STATE_NORMAL_ATTACK;
        } else {
            attackState = attackState == AttackState::STATE_NORMAL_ATTACK ? AttackState::STATE_SPECIAL_ATTACK
                                                                          : AttackState::STATE_NORMAL_ATTACK;
        }
        triggerNextAttackState = false;
    }
    if (respawnPylons) {
        SpawnSet();
        respawnPylons = false;
    }
}

void World3BossBehavior::StepEndTurn() {
    // If an attack is still running, the raised strength and a pending move are kept for a later
    // turn end, while turnCounter goes up regardless.
    if (stable) {
        if (definition.moveEveryTurn || moveInStepEndTurn) {
            parentUnit.SendEvent(definition.moveEvent);
            moveInStepEndTurn = false;
        }
        parentUnit.SetStrength(spawnStrength);
    }
    ++turnCounter;
}

void World3BossBehavior::SpawnSet() {
    const bool special = attackState == AttackState::STATE_SPECIAL_ATTACK;
    int standard = definition.nofPylonsPhase1Normal;
    int second = 0;
    if (currentPhase == Phase::PHASE_2) {
        standard = special ? definition.nofPylons2Phase2Special : definition.nofPylonsPhase2Normal;
        second = special ? definition.nofPylons2Phase2Special : 0;
    } else if (currentPhase == Phase::PHASE_3) {
        standard = special ? definition.nofPylons2Phase3Special : definition.nofPylonsPhase3Normal;
        second = special ? definition.nofPylons2Phase3Special : 0;
    }

    // The second kind goes first, since it needs a free cell beside it, while standard pylons take
    // any free cell of the area.
    for (int pylon = 0; pylon < second; ++pylon) {
        SpawnPylon(PylonType::PYLON_TYPE_2, 1);
    }
    // The counter counts sets, not turns, and sets without standard pylons do not raise it. Past
    // the end of the list the fraction is 1.
    const size_t index = static_cast<size_t>(pylon1SpawnTurnCounter);
    const float fraction = index < pylon1SpawnStrengthFractions.size() ? pylon1SpawnStrengthFractions[index] : 1;
    for (int pylon = 0; pylon < standard; ++pylon) {
        SpawnPylon(PylonType::PYLON_TYPE_1, fraction);
    }
    if (standard > 0) {
        ++pylon1SpawnTurnCounter;
    }
}

void World3BossBehavior::SpawnPylon(PylonType kind, float fraction) {
    const UnitType* type = kind == PylonType::PYLON_TYPE_1 ? definition.pylonUnit : definition.pylonUnit2;
    std::vector<Vector2i> candidates;
    for (int x = spawnAreaMinX; x <= spawnAreaMaxX; ++x) {
        for (int y = spawnAreaMinY; y <= spawnAreaMaxY; ++y) {
            if (!myBoard.Contains({x, y}) || myBoard.GetUnit(x, y) != nullptr) {
                continue;
            }
            if (kind == PylonType::PYLON_TYPE_1) {
                candidates.push_back({x, y});
                continue;
            }
            // A second-kind pylon stands at the front of the area, with room beside it; columns with more free cells
            // are likelier.
            const Vector2i beside{x + 1, spawnAreaMinY};
            if (myBoard.Contains(beside) && myBoard.GetUnit(beside) == nullptr) {
                candidates.push_back({x, spawnAreaMinY});
            }
        }
    }
    // With no candidate nothing is spawned and no random number is drawn, so a set can come out
    // smaller than its count.
    if (candidates.empty()) {
        return;
    }

    // Each entry is equally likely and a cell may be listed more than once: three entries against
    // one make a chance of 3 in 4.
    const Vector2i cell =
        candidates[static_cast<size_t>(myBoard.GetGameRandom().Next(static_cast<int>(candidates.size())))];
    // The skill is cast before the type is checked, so it happens even when pylonUnit2 is null.
    if (kind == PylonType::PYLON_TYPE_2 && definition.spawnBombmanAttack != nullptr) {
        myBoard.skillHelper.CreateSkill(*definition.spawnBombmanAttack, parentUnit, 0, ShareCells({cell}), std::nullopt,
                                        0, -1);
    }
    if (type == nullptr) {
        return;
    }
    if (Unit* pylon = myBoard.SpawnUnit(cell, *type, UnitForm::Invalid)) {
        // The cast drops the remainder: strength 25 at a fraction of 0.5 becomes 12. The second
        // kind comes with fraction 1.
        pylon->SetStrength(static_cast<int>(static_cast<float>(pylon->GetStrength()) * fraction));
    }
}

}  // namespace grix
