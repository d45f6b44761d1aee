/*
 * Turns a reward into the list of lines that tells a player what it can give.
 * ChestDetailsPopupHolder::Setup has ShouldScroll count the lines, picks the plain or the
 * scrolling popup by that count, makes it on first need and lets it build its lines; Show then
 * turns holder and popup on, and does nothing before a Setup has made one. In the popup, Build
 * walks the loot and the Add methods each instantiate one ChestDetailsElement per line.
 * ShouldScroll counts without building, so a change to the lines that Build adds has to be matched
 * there. ChestContentView stands apart and passes a reward on to a loot node view.
 */
#include "features/store/screens/ChestDetailsPopup.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/catalogue/StandardAssets.h"
#include "content/catalogue/Universe.h"
#include "content/items/ItemConfig.h"
#include "content/items/ItemVisuals.h"
#include "content/loot/Loot.h"
#include "content/loot/Reward.h"
#include "content/store/ProductContent.h"
#include "core/engine/RenderUtil.h"
#include "core/logging/GrixLogger.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/ScrollView.h"
#include "features/postgame/screens/LootNodeContentView.h"
#include "features/postgame/screens/LootNodeElement.h"
#include "progress/UserProgressionData.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/items/ItemCard.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/utils/UIUtilsItems.h"
#include "ui/widgets/utils/UIUtilsLayout.h"
#include "ui/widgets/utils/UIUtilsText.h"

namespace grix {
namespace {

// Types whose amount is broken down by rarity. The order here is the order of their blocks in the
// popup, and both ShouldScroll and Build walk this list.
constexpr std::array kRarityDistributedTypes = {ItemType::CreatureStone,
                                                ItemType::IdolMold,
                                                ItemType::Idol,
                                                ItemType::AbilityDust,
                                                ItemType::IdolCoreMaterial,
                                                ItemType::IdolMineralMaterial,
                                                ItemType::IdolRoleMaterial,
                                                ItemType::AbilityLevelUpComponent,
                                                ItemType::AbilityLevelUpComponentRunin};
// Types that get a single amount line and no rarity lines.
constexpr std::array kTypesWithoutRarity = {ItemType::IdolSlotMaterial, ItemType::SpellMastery, ItemType::SpellReagent,
                                            ItemType::SpellDust};
constexpr float kScrollIntroDelay = 0.1f;
constexpr float kScrollIntroSeconds = 0.5f;

/// "Name: 2", or "Name: 2 - 5" for a range.
std::string AmountText(const std::string& name, int min, int max) {
    // A max equal to or below min prints min alone, so 3 and 3 give "Name: 3".
    return min < max ? fmt::format("{}: {} - {}", name, min, max) : fmt::format("{}: {}", name, min);
}

// The fraction of a type's items that has the given rarity. Loot stores four rarities; any other
// one gets what they leave over.
double Share(const LootItemType& type, Rarity rarity) {
    switch (rarity) {
        case Rarity::Mythical:
            return type.mythical;
        case Rarity::Legendary:
            return type.legendary;
        case Rarity::Epic:
            return type.epic;
        case Rarity::Rare:
            return type.rare;
        default: {
            // With rare 0.2, epic 0.05, legendary 0.01 and mythical 0 the remainder is 0.74.
            const double common = 1.0 - (type.rare + type.epic + type.legendary + type.mythical);
            // Fractions that should add up to 1 can miss it by a rounding error, on either side. A
            // remainder below 0.001, negative ones included, therefore counts as none and brings
            // no line for common items.
            return common < 0.001 ? 0.0 : common;
        }
    }
}

bool HasPartialChance(const LootItemType& type, Rarity rarity) {
    const double chance = ChestDetailsPopup::ChanceOfOne(type, rarity);
    // Both ends are left out: 0 means that the rarity cannot come, and 1 that it is expected
    // anyway, so neither is worth a line of its own.
    return chance > 0 && chance < 1;
}

// Most nodes of a line template are optional; an unset one is passed over, so callers need no
// test.
void Activate(OptionalRef<Node>& node, bool active) {
    if (node) {
        node->SetActive(active);
    }
}

/// The popup's scroll intro: from the bottom to the top.
Routine ScrollIntro(ScrollView& scroll) {
    // The position is set before the wait, so that the list already stands at its bottom during
    // the delay. The routine ends once the tween is started, and the tween holds the view by
    // reference, so the view has to outlive it.
    scroll.SetVerticalPosition(0);
    co_await Wait::Seconds(kScrollIntroDelay);
    Tweens::Value(scroll, 0.0f, 1.0f, kScrollIntroSeconds, [&scroll](float position) {
        scroll.SetVerticalPosition(position);
    }).Eased(Ease::ExpoOut);
}

}  // namespace

// Line

void ChestDetailsElement::Describe(Archive& archive) {
    GRIX_FIELDS(archive, mainIcon, mainBlueprint, mainItemIconRoot, mainText, subIcon, subBlueprint, subText,
                headerText, mainGroup, subGroup, headerGroup, lightBgPanel);
    GRIX_METHODS(archive, OnPressed, OnSetVisible);
}

void ChestDetailsElement::OnPressed() {
    // Empty on headers, on the upgrade line and on items without a config; a press there does
    // nothing.
    if (onPressed) {
        onPressed();
    }
}

void ChestDetailsElement::OnSetVisible(bool visible) {
    // Only the parents of instantiated models and icons are switched. The flat mainIcon and the
    // texts stay as AddMainLine left them.
    Activate(mainBlueprint, visible);
    Activate(mainItemIconRoot, visible);
    Activate(subBlueprint, visible);
}

// Popup

void ChestDetailsPopup::Describe(Archive& archive) {
    GRIX_FIELDS(archive, chestDetailsElementBlueprint, chestDetailsRoot, headerText, secondHeaderRoot,
                secondDetailsRoot, secondHeaderText, spriteChestUpgrade, scrollContent);
    GRIX_METHODS(archive, Close);
}

std::string ChestDetailsPopup::ToPercent(double percentage) {
    const double value = percentage * 100;
    // The bounds are tested on the fraction, not on the percentage: 0.25 gives "25", 0.015 gives
    // "1.5" and 0.0025 gives "0.250", cut below to "0.25".
    if (percentage >= 0.1) {
        return fmt::format("{:.0f}", value);
    }
    // Trailing zeros go, as "0.#" and "0.###" write them.
    std::string text = percentage >= 0.01 ? fmt::format("{:.1f}", value) : fmt::format("{:.3f}", value);
    // Both formats write a decimal point, which stops the loop before it reaches the whole number:
    // 0.0999 becomes "10.0", then "10.", then "10". A zero goes from "0.000" to "0".
    while (text.size() > 1 && text.back() == '0') {
        text.pop_back();
    }
    if (text.back() == '.') {
        text.pop_back();
    }
    return text;
}

double ChestDetailsPopup::ChanceOfOne(const LootItemType& type, Rarity rarity) {
    // The middle of the amount range, so 2 to 4 items count as 3. A share of 0.05 then gives 0.15,
    // while a share of 0.5 gives 1.5 and is cut to 1.
    const double average = (type.max - type.min) * 0.5 + type.min;
    return std::min(Share(type, rarity) * average, 1.0);
}

bool ChestDetailsPopup::ShouldScroll(const Product* /*product*/, const Reward& reward,
                                     const Subscription* subscription) {
    const Loot* loot = reward.GetLoot();
    // A daily reward with other loot gets its own second list in Setup, and the plain form is used
    // for that whatever the number of lines. The same holds when either side has no loot to
    // compare. A subscription without a reward does not matter here.
    if (subscription != nullptr && subscription->reward != nullptr) {
        const Loot* daily = subscription->reward->GetLoot();
        if (loot == nullptr || daily == nullptr || !loot->IsSame(*daily)) {
            return false;
        }
    }
    int lines = 0;
    if (loot != nullptr) {
        for (const ItemType itemType : kRarityDistributedTypes) {
            const LootItemType& type = loot->GetLootItemType(itemType);
            if (type.max < 1) {
                continue;
            }
            lines += 1 + (type.mythical >= 0 ? 1 : 0) + (type.legendary >= 0 ? 1 : 0) + (type.epic > 0 ? 1 : 0) +
                     (type.rare > 0 ? 1 : 0) + (Share(type, Rarity::Common) > 0 ? 1 : 0) +
                     (HasPartialChance(type, Rarity::Mythical) || HasPartialChance(type, Rarity::Legendary) ? 1 : 0);
        }
        lines += loot->GetLootItemType(ItemType::IdolSlotMaterial).min > 0 ? 1 : 0;
        // The same filter as in Build: an entry without an item, or with a max of 0, has no line
        // and must not be counted.
        loot->IterateOverItemsIncludingVariants(
            [&lines](const LootItem& item, int /*variant*/) { lines += item.item != nullptr && item.max > 0 ? 1 : 0; });
    }
    const ChestReward* chest = reward.chestReward ? &*reward.chestReward : nullptr;
    lines += chest != nullptr && chest->upgradeChance > 0 ? 1 : 0;
    // Exactly 16 lines still use the plain form; the 17th brings the scrolling one.
    return lines > kMostLinesWithoutScroll;
}

void ChestDetailsPopup::Setup(const Product* shownProduct, const Reward& reward, const MenuSetup& setup,
                              MenuSystems& registry, const GameConfig& config, const Universe* catalogue,
                              UserProgression& progression, const Subscription* subscription,
                              const std::string& group) {
    // The fields are set before Build, because the Add methods read menuSetup, gameConfig,
    // universe and the bundle group from them. Apart from the group they are plain pointers, so
    // the objects behind them have to live as long as the popup is in use; the press actions of
    // the lines still use menuSystems later.
    product = shownProduct;
    menuSetup = &setup;
    menuSystems = &registry;
    gameConfig = &config;
    universe = catalogue;
    userProgression = &progression;
    assetBundleGroup = group;
    Build(reward, *chestDetailsRoot);

    const Reward* daily = subscription != nullptr ? subscription->reward.get() : nullptr;
    const Loot* loot = reward.GetLoot();
    // Two rewards without loot do not count as the same, since there is nothing to compare.
    const bool sameDaily =
        daily != nullptr && loot != nullptr && daily->GetLoot() != nullptr && loot->IsSame(*daily->GetLoot());
    std::string header;
    // Three cases: equal loot now and daily is listed once under a joined header; a subscription
    // with other or no daily loot has the "now" header; without a subscription the header depends
    // on whether the reward has a chest.
    if (sameDaily) {
        header = LocalizationUtil::GetString("term:product/product_now_header") + " + " +
                 LocalizationUtil::GetString("term:product/product_daily_header");
    } else if (subscription != nullptr) {
        header = LocalizationUtil::GetString("term:product/product_now_header");
    } else {
        header = LocalizationUtil::GetString(reward.GetChest() != nullptr ? "term:ui/header_chest_details"
                                                                          : "term:ui/header_offer_details");
    }
    if (headerText) {
        headerText->SetText(header);
    }
    const bool second = subscription != nullptr && !sameDaily && daily != nullptr;
    // Both roots are switched on every Setup, also to off, because the popup is reused and may
    // still show the second list of an earlier product.
    Activate(secondHeaderRoot, second);
    Activate(secondDetailsRoot, second);
    if (second) {
        if (secondHeaderText) {
            secondHeaderText->SetText(LocalizationUtil::GetString("term:product/product_daily_header"));
        }
        if (secondDetailsRoot) {
            Build(*daily, *secondDetailsRoot);
        }
    }
}

void ChestDetailsPopup::Show() {
    GetNode().SetActive(true);
    UIUtils::RefreshUI(GetNode());
    // A popup without a scroll view below it opens without the intro.
    if (ScrollView* scroll = GetNode().GetComponentInChildren<ScrollView>()) {
        StartRoutine(ScrollIntro(*scroll), "ScrollIntro");
    }
}

// Fills the root anew, so that Setup can be repeated on the same popup: the old lines go, then
// come the types with rarities, the types without, the single items and last the upgrade chance.
void ChestDetailsPopup::Build(const Reward& reward, Node& root) {
    for (Node* child : root.Children()) {
        child->Destroy();
    }
    const Loot* loot = reward.GetLoot();
    bool background = false;
    if (loot != nullptr) {
        for (const ItemType itemType : kRarityDistributedTypes) {
            AddLootItemType(loot->GetLootItemType(itemType), itemType, root);
        }
        for (const ItemType itemType : kTypesWithoutRarity) {
            const LootItemType& type = loot->GetLootItemType(itemType);
            if (type.min < 1) {
                continue;
            }
            // The lookup asks for a rarity even though these types show none, so Common is passed.
            const std::optional<ItemVisuals> visuals = TypeVisuals(itemType, Rarity::Common);
            AddMainLine(root, AmountText(LootNodeElement::GetTypeString(itemType), type.min, type.max),
                        visuals ? &*visuals : nullptr, false);
        }
        bool first = true;
        loot->IterateOverItemsIncludingVariants([&](const LootItem& item, int variant) {
            if (item.item == nullptr || item.max <= 0) {
                return;
            }
            // Shades every second item line: the first is plain, the second light, the third
            // plain. Entries filtered out above return before this, so they do not disturb the
            // pattern.
            background = !first && !background;
            first = false;
            const ItemVisuals visuals = item.item->ToItemVisuals(variant);
            AddMainLine(root, AmountText(item.item->GetDisplayName(), item.min, item.max), &visuals, background);
        });
    }
    const ChestReward* chest = reward.chestReward ? &*reward.chestReward : nullptr;
    if (chest != nullptr && chest->upgradeChance > 0) {
        StringReplaceParameters parameters;
        parameters.AddParameter("percent", ToPercent(chest->upgradeChance));
        // Takes the opposite shade of the last item line. Without any item lines background is
        // still false and this line is light.
        ChestDetailsElement& line = AddElement(root, !background);
        Activate(line.mainGroup, true);
        if (line.mainText) {
            line.mainText->SetText(
                LocalizationUtil::GetString("term:chest_details/chest_details_upgrade_chance", parameters));
        }
        if (line.mainIcon && spriteChestUpgrade) {
            line.mainIcon->SetSprite(spriteChestUpgrade->GetSprite());
            line.mainIcon->GetNode().SetActive(true);
        }
    }
}

// Adds the block of one type: its amount, a header with the shares by rarity, and, where needed, a
// second header with the chances of a mythical or legendary item. A type with a max below 1 is not
// in the loot and adds nothing.
void ChestDetailsPopup::AddLootItemType(const LootItemType& type, ItemType itemType, Node& root) {
    if (type.max < 1) {
        return;
    }
    const std::optional<ItemVisuals> typeVisuals =
        GetStandardItems() != nullptr ? UIUtils::GetItemVisualsForItemType(itemType, *GetStandardItems())
                                      : std::nullopt;
    AddMainLine(root, AmountText(LootNodeElement::GetTypeString(itemType), type.min, type.max),
                typeVisuals ? &*typeVisuals : nullptr, false);
    AddHeaderLine(root, LocalizationUtil::GetString("term:chest_details/chest_details_distributed_as"));

    // Every rarity with a share has its line, so that the shares add up to the whole; a rarity whose chance of
    // coming at all is partial also gets a line of that chance below.
    double mythical = ChanceOfOne(type, Rarity::Mythical);
    double legendary = ChanceOfOne(type, Rarity::Legendary);
    // A chance cut to 1 is dropped by setting it to 0. With an average of 5 items, a mythical
    // share of 0.02 gives 0.1 and keeps its line, while a legendary share of 0.3 gives 1.5, is cut
    // to 1 and loses it.
    if (mythical >= 1) {
        mythical = 0;
    }
    if (legendary >= 1) {
        legendary = 0;
    }
    std::vector<Rarity> rarities;
    // Highest rarity first; the lines keep this order.
    for (const Rarity rarity : {Rarity::Mythical, Rarity::Legendary, Rarity::Epic, Rarity::Rare, Rarity::Common}) {
        if (Share(type, rarity) > 0) {
            rarities.push_back(rarity);
        }
    }
    for (const Rarity rarity : rarities) {
        const std::optional<ItemVisuals> visuals = TypeVisuals(itemType, rarity);
        // A share without visuals is logged and its line left out; the other rarities still show.
        if (!visuals) {
            GrixLogger::LogWarning("Chest contains items that don't exist: {} {}", EnumName(rarity),
                                   EnumName(itemType));
            continue;
        }
        AddMainLine(root,
                    UIUtils::ToPercentString(static_cast<float>(Share(type, rarity))) + " " +
                        MenuSetup::GetRarityDisplayName(rarity),
                    &*visuals, true);
    }
    // Returns before the second header, which would otherwise stand with no lines under it.
    if (mythical <= 0 && legendary <= 0) {
        return;
    }
    AddHeaderLine(root, LocalizationUtil::GetString("term:chest_details/chest_details_chance_of"));
    const auto chanceLine = [&](Rarity rarity, double chance, const char* term) {
        // One of the two chances may be 0 while the other still has its line.
        if (chance <= 0) {
            return;
        }
        const std::optional<ItemVisuals> visuals = TypeVisuals(itemType, rarity);
        if (!visuals) {
            GrixLogger::LogWarning("Chest contains items that don't exist: {} {}", EnumName(rarity),
                                   EnumName(itemType));
            return;
        }
        StringReplaceParameters parameters;
        parameters.AddParameter("percent", ToPercent(chance));
        AddMainLine(root, LocalizationUtil::GetString(term, parameters), &*visuals, true);
    };
    chanceLine(Rarity::Mythical, mythical, "term:chest_details/chest_details_chance_of_one_mythical");
    chanceLine(Rarity::Legendary, legendary, "term:chest_details/chest_details_chance_of_one_legendary");
}

const StandardItems* ChestDetailsPopup::GetStandardItems() const {
    return universe != nullptr ? universe->standardItems : nullptr;
}

std::optional<ItemVisuals> ChestDetailsPopup::TypeVisuals(ItemType itemType, Rarity rarity) const {
    // No universe or no standard items means no visuals; callers must handle the empty result. The
    // game config is dereferenced below, so Setup has to have run.
    if (GetStandardItems() == nullptr) {
        return std::nullopt;
    }
    return UIUtils::GetItemVisualsForItemType(itemType, rarity, *GetStandardItems(), *gameConfig);
}

// Makes a line with all three groups hidden; the caller turns on the one it fills. The template
// must carry a ChestDetailsElement on its top node. The line belongs to the root and is gone after
// the next Build, so the reference is not to be kept.
ChestDetailsElement& ChestDetailsPopup::AddElement(Node& root, bool background) {
    Node* node = RenderUtil::InstantiateBlueprint(chestDetailsElementBlueprint.Get(), &root);
    node->SetActive(true);
    ChestDetailsElement& line = *node->GetComponent<ChestDetailsElement>();
    Activate(line.mainGroup, false);
    Activate(line.subGroup, false);
    Activate(line.headerGroup, false);
    Activate(line.lightBgPanel, background);
    return line;
}

void ChestDetailsPopup::AddMainLine(Node& root, const std::string& text, const ItemVisuals* visuals, bool background) {
    ChestDetailsElement& line = AddElement(root, background);
    Activate(line.mainGroup, true);
    if (line.mainText) {
        line.mainText->SetText(text);
    }
    // All three places for a picture are hidden first, since at most one is chosen below. Without
    // visuals the line stays text only.
    Activate(line.mainBlueprint, false);
    Activate(line.mainItemIconRoot, false);
    if (line.mainIcon) {
        line.mainIcon->GetNode().SetActive(false);
    }
    if (visuals == nullptr || visuals->visuals == nullptr) {
        return;
    }
    const Item& item = *visuals->visuals;
    Node* anchor = nullptr;
    // Equipment gets the full item icon widget. Other items show their model if the line has a
    // place for it and the item has a blueprint, and otherwise their flat sprite.
    if (visuals->config != nullptr && visuals->config->IsEquipment() && line.mainItemIconRoot) {
        Node* icon = RenderUtil::InstantiateBlueprint(menuSetup->icon.Get(), line.mainItemIconRoot.Get());
        if (ItemIcon* itemIcon = icon != nullptr ? icon->GetComponent<ItemIcon>() : nullptr) {
            itemIcon->Init(*visuals, *menuSetup, assetBundleGroup);
        }
        line.mainItemIconRoot->SetActive(true);
        anchor = line.mainItemIconRoot.Get();
    } else if (Node* model = line.mainBlueprint ? item.LoadBlueprint(assetBundleGroup) : nullptr) {
        RenderUtil::InstantiateBlueprint(model, line.mainBlueprint.Get());
        line.mainBlueprint->SetActive(true);
        anchor = line.mainBlueprint.Get();
    } else if (line.mainIcon) {
        line.mainIcon->SetSprite(item.icon.Get());
        line.mainIcon->GetNode().SetActive(true);
        anchor = &line.mainIcon->GetNode();
    }
    if (visuals->config == nullptr) {
        return;
    }
    // The visuals are copied because the pointer leads to a local of the caller, which is gone by
    // the time of a press. The stinger is part of this line, which also owns the action, so the
    // two go together.
    const ItemVisuals shown = *visuals;
    MenuSystems* registry = menuSystems;
    RectTransform* stinger = anchor != nullptr ? anchor->GetComponent<RectTransform>() : nullptr;
    line.onPressed = [shown, registry, stinger] { UIUtils::ShowItemCard(shown, *registry, false, stinger); };
}

void ChestDetailsPopup::AddHeaderLine(Node& root, const std::string& text) {
    ChestDetailsElement& line = AddElement(root, true);
    Activate(line.headerGroup, true);
    if (line.headerText) {
        line.headerText->SetText(text);
    }
}

// Holder

void ChestDetailsPopupHolder::Describe(Archive& archive) {
    GRIX_FIELDS(archive, chestDetailsPopupBlueprint, chestDetailsScrollablePopupBlueprint);
}

void ChestDetailsPopupHolder::Setup(const Product* product, const Reward& reward, const MenuSetup& menuSetup,
                                    MenuSystems& menuSystems, const GameConfig& gameConfig, const Universe* universe,
                                    UserProgression& userProgression, const Subscription* subscription,
                                    const std::string& assetBundleGroup) {
    shouldScroll = ChestDetailsPopup::ShouldScroll(product, reward, subscription);
    // A reference to the slot itself, so that a popup made below is stored under the form it
    // belongs to. shouldScroll is set just before, because GetPopup picks by it from now on.
    ChestDetailsPopup*& chosen = shouldScroll ? popupScroll : popup;
    if (chosen == nullptr) {
        const Node* blueprint =
            shouldScroll ? chestDetailsScrollablePopupBlueprint.Get() : chestDetailsPopupBlueprint.Get();
        Node* made = RenderUtil::InstantiateBlueprint(blueprint, &GetNode());
        chosen = made != nullptr ? made->GetComponent<ChestDetailsPopup>() : nullptr;
        // Leaves the slot null when the blueprint gives no popup; Show and IsOpen then treat the
        // holder as having nothing to open.
        if (chosen == nullptr) {
            return;
        }
        // A new popup stays hidden until Show, so that IsOpen does not report it too early.
        made->SetActive(false);
    }
    chosen->Setup(product, reward, menuSetup, menuSystems, gameConfig, universe, userProgression, subscription,
                  assetBundleGroup);
}

void ChestDetailsPopupHolder::Show() {
    ChestDetailsPopup* chosen = GetPopup();
    // While the holder is active a second Show does nothing, so the intro does not start over.
    if (GetNode().IsActive() || chosen == nullptr) {
        return;
    }
    GetNode().SetActive(true);
    chosen->Show();
}

bool ChestDetailsPopupHolder::IsOpen() const {
    const ChestDetailsPopup* chosen = GetPopup();
    return GetNode().IsActive() && chosen != nullptr && chosen->GetNode().IsActive();
}

void ChestDetailsPopupHolder::Close() {
    if (ChestDetailsPopup* chosen = GetPopup()) {
        chosen->Close();
    }
    GetNode().SetActive(false);
}

void ChestDetailsPopupHolder::OnFrame() {
    // The popup closes itself; the holder follows.
    const ChestDetailsPopup* chosen = GetPopup();
    // The popup's Close turns off only its own node. If the holder stayed active, the next Show
    // would return early and the popup could not be opened again.
    if (chosen != nullptr && GetNode().IsActive() && !chosen->GetNode().IsActive()) {
        GetNode().SetActive(false);
    }
}

// Content view

void ChestContentView::Describe(Archive& archive) {
    GRIX_FIELDS(archive, debugText, lootNodeContentView, forceLayout);
}

void ChestContentView::Show(const Reward& reward, Settings* localSettings,
                            const UserProgressionData& userProgressionData, const GameConfig& gameConfig,
                            const MenuSetup& menuSetup, const Universe* universe, bool draftChestVisualization,
                            const std::string& assetBundleGroup) {
    settings = localSettings;
    // Only a chest reward fills the loot node view. The view's own node is shown in either case.
    if (reward.chestReward && lootNodeContentView) {
        lootNodeContentView->GetNode().SetActive(true);
        lootNodeContentView->Setup(reward, userProgressionData, gameConfig, menuSetup, universe,
                                   draftChestVisualization, assetBundleGroup);
    }
    GetNode().SetActive(true);
}

void ChestContentView::OnFrame() {
    // A one-time request: the layout is refreshed on the next frame and the flag cleared.
    if (forceLayout) {
        UIUtils::RefreshUI(GetNode());
        forceLayout = false;
    }
    if (settings != nullptr && debugText) {
        // Read on each frame, so that the debug text follows cheat mode while the view is open.
        debugText->SetActive(settings->IsCheatMode());
    }
}

void ChestRarityContentElement::Describe(Archive& archive) {
    GRIX_FIELDS(archive, rarityText, amountText, iconRoot);
}

}  // namespace grix
