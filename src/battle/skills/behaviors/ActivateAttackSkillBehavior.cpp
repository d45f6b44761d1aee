/*
 * Walks the cells of a hit and has the eligible creatures there attack. For each one, `OnHit`
 * first lets `FormColumn` turn an unmatched creature into a column and set its strength, and then
 * lets `StartAttack` set it off, so the attack starts from the new strength.
 */
#include "battle/skills/behaviors/ActivateAttackSkillBehavior.h"

#include "battle/board/Board.h"
#include "battle/units/Unit.h"

namespace grix {

namespace {

constexpr int kColorBombPowerWithoutHero = 2;

/// A side without a hero has stats that are all 0.
int GetColorBombPower(const Board& board) {
    const HeroStatsData& stats = board.heroStats.stats;
    return stats.HasChange() ? stats.colorBombPower : kColorBombPowerWithoutHero;
}

}  // namespace

void ActivateAttackSkillBehavior::OnHit(const CellList& targets, Board& board, HitResult&, Vector2i) {
    for (const Vector2i cell : targets) {
        Unit* unit = board.GetUnit(cell);
        if (unit == nullptr || unit->IsWall() || unit->IsMerging() || unit->GetElement() == UnitElement::NONE) {
            continue;
        }

        // Stored before `FormColumn` changes the unit, since the check below needs to know whether
        // it was unmatched on arrival. With `onlyUnmatched`, a creature that was already charging
        // is left alone.
        const bool formsNow = !unit->IsChargingAttack() && !definition.onlyCharging;
        if (formsNow) {
            FormColumn(*unit);
        }
        if ((formsNow || !definition.onlyUnmatched) && unit->GetActiveSkill() == nullptr) {
            StartAttack(*unit);
        }
    }
}

void ActivateAttackSkillBehavior::FormColumn(Unit& unit) {
    if (!definition.isColorBomb && !definition.StrengthFromSkillStats()) {
        unit.SetForm(UnitForm::Column, unit.RequireState().level);
        return;
    }

    unit.SetForm(UnitForm::Column, 1, {.disableAllFormSkills = true, .setByColorBomb = true});
    if (definition.isColorBomb) {
        unit.SetStrength(GetColorBombPower(skill.friendlyBoard));
        return;
    }

    const int luck = definition.rollForExtraStrength ? skill.RollLuck() : 0;
    // Power 5 and a luck roll of 2 give strength 7. Without `powerStrength` only the 2 counts.
    unit.SetStrength((definition.powerStrength ? skill.GetSkillStats().power : 0) + luck);
    if (luck > 0) {
        unit.TriggerLucky();
    }
}

void ActivateAttackSkillBehavior::StartAttack(Unit& unit) const {
    if (!definition.triggerOnMatchSkill) {
        unit.AttackIfCharging(false, definition.onlyTriggerDieAfterUseSkills, definition.disableSecondaryEffects);
        return;
    }

    const std::optional<UnitAbilityStats>& stats = skill.properties.skillStats;
    // A luck of 30 passes on 30 percent; a cast without stats passes the full 100.
    const int skillStatsPercent = definition.luckPercentSkillStats && stats ? stats->luck : 100;
    unit.TryAttack(AttackTrigger::OnAttackForm, skillStatsPercent, true, definition.disableSecondaryEffects);
}

}  // namespace grix
