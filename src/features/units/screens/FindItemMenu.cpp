/*
 * Fills and shows a popup for one item, then tears it down again. Init stores the services and
 * must run before Show, which uses them unchecked. Show puts the popup on the modal stack, fills
 * the section and picks a model or an icon. Back runs the caller's callback and then Close, while
 * Close alone drops that callback without running it.
 */
#include "features/units/screens/FindItemMenu.h"

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/items/ItemConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "engine/scene/Methods.h"
#include "engine/scene/Node.h"
#include "features/units/screens/FindItemSection.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/items/ItemIcon.h"

namespace grix {
namespace {

constexpr int kModalDepth = 450;

}  // namespace

void FindItemMenu::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, gemContainer, gemIcon, findItemSection);
    GRIX_METHODS(archive, Back, OnBackButtonPressed);
}

void FindItemMenu::Init(const MenuReference& menuReference) {
    menuSystems = menuReference.menuSystems;
    gameConfig = menuReference.gameConfig;
    menuSetup = menuReference.menuSetup;
    // The section gets the same asset group that Close unloads.
    findItemSection->Init(menuReference, kAssetBundleGroup);
    saveInSnapShot = true;
}

void FindItemMenu::Show(const std::string& shownItemId, std::function<void()> back, const AModal* owner,
                        std::function<void()> onPreGamePlay) {
    onBack = std::move(back);
    itemId = shownItemId;
    // Shown first, so that the section's pages take the width of its scroll view.
    menuSystems->modalManager.Show(*this, std::string(kTrackingId), kModalDepth, false, true, false, false,
                                   ModalGroup::Popups);
    findItemSection->Populate(itemId, {}, std::move(onPreGamePlay));
    // Close leaves the last model in the container, so it is cleared here before another is added.
    RenderUtil::DestroyChildren(gemContainer.Get(), true);
    const ItemConfig* item = gameConfig->GetItem(itemId, false);
    // An unknown item or one without an asset gives a null model. A known item then shows its
    // icon, an unknown one neither.
    const Node* model = item != nullptr && item->GetItemAsset() != nullptr
                            ? item->GetItemAsset()->LoadBlueprint(kAssetBundleGroup)
                            : nullptr;
    if (model != nullptr && gemContainer) {
        RenderUtil::InstantiateBlueprint(model, gemContainer.Get());
    }
    if (gemIcon) {
        gemIcon->GetNode().SetActive(model == nullptr && item != nullptr);
        if (model == nullptr && item != nullptr) {
            gemIcon->Init(item->ToItemVisuals(), *menuSetup, kAssetBundleGroup);
        }
    }
    if (owner != nullptr) {
        // Bound to Back rather than Close, so the caller's callback runs on this path too.
        menuSystems->modalManager.AddSubModal(*owner, GetNode(), Bind(this, [this] { Back(); }));
    }
}

void FindItemMenu::Back() {
    if (onBack) {
        // Called through a copy, because the callback may itself lead to Close or Show, which
        // replace onBack while it would still be running.
        const auto back = onBack;
        back();
    }
    Close();
}

void FindItemMenu::Close() {
    onBack = {};
    GetNode().SetActive(false);
    GrixAssets::UnloadAssetBundleGroup(kAssetBundleGroup);
}

}  // namespace grix
