/*
 * Works out a set of stat changes once, when the buff is made, and adds them when the unit can
 * take them. OnAdded, Stack and OnTargetChangeForm all apply through AddStatsToUnit, and
 * OnRemovedInternal takes the values off through it with a multiplier of -1. buffValues records
 * what a removal has to take back, so it must stay in step with what the unit received. Values
 * that cannot be applied yet wait under dormant.
 */
#include "battle/buffs/StatBuff.h"

#include <algorithm>
#include <array>

#include "battle/board/Board.h"
#include "battle/definitions/UnitRules.h"
#include "battle/skills/SkillHelper.h"
#include "battle/units/Unit.h"

namespace grix {

namespace {

/// The first of the values that a stat buff shows which is not 0; null when all are.
template <class Stats>
auto* FirstShownValue(Stats& stats) {
    // The order decides which value stands for the whole buff: strength 0, spell power 5 and
    // growth 3 show 5. A pointer is returned so that RemoveContribution can write to the value it
    // finds.
    const std::array shown = {&stats.strength,    &stats.spellPower, &stats.growth,
                              &stats.linkedBonus, &stats.critChance, &stats.blockChance};
    const auto first = std::ranges::find_if(shown, [](const auto* value) { return *value != 0; });
    return first != shown.end() ? *first : nullptr;
}

}  // namespace

void StatBuffDefinition::Describe(Archive& archive) {
    BuffDefinition::Describe(archive);
    GRIX_FIELDS(archive, duration, removedAfterBeingHit, fixedStrength, strengthToStrength, spellPowerToStrength,
                abilityPowerToStrength, abilityEvolveToStrength, rollForExtraStrength, abilityPowerToGrow,
                abilityEvolveToGrow, rollForExtraGrow, fixedSpellPower, spellPowerToSpellPower, fixedBlockChance,
                addEvolveToBlock, fixedCritChance, addSpellPowerPercentToCrit, addEvolveToCrit, addSkillPowerToCrit,
                addLuckToCrit, multiplier, buffGroup, dontConsume, ignoreStrengthCeiling, returnBuffOnSuccessfulApply);
}

StatBuff::StatBuff(const Definition& definition, Unit& target, SkillProperties properties)
    : IBuff(definition.id, target, std::move(properties)), definition(definition), turnsLeft(definition.duration) {
    const Definition& d = definition;
    SkillProperties& p = skillProperties;

    buffValues.spellPower += d.multiplier * (d.fixedSpellPower + (d.spellPowerToSpellPower ? p.spellPower : 0));
    // At multiplier 2, a fixed strength of 5 and a spell power of 10 give 30; an ability power of
    // 3, added below without the multiplier, makes it 33.
    buffValues.strength += d.multiplier * (d.fixedStrength + (d.spellPowerToStrength ? p.spellPower : 0) +
                                           (d.strengthToStrength ? p.strength : 0));

    if (p.skillStats) {
        const UnitAbilityStats& s = *p.skillStats;
        buffValues.growth += (d.abilityPowerToGrow ? s.power : 0) + (d.abilityEvolveToGrow ? s.evolve : 0);
        buffValues.strength += (d.abilityPowerToStrength ? s.power : 0) + (d.abilityEvolveToStrength ? s.evolve : 0);

        if ((d.rollForExtraStrength || d.rollForExtraGrow) && p.source != nullptr) {
            // One set of rolls serves both stats: 2 successes add 2 to strength and 2 to growth if
            // both flags are set.
            const int rolls = UnitCalculator::GetNumSuccessfulRolls(s.roll, s.luck, p.source->GetGameRandom());
            if (rolls > 0) {
                p.luckyResult = true;
            }
            buffValues.strength += d.rollForExtraStrength ? rolls : 0;
            buffValues.growth += d.rollForExtraGrow ? rolls : 0;
        }

        // Here the multiplier covers the ability parts too: spell power 8, fixed 5 and evolve 2 at
        // multiplier 2 give 30.
        buffValues.critChance +=
            d.multiplier * ((d.addSpellPowerPercentToCrit ? p.spellPower : 0) + d.fixedCritChance +
                            (d.addEvolveToCrit ? s.evolve : 0) + (d.addSkillPowerToCrit ? s.power : 0) +
                            (d.addLuckToCrit ? s.luck : 0));
    }

    // Only the evolve part needs skill stats; the fixed block chance counts without them.
    const int evolveToBlock = d.addEvolveToBlock && p.skillStats ? p.skillStats->evolve : 0;
    buffValues.blockChance += d.multiplier * (d.fixedBlockChance + evolveToBlock);
}

bool StatBuff::AddStatsToUnit(const SecuredUnitStats& stats, int multiplier) {
    if (target == nullptr) {
        return false;
    }
    const bool takesStats = target->IsChargingAttack() || target->state == Unit::State::Attacking || target->IsWall();
    if (!takesStats || !target->unitState) {
        // The values stay in buffValues, and OnTargetChangeForm tries again.
        dormant = true;
        return false;
    }

    SecuredUnitStats& unitStats = target->GetUnitStats();
    unitStats.growth += multiplier * stats.growth;
    unitStats.spellPower += multiplier * stats.spellPower;
    target->AddStrength(multiplier * stats.strength, {.ignoreStrengthCeiling = definition.ignoreStrengthCeiling,
                                                      .lucky = skillProperties.luckyResult});
    unitStats.critChance += multiplier * stats.critChance;
    unitStats.blockChance += multiplier * stats.blockChance;
    if (target->unitMatchedInfo) {
        target->unitMatchedInfo->addedStrengthFromBuffs += multiplier * stats.strength;
    }

    // Without strength, or with dontConsume, the record is kept so that a removal can take the
    // stats off again.
    if (stats.strength < 1 || definition.dontConsume) {
        return true;
    }
    // The strength now belongs to the unit's attack.
    done = true;
    // With the record empty, a later removal takes nothing back, so other stats applied along with
    // the strength stay as well. The stats argument may be buffValues itself and must not be read
    // after this.
    buffValues = {};
    return true;
}

void StatBuff::OnAdded(Unit& unit) {
    target = &unit;
    if (AddStatsToUnit(buffValues, 1)) {
        ActivateReturnBuff();
    }
    OnTransferred();
}

void StatBuff::ActivateReturnBuff() {
    const SkillProperties& p = skillProperties;
    if (definition.returnBuffOnSuccessfulApply == nullptr || p.source == nullptr || !p.source->active ||
        target == nullptr) {
        return;
    }

    // The roles swap: the buffed unit becomes the source and the first caster the receiver, with
    // the values of the first skill.
    const SkillProperties returnProperties(*target, p.strength, p.spellPower, p.critChance, p.rank, p.skillStats,
                                           p.abilityLevel, p.sourceUnitRank);
    target->board.skillHelper.CreateBuff(*definition.returnBuffOnSuccessfulApply, *p.source, returnProperties);
}

void StatBuff::Stack(IBuff& buff) {
    auto* offered = dynamic_cast<StatBuff*>(&buff);
    if (offered == nullptr) {
        return;
    }

    turnsLeft = std::max(turnsLeft, offered->turnsLeft);
    // While the values wait, only the turns are refreshed.
    if (dormant) {
        return;
    }

    // Must come before the apply, which may clear buffValues. Added afterwards, used-up strength
    // would be back in the record and be taken off the unit on removal.
    buffValues.Add(offered->buffValues);
    // The offered buff answers, so the return buff goes to its caster and not to the first one.
    if (AddStatsToUnit(offered->buffValues, 1)) {
        offered->OnStacked();
    }
    OnStack();
}

void StatBuff::StepStartTurn() {
    if (definition.duration > 0) {
        --turnsLeft;
    }
    if (definition.duration > 0 && target != nullptr && turnsLeft < 1) {
        target->RemoveBuff(*this);
    }
}

void StatBuff::OnTargetChangeForm() {
    if (!dormant) {
        return;
    }

    // Cleared before the attempt, because AddStatsToUnit sets it again if the unit still cannot
    // take stats.
    dormant = false;
    if (transferrableToWalls || !target->unitState || target->unitState->form != UnitForm::Wall) {
        AddStatsToUnit(buffValues, 1);
    } else {
        // On a wall that the buff may not pass to, the waiting values lapse unapplied.
        done = true;
        buffValues = {};
    }
}

void StatBuff::OnRemovedInternal() {
    done = true;
    AddStatsToUnit(buffValues, -1);
}

void StatBuff::AfterDamage(const AttackResult&) {
    if (definition.removedAfterBeingHit && target != nullptr) {
        target->RemoveBuff(*this);
    }
}

int StatBuff::GetValue() const {
    const int* first = FirstShownValue(buffValues);
    return first != nullptr ? *first : 0;
}

// Changes the record and not the unit's stats. Taking 3 from a shown 5 leaves 2 and gives false;
// taking 5 gives true.
bool StatBuff::RemoveContribution(int value) {
    int* first = FirstShownValue(buffValues);
    if (first == nullptr) {
        return true;
    }
    *first -= value;
    return *first <= 0;
}

// Turns decide only between stat buffs of equal value: 5 with 3 turns beats 5 with 2, but not 6
// with 1.
bool StatBuff::Compare(const IBuff& other) const {
    const auto* stat = dynamic_cast<const StatBuff*>(&other);
    if (stat != nullptr && GetValue() == other.GetValue()) {
        return turnsLeft > stat->turnsLeft;
    }
    return GetValue() > other.GetValue();
}

bool StatBuff::IsDone() const {
    return done || (definition.duration >= 1 && turnsLeft < 1);
}

}  // namespace grix
