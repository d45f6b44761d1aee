/*
 * Turns a saved spell slot into a castable skill. Only the id, level and charges go through the
 * archive, so Init has to run after reading, and InitSpellData again after a change of level.
 */
#include "battle/definitions/skills/SpellConfig.h"

#include "base/Archive.h"
#include "battle/definitions/skills/SkillData.h"
#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/items/ItemConfig.h"

namespace grix {

namespace {

constexpr SpellStatsConfig kDefaultSpellStats{.manaCost = 5, .spellPowerPercent = 100, .evolve = 1};

}  // namespace

void SpellConfig::Init(const GameConfig& gameConfig) {
    spellItem = gameConfig.GetItem(spellItemId);
    InitSpellData();
}

void SpellConfig::InitSpellData() {
    const Item* asset = spellItem != nullptr ? spellItem->GetItemAsset() : nullptr;
    const EquipmentData* equipment = asset != nullptr ? asset->GetEquipmentData() : nullptr;
    if (equipment == nullptr || equipment->skill == nullptr) {
        // Any earlier spell data stays in place.
        return;
    }

    const SpellLevelConfig* levelConfig =
        spellItem->heroSpell ? spellItem->heroSpell->GetSpellLevelConfig(level) : nullptr;
    const SpellStatsConfig& stats = levelConfig != nullptr ? levelConfig->stats : kDefaultSpellStats;
    // The stats pointer is never null here, so the rank's own mana cost is always replaced, by 5
    // when the defaults apply.
    spellData = std::make_shared<SkillData>(equipment->skill, 0, std::nullopt, 0, -1, &stats);
}

void SpellConfig::Describe(Archive& archive) {
    GRIX_FIELDS(archive, spellItemId, level, charges);
}

}  // namespace grix
