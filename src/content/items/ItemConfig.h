#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/DateTime.h"
#include "content/GameMode.h"
#include "content/Rarity.h"
#include "content/heroes/EquipmentItemConfig.h"
#include "content/items/HeroSpellConfig.h"
#include "content/items/IdolConfig.h"
#include "content/items/ItemType.h"
#include "content/items/ItemVisuals.h"

namespace grix {

class GameConfig;
struct Item;
struct ItemVisualVariants;
struct Cost;

/// The part of an item that makes it a creature stone, the shard that unlocks and ranks up one creature.
struct GemConfig {
    std::string unlocksUnitId;
    int numGemsToUnlockUnit = 0;
    const UnitTypeConfig* unlocks = nullptr;

    const std::string& UnlocksUnitId() const { return unlocksUnitId; }
};

/// Anything that a player can own. Owned by the content; items are told apart by their address.
struct ItemConfig {
    /// The colour variants of an item that were asked for. A copy of the item starts without any.
    struct VariantCache {
        VariantCache() = default;
        VariantCache(const VariantCache&) {}
        VariantCache& operator=(const VariantCache&) { return *this; }

        std::map<int, std::unique_ptr<ItemConfig>> items;
    };

    std::string id;
    std::string visualId;
    ItemType itemType = ItemType::None;
    Rarity rarity = Rarity::Common;
    /// Overrides the asset's name when not empty.
    std::string displayName;
    std::string description;
    // Where it drops: the mode, the bounty or treasure cave within it, and from which progress on.
    GameMode gameMode = GameMode::Campaign;
    std::string gameModeProgressId;
    int gameModeProgress = 0;
    std::optional<DateTime> unlocksOn;
    /// False locks the item whatever the date.
    bool available = false;
    std::vector<std::string> tags;
    /// With the derived tags and, for a creature stone, those of its creature.
    std::vector<std::string> allTags;
    /// The worth of one, in the unit that all rewards are compared in.
    double value = 0;
    int maxOwned = 0;
    // The ids are emptied once the recipes are resolved.
    std::string buyRecipeId;
    std::string sellRecipeId;
    std::string craftRecipeId;
    const Recipe* buyRecipe = nullptr;
    const Recipe* sellRecipe = nullptr;
    const Recipe* craftRecipe = nullptr;
    std::optional<GemConfig> gem;
    std::optional<IdolConfig> idol;
    std::optional<IdolMoldConfig> mold;
    std::optional<EquipmentItemConfig> equipment;
    std::optional<HeroSpellConfig> heroSpell;
    std::string itemVisualVariantsId;
    // The designed assets, once the content is bound.
    const ItemVisualVariants* itemVisualVariants = nullptr;
    const Item* asset = nullptr;
    mutable VariantCache variantCache;

    /// A copy without the ids that are already resolved.
    ItemConfig Clone() const;
    /// This item in one of its colours: itself for variant 0, else the same record on every call, owned by this one.
    const ItemConfig* CloneToEquipmentVariant(int variantIndex) const;
    Cost GetVariantUnlockCost(const GameConfig& gameConfig, int variantIndex) const;

    double GetValue() const { return value; }
    const Item* GetItemAsset() const { return asset; }
    const ItemVisualVariants* GetItemVisualVariants() const { return itemVisualVariants; }
    ItemVisuals ToItemVisuals(int variantIndex = 0) const;
    /// Empty for an item without an asset.
    std::string GetDisplayName() const;

    bool UnlockedAtTime(DateTime serverTimeUtc) const;
    bool WontUnlockForDays(DateTime serverTimeUtc, int days) const;

    bool IsEquipment() const;
    bool IsAppearance() const;
    bool IsEquipmentForSlot(EquipmentSlot slot) const;
    bool IsEquipmentForSet(const EquipmentSetConfig* set) const;
    bool IsAppearanceForSet(const EquipmentSetConfig* set) const;

    int GetRankNeededToApplyIdol() const;
    // These two answer for an idol, or for the idol that a mold makes.
    int GetMoldRank() const;
    std::vector<UnitRole> GetRoles() const;

    // An empty `progressId` stands for any track of the mode. The item's own progress is divided by `divisor`.
    bool DropsInGameMode(GameMode mode, std::string_view progressId) const;
    bool IsDroppableInGameModeFromProgress(GameMode mode, std::string_view progressId, int progress, int divisor) const;
    bool IsDroppableInGameModeAtProgress(GameMode mode, std::string_view progressId, int progress, int divisor) const;

    /// Logs an error and fails when the bounty or treasure cave that the item drops in does not exist.
    bool Validate(const GameConfig& gameConfig) const;
};

}  // namespace grix
