#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "base/OrderedMap.h"
#include "content/Rarity.h"
#include "content/items/ItemAmountConfig.h"
#include "content/items/ItemType.h"
#include "content/items/ItemVisuals.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneFwd.h"

namespace grix::engine {
class Material;
class UiImage;
}  // namespace grix::engine

namespace grix {

class GameConfig;
class MenuSetup;
class UserProgressionData;
struct Item;
struct Loot;
struct LootItem;
struct LootItemType;
struct Reward;
struct StandardItems;

/// An item to show with an amount: what lists of rewards sort.
struct ItemAmountVisuals {
    ItemVisuals itemVisuals;
    int amount = 0;
    bool boosted = false;

    /// The config's item with its look, its amount and whether a boost raised it.
    static ItemAmountVisuals From(const ItemAmountConfig& itemAmount);
};

/// The lookups and list arithmetic of item widgets: loot previews, the standard picture of a kind of loot,
/// the order of creature stones, reward differences, variants and the rarity colour grading of images.
namespace UIUtils {

/// The guaranteed amounts of loot, by item, in the order first met; an item that may not drop counts 0.
using GuaranteedItems = OrderedMap<const ItemConfig*, int>;

/// A designed item with the running content's item of the same id, when there is one.
ItemVisuals ToItemVisuals(const Item* item);

// Loot previews
void AddItemAmountToDictionary(GuaranteedItems& guaranteedItems, const LootItem& lootItem);
/// The reward may be null.
void GetLootPreview(const Reward* reward, GuaranteedItems& guaranteedItems);
/// `xp` gets the experience of all the rewards.
void GetLootPreview(std::span<const std::shared_ptr<const Reward>> rewards, GuaranteedItems& guaranteedItems, int& xp);

// Standard item pictures; nothing where the content has none
/// The picture of the first item type of the loot, which `lootItemType` and `itemType` then name; the loot may be null.
std::optional<ItemVisuals> GetItemVisualsForFirstLootItemType(const Loot* loot, const StandardItems& standardItems,
                                                              const GameConfig& gameConfig,
                                                              const LootItemType*& lootItemType, ItemType& itemType);
/// At the highest rarity that the type entry makes certain.
std::optional<ItemVisuals> GetItemVisualsForItemType(const LootItemType& lootItemType, ItemType itemType,
                                                     const StandardItems& standardItems, const GameConfig& gameConfig);
std::optional<ItemVisuals> GetItemVisualsForItemType(ItemType itemType, Rarity rarity,
                                                     const StandardItems& standardItems, const GameConfig& gameConfig);
/// The generic item of a type, without a rarity.
std::optional<ItemVisuals> GetItemVisualsForItemType(ItemType itemType, const StandardItems& standardItems);
/// Warns of a type that has no standard item.
const Item* GetItemForItemType(ItemType itemType, Rarity rarity, const StandardItems& standardItems,
                               const GameConfig& gameConfig);
/// The lowest of rare, epic and legendary that the entry makes certain; never mythical.
Rarity GetRarityForItemType(const LootItemType& lootItemType);
/// Never below common; the list may be null.
Rarity GetHighestRarity(const std::vector<Rarity>* rarities);
const Item* GetMiscItem(Rarity rarity, const StandardItems& standardItems);

// Creature stones
/// Whether a reward of `amount` stones brought the first ones of a creature not yet collected, and whether the player
/// now holds enough to collect it. Both false for a collected creature and for an item that is no stone.
void GetGemInfo(const ItemConfig* item, int amount, const UserProgressionData& userProgression, bool& newCreature,
                bool& haveEnoughToCollect);
/// -1 when the first stone is to be shown first: new before old, collectable before not, then higher rarity first.
int CompareGems(const ItemVisuals& item1, int amount1, const ItemVisuals& item2, int amount2,
                const UserProgressionData& userProgression);

/// Orders creature stones for showing; the less important first unless `importantFirst`.
class GemComparerItemAmount {
public:
    GemComparerItemAmount(const UserProgressionData& userProgression, bool importantFirst)
        : userProgression(&userProgression), importantFirst(importantFirst) {}

    int Compare(const ItemAmountVisuals& a, const ItemAmountVisuals& b) const;
    /// For std::stable_sort.
    bool operator()(const ItemAmountVisuals& a, const ItemAmountVisuals& b) const { return Compare(a, b) < 0; }

private:
    const UserProgressionData* userProgression;
    bool importantFirst;
};

// Reward lists
/// What the new list gives beyond the old one, by item; items only in the old list come last, negated. Either may be
/// null.
std::vector<ItemAmountConfig> GetItemAmountListDiff(const std::vector<ItemAmountConfig>* newReward,
                                                    const std::vector<ItemAmountConfig>* oldReward);
/// Calls back once for each item or colour variant that the entries give, with the index of the entry.
void IterateItemAmountConfigsWithVariants(const std::vector<ItemAmountConfig>& itemAmountConfigs,
                                          const std::function<void(const ItemAmountConfig&, int index)>& onItem);

// Colour grading
void RarityLUT(std::span<const Ref<engine::UiImage>> images, Rarity rarity, const MenuSetup& menuSetup,
               bool useBrightMaterial);
void LutImages(std::span<const Ref<engine::UiImage>> images, const std::shared_ptr<engine::Material>& material);
/// Every image below `root`, inactive ones too.
void SetRarityLUTOnImages(Node& root, Rarity rarity, const MenuSetup& menuSetup);
void SpellSlotLUT(std::span<const Ref<engine::UiImage>> images, SpellSlotType spellSlotType,
                  const MenuSetup& menuSetup);

}  // namespace UIUtils
}  // namespace grix
