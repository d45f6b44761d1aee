/*
 * Runs the tabbed quest screen from setup to closing. Init has the tabbed view build its tabs and
 * records, under each tab's index, the ids that tab can be found by. Show turns a live event, a
 * quest or a due lesson into a tab index through those ids, or falls back on the tab opened last,
 * then subscribes to the events that refresh the open tab and puts the screen on the modal stack.
 * Close reverses this. Init has to run before Show, which uses the menu reference and the tutorial
 * without checking them.
 */
#include "features/quests/screens/QuestOverviewMenu.h"

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/quests/QuestConfig.h"
#include "content/quests/QuestInstanceConfig.h"
#include "content/store/StoreLayoutConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/events/GlobalEvents.h"
#include "engine/render/images/Sprite.h"
#include "engine/render/materials/Material.h"
#include "engine/scene/Node.h"
#include "features/ftue/screens/TutorialsMaintab.h"
#include "features/postgame/screens/LevelUpMenu.h"
#include "features/quests/screens/LiveEventQuestsMainTab.h"
#include "features/quests/screens/QuestStoreLayoutTabbedView.h"
#include "features/quests/screens/QuestTutorial.h"
#include "features/quests/screens/QuestsTab.h"
#include "features/schedules/screens/DailyRewardMenu.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "presentation/sound/SoundPlayer.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/quests/QuestsProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/topbar/TopBar.h"
#include "ui/widgets/utils/ViewSemaphore.h"

namespace grix {

QuestOverviewMenu::QuestOverviewMenu() = default;
QuestOverviewMenu::~QuestOverviewMenu() = default;

void QuestOverviewMenu::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, storeLayoutTabbedView);
    GRIX_METHODS(archive, OnBackButton);
}

void QuestOverviewMenu::Init(const MenuReference& reference, AdsManager* ads) {
    // Only the address is kept, and the tab callback and the later methods read through it, so the
    // reference has to outlive this screen.
    menuReference = &reference;
    adsManager = ads;
    questTutorial = std::make_unique<QuestTutorial>(reference, [] {});
    tabIds.clear();
    questsTabs.clear();
    dailyLoginBonusTabs.clear();
    const StoreLayoutConfig* layout = reference.gameConfig->GetQuestLayoutConfig();
    // Without a quest layout no tabs are built, yet the subscriptions below are still made.
    if (layout != nullptr) {
        storeLayoutTabbedView->Init(
            reference, std::string(kAssetBundleGroup), *layout,
            [this](Node& tabNode, const TabSetup& setup, const StoreTabConfig& tab) {
                // The map's size before the insertion is the new tab's index: 0 for the first tab,
                // 1 for the second. The next line inserts the entry, and references into a map
                // stay valid while others are added.
                const int index = static_cast<int>(tabIds.size());
                std::vector<std::string>& ids = tabIds[index];
                // A tab answers to its own id, its sections' locations and its store's locations.
                // One with two sections and a store of three locations gets 1 + 2 + 3 = 6 ids,
                // which GetTabIndexForContext searches.
                ids.push_back(tab.tabId);
                for (const StoreSectionConfig& section : tab.sections) {
                    ids.push_back(section.displayLocation);
                }
                if (tab.store != nullptr) {
                    for (const std::string& location : tab.store->GetDisplayLocations()) {
                        ids.push_back(location);
                    }
                }
                // The pass tab is initialised only with a store, because its Init takes the store
                // by reference.
                if (auto* battlePassTab = tabNode.GetComponent<LiveEventQuestsMainTab>();
                    battlePassTab != nullptr && tab.store != nullptr) {
                    battlePassTab->Init(*menuReference, adsManager, std::string(kAssetBundleGroup), *tab.store,
                                        questTutorial.get());
                }
                if (auto* dailyLoginBonusTab = tabNode.GetComponent<DailyLoginBonusTab>()) {
                    dailyLoginBonusTab->Init(*menuReference, adsManager, *this);
                    dailyLoginBonusTabs.emplace_back(dailyLoginBonusTab);
                }
                QuestsTab* questsTab = tabNode.GetComponent<QuestsTab>();
                if (questsTab != nullptr) {
                    questsTab->Init(*menuReference, menuReference->menuSystems->states.questOverviewMenuState,
                                    std::string(kAssetBundleGroup), setup, tab, questTutorial.get(), {});
                }
                if (TutorialsMaintab* tutorials = tabNode.GetComponent<TutorialsMaintab>()) {
                    tutorials->Init(*menuReference->userProgression, *menuReference, std::string(kAssetBundleGroup),
                                    setup, tab);
                }
                // Pushed even when null, so that a position in questsTabs is the same tab index as
                // in tabIds. Skipping the tabs without a QuestsTab would shift those after them.
                questsTabs.push_back(questsTab);
            });
    }
    // Remembers every tab the player opens, not just the one Show chose, so that a later Show
    // without context starts there.
    storeLayoutTabbedView->onTabOpened.Subscribe(
        this, [this](int index) { menuReference->menuSystems->states.questOverviewMenuState.lastOpenTab = index; });
    if (WorldMenu* worldMenu = MenuOf(reference.menuSystems->worldMenu, false)) {
        // The world menu keeps these callbacks, so they go through a Ref and test it first: once
        // this screen is gone, the first answers false and the second does nothing.
        const Ref<QuestOverviewMenu> self(this);
        worldMenu->RegisterPlayMenu(
            GetNode(), [self] { return self.Get() != nullptr && self->IsOpen(); },
            [self] {
                if (self.Get() != nullptr) {
                    self->Close();
                }
            });
    }
}

// Finds the tab by the component on its node rather than by an id, so it works wherever the layout
// puts that tab. Null also covers a missing button bar or toggle.
Node* QuestOverviewMenu::TutorialsTabButton() const {
    if (!storeLayoutTabbedView || !storeLayoutTabbedView->tabButtonBar) {
        return nullptr;
    }
    for (int index = 0; index < storeLayoutTabbedView->TabCount(); ++index) {
        IQuestOverviewMenuTab* tab = storeLayoutTabbedView->GetTab(index);
        if (tab != nullptr && tab->GetTabSceneNode().GetComponent<TutorialsMaintab>() != nullptr) {
            TextToggle* toggle = storeLayoutTabbedView->tabButtonBar->GetToggle(index);
            return toggle != nullptr ? &toggle->GetNode() : nullptr;
        }
    }
    return nullptr;
}

bool QuestOverviewMenu::IsQuestLessonOnOrDue() const {
    return questTutorial != nullptr && (questTutorial->IsTutorialActive() || questTutorial->IsDailyQuestTutorialDue());
}

int QuestOverviewMenu::CurrentTabIndex() const {
    return storeLayoutTabbedView->CurrentTabIndex();
}

// Null has two meanings here: the index is out of range, or the tab exists but carries no
// QuestsTab.
QuestsTab* QuestOverviewMenu::GetQuestsTab(int index) const {
    return index >= 0 && index < static_cast<int>(questsTabs.size()) ? questsTabs[index] : nullptr;
}

void QuestOverviewMenu::Show(std::shared_ptr<LiveEventProgressionData> liveEvent, QuestInstancePtr quest) {
    MenuSystems& menuSystems = *menuReference->menuSystems;
    QuestMenuState& state = menuSystems.states.questOverviewMenuState;
    if (menuReference->soundPlayer != nullptr) {
        menuReference->soundPlayer->OnBattlePassMenuOpen();
    }
    if (TopBar* topBar = MenuOf(menuSystems.topBar, false)) {
        topBar->SetContext(TopBarContext::Campaign, Rarity::Common);
    }
    // A lesson that is about to start names the location it teaches at, which steers the choice of
    // tab even when the caller passed neither event nor quest.
    const std::string displayLocation = questTutorial->WillStart() ? questTutorial->GetDisplayLocation() : "";
    // Only the path without any context skips locked tabs. A tab found through the context is
    // opened without asking whether it is locked.
    const int index = liveEvent == nullptr && quest == nullptr && displayLocation.empty()
                          ? GetFirstUnlockedTabIndex(state.lastOpenTab, 0)
                          : GetTabIndexForContext(quest, liveEvent.get(), displayLocation);
    state.lastOpenTab = index;
    // The quest still took part in choosing the tab above, but a starting lesson takes precedence
    // and leaves no quest pending.
    state.questPendingShow = questTutorial->WillStart() ? nullptr : quest;
    storeLayoutTabbedView->UpdateTabs(std::string(kAssetBundleGroup));
    storeLayoutTabbedView->Show(index);
    Subscribe();
    menuSystems.modalManager.Show(*this, "QuestOverviewMenu", kModalDepth, false, true, false, false,
                                  ModalGroup::GameModes);
}

void QuestOverviewMenu::ShowTab(int index) {
    storeLayoutTabbedView->ShowTab(index);
}

void QuestOverviewMenu::Subscribe() {
    // Show can run again while the screen is already subscribed; the flag keeps the handlers from
    // being registered twice.
    if (subscribed) {
        return;
    }
    subscribed = true;
    MenuSystems& menuSystems = *menuReference->menuSystems;
    menuSystems.states.questOverviewMenuState.onRefreshQuest.Subscribe(
        this, [this](const QuestInstancePtr& quest) { UpdateCurrentTabToggle(quest); });
    menuReference->userProgression->userProgressionData.quests.onQuestStarted.Subscribe(
        this, [this](const QuestInstancePtr& quest) { UpdateCurrentTabToggle(quest); });
    GlobalEvents::onGameStateSynced.Subscribe(this, [this] { RefreshCurrentTab(); });
    GlobalEvents::onTimeTravel.Subscribe(this, [this] { RefreshCurrentTab(); });
    // This is a single slot, not an event with subscribers: the assignment replaces whatever it
    // held. Unsubscribe therefore puts an empty function there instead of removing a handler by
    // owner.
    LevelUpMenu::onPlayerLeveledUpDone = Bind(this, [this] { RefreshCurrentTab(); });
}

void QuestOverviewMenu::Unsubscribe() {
    if (!subscribed) {
        return;
    }
    subscribed = false;
    menuReference->menuSystems->states.questOverviewMenuState.onRefreshQuest.Unsubscribe(this);
    menuReference->userProgression->userProgressionData.quests.onQuestStarted.Unsubscribe(this);
    GlobalEvents::onGameStateSynced.Unsubscribe(this);
    GlobalEvents::onTimeTravel.Unsubscribe(this);
    LevelUpMenu::onPlayerLeveledUpDone = [] {};
}

// Tabs are searched in ascending index, and the first id that matches any of the three criteria
// wins. If tabs 1 and 2 both list the event's id, the result is 1. Without a match it is 0, so the
// caller can't tell that from a hit on the first tab.
int QuestOverviewMenu::GetTabIndexForContext(const QuestInstancePtr& quest, const LiveEventProgressionData* liveEvent,
                                             const std::string& displayLocation) const {
    for (const auto& [index, ids] : tabIds) {
        for (const std::string& id : ids) {
            if (id == displayLocation ||
                (quest != nullptr && quest->config != nullptr && quest->config->GetPresentation(id) != nullptr) ||
                (liveEvent != nullptr && liveEvent->liveEventId == id)) {
                return index;
            }
        }
    }
    return 0;
}

// Steps forward from the start and wraps past the end. With 4 tabs, start 3 and tries 0, it tests
// 3, 0, 1 and 2. A higher starting value for tries shortens the search. When every tested tab is
// locked, or there are no tabs, the tab opened last is returned, locked or not.
int QuestOverviewMenu::GetFirstUnlockedTabIndex(int start, int tries) const {
    const int count = storeLayoutTabbedView->TabCount();
    while (tries < count) {
        if (!storeLayoutTabbedView->IsTabLocked(start)) {
            return start;
        }
        ++tries;
        start = start + 1 >= count ? 0 : start + 1;
    }
    return menuReference->menuSystems->states.questOverviewMenuState.lastOpenTab;
}

void QuestOverviewMenu::Close() {
    // Closing can be asked for by the back key, the world menu or a popup's callback, so a call on
    // a closed screen must not repeat the sound and the teardown.
    if (!IsOpen()) {
        return;
    }
    if (menuReference->soundPlayer != nullptr) {
        menuReference->soundPlayer->OnBattlePassMenuClose();
    }
    storeLayoutTabbedView->Hide();
    // Its tutorial speaks of the quests shown here: a popup left open would stand over the map, over nothing it
    // points at, taking the back key from what lies below.
    if (questTutorial != nullptr && questTutorial->IsTutorialActive()) {
        questTutorial->Close();
    }
    // This class takes no view lock itself and so can't know whether one is held, hence the
    // conditional release.
    if (menuReference->viewSemaphore != nullptr) {
        menuReference->viewSemaphore->ReleaseIfLocked();
    }
    StopAllRoutines();
    // The group is the one Init and Show hand to the tabs. It is unloaded only after the tabbed
    // view was hidden and the routines were stopped.
    GrixAssets::UnloadAssetBundleGroup(std::string(kAssetBundleGroup));
    Unsubscribe();
    if (TopBar* topBar = MenuOf(menuReference->menuSystems->topBar, false)) {
        topBar->ResetContext();
    }
    GetNode().SetActive(false);
}

void QuestOverviewMenu::OnBackButton() {
    // Closing comes before handing over to the world menu. The closer registered in Init calls
    // Close alone, so the world menu closing this screen does not trigger its play button again.
    Close();
    if (WorldMenu* worldMenu = MenuOf(menuReference->menuSystems->worldMenu, false)) {
        worldMenu->OnPlayButton();
    }
}

void QuestOverviewMenu::OnModalBackButtonPressed(bool& consume) {
    consume = true;
    OnBackButton();
}

void QuestOverviewMenu::OnMenuRelease() {
    // The handlers capture this object, so they have to go even if the screen is released without
    // being closed. Before the first Show the flag makes this a no-op.
    Unsubscribe();
    for (const Ref<DailyLoginBonusTab>& tab : dailyLoginBonusTabs) {
        if (DailyLoginBonusTab* alive = tab.Get()) {
            alive->OnMenuRelease();
        }
    }
}

void QuestOverviewMenu::RefreshCurrentTab() {
    // Game state syncs and time jumps can arrive while a parent hides the screen; the tab is
    // rebuilt only when it is really active.
    if (GetNode().IsActiveInHierarchy()) {
        storeLayoutTabbedView->RefreshCurrentTab();
    }
}

// The quest is ignored: whichever quest changed, the toggle of the open tab is refreshed. The
// parameter only passes on what the events deliver.
void QuestOverviewMenu::UpdateCurrentTabToggle([[maybe_unused]] const QuestInstancePtr& quest) {
    storeLayoutTabbedView->RefreshCurrentTabToggle();
}

}  // namespace grix
