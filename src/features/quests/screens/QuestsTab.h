#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "content/store/StoreLayoutConfig.h"
#include "core/engine/IntervalScheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "features/quests/screens/QuestElement.h"
#include "features/quests/screens/QuestSetup.h"
#include "features/quests/screens/QuestStoreLayoutTabbedView.h"

namespace grix {

class MenuInputBlocker;

class FocusOnBehavior;
class QuestTutorial;
class MenuSystems;
struct LiveEventProgressionData;

namespace engine {
class Label;
}

/// The quests of one display location in a quests tab: a header, and one pooled element per quest or sequence.
class QuestElementSection : public Component {
public:
    using ContainerCache = UiElementContainerCache<QuestElementContainer, QuestElement>;

    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference, QuestMenuState& questMenuState, const std::string& assetBundleGroup);
    void Populate(const QuestInstanceList& quests, std::function<void(const QuestInstancePtr&)> onQuestElementPressed,
                  const std::string& headerText, const SectionConfig& sectionConfig);
    void AddQuest(const QuestInstancePtr& quest, int index);
    void Add(const QuestInstancePtr& quest);
    QuestElementContainer* GetContainerOfElement(const QuestInstancePtr& quest) const;
    void CallOnAllVisibleElements(const std::function<void(QuestElement&)>& callBack) const;
    void Release();

    /// The quest's sequence id for a quest of a chain or ladder, else its id.
    static std::string GetContainerId(const QuestInstanceConfig& quest);

    Ref<Node> root;
    Ref<Node> elementBlueprint;
    Ref<Node> elementContainerBlueprint;
    OptionalRef<engine::Label> headerText;
    OptionalRef<Node> header;
    OptionalRef<Node> noElementsPanel;

private:
    std::unique_ptr<ContainerCache> elementsContainerCache;
    const MenuReference* menuReference = nullptr;
    QuestMenuState* questMenuState = nullptr;
    std::string assetBundleGroup;
    std::function<void(const QuestInstancePtr&)> onQuestElementPressed;
};

/// A tab content that lists quests: one section per section of its layout entry, kept current while shown, opening
/// the details of a pressed quest.
class QuestsTab : public Component, public IQuestOverviewMenuTab {
public:
    using BoolQuestFunction = std::function<bool(const QuestInstancePtr&)>;

    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference, QuestMenuState& questMenuState, const std::string& assetBundleGroup,
              const TabSetup& tabSetup, const StoreTabConfig& tabConfig, QuestTutorial* questTutorial,
              BoolQuestFunction showQuestDetailsPopup);
    Node& GetTabSceneNode() override { return GetNode(); }
    void Show() override;
    void Show(const QuestInstancePtr& questOpenedWith);
    void Hide() override;
    void UpdateTabTextToggle(TextToggle& textToggle) override;
    bool IsLocked() const override { return false; }
    void PopulateQuests();
    void FocusOn(const QuestInstancePtr& quest);
    void ScrollTo(const QuestInstancePtr& quest);
    void FocusOnSelectedQuest();
    Node* GetQuestElementSceneNode(const QuestInstancePtr& quest) const;
    QuestElement* GetVisibleQuestElement(const QuestInstancePtr& quest, QuestElementContainer*& container) const;
    void RefreshQuest(const QuestInstancePtr& quest);
    void OnQuestProgress(const QuestInstancePtr& quest, const AQuestObjectiveConfig& objective);
    void OnQuestStarted(const QuestInstancePtr& quest);
    void OnQuestSeen();
    void OnQuestElementPressed(const QuestInstancePtr& quest);
    void ResetRedDots();

    /// The battle pass's VIP unlock for its quests, once per event after the VIP product was bought: the quests that
    /// were locked behind it show again with their unlock transition. False, with nothing played, when the tab is
    /// hidden, the event has nothing to show or the view semaphore is taken.
    bool TryTransitionUnlockSequence(MenuInputBlocker& menuInputBlocker, bool debugTestUnlockSequence,
                                     bool& hasPlayedQuestUnlockTransition);
    void UnlockQuests(std::function<void()> onDone, bool debugTest);
    /// Shows every listed quest as locked behind a product, or as it is, turn about.
    void DebugUnlockQuests();
    /// With a debug section template: adds a section of five made-up story quests, each with a random creature, to
    /// look at the quest element's creature slot. The debug settings menu's quest section calls it.
    void DebugAddCreatureQuests();

    int QuestCount() const { return questCount; }
    QuestElementSection* GetSection(const std::string& displayLocation) const;

    Ref<Node> questElementSectionBlueprint;
    Ref<Node> questSectionsRoot;
    Ref<FocusOnBehavior> focusOnBehavior;
    OptionalRef<Node> emptyGroup;
    OptionalRef<Node> questDebugElementSectionBlueprint;

protected:
    void OnFrame() override;

private:
    void Subscribe();
    void Unsubscribe();
    void ReleaseAfterUnlock();
    void GetVisibleQuests(QuestInstanceList& result, const std::string& displayLocation, bool sortByState) const;

    const MenuReference* menuReference = nullptr;
    QuestMenuState* questMenuState = nullptr;
    std::string assetBundleGroup;
    TabSetup tabSetup;
    StoreTabConfig tabConfig;
    BoolQuestFunction showQuestDetailsPopup;
    QuestTutorial* questTutorial = nullptr;
    QuestInstancePtr tutorialQuest;
    /// The quest whose daily-quest tutorial this tab opened and that still shows, or none.
    QuestInstancePtr shownTutorialQuest;
    bool showBattlePassTutorial = false;
    std::map<std::string, Ref<QuestElementSection>> questElementSections;
    QuestInstanceList lockedQuests;
    QuestInstancePtr questToFocusOn;
    std::shared_ptr<LiveEventProgressionData> liveEvent;
    DateTime nextRefreshNeededOn;
    IntervalScheduler updateQuestsScheduler{1};
    bool saveUserDataOnClose = false;
    bool subscribed = false;
    bool debugUnlockToggled = true;
    int numDebugSections = 0;
    /// Lets the view go after a VIP unlock; run once, by the unlock or by hiding the tab before it ends.
    std::function<void()> unlockRelease;
    int questCount = 0;
};

}  // namespace grix
