/*
 * Drives a boss that petrifies the player's units on a fixed schedule and, when ranked, strikes
 * the player's walls at each turn start. StepStartTurn acts on turnCounter and StepEndTurn
 * advances it; both return early under stun, so stunned turns shift the schedule instead of using
 * it up. The rank is read once, at construction.
 */
#include "battle/behaviors/bosses/JotarBossBehavior.h"

#include <algorithm>

#include "battle/behaviors/bosses/BossUtil.h"
#include "battle/board/Board.h"
#include "battle/definitions/UnitType.h"
#include "battle/units/IUnitListener.h"
#include "battle/units/Unit.h"

namespace grix {

namespace {

constexpr const char* kCustomAnimation = "Custom1";
constexpr int kBoardDamageCap = 999;

}  // namespace

JotarBossBehavior::JotarBossBehavior(Definition populated, Unit& unit)
    : DefinedBehavior(std::move(populated), unit),
      petrifyEveryXTurns(definition.petrifyEveryXTurns >= 2 ? definition.petrifyEveryXTurns : 1),
      playerBoard(unit.otherBoard) {
    // Only the presence of the keys counts.
    const OrderedMap<std::string, bool> bools = unit.instanceData.GetBools();
    // The higher rank is looked up first, so a unit carrying both keys gets rank 2.
    rank = bools.contains("rank2") ? 2 : bools.contains("rank1") ? 1 : 0;
    unit.view->SetUnitStatusMode(UnitStatusDisplayMode::SpellPower);
    unit.view->SetAbilityStatusActive(true);
}

// With a start delay of 3 and a period of 2, this holds for turns 3, 5 and 7. A delay of 0 makes
// the very first turn start a petrify turn.
bool JotarBossBehavior::IsPetrifyTurn(int turn) const {
    return turn >= definition.petrificationStartDelay &&
           (turn - definition.petrificationStartDelay) % petrifyEveryXTurns == 0;
}

void JotarBossBehavior::StepStartTurn() {
    if (parentUnit.IsStunned()) {
        return;
    }
    if (rank > 0 && definition.wallAttack != nullptr) {
        for (const Unit* unit : playerBoard.unitGrid.GetAllUnitsSnapshot()) {
            if (unit->type != nullptr && unit->type->player && unit->unitState &&
                unit->unitState->form == UnitForm::Wall) {
                parentUnit.UseSkill(*definition.wallAttack, 0, ShareCells({unit->GetPosition()}), true, -1,
                                    UnitElement::NONE);
                parentUnit.view->TriggerAnimation(kCustomAnimation);
            }
        }
    }
    if (IsPetrifyTurn(turnCounter)) {
        Petrify(definition.nofPetrificationsPerTurn + (rank == 2 ? 1 : 0));
    }
}

void JotarBossBehavior::Petrify(int count) {
    const std::vector<Unit*> units = playerBoard.unitGrid.GetAllUnitsSnapshot();
    // The null test keeps units without a type from being counted when petrifiedUnit itself is
    // null. The cap is checked only before picking: with 2 standing, a cap of 3 and a count of 2,
    // both picks go ahead.
    const auto petrified = std::ranges::count_if(
        units, [&](const Unit* unit) { return unit->type != nullptr && unit->type == definition.petrifiedUnit; });
    if (petrified >= definition.maxNofPetrifiedUnits) {
        return;
    }

    std::vector<Unit*> candidates;
    // Takes at most one unit per column, the eligible one with the lowest y. Ineligible units do
    // not shield those behind them. A unit already found through an earlier column is passed over
    // and the search goes on down this column.
    for (int x = 0; x < playerBoard.size().x; ++x) {
        for (int y = 0; y < playerBoard.size().y; ++y) {
            Unit* unit = playerBoard.GetUnit(x, y);
            if (unit == nullptr || unit->IsWall() || std::ranges::find(candidates, unit) != candidates.end() ||
                unit->IsChargingAttack() ||
                std::ranges::find(definition.excludeUnitList, unit->type) != definition.excludeUnitList.end()) {
                continue;
            }
            candidates.push_back(unit);
            break;
        }
    }

    for (int petrify = 0; petrify < count && !candidates.empty(); ++petrify) {
        const int index = playerBoard.GetGameRandom().Next(static_cast<int>(candidates.size()));
        const auto picked = candidates.begin() + index;
        if (definition.petrifyAttack != nullptr) {
            BossUtil::UseSkillQueued(parentUnit, *definition.petrifyAttack, 0, {(*picked)->GetPosition()});
        }
        // Each unit can be picked once, and a count above the number of candidates just ends the
        // loop.
        candidates.erase(picked);
    }
    // Also reached when there was no candidate, but not when the cap ended the method early.
    parentUnit.GetUnitStats().attackDelay = 1;
}

void JotarBossBehavior::StepEndTurn() {
    if (parentUnit.IsStunned()) {
        return;
    }
    ++turnCounter;
    // The counter has just been raised, so this tests the number that the next unstunned
    // StepStartTurn will see.
    parentUnit.view->SetAbilityStatusActive((turnCounter - definition.petrificationStartDelay) % petrifyEveryXTurns ==
                                            0);
}

std::optional<AttackResult> JotarBossBehavior::Damage(DamageProperties& damageProperties, int /*source*/) {
    return AttackResult::BoardDamageAndDefaultTriggers(damageProperties, parentUnit, 1, true, true, kBoardDamageCap,
                                                       true);
}

}  // namespace grix
