/*
 * Switches between content nodes by means of tab buttons. Init pairs the contents with their
 * headers by node name and has to run before Show, which writes those headers. Show turns the
 * enabled contents into button configs, hands them to the bar or to the lone button, and leaves
 * every content hidden until OnFrame applies the default tab. After that the buttons' callbacks
 * drive ShowTab and HideTab. Each content's toggleIndex is the link to its button on the bar.
 */
#include "ui/widgets/tabs/TabContentGroup.h"

#include "base/Archive.h"
#include "core/collections/CollectionPool.h"
#include "core/logging/GrixLogger.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "ui/widgets/tabs/TabButtonBar.h"

namespace grix {

const std::string& TabContentGroup::TabContent::Id() const {
    return tabContent->Name();
}

void TabContentGroup::TabContent::Describe(Archive& archive) {
    GRIX_FIELDS(archive, tabContent, tabIcons);
}

void TabContentGroup::Describe(Archive& archive) {
    GRIX_FIELDS(archive, tabButtonBar, tabContents, singleTabGroup, singleTab);
}

void TabContentGroup::Init(std::string newAssetBundleGroup,
                           const std::map<std::string, TabContentSetup>& tabContentSetups) {
    assetBundleGroup = std::move(newAssetBundleGroup);
    for (size_t i = 0; i < tabContentSetups.size() && i < tabContents.size(); ++i) {
        TabContent& content = tabContents[i];
        content.toggleIndex = static_cast<int>(i);
        const auto found = tabContentSetups.find(content.Id());
        // A content whose name has no entry gets an empty setup, which also clears a header left
        // from an earlier Init.
        content.setup = found != tabContentSetups.end() ? found->second : TabContentSetup{};
    }
}

bool TabContentGroup::Show(const std::map<std::string, bool>& enabledTabs, const std::string& newDefaultTabId,
                           bool showFind) {
    std::vector<TabButtonBarButtonConfig> configs = ListPool<TabButtonBarButtonConfig>::Get();
    for (size_t i = 0; i < tabContents.size(); ++i) {
        TabContent& content = tabContents[i];
        const auto enabled = enabledTabs.find(content.Id());
        // An id missing from the map counts as disabled, just like one mapped to false.
        if (enabled == enabledTabs.end() || !enabled->second) {
            content.toggleIndex = -1;
            content.tabContent->SetActive(false);
            continue;
        }
        // Counts enabled tabs only: with contents A, B and C and B disabled, A gets 0, B gets -1
        // and C gets 1. The size has to be read before the config is appended.
        content.toggleIndex = static_cast<int>(configs.size());
        TabButtonBarButtonConfig& config = configs.emplace_back();
        config.locaString = content.Id();
        // The callbacks hold the index and look the content up when they run, so tabContents must
        // keep its order and length while the buttons are in use.
        config.onToggleOn = [this, i] { ShowTab(tabContents[i]); };
        config.onToggleOff = [this, i] { HideTab(tabContents[i]); };
    }

    const size_t shown = configs.size();
    if (shown > 0) {
        isShowingSingleTab = shown == 1;
        // The lone button stands in for the bar only when the design has one. In the other cases
        // the bar is set up even if it stays hidden, so that ToggleOf can still ask it for
        // buttons.
        if (shown == 1 && showFind && singleTab) {
            tabButtonBar->GetNode().SetActive(false);
            singleTabGroup->SetActive(true);
            singleTab->Setup(configs.front(), [](Toggle&) {});
        } else {
            tabButtonBar->GetNode().SetActive(shown >= 2 && showFind);
            if (Node* single = singleTabGroup.Get()) {
                single->SetActive(false);
            }
            tabButtonBar->Setup(configs, assetBundleGroup);
        }
        // Comes after the buttons are set up, because the configs carry no label and the headers
        // are written straight onto the buttons.
        UpdateTabHeaders();
        Hide();
        defaultTabId = newDefaultTabId;
        updateTogglesOnFirstUpdate = true;
    }
    GetNode().SetActive(shown > 0);
    ReturnToPool(std::move(configs));
    return shown > 0;
}

void TabContentGroup::OnFrame() {
    if (!updateTogglesOnFirstUpdate) {
        return;
    }
    // Cleared first, so the choice is made once after each Show and later frames leave the
    // player's selection alone.
    updateTogglesOnFirstUpdate = false;
    if (!defaultTabId.empty()) {
        ShowDefaultTab(defaultTabId);
        return;
    }
    if (isShowingSingleTab && singleTab) {
        singleTab->toggle->SetOnSilently(false);
        return;
    }
    // GetToggle returns null past the last button, which ends the loop.
    for (int i = 0; TextToggle* button = tabButtonBar->GetToggle(i); ++i) {
        button->toggle->SetOnSilently(false);
    }
}

TextToggle* TabContentGroup::ToggleOf(const TabContent& content) const {
    return isShowingSingleTab && singleTab ? singleTab.Get() : tabButtonBar->GetToggle(content.toggleIndex);
}

// Hides every content before searching, so an id that matches none leaves nothing shown.
void TabContentGroup::ShowDefaultTab(const std::string& tabId) {
    Hide();
    for (TabContent& content : tabContents) {
        if (content.Id() != tabId) {
            continue;
        }
        content.tabContent->SetActive(true);
        if (!isShowingSingleTab && content.toggleIndex < 0) {
            GrixLogger::LogError("Trying to show tab with index -1, something is fucky");
        }
        if (TextToggle* button = ToggleOf(content)) {
            // Silent because the content is already active; an event would run onToggleOn and go
            // through ShowTab as well.
            button->toggle->SetOnSilently(true);
        }
        return;
    }
}

// Touches only this content. Hiding the one shown before is left to the onToggleOff of its own
// button.
void TabContentGroup::ShowTab(TabContent& content) {
    content.tabContent->SetActive(true);
    if (isShowingSingleTab && singleTab) {
        singleTab->toggle->SetOnSilently(true);
    } else {
        tabButtonBar->SetOnToggle(content.toggleIndex);
    }
}

void TabContentGroup::HideTab(TabContent& content) {
    content.tabContent->SetActive(false);
}

void TabContentGroup::Hide() {
    for (TabContent& content : tabContents) {
        HideTab(content);
    }
}

void TabContentGroup::UpdateTabHeaders() {
    for (const TabContent& content : tabContents) {
        if (content.toggleIndex == -1) {
            continue;
        }
        TextToggle* button = ToggleOf(content);
        if (button == nullptr) {
            continue;
        }
        LocalizationUtil::StringProxy header = LocalizationUtil::GetString2(content.setup.locaId);
        // The count is asked for at this moment, so a number that changes later shows only after
        // another call.
        if (content.setup.getNumberOfItemsInTab) {
            header.Replace("amount", content.setup.getNumberOfItemsInTab());
        }
        button->SetLabel(header.ToString());
    }
}

void TabContentGroup::ShowTradeIcon(const std::string& tradeTabId, bool isBuyActive, bool isSellActive) {
    if (!isBuyActive && !isSellActive) {
        return;
    }
    for (const TabContent& content : tabContents) {
        if (content.Id() != tradeTabId) {
            continue;
        }
        // Picks the position in tabIcons: both active gives 2, buying alone 0, selling alone 1. If
        // the list is too short for that position, the button's icon stays as it is.
        const size_t which = isBuyActive && isSellActive ? 2 : isBuyActive ? 0 : 1;
        if (which < content.tabIcons.size()) {
            if (TextToggle* button = ToggleOf(content)) {
                button->ShowBlueprintIcon(*content.tabIcons[which]);
            }
        }
        return;
    }
}

}  // namespace grix
