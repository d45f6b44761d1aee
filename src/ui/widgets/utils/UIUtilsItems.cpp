/*
 * Answers what item widgets need to know before they draw: which picture stands for a kind of
 * loot, how much of an item a reward guarantees, in what order creature stones appear and which
 * material colours an image. Picture lookups narrow step by step: a loot entry gives a type and a
 * rarity, these give an Item, and the Item is paired with its ItemConfig to make ItemVisuals. A
 * missing Item is a null pointer, which the lookups by type turn into an empty optional. Stone
 * ordering rests on GetGemInfo, which expects progress that already includes the reward. No state
 * is kept here between calls.
 */
#include "ui/widgets/utils/UIUtilsItems.h"

#include <algorithm>

#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/catalogue/StandardAssets.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Loot.h"
#include "content/loot/Reward.h"
#include "core/logging/GrixLogger.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/UiImage.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/HeadlessGlobals.h"
#include "ui/framework/MenuSetup.h"

namespace grix::UIUtils {

namespace {

/// A designed item with the content's item of the same id, when the content has one.
ItemVisuals VisualsOf(const Item* item, const GameConfig* gameConfig) {
    // Without a game config the visuals still carry the designed item and only their config is
    // null. The item itself is dereferenced here, so callers rule out null first.
    const ItemConfig* config = gameConfig != nullptr ? gameConfig->GetItem(item->id, false) : nullptr;
    return {config, item};
}

// Keeps "no picture" apart from visuals with empty fields: a null item becomes an empty optional
// and never reaches VisualsOf.
std::optional<ItemVisuals> OptionalVisualsOf(const Item* item, const GameConfig* gameConfig) {
    if (item == nullptr) {
        return std::nullopt;
    }
    return VisualsOf(item, gameConfig);
}

const Item* AssetOf(const ItemConfig* config) {
    return config != nullptr ? config->GetItemAsset() : nullptr;
}

/// The field of a by-rarity row: the common one for every rarity below rare.
const Item* ByRarity(Rarity rarity, const Item* common, const Item* rare, const Item* epic, const Item* legendary,
                     const Item* mythical) {
    // The extension takes the common value last, as its fallback, so the arguments change order
    // here.
    return RarityExtension::ByRarity(rarity, rare, epic, legendary, mythical, common);
}

// Puts the set flag first: -1 when only the first is set, 1 when only the second is, 0 when they
// agree and the next criterion has to decide.
int CompareFlags(bool first, bool second) {
    if (first && !second) {
        return -1;
    }
    if (second && !first) {
        return 1;
    }
    return 0;
}

}  // namespace

ItemVisuals ToItemVisuals(const Item* item) {
    if (item == nullptr) {
        return {};
    }
    // Asks for the globals without creating them, so a call made while there are none has no side
    // effect and yields visuals with a null config.
    const HeadlessGlobals* globals = HeadlessGlobals::GetHeadlessDontCreate();
    return VisualsOf(item, globals != nullptr ? globals->gameConfig : nullptr);
}

void AddItemAmountToDictionary(GuaranteedItems& guaranteedItems, const LootItem& lootItem) {
    // The index operator adds an item not yet listed, so one with a minimum of 0 still gets an
    // entry. Minimums of 2 and 3 for the same item from two rewards add up to 5.
    guaranteedItems[lootItem.item] += lootItem.GetMin();
}

// Adds to what the map already holds and never clears it, which lets the overload for several
// rewards call it once per reward. A reward without loot adds nothing.
void GetLootPreview(const Reward* reward, GuaranteedItems& guaranteedItems) {
    if (reward == nullptr || !reward->loot) {
        return;
    }
    for (const auto& [itemId, lootItem] : reward->loot->items) {
        AddItemAmountToDictionary(guaranteedItems, lootItem);
    }
}

void GetLootPreview(std::span<const std::shared_ptr<const Reward>> rewards, GuaranteedItems& guaranteedItems, int& xp) {
    // Only the experience starts from zero; the item amounts pile onto whatever the caller passes
    // in, so a fresh total needs an empty map.
    xp = 0;
    for (const auto& reward : rewards) {
        if (reward == nullptr) {
            continue;
        }
        GetLootPreview(reward.get(), guaranteedItems);
        xp += reward->xp;
    }
}

std::optional<ItemVisuals> GetItemVisualsForFirstLootItemType(const Loot* loot, const StandardItems& standardItems,
                                                              const GameConfig& gameConfig,
                                                              const LootItemType*& lootItemType, ItemType& itemType) {
    // Both outputs are reset before the early return, so a caller that gets no picture reads null
    // and None instead of values from an earlier call.
    lootItemType = nullptr;
    itemType = ItemType::None;
    if (loot == nullptr || loot->types.empty()) {
        return std::nullopt;
    }

    const auto& [firstType, firstEntry] = *loot->types.begin();
    // Points at the entry inside the loot, so the pointer may be used only as long as the loot
    // lives.
    lootItemType = &firstEntry;
    itemType = firstType;
    return GetItemVisualsForItemType(firstEntry, firstType, standardItems, gameConfig);
}

std::optional<ItemVisuals> GetItemVisualsForItemType(const LootItemType& lootItemType, ItemType itemType,
                                                     const StandardItems& standardItems, const GameConfig& gameConfig) {
    // The order of the rows matters, because the loop stops at the first weight of at least 1.
    // With rare 1, epic 1 and legendary 0.2 the answer is epic: legendary is only a chance. When
    // no row qualifies, common stays.
    const struct {
        float weight;
        Rarity rarity;
    } highestFirst[] = {{lootItemType.mythical, Rarity::Mythical},
                        {lootItemType.legendary, Rarity::Legendary},
                        {lootItemType.epic, Rarity::Epic},
                        {lootItemType.rare, Rarity::Rare}};

    Rarity rarity = Rarity::Common;
    for (const auto& entry : highestFirst) {
        if (entry.weight >= 1) {
            rarity = entry.rarity;
            break;
        }
    }
    return GetItemVisualsForItemType(itemType, rarity, standardItems, gameConfig);
}

std::optional<ItemVisuals> GetItemVisualsForItemType(ItemType itemType, Rarity rarity,
                                                     const StandardItems& standardItems, const GameConfig& gameConfig) {
    return OptionalVisualsOf(GetItemForItemType(itemType, rarity, standardItems, gameConfig), &gameConfig);
}

// Takes no game config, so the matching config comes from the global content through
// ToItemVisuals. A type without a case gives an empty optional and no warning. The cases differ
// from those of GetItemForItemType: PlayPass, for one, has a picture there but none here.
std::optional<ItemVisuals> GetItemVisualsForItemType(ItemType itemType, const StandardItems& standardItems) {
    const Item* item = nullptr;
    switch (itemType) {
        case ItemType::Materials:
        case ItemType::IdolSlotMaterial:
            item = standardItems.materials;
            break;
        case ItemType::CreatureStone:
            item = standardItems.sunGemsItem;
            break;
        case ItemType::Idol:
        case ItemType::IdolMold:
            item = standardItems.genericIdolItem;
            break;
        case ItemType::AbilityDust:
            item = standardItems.abilityDust;
            break;
        case ItemType::IdolCoreMaterial:
            item = standardItems.genericIdolCoreMaterialItem;
            break;
        case ItemType::IdolMineralMaterial:
            item = standardItems.genericIdolMineralMaterialItem;
            break;
        case ItemType::IdolRoleMaterial:
            item = standardItems.genericIdolRoleMaterialItem;
            break;
        case ItemType::AbilityLevelUpComponent:
        case ItemType::AbilityLevelUpComponentRunin:
            item = standardItems.genericRuneItem;
            break;
        case ItemType::SpellDust:
        case ItemType::SpellMastery:
        case ItemType::SpellReagent:
            item = standardItems.genericHeroSpellMaterialItem;
            break;
        default:
            break;
    }
    if (item == nullptr) {
        return std::nullopt;
    }
    return ToItemVisuals(item);
}

// Most pictures come straight from the passed standard items. Ability dust, cores and minerals are
// looked up as configs in the game config instead, and AssetOf then takes their look, or null when
// there is no config. Role materials, play passes and the spell types have one picture whatever
// the rarity.
const Item* GetItemForItemType(ItemType itemType, Rarity rarity, const StandardItems& standardItems,
                               const GameConfig& gameConfig) {
    const StandardItems& s = standardItems;
    switch (itemType) {
        case ItemType::Materials:
        case ItemType::IdolSlotMaterial:
            return s.materials;
        case ItemType::CreatureStone:
            return ByRarity(rarity, s.commonGemItem, s.rareGemItem, s.epicGemItem, s.legendaryGemItem,
                            s.mythicalGemItem);
        case ItemType::Idol:
            return ByRarity(rarity, s.commonIdol, s.rareIdol, s.epicIdol, s.legendaryIdol, s.mythicalIdol);
        case ItemType::IdolMold:
            return ByRarity(rarity, s.commonIdolMold, s.rareIdolMold, s.epicIdolMold, s.legendaryIdolMold,
                            s.mythicalIdolMold);
        case ItemType::AbilityDust:
            return AssetOf(gameConfig.standardItems.GetAbilityDust(rarity));
        case ItemType::IdolCoreMaterial:
            return AssetOf(gameConfig.standardItems.GetIdolCore(rarity));
        case ItemType::IdolMineralMaterial:
            return AssetOf(gameConfig.standardItems.GetIdolMineral(rarity));
        case ItemType::IdolRoleMaterial:
            return s.genericIdolRoleMaterialItem;
        case ItemType::AbilityLevelUpComponent:
            return ByRarity(rarity, s.commonRune, s.rareRune, s.epicRune, s.legendaryRune, s.mythicalRune);
        case ItemType::AbilityLevelUpComponentRunin:
            // Common and rare use the same pictures as the plain runes; the two types part from
            // epic upwards.
            return ByRarity(rarity, s.commonRune, s.rareRune, s.epicRunin, s.legendaryRunin, s.mythicalRunin);
        case ItemType::PlayPass:
            return s.playpassesItem;
        case ItemType::SpellDust:
        case ItemType::SpellMastery:
        case ItemType::SpellReagent:
            return s.genericHeroSpellMaterialItem;
        default:
            // The null that follows reaches callers of the optional lookups as an empty result, so
            // the log entry is what tells an unmapped type from a mapped one whose picture is not
            // set.
            GrixLogger::LogWarning("No item defined for itemType {}", itemType);
            return nullptr;
    }
}

// Checks from rare upwards, the opposite direction to the lookup that picks a picture from a type
// entry. An entry with rare 1 and epic 1 gives rare here and epic there, so the two are not
// interchangeable.
Rarity GetRarityForItemType(const LootItemType& lootItemType) {
    if (lootItemType.rare >= 1) {
        return Rarity::Rare;
    }
    if (lootItemType.epic >= 1) {
        return Rarity::Epic;
    }
    if (lootItemType.legendary >= 1) {
        return Rarity::Legendary;
    }
    return Rarity::Common;
}

Rarity GetHighestRarity(const std::vector<Rarity>* rarities) {
    Rarity highest = Rarity::Common;
    if (rarities != nullptr) {
        for (const Rarity rarity : *rarities) {
            // Relies on the Rarity values being declared in ascending order, with common as the
            // lowest starting point.
            highest = std::max(highest, rarity);
        }
    }
    return highest;
}

const Item* GetMiscItem(Rarity rarity, const StandardItems& standardItems) {
    switch (rarity) {
        case Rarity::Epic:
            return standardItems.genericEpicItem;
        case Rarity::Legendary:
            return standardItems.genericLegendaryItem;
        case Rarity::Mythical:
            return standardItems.genericMythicalItem;
        // Common and rare share the plain generic item.
        default:
            return standardItems.genericItem;
    }
}

// Works back from the present holdings to those before the reward, so it must run after the stones
// were credited. Holding 12 after a reward of 12 leaves a rest of 0, which means new; with 10
// needed the creature can also be collected. Holding 30 after a reward of 10 leaves 20, so the
// creature is not new.
void GetGemInfo(const ItemConfig* item, int amount, const UserProgressionData& userProgression, bool& newCreature,
                bool& haveEnoughToCollect) {
    newCreature = false;
    haveEnoughToCollect = false;
    if (item == nullptr || !item->gem) {
        return;
    }
    const UnitTypeConfig* unit = item->gem->unlocks;
    const UnitProgressionData& units = userProgression.units;
    const bool collected = units.HasCollectedUnit(unit);
    if (collected) {
        return;
    }

    int owned = userProgression.items.GetAmountOf(item);
    // Holdings can be smaller than the reward, for example once stones were spent; the floor of 0
    // keeps the test for new below working then.
    int rest = std::max(0, owned - amount);
    const int needed = item->gem->numGemsToUnlockUnit;
    // For a maxed out creature the real count is set aside: with both numbers at the needed amount
    // it counts as collectable and, as long as that amount is above 0, not as new.
    if (units.IsCreatureMaxedOut(unit)) {
        owned = needed;
        rest = needed;
    }
    newCreature = rest == 0;
    haveEnoughToCollect = owned >= needed;
}

int CompareGems(const ItemVisuals& item1, int amount1, const ItemVisuals& item2, int amount2,
                const UserProgressionData& userProgression) {
    if (item1.config == nullptr || item2.config == nullptr) {
        return 0;
    }
    // Two items that are both no stones tie, so rarity does not reorder them.
    if (item1.config->itemType != ItemType::CreatureStone && item2.config->itemType != ItemType::CreatureStone) {
        return 0;
    }

    bool new1 = false;
    bool collectable1 = false;
    bool new2 = false;
    bool collectable2 = false;
    GetGemInfo(item1.config, amount1, userProgression, new1, collectable1);
    GetGemInfo(item2.config, amount2, userProgression, new2, collectable2);

    // Each criterion is reached only when the one before it ties. A new common stone therefore
    // goes before an old mythical one, even if the mythical one can already be collected.
    if (const int byNew = CompareFlags(new1, new2); byNew != 0) {
        return byNew;
    }
    if (const int byCollectable = CompareFlags(collectable1, collectable2); byCollectable != 0) {
        return byCollectable;
    }
    const Rarity rarity1 = item1.config->rarity;
    const Rarity rarity2 = item2.config->rarity;
    return rarity2 < rarity1 ? -1 : (rarity1 < rarity2 ? 1 : 0);
}

int GemComparerItemAmount::Compare(const ItemAmountVisuals& a, const ItemAmountVisuals& b) const {
    // Negating the result reverses the order but leaves ties at 0, so a stable sort keeps tied
    // entries in their given order in both directions.
    const int order = CompareGems(a.itemVisuals, a.amount, b.itemVisuals, b.amount, *userProgression);
    return importantFirst ? order : -order;
}

// New {A 5, B 2} against old {A 3, C 1} gives {A 2, B 2, C -1}. An item with equal amounts stays
// in the result with amount 0. A null new list gives an empty result, while an empty one gives the
// old list negated.
std::vector<ItemAmountConfig> GetItemAmountListDiff(const std::vector<ItemAmountConfig>* newReward,
                                                    const std::vector<ItemAmountConfig>* oldReward) {
    if (newReward == nullptr) {
        return {};
    }
    if (oldReward == nullptr) {
        return *newReward;
    }

    std::vector<ItemAmountConfig> difference;
    for (const ItemAmountConfig& entry : *newReward) {
        ItemAmountConfig& copy = difference.emplace_back(entry);
        for (const ItemAmountConfig& old : *oldReward) {
            if (old.item == entry.item) {
                copy.amount -= old.amount;
            }
        }
    }
    for (const ItemAmountConfig& old : *oldReward) {
        const bool inNew = std::ranges::any_of(*newReward, [&](const auto& entry) { return entry.item == old.item; });
        if (!inNew) {
            // Starts from a default entry and sets just item and amount, so whatever else the old
            // entry carried is not taken over.
            ItemAmountConfig& removed = difference.emplace_back();
            removed.item = old.item;
            removed.amount = -old.amount;
        }
    }
    return difference;
}

void IterateItemAmountConfigsWithVariants(const std::vector<ItemAmountConfig>& itemAmountConfigs,
                                          const std::function<void(const ItemAmountConfig&, int index)>& onItem) {
    ItemAmountUtil::IterateWithVariants(itemAmountConfigs, onItem);
}

void RarityLUT(std::span<const Ref<engine::UiImage>> images, Rarity rarity, const MenuSetup& menuSetup,
               bool useBrightMaterial) {
    LutImages(images, menuSetup.GetRarityMaterial(rarity, useBrightMaterial));
}

void LutImages(std::span<const Ref<engine::UiImage>> images, const std::shared_ptr<engine::Material>& material) {
    for (const auto& image : images) {
        // Empty slots are skipped, so a widget may pass a list in which some images are not
        // assigned.
        if (image != nullptr) {
            image->SetMaterial(material);
        }
    }
}

void SetRarityLUTOnImages(Node& root, Rarity rarity, const MenuSetup& menuSetup) {
    const auto material = menuSetup.GetRarityMaterial(rarity, false);
    for (engine::UiImage* image : root.GetComponentsInChildren<engine::UiImage>(true)) {
        image->SetMaterial(material);
    }
}

void SpellSlotLUT(std::span<const Ref<engine::UiImage>> images, SpellSlotType spellSlotType,
                  const MenuSetup& menuSetup) {
    LutImages(images, menuSetup.GetSpellSlotMaterial(spellSlotType));
}

}  // namespace grix::UIUtils

namespace grix {

ItemAmountVisuals ItemAmountVisuals::From(const ItemAmountConfig& itemAmount) {
    // The look is taken from the config itself, so no global content is needed. A null item gives
    // visuals with both fields null, and the amount is still carried over.
    const Item* look = itemAmount.item != nullptr ? itemAmount.item->GetItemAsset() : nullptr;
    return {.itemVisuals = {.config = itemAmount.item, .visuals = look},
            .amount = itemAmount.amount,
            .boosted = itemAmount.IsBoostedReward()};
}

}  // namespace grix
