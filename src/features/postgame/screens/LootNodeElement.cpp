/*
 * Fills one row of a loot list: a header of chance, amount and name, an icon or a rarity badge,
 * and sometimes a line about buying several. Show copies the roll into members and then takes one
 * of two ways. A roll that names an item uses that item's name and icon; any other has
 * GetLootNodeStringAndSetupIcons build a name from rarities and types and choose the picture. The
 * string helpers return empty text for parts that should not show, and bring their own spacing
 * where needed. OnPressed uses the menu systems and the item kept by Show, so Show comes first.
 */
#include "features/postgame/screens/LootNodeElement.h"

#include <algorithm>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/catalogue/Universe.h"
#include "content/items/ItemConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "progress/rewards/LootVisualization.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/items/ItemCard.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/utils/UIUtilsItems.h"

namespace grix {

namespace {

constexpr std::string_view kHundredPercent = "100%";
constexpr std::string_view kGreen = "<color=green>";
constexpr std::string_view kAmountColor = "<color=#88FFFF>";
constexpr std::string_view kColorEnd = "</color>";
// With more rarities than this, GetRarityString names none of them.
constexpr int kMostRaritiesNamed = 2;

// True for an empty list too; GetTypeString deals with that case before it asks.
bool AllIn(const std::vector<ItemType>& types, const std::vector<ItemType>& table) {
    return std::ranges::all_of(types,
                               [&table](ItemType type) { return std::ranges::find(table, type) != table.end(); });
}

}  // namespace

void LootNodeElement::Describe(Archive& archive) {
    GRIX_FIELDS(archive, headerText, detailText, button, rightArrow, miscGroup, miscGroupNoRarity, playPassesGroup,
                topPrizeBanner, miscRarityIcon, itemIconRoot, itemIconBlueprint);
    GRIX_METHODS(archive, OnPressed);
}

void LootNodeElement::Show(const LootRollVisualization& lootRoll, MenuSystems& newMenuSystems,
                           const MenuSetup& newMenuSetup, const GameConfig& newGameConfig, const Universe* newUniverse,
                           std::function<void()> newOnPressed, int multiBuyAmount, bool draftChestVisualization,
                           std::string newAssetBundleGroup) {
    menuSystems = &newMenuSystems;
    menuSetup = &newMenuSetup;
    gameConfig = &newGameConfig;
    universe = newUniverse;
    onPressed = std::move(newOnPressed);
    assetBundleGroup = std::move(newAssetBundleGroup);
    lootNode = lootRoll.lootNode;
    // A row may be shown again for another roll. InstantiateItem later hides miscGroup but not
    // miscGroupNoRarity, so without this reset an item row could keep the badge group of the roll
    // before it.
    miscGroup->SetActive(false);
    miscGroupNoRarity->SetActive(false);
    topPrizeBanner->SetActive(false);
    if (detailText != nullptr) {
        detailText->GetNode().SetActive(false);
    }

    item = lootRoll.item;
    rarities.clear();
    itemTypes.clear();
    items.clear();
    // These lists describe a roll with no item of its own; for a named item they stay empty.
    if (item == nullptr && lootNode != nullptr) {
        rarities = lootNode->rarities;
        itemTypes = lootNode->itemTypes;
        items = lootNode->items;
    }
    // Follows the roll's own item alone, so the arrow also shows when the loot node turns out to
    // hold a single item.
    rightArrow->SetActive(item == nullptr);

    // In the draft view, a non-draft node made of two or more guaranteed rolls and no random ones
    // is shown as one total.
    const bool multiply = draftChestVisualization && lootNode != nullptr && !lootNode->draft &&
                          lootNode->guaranteedRolls.size() >= 2 && lootNode->randomRolls.empty();

    std::string chance = GetPercentageString(lootRoll.chances.visualPercentage, lootRoll.baseChances.visualPercentage,
                                             lootRoll.variableWeight);
    // The chance text is empty for a certain drop, which then gets neither a percentage nor the
    // multi-buy line.
    if (!chance.empty()) {
        // The average chance is worth telling only when weights vary or are normalised over a
        // purchase of at least two.
        if ((lootRoll.variableWeight || lootRoll.normalize) && detailText != nullptr && multiBuyAmount >= 2) {
            const std::string percentage = std::string(kGreen) +
                                           LocalizationUtil::GetPercentage2(lootRoll.averageChances.visualPercentage) +
                                           std::string(kColorEnd);
            detailText->SetText(LocalizationUtil::GetString2("product/increasing_droprates_multibuy_detailed")
                                    .Replace("percentage", percentage)
                                    .Replace("count", multiBuyAmount)
                                    .ToString());
            detailText->GetNode().SetActive(true);
        }
        chance = std::string(kGreen) + chance + std::string(kColorEnd) + " ";
    }

    int min = lootRoll.min;
    int max = lootRoll.max;
    // With 3 guaranteed rolls of 5 to 10 each, the row shows 15-30x.
    if (multiply) {
        const int rolls = static_cast<int>(lootNode->guaranteedRolls.size());
        min *= rolls;
        max *= rolls;
    }

    // The chance and the amount each end in a space, so the name can follow directly. A single
    // piece is still written as 1x, since showOne is true.
    std::string header = chance + std::string(kAmountColor) + GetAmountString(min, max, true) + std::string(kColorEnd);
    if (item != nullptr) {
        const Item* asset = item->GetItemAsset();
        header += asset != nullptr ? asset->GetDisplayName(item) : item->GetDisplayName();
        InstantiateItem(item->ToItemVisuals());
    } else {
        header += GetLootNodeStringAndSetupIcons(lootNode != nullptr ? lootNode->GetOnlyItem() : nullptr);
    }
    headerText->SetText(header);
}

// The tooltip and the callback are independent, and a press can trigger both. The tooltip needs
// the roll's own item; a single item found through the loot node gets none.
void LootNodeElement::OnPressed() {
    if (item != nullptr) {
        if (ItemCard* card = menuSystems->GetItemCardPopupTooltip()) {
            card->ShowAsTooltip(item->ToItemVisuals(), GetNode().FindRect());
        }
    }
    if (onPressed) {
        // Calls a copy, because the handler may cause Show to run again and replace onPressed
        // during the call.
        const std::function<void()> pressed = onPressed;
        pressed();
    }
}

// Tries the most specific description first: a single item, then nothing but play passes, then the
// types. Each way also sets the matching picture, so the call changes the row as well as returning
// its name.
std::string LootNodeElement::GetLootNodeStringAndSetupIcons(const ItemConfig* onlyItem) {
    if (onlyItem != nullptr) {
        InstantiateItem(onlyItem->ToItemVisuals());
        topPrizeBanner->SetActive(false);
        const Item* asset = onlyItem->GetItemAsset();
        return asset != nullptr ? asset->GetDisplayName(onlyItem) : onlyItem->GetDisplayName();
    }
    const Rarity highest = UIUtils::GetHighestRarity(&rarities);
    // A single rarity gets no banner however high it is; there must be a mix for one of them to be
    // the top prize.
    topPrizeBanner->SetActive(rarities.size() > 1 && highest > Rarity::Common);

    std::string rarity = GetRarityString(rarities, itemTypes);
    if (!rarity.empty()) {
        rarity += " ";
    }

    const std::vector<const ItemConfig*>& playPasses = gameConfig->standardItems.playPasses;
    // The check for an empty list is needed because all_of holds for no items at all, which would
    // turn each node without listed items into a play pass row.
    const bool onlyPlayPasses = !items.empty() && std::ranges::all_of(items, [&playPasses](const ItemConfig* each) {
        return std::ranges::find(playPasses, each) != playPasses.end();
    });
    if (onlyPlayPasses) {
        itemIconRoot->SetActive(false);
        playPassesGroup->SetActive(true);
        return rarity + LocalizationUtil::GetString("ui/header_play_passes");
    }

    const std::string types = GetTypeString(itemTypes);
    // Two types with the same name count as one. Materials and IdolSlotMaterial share a term, for
    // example, so the first of them can supply the icon for both.
    const bool singleType =
        itemTypes.size() == 1 || (itemTypes.size() == 2 && GetTypeString(itemTypes[0]) == GetTypeString(itemTypes[1]));
    std::optional<ItemVisuals> visuals;
    if (singleType && universe != nullptr && universe->standardItems != nullptr) {
        visuals = UIUtils::GetItemVisualsForItemType(itemTypes.front(), highest, *universe->standardItems, *gameConfig);
    }
    if (visuals) {
        InstantiateItem(*visuals);
    } else {
        // Reached for mixed types, without a universe or its standard items, or when the type has
        // no visuals for this rarity.
        ShowMisc(highest);
    }
    return rarity + types;
}

// Old icons are destroyed first, so a row that is shown again holds just one. The menu setup and
// asset bundle group must be in place already, which is why Show stores them at its start.
void LootNodeElement::InstantiateItem(const ItemVisuals& visuals) {
    miscGroup->SetActive(false);
    itemIconRoot->SetActive(true);
    RenderUtil::DestroyChildren(itemIconRoot.Get());
    auto* icon = RenderUtil::InstantiateBlueprint<ItemIcon>(itemIconBlueprint.Get(), itemIconRoot.Get());
    Require(icon != nullptr, "The loot row's icon template has no ItemIcon");
    icon->Init(visuals, *menuSetup, assetBundleGroup, 0);
}

// Epic and above use miscGroup, lower rarities the plain group. The icon node is hidden when the
// menu setup has no sprite for the rarity.
void LootNodeElement::ShowMisc(Rarity highestRarity) {
    itemIconRoot->SetActive(false);
    miscGroup->SetActive(highestRarity > Rarity::Rare);
    miscGroupNoRarity->SetActive(highestRarity < Rarity::Epic);
    const engine::Sprite* raritySprite = menuSetup->GetItemRaritySprite(highestRarity);
    miscRarityIcon->GetNode().SetActive(raritySprite != nullptr);
    miscRarityIcon->SetSprite(raritySprite);
}

// Names up to two types directly and more than two by a common heading. SpellDust with
// SpellMastery gives their shared name once, while Equipment with Idol gives both names joined by
// an ampersand.
std::string LootNodeElement::GetTypeString(const std::vector<ItemType>& types) {
    if (types.empty()) {
        return {};
    }
    if (types.size() == 1) {
        return GetTypeString(types.front());
    }
    if (types.size() == 2) {
        const std::string first = GetTypeString(types[0]);
        const std::string second = GetTypeString(types[1]);
        return first == second ? first : first + " & " + second;
    }
    const struct {
        const std::vector<ItemType>& table;
        std::string_view term;
    } groups[] = {{creatureResources, "ui/header_creature_resources"},
                  {craftingResources, "ui/header_crafting_resources"},
                  {miscResources, "ui/header_resources_misc"},
                  {spellResources, "ui/header_spell_resources"}};
    // The first table that holds all the types wins, so the order decides if tables overlap. One
    // type outside a table rules it out, and a mix that fits none gets the general heading.
    for (const auto& group : groups) {
        if (AllIn(types, group.table)) {
            return LocalizationUtil::GetString(group.term);
        }
    }
    return LocalizationUtil::GetString("ui/header_misc");
}

std::string LootNodeElement::GetTypeString(ItemType itemType) {
    std::string_view term;
    switch (itemType) {
        case ItemType::Currency:
            term = "term:store/tab_name_Currency";
            break;
        case ItemType::Materials:
        case ItemType::IdolSlotMaterial:
            term = "term:items/idol_crafting_material";
            break;
        case ItemType::Equipment:
            term = "term:ui/header_equipment";
            break;
        case ItemType::CreatureStone:
            term = "term:items/sun_gems_name";
            break;
        case ItemType::Idol:
            term = "term:collection/collection_idols_header";
            break;
        case ItemType::IdolMold:
            term = "term:collection/collection_molds_header";
            break;
        case ItemType::AbilityDust:
            term = "term:items/ability_dust_name_general";
            break;
        case ItemType::IdolCoreMaterial:
            term = "term:ui/header_idol_cores";
            break;
        case ItemType::IdolMineralMaterial:
            term = "term:ui/header_framicites";
            break;
        case ItemType::IdolRoleMaterial:
            term = "term:ui/header_vinnacites";
            break;
        case ItemType::AbilityLevelUpComponent:
            term = "term:ui/components_header";
            break;
        case ItemType::AbilityLevelUpComponentRunin:
            term = "term:ui/runins_header";
            break;
        case ItemType::PlayPass:
            term = "term:ui/header_play_passes";
            break;
        case ItemType::SpellDust:
        case ItemType::SpellMastery:
        case ItemType::SpellReagent:
            term = "term:ui/header_spell_resources";
            break;
        // Types without a term yield empty text, and the row's name is then at most the rarity.
        default:
            return {};
    }
    return LocalizationUtil::GetString(term);
}

// With variable weights the base and the gain are shown apart: a base of 10% now standing at 12%
// gives 10% followed by 2% in brackets. A certain chance gives empty text.
std::string LootNodeElement::GetPercentageString(float percentage, float basePercentage, bool variableWeights) {
    std::string text;
    if (variableWeights) {
        const std::string base = LocalizationUtil::GetPercentage2(basePercentage);
        // Certainty is judged by the formatted text, not the float, so what counts is whether the
        // player would read exactly 100%.
        if (base == kHundredPercent) {
            return {};
        }
        text = base + " + (" + LocalizationUtil::GetPercentage2(percentage - basePercentage) + ")";
    } else {
        text = LocalizationUtil::GetPercentage2(percentage);
    }
    return text == kHundredPercent ? std::string() : text;
}

// 2 and 2 give 2x, 1 and 3 give 1-3x. A negative bound gives empty text, as does 1 and 1 unless
// showOne is set.
std::string LootNodeElement::GetAmountString(int min, int max, bool showOne) {
    if (min < 0 || max < 0 || (min == 1 && max == 1 && !showOne)) {
        return {};
    }
    if (min == max) {
        return std::to_string(min) + "x ";
    }
    return std::to_string(min) + "-" + std::to_string(max) + "x ";
}

// Types listed here are named without a rarity; any type not listed shows one.
bool LootNodeElement::ShowRarityForItemType(ItemType itemType) {
    switch (itemType) {
        case ItemType::Currency:
        case ItemType::IdolSlotMaterial:
        case ItemType::PlayPass:
        case ItemType::SpellDust:
        case ItemType::SpellMastery:
        case ItemType::SpellReagent:
            return false;
        default:
            return true;
    }
}

// Gives one rarity name or two joined by an ampersand. A single type that shows rarity is enough:
// Currency with Equipment keeps the names, Currency with PlayPass drops them. An empty type list
// drops them too, since none_of holds for it.
std::string LootNodeElement::GetRarityString(const std::vector<Rarity>& rarityList,
                                             const std::vector<ItemType>& typeList) {
    if (rarityList.empty() || static_cast<int>(rarityList.size()) > kMostRaritiesNamed) {
        return {};
    }
    if (std::ranges::none_of(typeList, &LootNodeElement::ShowRarityForItemType)) {
        return {};
    }
    std::string text;
    for (const Rarity rarity : rarityList) {
        if (!text.empty()) {
            text += " & ";
        }
        text += MenuSetup::GetRarityDisplayName(rarity);
    }
    return text;
}

}  // namespace grix
