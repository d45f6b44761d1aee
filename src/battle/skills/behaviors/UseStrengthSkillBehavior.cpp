/*
 * Takes the split's spell power from the caster's strength as damage when the skill starts, after
 * limiting it to what may be spent.
 */
#include "battle/skills/behaviors/UseStrengthSkillBehavior.h"

#include <algorithm>

#include "battle/units/Unit.h"

namespace grix {

namespace {

constexpr int kHighestPrice = 9999;

}  // namespace

void UseStrengthSkillBehavior::OnStart(const CellList&, Board&) {
    if (!definition.spellPowerStrength) {
        return;
    }

    Unit& caster = skill.GetCaster();
    SkillProperties& properties = skill.properties;
    const int cap = definition.capAtStartStrength ? caster.GetStrength() : kHighestPrice;
    // With a spell power of 7 and a strength of 4, the cap leaves 4 for both spell power and
    // price.
    properties.spellPower = std::min(properties.spellPower, cap);
    caster.DefaultDamage({properties.spellPower, 0, properties.damageSource, properties.sourcePosition, 0});
}

}  // namespace grix
