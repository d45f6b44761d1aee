/*
 * Holds two tab controls that subscribe to their toggles in OnCreate and pair everything by index.
 * In TabbedView an event passes through TabValueChanged to SwitchToTab, which sets the toggles
 * silently, and then to ShowTab, which raises the contents' events. HeaderTabs has no contents: it
 * hands the index to tabPressed, and only once one of its Init methods has run.
 */
#include "ui/widgets/tabs/TabbedView.h"

#include "base/Archive.h"
#include "core/logging/GrixLogger.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"

namespace grix {

void TabContent::Describe(Archive& archive) {
    GRIX_FIELDS(archive, onPopulate, onShow, onHide);
}

void TabbedView::Describe(Archive& archive) {
    GRIX_FIELDS(archive, tabButtons, tabHeaders, tabContents, activeTab);
    GRIX_METHODS(archive, SwitchToTab, TabValueChanged);
}

void TabbedView::OnCreate() {
    for (size_t i = 0; i < tabButtons.size(); ++i) {
        // The event's bool is dropped, since TabValueChanged asks the toggle itself whether it is
        // on.
        tabButtons[i]->onValueChanged.Subscribe(this, [this, i](bool) { TabValueChanged(static_cast<int>(i)); });
    }
}

void TabbedView::SetHeaders(const std::vector<std::string>& localizedHeaders) {
    if (localizedHeaders.size() != tabHeaders.size()) {
        GrixLogger::LogError("[TabbedView] Wrong number of header texts provided.");
        return;
    }
    for (size_t i = 0; i < tabHeaders.size(); ++i) {
        tabHeaders[i]->SetText(localizedHeaders[i]);
    }
}

// An index needs both a button and a content: with 4 buttons and 3 contents, index 3 is refused.
bool TabbedView::IsTab(int tabIndex) const {
    return tabIndex >= 0 && tabIndex < static_cast<int>(tabButtons.size()) &&
           tabIndex < static_cast<int>(tabContents.size());
}

void TabbedView::SwitchToTab(int tabIndex) {
    if (!IsTab(tabIndex)) {
        return;
    }
    for (size_t i = 0; i < tabButtons.size(); ++i) {
        if (static_cast<int>(i) != tabIndex) {
            tabButtons[i]->SetOnSilently(false);
        }
    }
    tabButtons[tabIndex]->SetOnSilently(true);
    ShowTab(tabIndex);
}

void TabbedView::ShowTab(int tabIndex) {
    if (!IsTab(tabIndex)) {
        return;
    }
    // Runs in index order, not hide before show: going from tab 2 to tab 0 populates and shows 0
    // before 2 is hidden. onPopulate is raised on every call, and onHide also for contents that
    // were already hidden.
    for (size_t i = 0; i < tabContents.size(); ++i) {
        TabContent& content = *tabContents[i];
        if (static_cast<int>(i) == tabIndex) {
            content.onPopulate();
            content.onShow();
            content.GetNode().SetActive(true);
        } else {
            content.GetNode().SetActive(false);
            content.onHide();
        }
    }
    // Set last, so handlers that call ActiveTab during the loop still get the previous tab.
    activeTab = tabIndex;
}

void TabbedView::TabValueChanged(int tabIndex) {
    // Drops the events of toggles going off and of the tab that is already active.
    if (IsTab(tabIndex) && tabButtons[tabIndex]->IsOn() && tabIndex != activeTab) {
        SwitchToTab(tabIndex);
    }
}

void HeaderTabs::Describe(Archive& archive) {
    GRIX_FIELDS(archive, toggles);
    GRIX_METHODS(archive, OnActiveToggle);
}

void HeaderTabs::OnCreate() {
    for (size_t i = 0; i < toggles.size(); ++i) {
        toggles[i]->onValueChanged.Subscribe(this, [this, i](bool) { OnActiveToggle(static_cast<int>(i)); });
    }
}

void HeaderTabs::InitWithToggle(int index) {
    // Activated before the flag is set, so the events of the first initialisation do not reach
    // tabPressed.
    ActivateToggle(index);
    isInitialized = true;
}

void HeaderTabs::InitDeactivateAll() {
    DeactivateAllToggles();
    isInitialized = true;
}

void HeaderTabs::ActivateToggle(int index) {
    if (index < 0 || index >= static_cast<int>(toggles.size())) {
        GrixLogger::LogError("HeaderTabs:ActivateToggle with invalid index {}/{}", index, toggles.size());
        return;
    }
    // Also ends the recursion: SetOn raises an event, OnActiveToggle calls back in here, and the
    // toggle is found to be on.
    if (toggles[index]->IsOn()) {
        return;
    }
    for (size_t i = 0; i < toggles.size(); ++i) {
        toggles[i]->SetOn(static_cast<int>(i) == index);
    }
}

void HeaderTabs::DeactivateAllToggles() {
    for (const Ref<Toggle>& toggle : toggles) {
        toggle->SetOn(false);
    }
}

void HeaderTabs::OnActiveToggle(int index) {
    if (!isInitialized || index < 0 || index >= static_cast<int>(toggles.size()) || !toggles[index]->IsOn()) {
        return;
    }
    ActivateToggle(index);
    if (tabPressed) {
        tabPressed(index);
    }
}

}  // namespace grix
