/*
 * Runs a sliding sheet with tabs on behalf of an owner that supplies the contents as callbacks.
 * Init finds the components on the same node and must come before Show, which replaces the
 * callbacks of the last opening and switches to the first tab to be seen. Whether by swipe or by
 * Close, the sheet ends in OnPanelClosed, which hides the node and tells the owner once for each
 * opening.
 */
#include "features/hero/screens/TabbedItemListView.h"

#include "base/Archive.h"
#include "base/Require.h"
#include "content/items/ItemConfig.h"
#include "engine/scene/Node.h"
#include "presentation/sound/SoundPlayer.h"
#include "ui/framework/ModalComponent.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/popups/SwipeToClose.h"
#include "ui/widgets/tabs/TabbedView.h"

namespace grix {

void TabbedItemListView::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, tabButtons);
    GRIX_METHODS(archive, OnBackButton);
}

void TabbedItemListView::Init(SoundPlayer* newSoundPlayer, ModalManager& newModalManager,
                              std::vector<ItemType> newItemTypesPerTab) {
    soundPlayer = newSoundPlayer;
    modalManager = &newModalManager;
    itemTypesPerTab = std::move(newItemTypesPerTab);
    swipeToClose = GetComponent<SwipeToClose>();
    // The tab view is the one component the sheet cannot do without; swipe and modal component may
    // be missing and are tested before use.
    tabbedView = &Required(GetComponent<TabbedView>());
    modalComponent = GetComponent<ModalComponent>();
    GetNode().SetActive(false);
    if (swipeToClose) {
        swipeToClose->onClosed = [this] { OnPanelClosed(); };
        swipeToClose->onClose = [this] {
            if (soundPlayer != nullptr) {
                soundPlayer->OnScreenMove();
            }
        };
    }
}

void TabbedItemListView::Show(std::vector<std::function<void()>> onPopulateTabs, std::function<void()> newOnClosed,
                              StringListDelegate newGetHeaders, int selectedTab, bool showTabs) {
    onClosed = std::move(newOnClosed);
    getUpdatedLocalizedHeaders = std::move(newGetHeaders);
    populateTabs = std::move(onPopulateTabs);
    // The fill actions of an earlier opening go.
    for (const Ref<TabContent>& content : tabbedView->tabContents) {
        content->onPopulate.Unsubscribe(this);
    }
    for (std::size_t index = 0; index < populateTabs.size(); ++index) {
        tabbedView->SubscribeToOnPopulate(static_cast<int>(index), this, [this, index] {
            // The action is looked up by index when the tab is filled, so the list must keep its
            // order while the sheet is open.
            if (index < populateTabs.size() && populateTabs[index]) {
                populateTabs[index]();
            }
        });
    }
    UpdateHeaders();
    GetNode().SetActive(true);
    if (swipeToClose) {
        swipeToClose->Open(false, false);
    }
    if (soundPlayer != nullptr) {
        soundPlayer->OnScreenMove();
    }
    defaultTab = selectedTab;
    tabbedView->SwitchToTab(selectedTab);
    tabButtons->SetActive(showTabs);
    if (modalComponent) {
        modalComponent->Add(*modalManager);
    }
}

void TabbedItemListView::Close() {
    if (!GetNode().IsActive()) {
        return;
    }
    // With a swipe component this only starts the slide, and OnPanelClosed follows from its
    // onClosed. A second call during the slide does nothing.
    if (swipeToClose) {
        if (!swipeToClose->IsHiding()) {
            swipeToClose->Hide(false);
        }
        return;
    }
    OnPanelClosed();
}

bool TabbedItemListView::IsShowing() const {
    // Turns false as soon as the slide out begins, although the node is still active then.
    return GetNode().IsActive() && !(swipeToClose && swipeToClose->IsHiding());
}

void TabbedItemListView::OnPanelClosed() {
    // The action belongs to one opening: a sheet put away in the middle of its slide reports again when it is next
    // disabled, which must not close a later opening.
    std::function<void()> closed = std::move(onClosed);
    onClosed = nullptr;
    GetNode().SetActive(false);
    // The owner is called last, when the member is already empty, so an owner that opens the sheet
    // again from here keeps its new action.
    if (closed) {
        closed();
    }
}

void TabbedItemListView::UpdateHeaders() {
    if (!getUpdatedLocalizedHeaders) {
        return;
    }
    // An owner that returns no list leaves the present headers standing.
    if (std::optional<std::vector<std::string>> headers = getUpdatedLocalizedHeaders()) {
        tabbedView->SetHeaders(*headers);
    }
}

void TabbedItemListView::OnItemAdded(const ItemConfig* item, int /*amount*/, bool /*isCheat*/, DateTime /*time*/) {
    UpdateHeaders();
    if (itemTypesPerTab.empty()) {
        tabbedView->SwitchToTab(defaultTab);
        return;
    }
    // If several tabs have the item's type, each is switched to in turn and the last one stays in
    // front.
    for (std::size_t index = 0; index < itemTypesPerTab.size(); ++index) {
        if (item != nullptr && itemTypesPerTab[index] == item->itemType) {
            tabbedView->SwitchToTab(static_cast<int>(index));
        }
    }
}

void TabbedItemListView::OnFrame() {
    if (swipeToClose && modalManager != nullptr) {
        // Without a modal component of its own, the sheet is judged by the modal above it in the
        // scene.
        const AModal* top =
            modalComponent ? static_cast<const AModal*>(modalComponent.Get()) : GetComponentInParent<AModal>(true);
        swipeToClose->SetEnabled(top != nullptr && modalManager->IsModalOnTop(*top));
    }
}

}  // namespace grix
