#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "progress/quests/GameConfigQuestInstances.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix {

class AdsManager;
class DailyLoginBonusTab;
class QuestStoreLayoutTabbedView;
class QuestTutorial;
class QuestsTab;
struct LiveEventProgressionData;
struct MenuReference;

/// The tabbed quest screen that the top bar's quest button opens: one tab per entry of the content's quest layout,
/// made from the designed tab setups, opening on the tab that the context names or the one opened last.
class QuestOverviewMenu : public AModal, public IMenuView, public IMenuRelease {
public:
    using AModal::IsOpen;

    static constexpr std::string_view kAssetBundleGroup = "QuestOverviewMenu";
    static constexpr int kModalDepth = 1000;

    QuestOverviewMenu();
    ~QuestOverviewMenu() override;

    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference, AdsManager* adsManager);
    /// Either may be null.
    void Show(std::shared_ptr<LiveEventProgressionData> liveEvent, QuestInstancePtr quest);
    void ShowTab(int index);
    void Close() override;
    bool IsOpen() const override { return IsOpen(false); }
    void OnBackButton();
    void OnModalBackButtonPressed(bool& consume) override;
    void OnMenuRelease() override;
    void RefreshCurrentTab();
    void UpdateCurrentTabToggle(const QuestInstancePtr& quest);
    int GetFirstUnlockedTabIndex(int adjustedTabIndex, int numTries) const;
    int GetTabIndexForContext(const QuestInstancePtr& quest, const LiveEventProgressionData* liveEvent,
                              const std::string& displayLocation) const;

    int CurrentTabIndex() const;
    QuestsTab* GetQuestsTab(int index) const;
    const std::vector<std::string>& TabIds(int index) const { return tabIds.at(index); }
    /// The button of the replayable tutorials' tab, or null when the layout has none.
    Node* TutorialsTabButton() const;
    /// Its own lesson, the daily quest's, is on show, or due as soon as the list shows that quest.
    bool IsQuestLessonOnOrDue() const;

    Ref<QuestStoreLayoutTabbedView> storeLayoutTabbedView;

private:
    void Subscribe();
    void Unsubscribe();

    const MenuReference* menuReference = nullptr;
    AdsManager* adsManager = nullptr;
    std::map<int, std::vector<std::string>> tabIds;
    std::vector<QuestsTab*> questsTabs;
    bool subscribed = false;
    /// The daily-quest tutorials, shared with the tabs.
    std::unique_ptr<QuestTutorial> questTutorial;
    /// Told of OnMenuRelease.
    std::vector<Ref<DailyLoginBonusTab>> dailyLoginBonusTabs;
};

}  // namespace grix
