#pragma once

#include <memory>
#include <string>

#include "core/engine/IntervalScheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "features/quests/screens/QuestStoreLayoutTabbedView.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

class AdsManager;
class BattlePassRewardTab;
class BuyVipProductPanel;
class LiveEventQuestsHeaderWithScore;
class MenuInputBlocker;
class QuestTutorial;
class QuestsTab;
class ViewSemaphore;
struct LiveEventProgressionData;
struct StoreLayoutConfig;

namespace engine {
class Label;
}

/// The battle pass's tab of the quest overview: locked until the pass unlocks for the player, a panel while no season
/// runs, else the season's score header, its own quests and reward track as sub-tabs, and the VIP offer. It checks once
/// a second whether the season changed, and after the VIP lane was bought plays the sub-tabs' unlock, one at a time,
/// under the view lock.
class LiveEventQuestsMainTab : public Component, public IQuestOverviewMenuTab {
public:
    static constexpr const char* kLockedTerm = "ui/battle_pass_unlocks";
    static constexpr float kPurchaseSequenceDelay = 0.1f;
    static constexpr float kLoadingSequenceDelay = 1;

    LiveEventQuestsMainTab();
    ~LiveEventQuestsMainTab() override;

    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference, AdsManager* adsManager, const std::string& assetBundleGroup,
              const StoreLayoutConfig& storeLayoutConfig, QuestTutorial* questTutorial);

    Node& GetTabSceneNode() override { return GetNode(); }
    void Show() override;
    void Hide() override;
    void UpdateTabTextToggle(TextToggle&) override {}
    bool IsLocked() const override;

    void LiveEventVipProductPurchased();
    void UpdateState(bool forceUpdate);

    const std::shared_ptr<LiveEventProgressionData>& ShownEvent() const { return liveEvent; }
    BattlePassRewardTab* RewardsTab() const { return hasRewardsTab ? rewardsTab.Get() : nullptr; }
    QuestsTab* GetQuestsTab() const { return questsTab.Get(); }

    Ref<Node> lockedGroup;
    Ref<engine::Label> lockedText;
    Ref<Node> unlockedGroup;
    Ref<Node> noBattlePassRunningPanel;
    Ref<Node> battlePassRunningGroup;
    OptionalRef<LiveEventQuestsHeaderWithScore> headerWithScore;
    Ref<QuestStoreLayoutTabbedView> storeLayoutTabbedView;
    OptionalRef<BuyVipProductPanel> buyVipProductPanel;
    Ref<MenuInputBlocker> menuInputBlocker;

protected:
    void OnFrame() override;

private:
    void InitTabCallback(Node& tab, const TabSetup& tabSetup, const StoreTabConfig& tabConfig);
    bool ShowQuestDetailsPopup(const QuestInstancePtr& quest);
    void OnScoreProgressBarCountUpComplete();
    void OnScoreCheated();
    void ContinueTransitionSequence();

    const MenuReference* menuReference = nullptr;
    ViewSemaphore* viewSemaphore = nullptr;
    AdsManager* adsManager = nullptr;
    std::string assetBundleGroup;
    QuestTutorial* questTutorial = nullptr;
    std::shared_ptr<LiveEventProgressionData> liveEvent;
    IntervalScheduler updateStateScheduler{1};
    float sequenceDelay = 0;
    bool tryLifeEventTransition = false;
    bool debugTestUnlockSequence = false;
    Ref<BattlePassRewardTab> rewardsTab;
    bool hasRewardsTab = false;
    Ref<QuestsTab> questsTab;
    bool hasHeaderWithScore = false;
};

}  // namespace grix
