#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "progress/quests/GameConfigQuestInstances.h"
#include "ui/widgets/tabs/TabButtonBar.h"

namespace grix {

class CountDownTextBehavior;
struct MenuReference;
struct StoreLayoutConfig;
struct StoreTabConfig;
struct TabSetup;

namespace engine {
class Label;
}

/// What the quest overview and the battle pass's sub-tabs ask of a tab content.
class IQuestOverviewMenuTab {
public:
    virtual ~IQuestOverviewMenuTab() = default;
    virtual Node& GetTabSceneNode() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    /// Lets the tab style its own button.
    virtual void UpdateTabTextToggle(TextToggle& textToggle) = 0;
    virtual bool IsLocked() const = 0;
};

/// A row of tab buttons and one tab content per entry of a store layout, each made from the templates of its tab
/// setup in the menu setup's quest setup. A tab's index is its place among the tabs that were made.
class QuestStoreLayoutTabbedView : public Component {
public:
    using TabInitCallback = std::function<void(Node& tabSceneNode, const TabSetup& setup, const StoreTabConfig& tab)>;

    void Describe(Archive& archive) override;

    /// Makes a button and a content (and a header, with a header node) for each layout entry that has a tab setup.
    void Init(const MenuReference& menuReference, const std::string& assetBundleGroup,
              const StoreLayoutConfig& storeLayoutConfig, const TabInitCallback& tabInitCallback);
    void ShowTab(int tabIndex);
    void Show(int tabIndex);
    void Hide();
    void UpdateToggleStates();
    void UpdateToggleState(int tabIndex);
    void RefreshCurrentTab() { Show(currentTabIndex); }
    void RefreshCurrentTabToggle() { UpdateToggleState(currentTabIndex); }
    /// False past the last tab.
    bool IsTabLocked(int tabIndex) const;
    void UpdateTabs(const std::string& assetBundleGroup);

    int TabCount() const { return static_cast<int>(tabs.size()); }
    int CurrentTabIndex() const { return currentTabIndex; }
    IQuestOverviewMenuTab* GetTab(int tabIndex) const;

    Ref<TabButtonBar> tabButtonBar;
    Ref<Node> tabsRoot;
    OptionalRef<Node> tabHeadersRoot;
    Event<int> onTabOpened;

private:
    void SetUpButtons(const std::string& assetBundleGroup);

    std::vector<TabButtonBarButtonConfig> tabBarConfigs;
    std::vector<IQuestOverviewMenuTab*> tabs;
    std::vector<Ref<Node>> tabNodes;
    std::vector<Ref<Node>> headers;
    int currentTabIndex = 0;
};

/// Counts down to a quest's end and to the end of its schedule slot.
class QuestTimer : public Component {
public:
    void Describe(Archive& archive) override;
    void Show(const QuestInstancePtr& quest, bool isVisibleInState);

    Ref<CountDownTextBehavior> countDownTimerText;
    Ref<CountDownTextBehavior> repeatTimerText;
    OptionalRef<Node> spacer;
};

/// The tag that a quest's parameters name under "questTag".
class QuestTag : public Component {
public:
    void Describe(Archive& archive) override;
    void Show(const QuestInstancePtr& quest);

    Ref<engine::Label> questTagText;
};

}  // namespace grix
