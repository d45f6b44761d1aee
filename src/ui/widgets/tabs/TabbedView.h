#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TemplateEvent.h"
#include "engine/ui/controls/Toggle.h"

namespace grix::engine {
class Label;
}

namespace grix {

/// One content of a `TabbedView`, filled when its tab is first chosen.
class TabContent : public Component {
public:
    void Describe(Archive& archive) override;

    void Populate() { onPopulate(); }

    TemplateEvent<> onPopulate;
    TemplateEvent<> onShow;
    TemplateEvent<> onHide;
};

/// A designed tab view: toggles, their headers and one content each, paired by index.
class TabbedView : public Component {
public:
    void Describe(Archive& archive) override;

    /// One text for each header, else nothing changes.
    void SetHeaders(const std::vector<std::string>& localizedHeaders);
    /// Switches the toggles without their events, then shows the tab.
    void SwitchToTab(int tabIndex);
    /// Fills and shows the tab and hides the others.
    void ShowTab(int tabIndex);
    /// For the toggles: a toggle switched on by the player chooses its tab.
    void TabValueChanged(int tabIndex);
    template <class Owner, class Function>
    void SubscribeToOnPopulate(int tabIndex, Owner* owner, Function callback) {
        if (tabIndex >= 0 && tabIndex < static_cast<int>(tabContents.size())) {
            tabContents[tabIndex]->onPopulate.Subscribe(owner, std::move(callback));
        }
    }

    int ActiveTab() const { return activeTab; }

    std::vector<Ref<Toggle>> tabButtons;
    std::vector<Ref<engine::Label>> tabHeaders;
    std::vector<Ref<TabContent>> tabContents;

protected:
    void OnCreate() override;

private:
    bool IsTab(int tabIndex) const;

    int activeTab = 0;
};

/// A row of exclusive toggles that reports which one the player pressed.
class HeaderTabs : public Component {
public:
    using TabPressedDelegate = std::function<void(int index)>;

    void Describe(Archive& archive) override;

    void InitWithToggle(int index);
    void InitDeactivateAll();
    /// Switches on the toggle at `index` alone, raising the toggles' events; nothing when it is on already.
    void ActivateToggle(int index);
    void DeactivateAllToggles();
    /// For the toggles: once initialised, a toggle switched on is reported.
    void OnActiveToggle(int index);

    std::vector<Ref<Toggle>> toggles;
    TabPressedDelegate tabPressed;

protected:
    void OnCreate() override;

private:
    bool isInitialized = false;
};

}  // namespace grix
