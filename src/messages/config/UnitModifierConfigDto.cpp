#include "messages/config/UnitModifierConfigDto.h"

#include "base/Archive.h"

namespace grix {

void UnitModifierHeroStatsDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, hp, mana, spellPower, wall);
    archive.Field("colorbomb", colorBomb);
    GRIX_FIELDS(archive, potency);
}

void UnitAbilityStatsModifierDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, level, power, roll, luck, evolve);
}

void UnitStatsModifierConfigDto::Describe(Archive& archive) {
    archive.Field("linkedBonus", link);
    archive.Field("fuseBonus", fuse);
    archive.Field("critChance", crit);
    archive.Field("blockChance", block);
    GRIX_FIELDS(archive, strength, growth, large, shape, attackDelay, heroStats, attack, spell);
}

void UnitModifierConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, unitFilterConfigs, setStats, addStats);
}

}  // namespace grix
