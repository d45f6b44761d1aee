/*
 * Runs the battle-pass tab: it switches between the locked, no-event and running views and plays
 * the unlock sequence after a purchase. Init wires the tabbed view, the purchase panel and the
 * optional score header; Show then forces a full UpdateState, and OnFrame repeats it unforced on a
 * schedule. A purchase only sets a delay and a flag, which ContinueTransitionSequence works off
 * frame by frame once the shared view semaphore is free. Hide gives back the semaphore and the
 * input block, so an interrupted sequence does not leave them held.
 */
#include "features/quests/screens/LiveEventQuestsMainTab.h"

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/settings/Locks.h"
#include "core/engine/KeyboardInputUtil.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "features/battlepass/screens/BattlePassClaimPopup.h"
#include "features/battlepass/screens/BattlePassRewardTab.h"
#include "features/battlepass/screens/BattlePassVipWidgets.h"
#include "features/quests/screens/LiveEventQuestsHeaderWithScore.h"
#include "features/quests/screens/QuestPopups.h"
#include "features/quests/screens/QuestsTab.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/quests/QuestsDataView.h"
#include "progression/Loader.h"
#include "progression/UserProgression.h"
#include "ui/framework/PopupsController.h"
#include "ui/input/MenuInputBlocker.h"
#include "ui/widgets/utils/ViewSemaphore.h"

namespace grix {

LiveEventQuestsMainTab::LiveEventQuestsMainTab() = default;
LiveEventQuestsMainTab::~LiveEventQuestsMainTab() = default;

void LiveEventQuestsMainTab::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, lockedGroup, lockedText, unlockedGroup, noBattlePassRunningPanel, battlePassRunningGroup,
                headerWithScore, storeLayoutTabbedView, buyVipProductPanel, menuInputBlocker);
}

void LiveEventQuestsMainTab::Init(const MenuReference& reference, AdsManager* ads, const std::string& group,
                                  const StoreLayoutConfig& storeLayoutConfig, QuestTutorial* tutorial) {
    // These fields come first because InitTabCallback, which the tabbed view calls, dereferences
    // menuReference and passes on the semaphore, bundle group and tutorial.
    menuReference = &reference;
    viewSemaphore = reference.viewSemaphore;
    adsManager = ads;
    assetBundleGroup = group;
    questTutorial = tutorial;
    storeLayoutTabbedView->Init(reference, group, storeLayoutConfig,
                                [this](Node& tab, const TabSetup& setup, const StoreTabConfig& config) {
                                    InitTabCallback(tab, setup, config);
                                });
    // The panel comes after the tabbed view because the padding goes to the tabs that
    // InitTabCallback has recorded. A tab that is not there is skipped.
    if (BuyVipProductPanel* panel = buyVipProductPanel.Get()) {
        panel->Init(reference, ads, [this] { LiveEventVipProductPurchased(); });
        if (questsTab.Get() != nullptr) {
            if (auto* sections = questsTab->questSectionsRoot->GetComponent<engine::Column>()) {
                panel->AddPadding(*sections);
            }
        }
        if (hasRewardsTab && rewardsTab.Get() != nullptr) {
            if (engine::Column* rows = rewardsTab->content()) {
                panel->AddPadding(*rows);
            }
        }
    }
    // The score header is optional. Its presence is noted once here, and the later calls test this
    // flag instead of the reference.
    hasHeaderWithScore = headerWithScore.Get() != nullptr;
    if (hasHeaderWithScore) {
        headerWithScore->Init(
            reference, [this] { OnScoreProgressBarCountUpComplete(); }, group, [this] { OnScoreCheated(); });
    }
}

// Finds out what a tab is by the component on its node, not by its index, so the layout may order
// the tabs freely or leave one out. A node with neither component is ignored.
void LiveEventQuestsMainTab::InitTabCallback(Node& tab, const TabSetup& tabSetup, const StoreTabConfig& tabConfig) {
    if (auto* quests = tab.GetComponent<QuestsTab>()) {
        questsTab = quests;
        quests->Init(*menuReference, menuReference->menuSystems->states.questOverviewMenuState, assetBundleGroup,
                     tabSetup, tabConfig, questTutorial,
                     [this](const QuestInstancePtr& quest) { return ShowQuestDetailsPopup(quest); });
    }
    if (auto* rewards = tab.GetComponent<BattlePassRewardTab>()) {
        rewardsTab = rewards;
        hasRewardsTab = true;
        if (viewSemaphore != nullptr) {
            rewards->Init(*menuReference, *viewSemaphore, assetBundleGroup);
        }
    }
}

// Answers false before Init, when there is no player state to ask.
bool LiveEventQuestsMainTab::IsLocked() const {
    return menuReference != nullptr &&
           !menuReference->userProgression->userProgressionData.liveEvents.IsBattlePassUnlocked();
}

// Returns true, without opening anything, for a quest in any state but ProductLocked. For a
// product-locked quest it offers the purchase popup if the world menu is there, and returns false
// either way. A null quest also gives false.
bool LiveEventQuestsMainTab::ShowQuestDetailsPopup(const QuestInstancePtr& quest) {
    if (quest == nullptr || menuReference == nullptr) {
        return false;
    }
    const QuestDisplayState state =
        menuReference->userProgression->userProgressionData.questsDataView.GetQuestDisplayState(*quest);
    if (state != QuestDisplayState::ProductLocked) {
        return true;
    }
    if (WorldMenu* worldMenu = MenuOf(menuReference->menuSystems->worldMenu, false)) {
        // Bound to this tab, so a purchase that completes after the tab is gone calls nothing.
        worldMenu->GetPopupsController().GetQuestPopups().TryShowBattlePassPurchaseProductPopup(
            liveEvent.get(), Bind(this, [this] { LiveEventVipProductPurchased(); }));
    }
    return false;
}

void LiveEventQuestsMainTab::Show() {
    // Cleared so that a debug unlock which has not played yet does not carry over into this
    // showing.
    debugTestUnlockSequence = false;
    // Forced, because the event may be the same as before Hide and an unforced update would then
    // return early, leaving the tabs, header and panel hidden. The node is activated last, with
    // its content already in place.
    UpdateState(true);
    GetNode().SetActive(true);
}

void LiveEventQuestsMainTab::UpdateState(bool forceUpdate) {
    UserProgressionData& player = menuReference->userProgression->userProgressionData;
    const bool locked = !player.liveEvents.IsBattlePassUnlocked();
    lockedGroup->SetActive(locked);
    unlockedGroup->SetActive(!locked);
    lockedText->SetText(LocalizationUtil::GetString2(kLockedTerm)
                            .Replace("hero_level", menuReference->gameConfig->locks->battlePass.minHeroLevel)
                            .ToString());
    if (locked) {
        // Forgetting the event makes the first update after unlocking see a change, so the tabs
        // and header are then shown in full.
        liveEvent = nullptr;
        return;
    }
    std::shared_ptr<LiveEventProgressionData> current = player.liveEvents.GetCurrentBattlePassEvent();
    noBattlePassRunningPanel->SetActive(current == nullptr);
    battlePassRunningGroup->SetActive(current != nullptr);
    if (current == nullptr) {
        // Puts the header in its offline look once, when the event ends or on a forced update.
        // After that liveEvent is null, so the scheduled updates do not repeat it.
        if (hasHeaderWithScore && (forceUpdate || liveEvent != nullptr)) {
            headerWithScore->Show(nullptr);
        }
        if (BuyVipProductPanel* panel = buyVipProductPanel.Get()) {
            panel->Hide();
        }
        liveEvent = nullptr;
        return;
    }
    // A scheduled update for the event already on display stops here, so the tabs are not shown
    // anew under the player. Only a forced call or a different event id goes on.
    if (!forceUpdate && liveEvent != nullptr && liveEvent->liveEventId == current->liveEventId) {
        return;
    }
    liveEvent = std::move(current);
    // Passing the current index keeps the player on the tab that was open.
    storeLayoutTabbedView->Show(storeLayoutTabbedView->CurrentTabIndex());
    if (hasHeaderWithScore) {
        headerWithScore->Show(liveEvent);
    }
    if (BuyVipProductPanel* panel = buyVipProductPanel.Get()) {
        panel->Show(liveEvent);
    }
}

void LiveEventQuestsMainTab::OnFrame() {
    if (menuReference == nullptr) {
        return;
    }
    // Picks up an event that starts, ends or changes, or a pass that is unlocked, while the tab
    // stays open.
    if (updateStateScheduler.IsScheduled(engine::Time::Delta())) {
        UpdateState(false);
    }
    if (KeyboardInputUtil::ControlActive() && !KeyboardInputUtil::ShiftActive() &&
        KeyboardInputUtil::GetKeyDown(KeyboardInputUtil::KeyCode::U)) {
        debugTestUnlockSequence = true;
        LiveEventVipProductPurchased();
    }
    if (Loader::IsLoading()) {
        // Set again on every loading frame, so the delay starts to run only once loading is over.
        // It replaces a purchase delay that was still waiting.
        sequenceDelay = kLoadingSequenceDelay;
        return;
    }
    ContinueTransitionSequence();
}

// Plays nothing itself. The rewards tab is refreshed at once if it is visible, while the unlock
// sequence waits for ContinueTransitionSequence to see the flag after the delay.
void LiveEventQuestsMainTab::LiveEventVipProductPurchased() {
    if (hasRewardsTab && rewardsTab.Get() != nullptr && rewardsTab->GetNode().IsActiveInHierarchy()) {
        rewardsTab->Show(true);
    }
    sequenceDelay = kPurchaseSequenceDelay;
    tryLifeEventTransition = true;
}

void LiveEventQuestsMainTab::ContinueTransitionSequence() {
    if (viewSemaphore == nullptr) {
        return;
    }
    const float delta = engine::Time::Delta();
    // The shell's popups count the lock down once a frame, whoever asks; without the shell the tab does.
    if (WorldMenu* worldMenu = MenuOf(menuReference->menuSystems->worldMenu, false)) {
        worldMenu->GetPopupsController().Update();
    } else {
        viewSemaphore->Update(delta);
    }
    // Comes before the lock check below, so the input blocker's time runs on while the semaphore
    // is held.
    menuInputBlocker->Update(delta);
    // If something else holds the semaphore, Lock fails and sequenceDelay keeps its value, so the
    // delay is tried again next frame. Without a delay the lock is not touched here.
    if (sequenceDelay > 0 && viewSemaphore->Lock()) {
        // Held for the delay, so that nothing else starts before the transition.
        viewSemaphore->Release(sequenceDelay);
        sequenceDelay = 0;
    }
    if (viewSemaphore->IsLocked()) {
        return;
    }
    // Runs whether or not a purchase is pending, so score gained by other means counts up as soon
    // as the semaphore is free.
    if (hasHeaderWithScore) {
        headerWithScore->TryCountUpScoreOnProgressbar(*viewSemaphore);
    }
    if (!tryLifeEventTransition) {
        return;
    }
    bool played = hasRewardsTab && rewardsTab.Get() != nullptr &&
                  rewardsTab->TryTransitionUnlockSequence(*menuInputBlocker, liveEvent.get(), debugTestUnlockSequence);
    // The quests tab gets its own result variable and its own call, so its sequence is tried even
    // when the rewards tab has already played one.
    bool questsPlayed = false;
    if (questsTab.Get() != nullptr) {
        questsTab->TryTransitionUnlockSequence(*menuInputBlocker, debugTestUnlockSequence, questsPlayed);
    }
    played = played || questsPlayed;
    // The flag falls only when at least one tab has played. Until then the transition is tried
    // again on later frames, for instance while neither tab is ready.
    if (played) {
        tryLifeEventTransition = false;
        debugTestUnlockSequence = false;
    }
}

void LiveEventQuestsMainTab::OnScoreProgressBarCountUpComplete() {
    // The panel's description is refreshed only now, when the bar has finished counting.
    if (BuyVipProductPanel* panel = buyVipProductPanel.Get()) {
        panel->UpdateDescriptionText();
    }
}

void LiveEventQuestsMainTab::OnScoreCheated() {
    // A hidden rewards tab is left alone. Unlike after a purchase, Show gets false here.
    if (hasRewardsTab && rewardsTab.Get() != nullptr && rewardsTab->GetNode().IsActiveInHierarchy()) {
        rewardsTab->Show(false);
    }
}

void LiveEventQuestsMainTab::Hide() {
    // Without Init there is nothing to wind down, and the menu systems used below cannot be
    // reached, so only the node is switched off.
    if (menuReference == nullptr) {
        GetNode().SetActive(false);
        return;
    }
    storeLayoutTabbedView->Hide();
    noBattlePassRunningPanel->SetActive(false);
    if (BuyVipProductPanel* panel = buyVipProductPanel.Get()) {
        panel->Hide();
    }
    if (hasHeaderWithScore) {
        headerWithScore->Hide();
    }
    // The claim popup is a separate menu, so switching off this node would not close it. The false
    // argument is the same as in the other menu lookups here, and a null result is allowed for.
    if (BattlePassClaimPopup* popup = menuReference->menuSystems->GetBattlePassClaimPopup(false);
        popup != nullptr && popup->IsOpen()) {
        popup->Back();
    }
    // A sequence may be cut off halfway. Input is allowed again and the semaphore released here,
    // as otherwise the rest of the menu could stay blocked after the tab has gone.
    menuInputBlocker->AllowInput();
    if (viewSemaphore != nullptr) {
        viewSemaphore->ReleaseIfLocked();
    }
    StopAllRoutines();
    GetNode().SetActive(false);
}

}  // namespace grix
