#pragma once

#include "base/Enum.h"

namespace grix {

GRIX_ENUM(ItemType, None, Currency, Materials, Equipment, CreatureStone, Idol, IdolMold, AbilityDust, IdolCoreMaterial,
          IdolMineralMaterial, IdolRoleMaterial, IdolSlotMaterial, AbilityLevelUpComponent,
          AbilityLevelUpComponentRunin, Energy, PlayPass, HeroSpell, SpellDust, SpellMastery, SpellReagent);

/// The hero takes one spell of each kind into battle.
GRIX_ENUM(SpellSlotType, Moon, Sun);

/// A creature wears one idol on each side. The value is the index into its list of idols.
GRIX_ENUM(IdolSlot, Left, Right);

namespace ItemTypeExtensions {

constexpr bool IsMoldCraftingMaterial(ItemType itemType) {
    return itemType >= ItemType::IdolCoreMaterial && itemType <= ItemType::IdolSlotMaterial;
}

constexpr bool IsSpellCraftingMaterial(ItemType itemType) {
    return itemType >= ItemType::SpellDust && itemType <= ItemType::SpellReagent;
}

}  // namespace ItemTypeExtensions

}  // namespace grix
