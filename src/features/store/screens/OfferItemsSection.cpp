/*
 * Fills the item area of an offer with reward slots and later sends those items flying into the
 * top bar. Setup stores the configuration and its collaborators, clears the old slots, picks the
 * roots that suit the number of featured and listed items, and creates one slot per shown entry.
 * The fly-out methods depend on that result, since they pair entries with the children of the
 * filled root by index. Progress bars appear for creature stones and for currencies that open a
 * chest, and the slot with the bar is remembered for later updates. The flat section does the same
 * with all entries in one list and borrows the static AddItem of the full section.
 */
#include "features/store/screens/OfferItemsSection.h"

#include "base/Archive.h"
#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/catalogue/StandardAssets.h"
#include "content/catalogue/Universe.h"
#include "content/items/ItemConfig.h"
#include "content/items/ItemVisuals.h"
#include "content/loot/Loot.h"
#include "content/loot/Reward.h"
#include "content/settings/StandardRecords.h"
#include "content/store/Product.h"
#include "core/engine/RenderUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/store/screens/SpecialOfferDraftChestWidget.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/store/PlayerProducts.h"
#include "progress/units/UnitProgressionData.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/rewards/ProductItem.h"
#include "ui/widgets/rewards/RewardContainer.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {

namespace {

using Flight = std::pair<const Item*, Vector3>;

/// One item after the other from where its slot stands into the top bar, and into the world menu too when asked.
Routine FlyOut(MenuSystems* menuSystems, std::vector<Flight> flights, float delay, float zOffset, bool toWorldMenu) {
    // The vector is a by-value parameter and so lives in the coroutine's frame; a reference would
    // dangle once the caller returned during a wait.
    for (const auto& [item, position] : flights) {
        // Both menus are looked up for each item, because either may go away during the waits
        // between items.
        if (TopBar* topBar = MenuOf(menuSystems->topBar, false)) {
            topBar->TriggerReward(*item, 1, position, false, {}, {}, {}, false, zOffset);
        }
        if (WorldMenu* shell = toWorldMenu ? MenuOf(menuSystems->worldMenu, false) : nullptr) {
            shell->TriggerReward(*item, 1, position);
        }
        // With no delay the routine never suspends and all items leave in the same frame.
        if (delay > 0) {
            co_await Wait::Seconds(delay);
        }
    }
}

/// The flights of the entries shown under `root`, child by child; the XP alone with `xpOnly`.
void AddFlights(const std::vector<ProductItem>& entries, const Node* root, const Universe& universe, bool xpOnly,
                std::vector<Flight>& flights) {
    if (root == nullptr) {
        return;
    }
    const Item* xp = universe.standardItems != nullptr ? universe.standardItems->xpItem : nullptr;
    // Entry and child are matched by index, so the slots must stand under the root in entry order,
    // with none left out. The loop stops at the shorter side: three entries over two children give
    // two flights.
    for (size_t index = 0; index < entries.size() && static_cast<int>(index) < root->ChildCount(); ++index) {
        const Item* item = universe.GetItem(entries[index].id);
        // A skipped entry still uses up its index, which keeps the following ones paired with
        // their own slots. If the catalogue has no XP item, xpOnly skips everything.
        if (item == nullptr || (xpOnly && item != xp)) {
            continue;
        }
        flights.emplace_back(item, root->GetChild(static_cast<int>(index)).Position());
    }
}

// When no root has children the last one is returned, which may be null, so callers must be ready
// for that; AddFlights is.
Node* FirstWithChildren(std::initializer_list<Node*> roots) {
    Node* last = nullptr;
    for (Node* root : roots) {
        last = root;
        if (root != nullptr && root->ChildCount() > 0) {
            return root;
        }
    }
    return last;
}

// Roots are optional in a layout. Activate and Clear do nothing for a missing one, which spares
// Setup a check at each call.
void Activate(const OptionalRef<Node>& node, bool active) {
    if (Node* shown = node.Get()) {
        shown->SetActive(active);
    }
}

void Clear(const OptionalRef<Node>& node) {
    if (Node* root = node.Get()) {
        RenderUtil::DestroyChildren(root);
    }
}

}  // namespace

void OfferItemsSection::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, featuredItemRoot, featuredItemGridRoot, singleItemRoot, singleItemSmallRoot,
                listOfItemsGridRoot, plusGroup, plusTextObject, bannerText, splitBannerText1, splitBannerText2);
    GRIX_FIELDS(archive, singleBannerGroup, splitBannerGroup, splitBannerFeaturedGroup, splitBannerListOfItemsGroup,
                bannerImageGraphicObjects, draftWidgetLocatorInItems);
}

// A loot item counts with its minimum, so the bar promises no more than is certain. An entry with
// neither a loot item nor a fixed amount adds 0.
int OfferItemsSection::AddedAmount(const ProductItem& entry) {
    if (entry.lootItem) {
        return entry.lootItem->GetMin();
    }
    return entry.itemAmountConfig ? entry.itemAmountConfig->amount : 0;
}

void OfferItemsSection::PlacePlus(bool beforeGrid) {
    Node* plus = plusGroup.Get();
    Node* grid = listOfItemsGridRoot.Get();
    if (plus == nullptr) {
        return;
    }
    // The original place is recorded on the first call, before anything is moved, and never
    // overwritten; otherwise a place beside the grid could be taken for the home.
    if (plusHome == nullptr) {
        plusHome = plus->Parent();
        plusHomeIndex = plus->SiblingIndex();
    }
    if (beforeGrid && grid != nullptr && grid->Parent() != nullptr) {
        if (plus->Parent() != grid->Parent()) {
            plus->SetParent(grid->Parent(), engine::Keep::Local);
        }
        // Moving within one parent shifts the grid by one when the plus stood before it.
        const int gridIndex = grid->SiblingIndex();
        // For example, with the plus at 0, another node at 1 and the grid at 2, the target is 1:
        // taking the plus out moves the grid to 1, and putting it back in at 1 leaves it directly
        // before the grid.
        plus->SetSiblingIndex(plus->SiblingIndex() < gridIndex ? gridIndex - 1 : gridIndex);
    } else if (plusHome != nullptr && plus->Parent() != plusHome) {
        // The parent comes first, because the sibling index counts among the children of the new
        // parent.
        plus->SetParent(plusHome, engine::Keep::Local);
        plus->SetSiblingIndex(plusHomeIndex);
    }
}

bool OfferItemsSection::GetProgressBar(const ProductItem* entry, Bar& bar) const {
    // More than one listed item rules out a bar for the featured entry too, as the whole
    // configuration is checked and not just this entry.
    if (entry == nullptr || rewardVisualConfig.listOfItems.size() > 1 || userProgressionData == nullptr) {
        return false;
    }
    const ItemConfig* item = entry->GetItem();
    if (item == nullptr) {
        return false;
    }
    const UserProgressionData& player = *userProgressionData;
    // Stones of a creature are checked first and fill the maxed fields as well. Stones that fail
    // one of these conditions can still get a bar from the chest check below.
    if (item->itemType == ItemType::CreatureStone && rewardVisualConfig.showCreatureProgresBars && item->gem &&
        item->gem->unlocks != nullptr) {
        const UnitTypeConfig* unit = item->gem->unlocks;
        bar.needed = player.units.GetShardsNeededForUpgrade(unit, item);
        bar.current = player.items.GetAmountOf(item);
        bar.showMaxed = true;
        bar.isMaxed = player.units.IsCreatureMaxedOut(unit);
        bar.canBeMaxed = player.units.HasEnoughGemsToMaxOut(unit);
        return true;
    }
    // The goal is the first cost of the chest that this currency opens: with 4 tokens held and a
    // chest price of 10, the bar stands at 4 of 10. The maxed fields are left as they were.
    if (rewardVisualConfig.showKeyProgresBars && gameConfig != nullptr) {
        if (const std::shared_ptr<const Product> chest =
                standard::StandardProducts::GetChestProductForCurrency(*item, *gameConfig)) {
            bar.current = player.items.GetAmountOf(item);
            bar.needed = ProductExtension::GetCost(*chest, player).GetFirstCost().amount;
            return true;
        }
    }
    return false;
}

// Creates a slot under the root and fills it from the first kind of content the entry has; the
// order of the branches is the precedence. Being static, it takes everything it needs as
// arguments, so that the flat section can use it as well.
RewardContainer& OfferItemsSection::AddItem(const ProductItem& productItem, int amountMultiplier, Node& root,
                                            bool withProgressBar, bool chestClickable,
                                            Node* itemIconAmountTextBlueprint, const MenuSetup& menuSetup,
                                            const Universe& universe, const GameConfig& gameConfig,
                                            MenuSystems* menuSystems, const std::string& assetBundleGroup,
                                            bool draftChestVisualization) {
    auto* slot = RenderUtil::InstantiateBlueprint<RewardContainer>(menuSetup.rewardContainer.Get(), &root);
    // A missing template is treated as a setup error here, unlike the draft widget in Setup, which
    // is simply left out.
    Require(slot != nullptr, "The menu setup's reward container template has a RewardContainer");
    // The two multipliers combine: buying 3 of an offer whose entry has a multiplier of 2 gives 6.
    slot->Init(menuSetup, amountMultiplier * productItem.amountMultiplier);
    slot->customItemIconAmountTextBlueprint = itemIconAmountTextBlueprint;
    if (productItem.chest) {
        // Opening the chest's contents needs both its reward and the menus; without either one the
        // slot gets just the chest itself.
        if (productItem.rewardWithChest != nullptr && menuSystems != nullptr) {
            slot->Init(*productItem.rewardWithChest, chestClickable, *menuSystems, assetBundleGroup,
                       draftChestVisualization);
        } else {
            slot->Init(&*productItem.chest, assetBundleGroup);
        }
    } else if (productItem.lootItem) {
        slot->Init(*productItem.lootItem, productItem.variantIndex, withProgressBar, assetBundleGroup);
    } else if (productItem.itemType != ItemType::None && productItem.lootItemType) {
        slot->Init(productItem.itemType, *productItem.lootItemType, withProgressBar, universe, gameConfig,
                   assetBundleGroup);
    } else if (productItem.itemAmountConfig) {
        slot->Init(*productItem.itemAmountConfig, withProgressBar, assetBundleGroup);
    } else if (productItem.itemMinMaxAmountConfig) {
        slot->Init(*productItem.itemMinMaxAmountConfig, withProgressBar, assetBundleGroup);
    } else if (productItem.specialItemTypeAmount < 1 && productItem.universeItemMinMaxAmount) {
        // An entry with a special amount of 1 or more skips this branch, so the special look wins
        // over the universe item.
        slot->Init(*productItem.universeItemMinMaxAmount, withProgressBar, assetBundleGroup);
    } else if (productItem.specialItemTypeAmount >= 1) {
        // Experience and loyalty points are looks of their own; anything else stands for the campaign's energy.
        const StandardItems* looks = universe.standardItems;
        ItemVisuals visuals;
        if (productItem.specialItemType == ProductItem::SpecialItemType::ExperiencePoints) {
            visuals.visuals = looks != nullptr ? looks->xpItem : nullptr;
        } else if (productItem.specialItemType == ProductItem::SpecialItemType::LoyaltyPoints) {
            visuals.visuals = looks != nullptr ? looks->loyaltyPointsItem : nullptr;
        } else if (const ItemConfig* energy = gameConfig.standardItems.energyCampaign) {
            // Without a campaign energy item the visuals stay empty, but the slot is still
            // initialised with the amount.
            visuals = energy->ToItemVisuals();
        }
        slot->Init(visuals, productItem.specialItemTypeAmount, assetBundleGroup);
    }
    // An entry that matched no branch still leaves a slot behind, and that keeps children and
    // entries in step for AddFlights.
    return *slot;
}

// Decides on the bar before creating the slot, since the slot's Init has to know whether it will
// have one, and fills in the numbers afterwards. It works from the members that Setup stores, so
// it must not run earlier.
void OfferItemsSection::AddWithBar(const ProductItem& entry, Node& root) {
    Bar bar;
    const bool withBar = GetProgressBar(&entry, bar);
    RewardContainer& slot =
        AddItem(entry, purchaseAmount, root, withBar, !rewardVisualConfig.chestNotClickable,
                rewardVisualConfig.itemAmountTextBlueprint.Get(), *menuSetup, *universe, *gameConfig, menuSystems,
                assetBundleGroup, rewardVisualConfig.draftChestVisualizationOnPurchasePopup);
    rewardContainers.emplace_back(&slot);
    if (withBar) {
        singleRewardContainerWithBar = &slot;
        slot.ShowProgressBar(bar.current, bar.needed, AddedAmount(entry), bar.showMaxed, bar.isMaxed, bar.canBeMaxed);
    }
}

void OfferItemsSection::Setup(const RewardVisualConfig& config, int amount, const IStringReplaceParameters* parameters,
                              const MenuSetup& setup, const Universe& catalogue, const GameConfig& content,
                              MenuSystems* registry, const UserProgressionData& player,
                              const std::string& bundleGroup) {
    // The members are set before any slot is made because AddWithBar and GetProgressBar read them
    // instead of the parameters. The configuration and the bundle group are copied, but the other
    // objects are kept as pointers and have to outlive the section's use of them.
    rewardVisualConfig = config;
    purchaseAmount = amount;
    stringParameters = parameters;
    menuSetup = &setup;
    universe = &catalogue;
    gameConfig = &content;
    menuSystems = registry;
    userProgressionData = &player;
    assetBundleGroup = bundleGroup;
    // References to the previous slots are dropped here, before the slots themselves are
    // destroyed.
    rewardContainers.clear();
    singleRewardContainerWithBar = nullptr;

    // The whole item area hangs on this root. In a layout without it no slots are made, while
    // banners, draft widget and texts are still set up.
    if (Node* featuredRoot = featuredItemRoot.Get()) {
        // Old slots have to go from each possible root, not just the one about to be used;
        // leftovers would shift the index pairing and could make the fly-out pick the wrong root.
        for (const OptionalRef<Node>* root :
             {&featuredItemRoot, &featuredItemGridRoot, &singleItemRoot, &singleItemSmallRoot, &listOfItemsGridRoot}) {
            Clear(*root);
        }
        const std::vector<ProductItem>& featured = rewardVisualConfig.featuredItems;
        const std::vector<ProductItem>& list = rewardVisualConfig.listOfItems;
        // Here the second featured item takes the place of the single listed one. Listed items and
        // any featured ones after the second get no slot.
        if (rewardVisualConfig.twoFeaturedNoItemList && featured.size() >= 2) {
            Activate(featuredItemRoot, true);
            Activate(featuredItemGridRoot, false);
            Activate(plusGroup, false);
            PlacePlus(false);
            Activate(singleItemRoot, true);
            Activate(listOfItemsGridRoot, true);
            Activate(singleItemSmallRoot, false);
            AddWithBar(featured[0], *featuredRoot);
            if (Node* second = singleItemRoot.Get()) {
                AddWithBar(featured[1], *second);
            }
        } else {
            // Just one featured item stands alone and may have a bar. Any other number goes to the
            // grid without bars, and with none the grid is active but empty.
            if (featured.size() == 1) {
                Activate(featuredItemRoot, true);
                Activate(featuredItemGridRoot, false);
                AddWithBar(featured[0], *featuredRoot);
            } else {
                Activate(featuredItemRoot, false);
                Activate(featuredItemGridRoot, true);
                if (Node* grid = featuredItemGridRoot.Get()) {
                    for (const ProductItem& entry : featured) {
                        RewardContainer& slot =
                            AddItem(entry, purchaseAmount, *grid, false, !rewardVisualConfig.chestNotClickable,
                                    rewardVisualConfig.itemAmountTextBlueprint.Get(), setup, catalogue, content,
                                    registry, bundleGroup, rewardVisualConfig.draftChestVisualizationOnPurchasePopup);
                        rewardContainers.emplace_back(&slot);
                    }
                }
            }
            Activate(plusGroup, !featured.empty() && !list.empty());
            // The plus moves next to the grid only when the list will use the grid; otherwise it
            // returns to its home, where an earlier Setup may have taken it from.
            PlacePlus(list.size() > 1);
            Activate(singleItemRoot, false);
            Activate(singleItemSmallRoot, false);
            Activate(listOfItemsGridRoot, false);
            if (!list.empty()) {
                // Three listed items go to the grid. A single one goes to the small root beside
                // two or more featured items or when forced, and to the normal root otherwise.
                const OptionalRef<Node>& chosen = list.size() > 1 ? listOfItemsGridRoot
                                                  : rewardVisualConfig.forceSmallListOfItems || featured.size() >= 2
                                                      ? singleItemSmallRoot
                                                      : singleItemRoot;
                Activate(chosen, true);
                if (Node* root = chosen.Get()) {
                    for (const ProductItem& entry : list) {
                        AddWithBar(entry, *root);
                    }
                }
            }
        }
    }

    Activate(singleBannerGroup, rewardVisualConfig.singleBanner);
    Activate(splitBannerGroup, rewardVisualConfig.doubleBanner);
    // Each half of the split banner also needs its own term, so a banner with only the first term
    // shows only the featured half.
    Activate(splitBannerFeaturedGroup, rewardVisualConfig.doubleBanner && !rewardVisualConfig.bannerTerm1.empty());
    Activate(splitBannerListOfItemsGroup, rewardVisualConfig.doubleBanner && !rewardVisualConfig.bannerTerm2.empty());
    if (Node* locator = draftWidgetLocatorInItems.Get();
        locator != nullptr && rewardVisualConfig.showDraftWidget && rewardVisualConfig.showDraftWidgetWithItems) {
        RenderUtil::DestroyChildren(locator);
        auto* widget =
            RenderUtil::InstantiateBlueprint<SpecialOfferDraftChestWidget>(setup.draftChestWidget.Get(), locator);
        if (widget != nullptr) {
            const bool hasDrafts = !rewardVisualConfig.drafts.empty();
            // The widget is created even without drafts but then stays inactive and is not set up.
            widget->GetNode().SetActive(hasDrafts);
            if (hasDrafts) {
                widget->Setup(rewardVisualConfig.drafts, rewardVisualConfig.autoCycleDrafts,
                              rewardVisualConfig.draftWidgetUsesGrid, setup, bundleGroup);
            }
        }
    }
    UpdateTexts();
}

// Reads the stored parameters anew on each call, so it can be repeated to refresh texts whose
// values have changed. The first text goes to both the single and the split banner, since the
// active group decides which of them is seen.
void OfferItemsSection::UpdateTexts() {
    if (stringParameters == nullptr) {
        return;
    }
    const std::string first = rewardVisualConfig.GetBannerText1(*stringParameters);
    const std::string second = rewardVisualConfig.GetBannerText2(*stringParameters);
    if (engine::Label* text = bannerText.Get()) {
        text->SetText(first);
    }
    if (engine::Label* text = splitBannerText1.Get()) {
        text->SetText(first);
    }
    if (engine::Label* text = splitBannerText2.Get()) {
        text->SetText(second);
    }
}

void OfferItemsSection::UpdateRewards() {
    for (const Ref<RewardContainer>& slot : rewardContainers) {
        // The slots are held as Refs and may be gone by now, so each is checked.
        if (slot) {
            slot->UpdateEquipmentStatus();
        }
    }
}

// Recomputes the bar from the first featured entry and the player's current amounts without
// rebuilding any slot. Nothing changes if there is no featured item or its bar no longer applies.
void OfferItemsSection::UpdateSingleProgressBarHackyStyle() {
    RewardContainer* slot = singleRewardContainerWithBar.Get();
    if (slot == nullptr || rewardVisualConfig.featuredItems.empty()) {
        return;
    }
    const ProductItem& entry = rewardVisualConfig.featuredItems.front();
    Bar bar;
    if (GetProgressBar(&entry, bar)) {
        slot->ShowProgressBar(bar.current, bar.needed, AddedAmount(entry), bar.showMaxed, bar.isMaxed, bar.canBeMaxed);
    }
}

void OfferItemsSection::ShowProgressBar(bool showMaxed, int numCurrently, int numNeeded, int addedAmount, bool isMaxed,
                                        bool canBeMaxed) {
    if (RewardContainer* slot = singleRewardContainerWithBar.Get()) {
        slot->ShowProgressBar(numCurrently, numNeeded, addedAmount, showMaxed, isMaxed, canBeMaxed);
    }
}

void OfferItemsSection::TriggerTopBarRewards(bool noDelay, float zOffset) {
    // Without delay all items start together. Otherwise they start a quarter of a second apart, so
    // the fourth leaves after 0.75 seconds.
    StartFlyOut(false, noDelay ? 0 : 0.25f, zOffset);
}

void OfferItemsSection::TriggerTopBarXpRewards() {
    StartFlyOut(true, 0.25f, 0);
}

void OfferItemsSection::StartFlyOut(bool xpOnly, float delay, float zOffset) {
    if ((rewardVisualConfig.featuredItems.empty() && rewardVisualConfig.listOfItems.empty()) ||
        menuSystems == nullptr || universe == nullptr) {
        return;
    }
    // Setup fills at most one of the featured roots and one of the list roots, so the first root
    // with children is the one in use.
    Node* featured = FirstWithChildren({featuredItemRoot.Get(), featuredItemGridRoot.Get()});
    Node* list = FirstWithChildren({singleItemRoot.Get(), singleItemSmallRoot.Get(), listOfItemsGridRoot.Get()});
    std::vector<Flight> flights;
    // Positions are read now, before the routine starts, so slots that vanish during the flights
    // do no harm.
    AddFlights(rewardVisualConfig.featuredItems, featured, *universe, xpOnly, flights);
    AddFlights(rewardVisualConfig.listOfItems, list, *universe, xpOnly, flights);
    StartRoutine(FlyOut(menuSystems, std::move(flights), delay, zOffset, true), "TopBarRewards");
}

// The flat section.

void OfferItemsSectionSimple::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, singleItemRoot, singleItemSmallRoot, listOfItemsGridRoot);
}

void OfferItemsSectionSimple::Setup(const RewardVisualConfig& config, const MenuSetup& setup, const Universe& catalogue,
                                    const GameConfig& content, MenuSystems* registry, const UserProgressionData& player,
                                    const std::string& bundleGroup) {
    rewardVisualConfig = config;
    menuSetup = &setup;
    universe = &catalogue;
    gameConfig = &content;
    menuSystems = registry;
    userProgressionData = &player;
    assetBundleGroup = bundleGroup;
    Clear(singleItemRoot);
    Clear(singleItemSmallRoot);
    Clear(listOfItemsGridRoot);
    listOfItems = config.listOfItems;
    // Listed items come first and featured ones after them. One of each makes two entries, which
    // means the grid and no bar.
    listOfItems.insert(listOfItems.end(), config.featuredItems.begin(), config.featuredItems.end());
    // All roots are switched off before the early return, so an empty configuration shows nothing.
    Activate(singleItemRoot, false);
    Activate(singleItemSmallRoot, false);
    Activate(listOfItemsGridRoot, false);
    singleRewardContainerWithBar = nullptr;
    if (listOfItems.empty()) {
        return;
    }
    const OptionalRef<Node>& chosen = listOfItems.size() > 1         ? listOfItemsGridRoot
                                      : config.forceSmallListOfItems ? singleItemSmallRoot
                                                                     : singleItemRoot;
    Activate(chosen, true);
    Node* root = chosen.Get();
    if (root == nullptr) {
        return;
    }
    for (const ProductItem& entry : listOfItems) {
        // Only a single entry has a bar: a creature's stones or a chest's tokens.
        bool withBar = false;
        int current = 0;
        int needed = 0;
        bool isMaxed = false;
        bool canBeMaxed = false;
        bool showMaxed = false;
        // Leaving the item null for longer lists turns off both bar checks below at once.
        const ItemConfig* item = listOfItems.size() == 1 ? entry.GetItem() : nullptr;
        if (item != nullptr && item->itemType == ItemType::CreatureStone && config.showCreatureProgresBars &&
            item->gem && item->gem->unlocks != nullptr) {
            withBar = true;
            needed = player.units.GetShardsNeededForUpgrade(item->gem->unlocks, item);
            current = player.items.GetAmountOf(item);
            showMaxed = true;
            isMaxed = player.units.IsCreatureMaxedOut(item->gem->unlocks);
            canBeMaxed = player.units.HasEnoughGemsToMaxOut(item->gem->unlocks);
        } else if (item != nullptr && config.showKeyProgresBars) {
            if (const auto chest = standard::StandardProducts::GetChestProductForCurrency(*item, content)) {
                withBar = true;
                current = player.items.GetAmountOf(item);
                needed = ProductExtension::GetCost(*chest, player).GetFirstCost().amount;
            }
        }
        // The flat section shows single amounts, hence the multiplier of 1, and it never asks for
        // the draft look of chests.
        RewardContainer& slot = OfferItemsSection::AddItem(entry, 1, *root, withBar, !config.chestNotClickable,
                                                           config.itemAmountTextBlueprint.Get(), setup, catalogue,
                                                           content, registry, bundleGroup, false);
        if (withBar) {
            const int added = entry.lootItem           ? entry.lootItem->GetMin()
                              : entry.itemAmountConfig ? entry.itemAmountConfig->amount
                                                       : 0;
            slot.ShowProgressBar(current, needed, added, showMaxed, isMaxed, canBeMaxed);
            singleRewardContainerWithBar = &slot;
        }
    }
    singleRewardContainerWithBar = nullptr;
}

// Picks the root that Setup filled, as it puts all slots under a single one; the result may be
// null if that root is missing.
Node* OfferItemsSectionSimple::FlyOutRoot() const {
    return FirstWithChildren({singleItemRoot.Get(), singleItemSmallRoot.Get(), listOfItemsGridRoot.Get()});
}

// Starts the flights and returns a duration that a caller can wait for, or 0 if nothing can fly.
// The time comes from the number of entries, not of flights, so entries whose id is unknown to the
// catalogue count too. With two listed items and one featured, three slots give a duration of four
// delays.
float OfferItemsSectionSimple::TriggerTopBarRewards() {
    const size_t count = rewardVisualConfig.featuredItems.size() + listOfItems.size();
    if (count == 0 || menuSystems == nullptr || universe == nullptr) {
        return 0;
    }
    std::vector<Flight> flights;
    AddFlights(listOfItems, FlyOutRoot(), *universe, false, flights);
    StartRoutine(FlyOut(menuSystems, std::move(flights), kFlyOutDelay, 0, false), "TopBarRewards");
    // The featured items are counted twice, as they always were: they are among the listed ones too.
    return kFlyOutDelay * static_cast<float>(count);
}

// Sends only the XP entries and, unlike the method above, reports no duration. These flights go to
// the top bar alone, without the world menu.
void OfferItemsSectionSimple::TriggerTopBarXpRewards() {
    if (listOfItems.empty() || menuSystems == nullptr || universe == nullptr) {
        return;
    }
    std::vector<Flight> flights;
    AddFlights(listOfItems, FlyOutRoot(), *universe, true, flights);
    StartRoutine(FlyOut(menuSystems, std::move(flights), kFlyOutDelay, 0, false), "TopBarXpRewards");
}

void OfferItemsSectionSimple::ShowProgressBar(bool showMaxed, int numCurrently, int numNeeded, int addedAmount,
                                              bool isMaxed, bool canBeMaxed) {
    if (RewardContainer* slot = singleRewardContainerWithBar.Get()) {
        slot->ShowProgressBar(numCurrently, numNeeded, addedAmount, showMaxed, isMaxed, canBeMaxed);
    }
}

}  // namespace grix
