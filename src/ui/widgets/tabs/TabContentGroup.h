#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/widgets/tabs/TabContentSetup.h"

namespace grix {

class TabButtonBar;
class TextToggle;

/// One content node for each tab, with a tab bar over them, or a single tab when only one content shows.
class TabContentGroup : public Component {
public:
    /// One tab's content; the node's name is the tab's id.
    struct TabContent {
        Ref<Node> tabContent;
        /// -1 while the tab is not shown.
        int toggleIndex = -1;
        TabContentSetup setup;
        /// Marks of a trading tab: buy, sell, buy and sell.
        std::vector<Ref<Node>> tabIcons;

        const std::string& Id() const;
        void Describe(Archive& archive);
    };

    void Describe(Archive& archive) override;

    /// Gives each content the header of its id; `tabContentSetups` holds at most as many entries as there are
    /// contents.
    void Init(std::string newAssetBundleGroup, const std::map<std::string, TabContentSetup>& tabContentSetups);
    /// Builds a tab for each content that `enabledTabs` enables; `showFind` shows the tabs at all. The tab
    /// `defaultTabId` is chosen on the next frame, none when it is empty. False when no tab shows.
    bool Show(const std::map<std::string, bool>& enabledTabs, const std::string& defaultTabId, bool showFind);
    void ShowDefaultTab(const std::string& tabId);
    void ShowTab(TabContent& content);
    void HideTab(TabContent& content);
    void Hide();
    /// Writes each shown tab's header, with its count.
    void UpdateTabHeaders();
    /// Marks the trading tab with what can be done on it.
    void ShowTradeIcon(const std::string& tradeTabId, bool isBuyActive, bool isSellActive);

    bool IsShowingSingleTab() const { return isShowingSingleTab; }

    Ref<TabButtonBar> tabButtonBar;
    std::vector<TabContent> tabContents;
    OptionalRef<Node> singleTabGroup;
    OptionalRef<TextToggle> singleTab;

protected:
    void OnFrame() override;

private:
    TextToggle* ToggleOf(const TabContent& content) const;

    std::string assetBundleGroup;
    bool isShowingSingleTab = false;
    bool updateTogglesOnFirstUpdate = false;
    std::string defaultTabId;
};

}  // namespace grix
