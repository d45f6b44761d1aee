/*
 * Fills a modal with one icon per ability component, grouped under a root for its rarity, adds the
 * dust icons, and empties it all again on close. Init resolves the component ids to item configs
 * once and leaves the node inactive. Show builds the icons from those lists, and Close clears and
 * destroys them and then unloads the asset bundle group whose name they were given. Init must run
 * before Show, because Show reads the pointers and lists that Init stores.
 */
#include "features/units/screens/AbilityInventoryPopup.h"

#include <fmt/format.h>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "engine/math/Vector.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "features/units/screens/DustInventory.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/items/ItemIcon.h"

namespace grix {

namespace {

/// The rarities that have components, with the letter of their ids and how many there are.
struct ComponentRange {
    Rarity rarity;
    char letter;
    int count;
};

// Init takes its list of rarities from this table and GetComponentItemIds its letters and counts,
// so a new component needs only a higher count here and an item config with the matching id.
constexpr ComponentRange kComponents[] = {{Rarity::Common, 'c', 3},
                                          {Rarity::Rare, 'r', 4},
                                          {Rarity::Epic, 'e', 6},
                                          {Rarity::Legendary, 'l', 8},
                                          {Rarity::Mythical, 'm', 7}};

}  // namespace

void AbilityInventoryPopup::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, commonItemIconsRoot, rareItemIconsRoot, epicItemIconsRoot, legendaryItemIconsRoot,
                mythicalItemIconsRoot, dustInventory, iconSize, amountTextBlueprint);
    GRIX_METHODS(archive, OnCloseButton);
}

std::vector<std::string> AbilityInventoryPopup::GetComponentItemIds(Rarity rarity) {
    std::vector<std::string> ids;
    for (const ComponentRange& range : kComponents) {
        if (range.rarity != rarity) {
            continue;
        }
        for (int number = 1; number <= range.count; ++number) {
            // The entry {Rare, 'r', 4} gives item_ability_component_r1 up to
            // item_ability_component_r4.
            ids.push_back(fmt::format("item_ability_component_{}{}", range.letter, number));
        }
    }
    return ids;
}

void AbilityInventoryPopup::Init(const GameConfig& gameConfig, const MenuSetup& newMenuSetup,
                                 UserProgression& newUserProgression, MenuSystems& newMenuSystems) {
    menuSetup = &newMenuSetup;
    userProgression = &newUserProgression;
    menuSystems = &newMenuSystems;
    saveInSnapShot = false;
    GetNode().SetActive(false);
    // Emptied first, since a second Init would otherwise append each item to its list again.
    componentItems.clear();
    for (const ComponentRange& range : kComponents) {
        std::vector<const ItemConfig*>& items = componentItems[range.rarity];
        for (const std::string& id : GetComponentItemIds(range.rarity)) {
            // An id that the config does not know is skipped, so a row can hold fewer icons than
            // the table counts.
            if (const ItemConfig* item = gameConfig.GetItem(id)) {
                items.push_back(item);
            }
        }
    }
    dustInventory->Init(gameConfig, newUserProgression, newMenuSetup, newMenuSystems, std::string(kAssetBundleGroup));
}

Node& AbilityInventoryPopup::RootOf(Rarity rarity) const {
    switch (rarity) {
        case Rarity::Rare:
            return *rareItemIconsRoot;
        case Rarity::Epic:
            return *epicItemIconsRoot;
        case Rarity::Legendary:
            return *legendaryItemIconsRoot;
        case Rarity::Mythical:
            return *mythicalItemIconsRoot;
        // Common shares this branch with rarities that have no root of their own. Show and Close
        // pass only the five rarities of the table, so those others do not reach it from here.
        default:
            return *commonItemIconsRoot;
    }
}

void AbilityInventoryPopup::Show() {
    UserProgressionData& record = userProgression->userProgressionData;
    for (const auto& [rarity, items] : componentItems) {
        for (const ItemConfig* item : items) {
            auto* icon = RenderUtil::InstantiateBlueprint<ItemIcon>(menuSetup->icon.Get(), &RootOf(rarity));
            if (icon == nullptr) {
                continue;
            }
            icon->GetNode().SetActive(true);
            if (iconSize > 0) {
                icon->GetNode().GetOrAddComponent<RectTransform>().SetSize({iconSize, iconSize});
            }
            // The amount is read at this moment; the subscription two steps below ties the icon to
            // the player's record afterwards.
            icon->Init(item->ToItemVisuals(), *menuSetup, std::string(kAssetBundleGroup),
                       record.items.GetAmountOf(item), false, false, true, amountTextBlueprint.Get());
            icon->SetRotation(engine::FromEuler(Vector3(0, kModelYaw, 0)));
            icon->SubscribeToItemEvents(record);
            icon->InitItemCard(false, true);
            icons.push_back(icon);
        }
    }
    dustInventory->InstantiateDustInventoryItems();
    menuSystems->modalManager.Show(*this, std::string(kTrackingId), kModalDepth, false, true, false, false,
                                   ModalGroup::Popups);
    GetNode().SetActive(true);
}

// The icons are cleared while their nodes still exist, and the raw pointers are dropped before the
// nodes are destroyed through their roots. The bundle group goes last, when nothing built by Show
// is left to use it.
void AbilityInventoryPopup::Close() {
    dustInventory->Clear();
    for (ItemIcon* icon : icons) {
        icon->Clear();
    }
    icons.clear();
    for (Rarity rarity : {Rarity::Common, Rarity::Rare, Rarity::Epic, Rarity::Legendary, Rarity::Mythical}) {
        RenderUtil::DestroyChildren(&RootOf(rarity), true);
    }
    GetNode().SetActive(false);
    GrixAssets::UnloadAssetBundleGroup(std::string(kAssetBundleGroup));
}

}  // namespace grix
