/*
 * Lists the places where an item can be obtained and leads the player to the one they press. A
 * section asks ItemFinder for results, places one entry for each within its limits, and gives the
 * non-quest entries a callback into itself. Such an entry copies its result, fills its labels and
 * icons from it, and hands the result back on a press. The section then navigates by the kind of
 * result: live event, campaign location, shop product or a mode's coin store. Init has to run
 * before Populate, because the entries are built from the pointers it stores.
 */
#include "features/units/screens/FindItemSection.h"

#include <algorithm>

#include "base/Archive.h"
#include "base/Bind.h"
#include "battle/definitions/levels/Level.h"
#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Reward.h"
#include "content/settings/Locks.h"
#include "content/store/ChestConfigExtension.h"
#include "content/store/GameConfigExtension.h"
#include "content/store/Product.h"
#include "content/store/ProductDisplayLocationConfig.h"
#include "content/store/ProductExtension.h"
#include "content/world/LocationConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/logging/GrixLogger.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Methods.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/layout/Layout.h"
#include "engine/ui/layout/LayoutElement.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/postgame/screens/LootChestView.h"
#include "features/quests/screens/QuestFindItemLocation.h"
#include "features/store/logic/StoreUtil.h"
#include "features/store/screens/GameModeStorePopup.h"
#include "features/store/screens/PurchasePopup.h"
#include "features/store/screens/StoreMenu.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/EncounterUtil.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/quests/QuestsProgressionData.h"
#include "progress/store/PlayerProducts.h"
#include "progression/UserProgression.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/lists/SnappingScrollViews.h"
#include "ui/widgets/paging/PageIndicators.h"
#include "ui/widgets/utils/UIUtilsLayout.h"
#include "ui/widgets/utils/UIUtilsRoutines.h"
#include "ui/widgets/utils/UIUtilsText.h"

namespace grix {
namespace {

// The store asked first for a product; event stores are tried only when it yields no place.
constexpr std::string_view kMainStore = "store_main";
constexpr std::string_view kOfferPopupLocation = "OfferPopup";
// Stands in for "no limit" when maxLocationsDisplayed is below 1, so even then the unpaged list
// stops at 99 entries.
constexpr int kUnlimitedLocations = 99;

// The labels are optional parts of the template; a text for an absent one is dropped, so callers
// need no check of their own.
void SetText(const OptionalRef<engine::Label>& label, const std::string& text) {
    if (label) {
        label->SetText(text);
    }
}

// True for a campaign location that carries no product, live event or quest. Only such an entry
// shows attempts left and the two raidOrBattle nodes.
bool IsPlainLocation(const FindItemResult& result) {
    return result.location != nullptr && result.product == nullptr && result.liveEvent == nullptr &&
           result.quest == nullptr;
}

}  // namespace

// One entry

void FindItemLocation::Describe(Archive& archive) {
    // findItemResult and onFind are not listed here: they are run-time state that Set fills, so an
    // instantiated entry has nothing to lead to until Set has run.
    GRIX_FIELDS(archive, locationName, statusText, badStatusText, lockIcon, gemContainer, gemIcon,
                iconBlueprintContainer, rarityIconRoot, raidOrBattle, raidOrBattle2, iconGroup, button, icon, iconLevel,
                lootChestView, storeIcon, rarityIconBlueprint);
    GRIX_METHODS(archive, OnButtonPressed);
}

// Works in a fixed order: clear the old content, look up the store place, then status, chest,
// visibility, and last the name and icon. The later steps overwrite texts and visibility of the
// earlier ones, so moving a step changes what is displayed.
bool FindItemLocation::Set(const FindItemResult& result, OnFindMethod find, const MenuSetup& menuSetup,
                           const GameConfig& gameConfig, const UserProgressionData& userProgressionData,
                           const std::string& assetBundleGroup) {
    // Has to come first: the helpers called below read the member findItemResult and not the
    // parameter.
    findItemResult = result;
    onFind = std::move(find);
    // Both flags are needed to count as open. An entry that is unlocked but not available still
    // shows the lock and hides the item's model.
    const bool open = result.unlocked && result.available;
    RenderUtil::SetActive(lockIcon.Get(), !open);
    RenderUtil::SetActive(gemContainer.Get(), open);
    RenderUtil::DestroyChildren(gemContainer.Get(), true);
    RenderUtil::DestroyChildren(iconBlueprintContainer.Get(), true);
    // Stays null without an item, without an item asset, or when no blueprint loads. The first and
    // last conditions matter below: an item with no model falls back to gemIcon, while no item at
    // all shows neither.
    const Node* model = result.item != nullptr && result.item->GetItemAsset() != nullptr
                            ? result.item->GetItemAsset()->LoadBlueprint(assetBundleGroup)
                            : nullptr;
    if (model != nullptr && gemContainer) {
        RenderUtil::InstantiateBlueprint(model, gemContainer.Get());
    }
    if (gemIcon) {
        const bool iconOnly = model == nullptr && result.item != nullptr;
        gemIcon->GetNode().SetActive(iconOnly);
        if (iconOnly) {
            gemIcon->Init(result.item->ToItemVisuals(), menuSetup, assetBundleGroup);
        }
    }
    if (button) {
        // Depends on available alone, so a locked entry that is available can still be pressed.
        // For a shop product GoTo then focuses the store location instead of the product.
        button->SetInteractable(result.available);
    }
    SetText(statusText, {});
    SetText(locationName, {});
    // Filled by FindStorePlace only. It stays empty when rarity icons are drawn or no store is
    // found, and SetNameAndIcon then leaves out the ": name" part.
    std::string storeName;

    // A product shows where the store has it.
    if (result.product != nullptr) {
        // A product above Poor gets one icon for each entry in productsByRarity, provided the
        // template has both rarity parts; the store lookup is skipped in that case. Otherwise the
        // store lookup runs and also writes the section name to the status label.
        if (result.rarity > Rarity::Poor && rarityIconRoot && rarityIconBlueprint) {
            RenderUtil::DestroyChildren(rarityIconRoot.Get(), true);
            for (const auto& [rarity, product] : result.productsByRarity) {
                auto* rarityImage = RenderUtil::InstantiateBlueprint<engine::UiImage>(&rarityIconBlueprint->GetNode(),
                                                                                      rarityIconRoot.Get());
                if (rarityImage != nullptr) {
                    rarityImage->SetSprite(menuSetup.GetItemRaritySprite(rarity));
                    rarityImage->GetNode().SetActive(true);
                }
            }
        } else if (!FindStorePlace(gameConfig, userProgressionData, storeName) &&
                   result.gameMode == GameMode::Campaign) {
            // Only a Campaign product is given up when no store has it. With another game mode the
            // entry stays, since its name and icon come from that mode's coin store. The false
            // result keeps Place from counting this entry.
            GetNode().SetActive(false);
            return false;
        }
    }

    bool bad = false;
    SetStatus(menuSetup, gameConfig, bad);
    // Runs after SetStatus and before the visibility changes, because its result decides whether
    // iconGroup gives way to the chest view, and later how a product is worded.
    const bool chestShown = SetChest(menuSetup, gameConfig, userProgressionData, assetBundleGroup);

    const bool hasLocation = result.location != nullptr;
    const bool hasGameMode = result.gameMode != GameMode::Campaign;
    RenderUtil::SetActive(iconGroup.Get(), !chestShown);
    if (button) {
        // A quest entry has no button here. Place sends quest results to QuestFindItemLocation, so
        // this matters only when Set is called with one directly.
        button->GetNode().SetActive(result.quest == nullptr);
    }
    const bool showRaids = IsPlainLocation(result) && !bad;
    RenderUtil::SetActive(raidOrBattle.Get(), showRaids);
    RenderUtil::SetActive(raidOrBattle2.Get(), showRaids);
    if (badStatusText) {
        badStatusText->GetNode().SetActive(bad);
    }
    if (icon) {
        // At most one of icon and iconLevel is switched on here: iconLevel for a location, icon
        // for a Campaign-mode result without one. With another mode and no location both stay off,
        // as the mode's own icon blueprint is used.
        icon->GetNode().SetActive(!hasLocation && !hasGameMode);
    }
    if (iconLevel) {
        iconLevel->GetNode().SetActive(hasLocation);
    }
    if (rarityIconRoot) {
        rarityIconRoot->SetActive(!bad && rarityIconRoot->ChildCount() > 0);
    }

    // Has to follow the visibility changes above: for a Bout event it switches off the icon that
    // may just have been switched on.
    SetNameAndIcon(menuSetup, gameConfig, chestShown, storeName, userProgressionData, assetBundleGroup);
    // Reads the final text, so it comes after SetNameAndIcon. With a bad status the empty label is
    // hidden; a status text that was set stays visible beside the bad one.
    if (statusText) {
        statusText->GetNode().SetActive(!(bad && statusText->Text().empty()));
    }
    GetNode().SetActive(true);
    return true;
}

// Expects findItemResult.product to be set, which Set checks before calling. On success it has two
// outputs: the section name goes straight to statusText and the tab name to storeName. On failure
// neither is touched.
bool FindItemLocation::FindStorePlace(const GameConfig& gameConfig, const UserProgressionData& userProgressionData,
                                      std::string& storeName) {
    const Product& product = *findItemResult.product;
    const int heroLevel = ProductExtension::GetHeroLevel(userProgressionData);
    std::vector<GameConfigExtension::WhereToFindStoreProductInfo> places =
        GameConfigExtension::GetWhereToFindInfosForStoreProduct(gameConfig, product, std::string(kMainStore),
                                                                heroLevel);
    if (places.empty()) {
        // A store of an event's offers may have it.
        for (const std::shared_ptr<LiveEventProgressionData>& event :
             userProgressionData.liveEvents.GetActiveMultiOfferEvents(kOfferPopupLocation)) {
            if (event == nullptr || !event->multiOfferEvent) {
                continue;
            }
            // The first store with a place wins, and storeId is tried before storeId2. If storeId
            // is empty or gives no place, storeId2 is asked; if that fails too, the loop goes on
            // to the next event.
            for (const std::string* storeId : {&event->multiOfferEvent->storeId, &event->multiOfferEvent->storeId2}) {
                if (!storeId->empty()) {
                    places = GameConfigExtension::GetWhereToFindInfosForStoreProduct(gameConfig, product, *storeId,
                                                                                     heroLevel);
                }
                if (!places.empty()) {
                    break;
                }
            }
            if (!places.empty()) {
                break;
            }
        }
    }
    if (places.empty()) {
        return false;
    }
    // Only the first place is displayed, even when the product is found in several. SetStatus and
    // SetNameAndIcon may still replace this text.
    SetText(statusText, LocalizationUtil::GetString(places.front().sectionNameTerm));
    storeName = LocalizationUtil::GetString(places.front().tabNameTerm);
    return true;
}

// Writes either statusText or badStatusText, and sets bad exactly when it has chosen the latter.
// Three cases are split in turn: open, unlocked but not available, and locked. Set uses bad to
// hide the raid nodes and rarity icons, so a new blocking text has to set it as well.
void FindItemLocation::SetStatus(const MenuSetup& menuSetup, const GameConfig& gameConfig, bool& bad) {
    const FindItemResult& result = findItemResult;
    bad = false;
    SetText(badStatusText, {});
    if (result.unlocked && result.available) {
        if (IsPlainLocation(result)) {
            // A maximum below 1 means there is no count to show, so the heroic hint takes its
            // place. Results other than plain locations keep whatever status was written before.
            if (result.numTimesAvailableMax < 1) {
                SetText(statusText, LocalizationUtil::GetString("term:ui/find_popup_state_win_on_heroic"));
            } else {
                SetText(statusText,
                        LocalizationUtil::GetString2("term:guild_boss/guild_boss_attempts_left")
                            .Replace("attempts_left", result.numTimesAvailableMax - result.numTimesAvailable)
                            .Replace("attempts_max", result.numTimesAvailableMax)
                            .ToString());
            }
        }
        return;
    }
    if (result.unlocked) {
        // A product of another mode names that mode as the obstacle, and this is checked before
        // locationReached, which therefore has no effect on it.
        if (result.product != nullptr && result.gameMode != GameMode::Campaign) {
            SetText(badStatusText, UIUtils::GetLockedGameModeLocaString(menuSetup, result.gameMode).ToString());
            bad = true;
        } else if (result.locationReached) {
            SetText(statusText, LocalizationUtil::GetString("term:ui/find_popup_state_win_on_heroic"));
        } else {
            SetText(badStatusText, LocalizationUtil::GetString("term:ui/find_popup_state_unlock_first"));
            bad = true;
        }
        return;
    }
    // A locked product or event is not marked bad. The section name that FindStorePlace may have
    // written is cleared, and SetNameAndIcon can still put the shop text there.
    if (result.product != nullptr || result.liveEvent != nullptr) {
        SetText(statusText, {});
        return;
    }
    const std::vector<const LocationConfig*>& unlocking = gameConfig.locks->heroicUnlock.completedLocations;
    // Only the first listed location is named. If its order is 12, the text gets 12 for
    // "location"; with an empty list it gets 0.
    const LocationConfig* first = unlocking.empty() ? nullptr : unlocking.front();
    SetText(badStatusText, LocalizationUtil::GetString2("term:ui/find_sun_gems_how_to_unlock_1")
                               .Replace("location", first != nullptr ? first->order : 0)
                               .ToString());
    bad = true;
}

// Decides whether the chest view replaces the normal icons and returns true only when a chest is
// really displayed. A product qualifies through its store or its reward, a quest in any case; a
// qualifying result without a chest reward still gives false and hides the view.
bool FindItemLocation::SetChest(const MenuSetup& menuSetup, const GameConfig& gameConfig,
                                const UserProgressionData& userProgressionData, const std::string& assetBundleGroup) {
    const FindItemResult& result = findItemResult;
    std::shared_ptr<const Reward> reward;
    bool decides = false;
    if (result.product != nullptr) {
        const std::vector<std::string> findStores = gameConfig.GetFindItemLocations();
        reward = ProductExtension::GetReward(*result.product, userProgressionData);
        decides =
            std::ranges::find(findStores, result.storeId) != findStores.end() || StoreUtil::ShowAsChest(reward.get());
    } else if (result.quest != nullptr) {
        reward = userProgressionData.quests.GetReward(*result.quest, 0);
        decides = true;
    }
    if (!decides || !lootChestView) {
        RenderUtil::SetActive(lootChestView ? &lootChestView->GetNode() : nullptr, false);
        return false;
    }
    const bool hasChest = reward != nullptr && reward->chestReward.has_value();
    lootChestView->GetNode().SetActive(hasChest);
    if (hasChest) {
        lootChestView->InitChestModel(reward.get(), true, menuSetup, assetBundleGroup, {});
        if (result.quest != nullptr) {
            // This name survives because SetNameAndIcon returns for quests without writing any
            // label.
            SetText(locationName, ChestConfigExtension::GetDisplayName(reward->GetChest()));
        }
    }
    return hasChest;
}

// Picks the first kind that applies: location, live event, quest, shop product, then a mode's coin
// store. A result with both a location and a product is therefore named after the location.
void FindItemLocation::SetNameAndIcon(const MenuSetup& menuSetup, const GameConfig& gameConfig, bool chestShown,
                                      const std::string& storeName, const UserProgressionData& /*userProgressionData*/,
                                      const std::string& assetBundleGroup) {
    const FindItemResult& result = findItemResult;
    if (result.location != nullptr) {
        const Level* level = LocationConfigExtension::GetLevelAsset(*result.location, 0);
        if (level != nullptr) {
            SetText(locationName, LocalizationUtil::GetString(level->name));
            const engine::Sprite* sprite = level->icon.HasReference()
                                               ? GrixAssets::LoadAsset<engine::Sprite>(level->icon, assetBundleGroup)
                                               : nullptr;
            // Without one of its own the location keeps the template's.
            if (iconLevel && sprite != nullptr) {
                iconLevel->SetSprite(sprite);
            }
        }
        return;
    }
    if (result.liveEvent != nullptr) {
        // Events carry no status text, so anything an earlier step wrote is removed.
        SetText(statusText, {});
        if (result.liveEvent->IsFestivalEvent()) {
            SetText(locationName, result.liveEvent->GetDisplayName());
            if (icon) {
                icon->SetSprite(menuSetup.festivalEventIcon);
            }
        } else if (result.liveEvent->type == LiveEventType::Bout) {
            SetText(locationName, LocalizationUtil::GetString(MenuSetup::GetGameModeName(GameMode::HeroChallenge)));
            if (icon) {
                icon->GetNode().SetActive(false);
            }
            // A Bout event borrows both the name and the icon of HeroChallenge. The container was
            // emptied at the start of Set, so a repeated call does not stack icons.
            if (const Node* modeIcon = menuSetup.GetGameModeIconBlueprint(GameMode::HeroChallenge, 0)) {
                RenderUtil::InstantiateBlueprint(modeIcon, iconBlueprintContainer.Get());
            }
        } else {
            GrixLogger::LogError("Featured items in unsupported liveevent type");
        }
        return;
    }
    if (result.quest != nullptr) {
        return;
    }
    if (result.gameMode == GameMode::Campaign) {
        // Worked example with shop text "Shop" and store name "Daily": a named product without a
        // chest gets its own name and the status "Shop: Daily". Without a product name, "Shop:
        // Daily" becomes the name itself and the status stays as it was. With a chest the status
        // is just "Shop".
        const std::string shop = LocalizationUtil::GetString("menu_headers/shop");
        const std::string productName =
            result.product != nullptr ? ProductExtension::GetDisplayName(*result.product) : std::string();
        if (chestShown && result.product != nullptr) {
            SetText(statusText, shop);
            if (!productName.empty()) {
                SetText(locationName, productName);
            } else if (lootChestView) {
                // Reached when the product has no name of its own, so the chest's name is used;
                // without a reward a null chest is passed on.
                const std::shared_ptr<const Reward> reward = result.product->GetReward(0);
                SetText(locationName, ChestConfigExtension::GetDisplayName(reward ? reward->GetChest() : nullptr));
            }
        } else if (!productName.empty()) {
            SetText(locationName, productName);
            SetText(statusText, storeName.empty() ? shop : shop + ": " + storeName);
        } else {
            SetText(locationName, storeName.empty() ? shop : shop + ": " + storeName);
        }
        if (icon) {
            icon->SetSprite(storeIcon);
        }
        return;
    }
    // A mode's coin store: its header and the mode's icon.
    std::string headerTerm;
    // Needed only as an output of the call below; the entry shows the header and not the
    // description.
    std::string descriptionTerm;
    if (gameConfig.productDisplayLocationConfig != nullptr &&
        GameModeStorePopup::GetStringsForStoreId(result.storeId, headerTerm, descriptionTerm,
                                                 *gameConfig.productDisplayLocationConfig)) {
        SetText(locationName, LocalizationUtil::GetString(headerTerm));
    }
    if (const Node* modeIcon = menuSetup.GetGameModeIconBlueprint(result.gameMode, 0)) {
        RenderUtil::InstantiateBlueprint(modeIcon, iconBlueprintContainer.Get());
    }
}

// Toggles the instantiated models and not gemContainer itself, whose own state Set has tied to the
// entry being open. The two conditions therefore stay independent.
void FindItemLocation::OnSetFullyVisible(bool fullyVisible) {
    if (gemContainer) {
        for (Node* child : gemContainer->Children()) {
            child->SetActive(fullyVisible);
        }
    }
}

void FindItemLocation::OnButtonPressed() {
    UIUtils::HandleButtonPressed(*this, Bind(this, [this] {
        if (onFind) {
            // Calls a local copy, since the callback starts navigation and may end up replacing or
            // destroying this entry; a std::function must not be destroyed while it runs. Without
            // a callback the press leads nowhere.
            const OnFindMethod find = onFind;
            find(findItemResult);
        }
    }));
}

// The section

void FindItemSection::Describe(Archive& archive) {
    // The pointers and callbacks are missing here because Init and Populate supply them, so each
    // new instance needs both calls.
    GRIX_FIELDS(archive, content, findItemLocationBlueprint, questFindItemLocationBlueprint, noHitsRoot,
                maxLocationsDisplayed, scrollRect, findItemPageBlueprint, pageIndicators, maxLocationsWithoutPaging,
                maxLocationsOnPage);
}

// Stores plain pointers without taking ownership: what they point to has to outlive the section
// and its use by later presses.
void FindItemSection::Init(const MenuReference& reference, std::string group) {
    menuReference = reference;
    menuSystems = reference.menuSystems;
    userProgression = reference.userProgression;
    menuSetup = reference.menuSetup;
    gameConfig = reference.gameConfig;
    assetBundleGroup = std::move(group);
}

// Returns the number of results found, whereas numberOfLocations counts the entries that were
// really set up. With 120 results, no paging and the limit of 99, it returns 120 and
// numberOfLocations is at most 99.
int FindItemSection::Populate(const std::string& itemId, std::function<void()> goToItem,
                              std::function<void()> preGamePlay) {
    // Reset before the item is checked, so a rejected item leaves 0 here although the earlier
    // entries and callbacks remain in place.
    numberOfLocations = 0;
    const ItemConfig* item = gameConfig != nullptr ? gameConfig->GetItem(itemId, false) : nullptr;
    if (item == nullptr || !ItemFinder::CanFindItem(item, *gameConfig)) {
        return 0;
    }
    onGoToItem = std::move(goToItem);
    onPreGamePlay = std::move(preGamePlay);
    RenderUtil::DestroyChildren(content.Get(), true);

    ItemFinder::Results results;
    ItemFinder::FindPlacesForItemCard(item, results, *userProgression, *gameConfig);

    int pageCount = 0;
    if (findItemPageBlueprint) {
        const std::vector<UIUtils::ListPageData<FindItemResult>> pages =
            UIUtils::GetListPages(results, maxLocationsWithoutPaging, maxLocationsOnPage, -1);
        pageCount = static_cast<int>(pages.size());
        // Measured once before the loop, since it may force a layout pass; each page gets the same
        // width.
        const float pageWidth = PageWidth();
        for (const UIUtils::ListPageData<FindItemResult>& page : pages) {
            auto* pageNode =
                RenderUtil::InstantiateBlueprint<ScalingListPage>(findItemPageBlueprint.Get(), content.Get());
            if (pageNode == nullptr) {
                continue;
            }
            if (scrollRect) {
                pageNode->Init(*scrollRect);
            }
            if (auto* element = pageNode->GetNode().GetComponent<engine::LayoutElement>()) {
                element->SetPreferredWidth(pageWidth);
            }
            // Entries go into the page's container if the template has one, otherwise directly
            // under the page.
            Node& parent = pageNode->container ? *pageNode->container : pageNode->GetNode();
            for (const UIUtils::ListPageItemData<FindItemResult>& entry : page.items) {
                Place(entry.item, parent);
            }
        }
        if (scrollRect) {
            // A single page has nothing to scroll to. Without a page template the scroll view's
            // state is left alone.
            scrollRect->SetEnabled(pageCount > 1);
        }
    } else {
        // This limit applies to the unpaged list only; the paged branch passes its own two limits
        // to GetListPages.
        const int limit = maxLocationsDisplayed < 1 ? kUnlimitedLocations : maxLocationsDisplayed;
        const size_t shown = std::min(results.size(), static_cast<size_t>(limit));
        for (size_t i = 0; i < shown; ++i) {
            Place(results[i], *content);
        }
    }

    if (pageIndicators) {
        // The indicators appear from two pages upwards; only then are they set up and tied to the
        // scroll view, so that they follow the page it snaps to.
        const bool paged = findItemPageBlueprint && pageCount > 1;
        pageIndicators->GetNode().SetActive(paged);
        if (paged) {
            pageIndicators->Setup(pageCount);
            if (scrollRect) {
                scrollRect->onScrollToTarget = Bind(this, [this](int page) { pageIndicators->SetCurrentPage(page); });
            }
        }
    }
    RenderUtil::SetActive(noHitsRoot.Get(), results.empty());
    return static_cast<int>(results.size());
}

// Without a page template the children of content are the entries themselves, and these must not
// be stretched to the scroll view's width, hence the early return.
void FindItemSection::OnSizeChanged() {
    if (!findItemPageBlueprint) {
        return;
    }
    const float width = PageWidth();
    for (Node* page : content->Children()) {
        if (auto* element = page->GetComponent<engine::LayoutElement>()) {
            element->SetPreferredWidth(width);
        }
    }
}

float FindItemSection::PageWidth() const {
    const RectTransform* rect = scrollRect ? scrollRect->GetNode().FindRect() : nullptr;
    if (rect != nullptr && rect->Width() <= 0) {
        // A section that was just shown has not been laid out yet.
        engine::Layout::Flush();
    }
    // Reads the width again, because the flush above may have changed it. Without a scroll view or
    // its rect the result is 0.
    return rect != nullptr ? rect->Width() : 0;
}

// Quest results use their own blueprint and entry type, which does not report back to OnFind. An
// entry is counted only once it exists and, for the other kinds, once Set has accepted it.
void FindItemSection::Place(const FindItemResult& result, Node& parent) {
    if (result.quest != nullptr) {
        auto* entry =
            RenderUtil::InstantiateBlueprint<QuestFindItemLocation>(questFindItemLocationBlueprint.Get(), &parent);
        if (entry != nullptr) {
            entry->Init(menuReference, assetBundleGroup);
            entry->Show(result.quest);
            entry->GetNode().SetActive(true);
            ++numberOfLocations;
        }
        return;
    }
    auto* entry = RenderUtil::InstantiateBlueprint<FindItemLocation>(findItemLocationBlueprint.Get(), &parent);
    if (entry != nullptr &&
        entry->Set(result, Bind(this, [this](const FindItemResult& found) { OnFind(found); }), *menuSetup, *gameConfig,
                   userProgression->userProgressionData, assetBundleGroup)) {
        ++numberOfLocations;
    }
}

void FindItemSection::OnFind(const FindItemResult& result) {
    WorldMenu* worldMenu = menuSystems != nullptr ? menuSystems->WorldMenu() : nullptr;
    if (worldMenu == nullptr) {
        return;
    }
    // The result is captured by copy: the reference points into the pressed entry, which may be
    // gone by the time GoTo runs.
    worldMenu->TryNavigate(Bind(this, [this, result] { GoTo(result); }));
}

// Runs the caller's onGoToItem first, then takes the first route that fits: live event, location,
// shop, coin store. The order differs from the one used for naming, where a location comes before
// a live event.
void FindItemSection::GoTo(const FindItemResult& result) {
    if (onGoToItem) {
        // Copied before the call for the same reason as in OnButtonPressed: the callback may lead
        // to a new Populate, which overwrites the member.
        const auto goToItem = onGoToItem;
        goToItem();
    }
    WorldMenu* worldMenu = menuSystems->WorldMenu();
    if (result.liveEvent != nullptr) {
        menuSystems->CloseAllMiscMenus();
        // A festival has to be playable to be opened, whereas a Bout event goes ahead without that
        // check. For an event that is neither, the miscellaneous menus are closed and nothing else
        // happens.
        const bool festival = result.liveEvent->IsFestivalEvent() && result.liveEvent->IsAvailableToPlay();
        if (festival || result.liveEvent->type == LiveEventType::Bout) {
            worldMenu->OnPlayButton();
            const MainNavigationMenus* navigation = MenuOf(menuSystems->mainNavigationMenus, false);
            if (GameModesMenu* play = navigation != nullptr ? navigation->GetPlayArea() : nullptr) {
                if (festival) {
                    play->ToEventOverview(result.liveEvent);
                } else {
                    play->ToPvpTournament(result.liveEvent);
                }
            }
        }
        return;
    }
    if (result.location != nullptr) {
        // Taken before the pre-game menu opens, so that it records the modals as they are now.
        menuSystems->modalManager.StoreSnapshot();
        std::shared_ptr<Encounter> encounter =
            EncounterUtil::CreateCampaignEncounterFromProgress(*result.location, userProgression->userProgressionData);
        worldMenu->ClearPlayIsOnGameMode();
        // An unset onPreGamePlay is passed as an empty callback and not wrapped, because a wrapper
        // would look callable and then throw when it invoked the empty function. The wrapper holds
        // its own copy, so a later Populate does not change it.
        worldMenu->ToPreGameMenu(encounter, worldMenu->IsInSpecificGameModeMenu(),
                                 onPreGamePlay
                                     ? WorldMenu::OnPlayCallback([play = onPreGamePlay](auto&&...) { play(); })
                                     : WorldMenu::OnPlayCallback(),
                                 {});
        return;
    }
    if (result.product == nullptr) {
        return;
    }
    if (result.OpensShopMenu()) {
        menuSystems->CloseAllMiscMenus();
        // Navigation, opening the store and focusing are nested because each step relies on the
        // one before. The result is copied into each callback, as GoTo may have returned before
        // they run.
        worldMenu->TryNavigate(Bind(this, [this, result] {
            WorldMenu* shell = menuSystems->WorldMenu();
            shell->ShowStore(Bind(this, [this, result] {
                StoreMenu* store = menuSystems->GetStoreMenu();
                if (store == nullptr) {
                    return;
                }
                // A locked result cannot be focused as a product, so the store is only moved to
                // the display location with its storeId.
                if (result.unlocked) {
                    store->FocusOnProductWhenActive(result.product, true);
                } else {
                    store->FocusOnDisplayLocation(result.storeId, true, true);
                }
            }));
        }));
        return;
    }
    GoToCoinStore(result);
}

// Keeps lowering the answer while a lower tab is affordable, so the order of the map does not
// matter. Own rarity 4 with affordable tabs 2 and 3: visited as 3, 2 it goes 4, 3, 2; visited as
// 2, 3 it reaches 2 and skips 3. If nothing is affordable, 4 remains.
Rarity FindItemSection::GetCoinStoreRarity(const FindItemResult& result,
                                           const UserProgressionData& userProgressionData) {
    Rarity rarity = result.rarity;
    for (const auto& [tabRarity, product] : result.productsByRarity) {
        // A tab without a product is passed over before its cost is read.
        if (tabRarity >= rarity || product == nullptr) {
            continue;
        }
        if (userProgressionData.items.CanAffordFirstCost(ProductExtension::GetCost(*product, userProgressionData))) {
            rarity = tabRarity;
        }
    }
    return rarity;
}

void FindItemSection::GoToCoinStore(const FindItemResult& result) {
    // Has to precede the removal of the purchase popup below, which edits this very snapshot.
    menuSystems->modalManager.StoreSnapshot();
    const Rarity rarity = GetCoinStoreRarity(result, userProgression->userProgressionData);
    const auto& configs = gameConfig->productDisplayLocationConfig->gameModeStorePopupConfigs;
    const auto* config = configs.Find(result.gameMode);
    // The store is found in two steps, by game mode and then by rarity. A miss in either gives
    // null, which ends in the warning and opens no store.
    const std::string* storeId = config != nullptr ? config->storeIdsByRarity.Find(rarity) : nullptr;
    if (storeId == nullptr) {
        GrixLogger::LogWarning(fmt::format("No coin store of {} for rarity {}", result.gameMode, rarity));
        return;
    }
    // The coin store opens its own purchase; one kept in the snapshot would come back over it.
    if (PurchasePopup* purchase = menuSystems->GetPurchasePopup(false)) {
        menuSystems->modalManager.DeleteFromSnapShot(*purchase);
    }
    if (GameModeStorePopup* coinStore = MenuOf(menuSystems->gameModeStorePopup, true)) {
        coinStore->Show(result.gameMode, *storeId, result.product);
    }
}

}  // namespace grix
