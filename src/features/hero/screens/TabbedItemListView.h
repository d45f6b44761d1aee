#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "content/items/ItemType.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

class ModalComponent;
class ModalManager;
class SoundPlayer;
class SwipeToClose;
class TabbedView;
struct ItemConfig;

/// A sheet that slides up with tabs whose contents are filled when they are chosen, closed by a swipe, the back key
/// or its owner. The spell-slot and idol-slot views are built on it.
class TabbedItemListView : public Component {
public:
    using StringListDelegate = std::function<std::optional<std::vector<std::string>>()>;

    void Describe(Archive& archive) override;

    /// `itemTypesPerTab` names the item type of each tab, or is empty.
    void Init(SoundPlayer* soundPlayer, ModalManager& modalManager, std::vector<ItemType> itemTypesPerTab = {});
    /// A fill action for each tab (an empty one fills nothing); the tab buttons show only with `showTabs`.
    void Show(std::vector<std::function<void()>> onPopulateTabs, std::function<void()> onClosed,
              StringListDelegate getUpdatedLocalizedHeaders, int selectedTab, bool showTabs);
    void Close();
    void OnBackButton() { Close(); }
    void UpdateHeaders();
    /// Follows the inventory for its owner: the tab of the added item's type comes to the front.
    void OnItemAdded(const ItemConfig* item, int amount, bool isCheat, DateTime time);

    bool IsShowing() const;
    int DefaultTab() const { return defaultTab; }
    TabbedView& Tabs() const { return *tabbedView; }
    SwipeToClose* Swipe() const { return swipeToClose.Get(); }

    Ref<Node> tabButtons;

protected:
    void OnFrame() override;

private:
    void OnPanelClosed();

    OptionalRef<SwipeToClose> swipeToClose;
    Ref<TabbedView> tabbedView;
    OptionalRef<ModalComponent> modalComponent;
    std::function<void()> onClosed;
    StringListDelegate getUpdatedLocalizedHeaders;
    SoundPlayer* soundPlayer = nullptr;
    ModalManager* modalManager = nullptr;
    std::vector<ItemType> itemTypesPerTab;
    /// What each tab fills when chosen.
    std::vector<std::function<void()>> populateTabs;
    int defaultTab = 0;
};

}  // namespace grix
