#pragma once

#include <memory>
#include <string>

namespace grix {

class Archive;
class GameConfig;
struct ItemConfig;
struct SkillData;

/// A hero spell in a slot of a line-up or a battle. Only its id, level and charges are saved.
struct SpellConfig {
    /// Finds the item and then the skill.
    void Init(const GameConfig& gameConfig);
    /// Makes `spellData` anew from the item's skill at this level. An item without a skill changes nothing.
    void InitSpellData();

    void Describe(Archive& archive);

    const ItemConfig* spellItem = nullptr;
    std::shared_ptr<SkillData> spellData;
    std::string spellItemId;
    int level = 0;
    /// Casts left; -1 for no limit.
    int charges = -1;
};

}  // namespace grix
