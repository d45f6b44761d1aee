/*
 * Fills a modal card with one icon for each usable item in the caller's list. Init stores the
 * shared menu objects and leaves the card inactive, and it has to run before Show, which reads
 * them without a null test. Show builds the icons anew on each call. Close clears them and unloads
 * the asset bundle group that they were set up with, so both methods must use the same group name.
 */
#include "features/units/screens/InventoryCard.h"

#include "base/Archive.h"
#include "content/items/ItemConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/popups/StingerPopUp.h"

namespace grix {

void InventoryCard::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, header, itemRoot, stingerPopUp);
    GRIX_METHODS(archive, Back);
}

void InventoryCard::Init(const MenuSetup& newMenuSetup, UserProgressionData& newUserProgression,
                         MenuSystems& newMenuSystems) {
    menuSetup = &newMenuSetup;
    userProgression = &newUserProgression;
    menuSystems = &newMenuSystems;
    stingerPopUp->Init(true);
    GetNode().SetActive(false);
}

void InventoryCard::Show(const std::vector<const ItemConfig*>& items, const std::string& title) {
    header->SetText(title);
    // Close clears the icons but leaves their nodes in place, so those of the last showing are
    // still here. They are cleared once more before their nodes are destroyed.
    for (ItemIcon* icon : itemRoot->GetComponentsInChildren<ItemIcon>(true)) {
        icon->Clear();
    }
    RenderUtil::DestroyChildren(itemRoot.Get(), true);
    for (const ItemConfig* item : items) {
        // A null entry, or an icon that can't be made, costs only that one place in the list.
        if (item == nullptr) {
            continue;
        }
        auto* icon = RenderUtil::InstantiateBlueprint<ItemIcon>(menuSetup->icon.Get(), itemRoot.Get());
        if (icon == nullptr) {
            continue;
        }
        icon->Init(item->ToItemVisuals(), *menuSetup, std::string(kAssetBundleGroup),
                   userProgression->items.GetAmountOf(item), false, false, true);
        icon->InitItemCard(false, false);
    }
    GetNode().SetActive(true);
    menuSystems->modalManager.Show(*this, std::string(kTrackingId), kModalDepth, false, true, false, false,
                                   ModalGroup::Popups);
    // Not pointing at anything: the card stands in the middle of the screen.
    stingerPopUp->SetStingerTarget(nullptr);
}

void InventoryCard::Close() {
    // A second Close stops here, so the asset group is not unloaded again for a card that is
    // already off.
    if (!GetNode().IsActive()) {
        return;
    }
    for (ItemIcon* icon : itemRoot->GetComponentsInChildren<ItemIcon>(true)) {
        icon->Clear();
    }
    GetNode().SetActive(false);
    GrixAssets::UnloadAssetBundleGroup(std::string(kAssetBundleGroup));
}

void InventoryCard::OnModalBackButtonPressed(bool& consume) {
    consume = true;
    Close();
}

}  // namespace grix
