/*
 * Draws one quest in a popup and keeps it in step with the player's progress, inside a container
 * that builds the popup from a template and opens it as a modal. The container's Show refreshes
 * the quest, finds the template through the store layout's tabs, builds or reuses the popup and
 * hands it Hide as the closing callback. The popup's Show settles on a quest, draws it through
 * UpdateState and subscribes to progress and sync events, which lead back to UpdateState. In both
 * classes Init must run before Show, because it sets the pointers that the later calls
 * dereference.
 */
#include "features/quests/screens/QuestDetailsPopup.h"

#include <algorithm>
#include <cmath>

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/quests/QuestConfig.h"
#include "content/quests/QuestInstanceConfig.h"
#include "content/store/StoreLayoutConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/events/GlobalEvents.h"
#include "core/logging/GrixLogger.h"
#include "core/text/LocalizationUtil.h"
#include "engine/render/images/Sprite.h"
#include "engine/render/materials/Material.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/layout/Layout.h"
#include "features/postgame/screens/DiskLevelUpMenu.h"
#include "features/postgame/screens/LevelUpMenu.h"
#include "features/quests/screens/QuestClaimButton.h"
#include "features/quests/screens/QuestElementLayout.h"
#include "features/quests/screens/QuestObjectiveElement.h"
#include "features/quests/screens/QuestRewardView.h"
#include "features/quests/screens/QuestSetup.h"
#include "features/quests/screens/QuestStateBehavior.h"
#include "features/quests/screens/QuestStoreLayoutTabbedView.h"
#include "progress/UserProgressionData.h"
#include "progress/quests/QuestsProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/NotificationView.h"
#include "ui/widgets/progress/SegmentedProgressBar.h"
#include "ui/widgets/utils/ViewSemaphore.h"

namespace grix {

// Lists the parts the archive can reach by name, with Close as a callable method. State made at
// run time, such as quest, displayState and the pointers set by Init, is left out.
void QuestDetailsPopup::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, objectivesRoot, questObjectiveBlueprint, questStateBehavior, rewardPanel, questReward,
                claimButton, debugClaimButton, flavourTextPanel, flavourTextLabel, defaultHeaderPanel,
                flavourArtHeaderPanel, questSequenceIcons, progressLockedContent, questTimer, liveEventPointsLabel,
                sequenceProgressBar, vipQuestContentSwitcher, layoutGroupsToRebuild,
                maxSectionsForOriginalProgressbarWidth, sequenceProgressBarMaxWidth);
    GRIX_METHODS(archive, Close);
}

// Keeps the addresses of reference and menuState, so both must outlive the popup. The debug claim
// button gets the same callbacks as the normal one, so a claim from either takes the same lock and
// ends in OnClaimCompleted.
void QuestDetailsPopup::Init(const MenuReference& reference, QuestMenuState& menuState) {
    menuReference = &reference;
    userProgressionData = &reference.userProgression->userProgressionData;
    questMenuState = &menuState;
    questElementLayout = GetNode().GetComponent<QuestElementLayout>();
    if (questElementLayout.Get() != nullptr) {
        questElementLayout->Init(*userProgressionData, *reference.gameConfig, *reference.menuSetup, reference.universe,
                                 std::string(kAssetBundleGroup));
    }
    questStateBehavior->Init();
    Node* rewardSource = rewardPanel ? rewardPanel.Get() : nullptr;
    ViewSemaphore* semaphore = reference.viewSemaphore;
    // Answers false without a semaphore or when Lock refuses. A lock taken here is let go in
    // OnClaimCompleted.
    auto begin = [semaphore] { return semaphore != nullptr && semaphore->Lock(); };
    auto completed = [this](const std::shared_ptr<RewardResult>& result, const QuestInstancePtr& claimed) {
        OnClaimCompleted(result, claimed);
    };
    claimButton->Init(reference, completed, begin, false, kRefreshAfterClaimDelay, rewardSource);
    if (debugClaimButton) {
        debugClaimButton->Init(reference, completed, begin, false, kRefreshAfterClaimDelay, rewardSource);
    }
    if (questReward) {
        questReward->Init(*reference.menuSetup, *userProgressionData, std::string(kAssetBundleGroup));
    }
    if (liveEventPointsLabel) {
        liveEventPointsLabel->Init(userProgressionData->questsDataView);
    }
    if (sequenceProgressBar) {
        // The width is read here, before ShowSequenceProgressBar resizes the bar for the first
        // time. Read later, it would be an already scaled width, and the scaling would build on
        // itself.
        if (RectTransform* rect = sequenceProgressBar->GetNode().FindRect()) {
            sequenceProgressBarOriginalWidth = rect->Size().x;
        }
    }
    // Close returns early unless shown is set, so the flag goes up first to let it switch an
    // active node off. At this point nothing is subscribed and no callback is stored, so those
    // steps of Close have no effect.
    shown = true;
    Close();
}

// Both tests count: shown can still be true while a parent node is switched off, and the popup
// then counts as closed for Close, RefreshQuest and OnQuestProgress.
bool QuestDetailsPopup::IsAliveAndActive() const {
    return shown && GetNode().IsActiveInHierarchy();
}

void QuestDetailsPopup::Show(const QuestInstancePtr& openedWith, std::optional<DeepLink> returnLink,
                             std::function<void()> hideCallback) {
    if (openedWith == nullptr) {
        return;
    }
    // The quest asked for is marked seen before it may be swapped for another of its sequence. If
    // the second quest of a chain is passed in and the third is the visible one, the second is
    // marked and the third is drawn. Without a visible quest the one passed in is drawn.
    userProgressionData->quests.SetQuestSeen(openedWith);
    quest = userProgressionData->questsDataView.GetVisibleQuestInSequence(*openedWith);
    if (quest == nullptr) {
        quest = openedWith;
    }
    forceNavigationReturnLink = std::move(returnLink);
    closeCallback = std::move(hideCallback);
    shown = true;
    // The node goes on before the subscription, because the event handlers turn calls away while
    // it is inactive.
    GetNode().SetActive(true);
    UpdateState();
    Subscribe();
    // Rebuilt last: the texts, objective rows and visible panels that the layout has to measure
    // are set by UpdateState.
    for (const Ref<Node>& node : layoutGroupsToRebuild) {
        if (node.Get() != nullptr) {
            Layout::RebuildNow(*node);
        }
    }
}

// The flag lets Show be called again on an open popup: quest and callback are replaced, but the
// handlers are not added a second time, which would make one event redraw the popup twice.
void QuestDetailsPopup::Subscribe() {
    if (subscribed) {
        return;
    }
    subscribed = true;
    userProgressionData->quests.questsProgressUpdater.onQuestProgress.Subscribe(
        this, [this](const QuestInstancePtr& progressed, const AQuestObjectiveConfig& objective) {
            OnQuestProgress(progressed, objective);
        });
    GlobalEvents::onGameStateSynced.Subscribe(this, [this] { RefreshQuest(); });
}

// May be called without a subscription, as the Close inside Init does. Removal goes by the owner
// pointer, so it must be the same this that Subscribe passed.
void QuestDetailsPopup::Unsubscribe() {
    if (!subscribed) {
        return;
    }
    subscribed = false;
    userProgressionData->quests.questsProgressUpdater.onQuestProgress.Unsubscribe(this);
    GlobalEvents::onGameStateSynced.Unsubscribe(this);
}

// Redraws the whole popup from quest. The display state is worked out first and kept in the field,
// because PopulateObjectives reads it from there.
void QuestDetailsPopup::UpdateState() {
    if (quest == nullptr) {
        return;
    }
    displayState = userProgressionData->questsDataView.GetQuestDisplayState(*quest);
    if (questElementLayout.Get() != nullptr) {
        questElementLayout->Show(quest);
    }
    // Must run before the IsActive questions below and in PopulateObjectives: they ask which nodes
    // the state just shown has switched on, and would otherwise be answered for the previous
    // state.
    questStateBehavior->Show(displayState);
    claimButton->Show(quest);
    if (debugClaimButton) {
        debugClaimButton->Show(quest);
    }
    if (questReward) {
        questReward->Show(quest, questStateBehavior->IsActive(&questReward->GetNode()));
    }
    ShowFlavourText();
    ShowFlavourArt();
    if (questSequenceIcons) {
        questSequenceIcons->Show(quest);
    }
    ShowSequenceProgressBar(quest, displayState);
    vipQuestContentSwitcher.Show(quest->config != nullptr && quest->config->HasProductLock());
    if (liveEventPointsLabel) {
        liveEventPointsLabel->Show(quest);
    }
    PopulateObjectives();
    if (questTimer) {
        questTimer->Show(quest, questStateBehavior->IsActive(&questTimer->GetNode()));
    }
}

// The config holds a localization key, not the text itself. A missing config counts as an empty
// key: the panel is hidden and the label keeps its old text, which matters only if the label sits
// outside that panel.
void QuestDetailsPopup::ShowFlavourText() {
    const std::string flavour = quest->config != nullptr ? quest->config->parameters.flavourText : std::string{};
    if (flavourTextPanel) {
        flavourTextPanel->SetActive(!flavour.empty());
    }
    if (flavourTextLabel && !flavour.empty()) {
        flavourTextLabel->SetText(LocalizationUtil::GetString(flavour));
    }
}

// Only the presence of the parameter is tested, not its value. The two headers get opposite
// states, so when both exist exactly one is switched on.
void QuestDetailsPopup::ShowFlavourArt() {
    const bool art = quest->config != nullptr && quest->config->parameters.parameters.contains("featureArt");
    if (flavourArtHeaderPanel) {
        flavourArtHeaderPanel->SetActive(art);
    }
    if (defaultHeaderPanel) {
        defaultHeaderPanel->SetActive(!art);
    }
}

// Sets the bar's length and fill from the quest's place in its chain or ladder. A quest that is in
// both is drawn as a chain, and one in neither hides the bar.
void QuestDetailsPopup::ShowSequenceProgressBar(const QuestInstancePtr& shownQuest, QuestDisplayState state) {
    if (!sequenceProgressBar) {
        return;
    }
    int segments = 0;
    int current = 0;
    if (shownQuest->isPartOfChain()) {
        segments = shownQuest->chain.count();
        current = shownQuest->chain.index;
    } else if (shownQuest->isPartOfLadder()) {
        segments = shownQuest->ladder.count();
        current = shownQuest->ladder.index;
    } else {
        sequenceProgressBar->GetNode().SetActive(false);
        return;
    }
    sequenceProgressBar->GetNode().SetActive(true);
    if (RectTransform* rect = sequenceProgressBar->GetNode().FindRect()) {
        // The width grows with the logarithm of the segment count, so long sequences do not
        // stretch the bar in proportion. With an original width of 800 and 8 sections, 2 segments
        // give 800 / 3 + 16, about 283; 8 give 816; 64 give 1616, which is cut to a maximum of
        // 1400. The section count must be above 1, since log10(1) is 0 and is divided by here.
        // Segments are raised to at least 1 because log10(0) has no finite value.
        const float sections = static_cast<float>(maxSectionsForOriginalProgressbarWidth);
        const float width = sequenceProgressBarOriginalWidth / std::log10(sections) *
                                std::log10(static_cast<float>(std::max(segments, 1))) +
                            2 * sections;
        rect->SetSize({std::min(width, sequenceProgressBarMaxWidth), rect->Size().y});
    }
    sequenceProgressBar->Init(segments);
    // A finished quest counts its own segment as filled. At index 2 of 5 a quest in progress fills
    // 2 and marks 3 as next, while a completed or claimed one fills 3 and marks no next step.
    const bool done = state == QuestDisplayState::Completed || state == QuestDisplayState::Claimed;
    if (done) {
        ++current;
    }
    sequenceProgressBar->SetProgress(static_cast<float>(current), segments, true);
    if (!done) {
        sequenceProgressBar->SetNextProgress(static_cast<float>(current + 1), segments);
    }
}

// Looks the elements up in the tree at each call, so the pointers are good only until
// PopulateObjectives destroys and rebuilds the rows.
std::vector<QuestObjectiveElement*> QuestDetailsPopup::Objectives() const {
    return objectivesRoot->GetComponentsInChildren<QuestObjectiveElement>(true);
}

// Rebuilds the objective rows from the config when the current state shows their root; otherwise
// the existing rows are left as they are. The go button is offered on a row only if the state
// allows it and that objective has a link to go to.
void QuestDetailsPopup::PopulateObjectives() {
    const bool goAllowed = questStateBehavior->IsActive(std::string("Go Button"));
    QuestsProgressionData& quests = userProgressionData->quests;
    if (questStateBehavior->IsActive(objectivesRoot.Get()) && quest->config != nullptr) {
        // Old rows are detached before they are destroyed, so the root holds none of them when the
        // new ones are added.
        for (Node* child : objectivesRoot->Children()) {
            child->SetParent(nullptr, engine::Keep::Local);
            child->DestroyNow();
        }
        for (const auto& objective : quest->config->objectives) {
            auto* element = RenderUtil::InstantiateBlueprint<QuestObjectiveElement>(questObjectiveBlueprint.Get(),
                                                                                    objectivesRoot.Get());
            if (element == nullptr) {
                continue;
            }
            element->GetNode().SetActive(true);
            // The row receives a way to close this popup.
            element->Init(*menuReference, std::string(kAssetBundleGroup), Bind(this, [this] { Close(); }));
            element->ShowObjective(quest, *objective, displayState, forceNavigationReturnLink,
                                   goAllowed && QuestsProgressionData::HasGoToLink(objective.get()), true);
            // The progress is marked seen after the row has been drawn, so ShowObjective still
            // works with the value seen before.
            quests.SetProgressSeen(quest, *objective, quests.GetQuestObjectiveProgressValue(*quest, *objective, true));
        }
    }
    if (goAllowed && progressLockedContent) {
        // One arm is a temporary, so the conditional yields a temporary whose life this const
        // reference extends to the end of the block. The size test comes first below because
        // front() on an empty vector is undefined.
        const auto& objectives = quest->config != nullptr ? quest->config->objectives
                                                          : std::vector<std::shared_ptr<const AQuestObjectiveConfig>>{};
        progressLockedContent->SetActive(
            objectives.size() == 1 && quests.HasGoToLink(quest) &&
            quests.IsQuestObjectiveLockedByLineupRestrictions(*quest, *objectives.front()));
    }
}

// Runs when the game state has been synced. The held instance is exchanged for a refreshed one,
// and a null result means there is nothing left to show, so the popup closes instead of drawing
// old data.
void QuestDetailsPopup::RefreshQuest() {
    if (!IsAliveAndActive()) {
        GrixLogger::LogWarning("QuestDetailsPopup that is not active is getting RefreshQuest updates");
        return;
    }
    quest = userProgressionData->quests.RefreshQuestInstance(quest);
    if (quest == nullptr) {
        Close();
        return;
    }
    UpdateState();
}

void QuestDetailsPopup::OnQuestProgress(const QuestInstancePtr& progressed,
                                        [[maybe_unused]] const AQuestObjectiveConfig& objective) {
    if (!IsAliveAndActive()) {
        GrixLogger::LogWarning("QuestDetailsPopup that is not active is getting OnQuestProgress updates");
        return;
    }
    // Compared by questStateId and not by pointer, since a refresh can replace the instance this
    // popup holds. Progress on other quests causes no redraw.
    if (progressed != nullptr && quest != nullptr && progressed->questStateId == quest->questStateId) {
        UpdateState();
    }
}

void QuestDetailsPopup::OnClaimCompleted([[maybe_unused]] const std::shared_ptr<RewardResult>& rewardResult,
                                         [[maybe_unused]] const QuestInstancePtr& claimed) {
    // The semaphore counts the delay down itself, so the lock is let go even when the popup is gone by then.
    if (menuReference->viewSemaphore != nullptr) {
        menuReference->viewSemaphore->Release(kRefreshAfterClaimDelay);
    }
    // The same delay as the lock's release above. The callback refreshes the quest held at that
    // moment, not the one passed in as claimed.
    Schedule(kRefreshAfterClaimDelay, Bind(this, [this] {
                 QuestInstancePtr refreshed = userProgressionData->quests.RefreshQuestInstance(quest);
                 if (refreshed == nullptr) {
                     Close();
                     return;
                 }
                 questMenuState->RefreshQuest(refreshed);
                 // After a claim the sequence may show another quest. If the second quest of a
                 // chain was claimed and the third is now visible and in progress, the popup
                 // redraws for the third; if the quest found is itself claimed, as at the end of a
                 // sequence, the popup closes.
                 QuestInstancePtr next = userProgressionData->questsDataView.GetVisibleQuestInSequence(*refreshed);
                 quest = next != nullptr ? next : refreshed;
                 displayState = userProgressionData->questsDataView.GetQuestDisplayState(*quest);
                 if (displayState == QuestDisplayState::Claimed) {
                     Close();
                 } else {
                     UpdateState();
                 }
             }));
}

// Safe to repeat: a second call finds shown false and stops at the guard. That ends the loop in
// which the callback calls the container's Hide, which calls Close again, so shown must be cleared
// before the callback runs.
void QuestDetailsPopup::Close() {
    if (!IsAliveAndActive()) {
        return;
    }
    if (questElementLayout.Get() != nullptr) {
        questElementLayout->Reset();
    }
    Unsubscribe();
    shown = false;
    GetNode().SetActive(false);
    // The callback is moved into a local first, so that it is called once and may store a new one.
    // A moved-from std::function has an unspecified value, hence the explicit null.
    if (std::function<void()> hide = std::move(closeCallback)) {
        closeCallback = nullptr;
        hide();
    }
    GrixAssets::UnloadAssetBundleGroup(std::string(kAssetBundleGroup));
}

void QuestDetailsPopupContainer::Describe(Archive& archive) {
    AModal::Describe(archive);
}

void QuestDetailsPopupContainer::Init(const MenuReference& reference, QuestMenuState& menuState) {
    menuReference = &reference;
    questMenuState = &menuState;
    saveInSnapShot = true;
}

// Leads from a quest to its template: the layout tab that shows the quest gives a tabVisualId, and
// the setup under that id holds the blueprint. A quest that fails validation, has no config or
// matches no tab opens nothing.
void QuestDetailsPopupContainer::Show(const QuestInstancePtr& quest, std::optional<DeepLink> returnLink) {
    const QuestInstancePtr current =
        menuReference->userProgression->userProgressionData.quests.ValidateAndRefreshQuestInstance(
            quest, "QuestDetailsPopupContainer");
    if (current == nullptr || current->config == nullptr) {
        return;
    }
    const StoreLayoutConfig* layout = menuReference->gameConfig->GetQuestLayoutConfig();
    const QuestSetup* setup = menuReference->menuSetup->questSetup;
    std::string tabVisualId;
    // The search does not stop at a match, so the last matching tab wins: if the first and third
    // tabs both show the quest, the third one's id is used.
    if (layout != nullptr) {
        for (const StoreTabConfig& tab : layout->tabs) {
            for (const std::string& location : tab.GetDisplayLocations()) {
                if (current->config->IsVisibleIn(location)) {
                    tabVisualId = tab.tabVisualId;
                }
            }
        }
    }
    const TabSetup* tabSetup = setup != nullptr && !tabVisualId.empty() ? setup->GetTabSetup(tabVisualId) : nullptr;
    if (tabSetup == nullptr) {
        return;
    }
    Show(tabSetup->tabDetailsPopup, current, std::move(returnLink));
}

void QuestDetailsPopupContainer::Show(const AssetBundleBlueprintReference& blueprint, const QuestInstancePtr& quest,
                                      std::optional<DeepLink> returnLink) {
    // The popup is kept as long as the blueprint's asset name is unchanged; another name, or no
    // popup yet, has every child destroyed and a new one built. A reused popup is not initialized
    // again.
    if (questDetailsPopup.Get() == nullptr || lastShowAssetBundleBlueprintReference.empty() ||
        blueprint.AssetName() != lastShowAssetBundleBlueprintReference) {
        for (Node* child : GetNode().Children()) {
            child->SetParent(nullptr, engine::Keep::Local);
            child->DestroyNow();
        }
        questDetailsPopup =
            RenderUtil::InstantiateBlueprint<QuestDetailsPopup>(blueprint, std::string(kAssetBundleGroup), &GetNode());
        if (questDetailsPopup.Get() == nullptr) {
            // The name is stored only after a successful build and cleared on failure, so the next
            // Show tries again.
            lastShowAssetBundleBlueprintReference.clear();
            return;
        }
        questDetailsPopup->Init(*menuReference, *questMenuState);
        lastShowAssetBundleBlueprintReference = blueprint.AssetName();
    }
    // The modal is opened before the popup is filled, because the popup is a child of this node
    // and asks whether it is active in the whole hierarchy.
    menuReference->menuSystems->modalManager.Show(*this, "QuestDetailsPopupContainer", kModalDepth, false, true, false,
                                                  false, ModalGroup::Popups);
    questDetailsPopup->Show(quest, std::move(returnLink), Bind(this, [this] { Hide(); }));
    if (NotificationView* notifications = menuReference->menuSystems->NotificationView()) {
        notifications->Hide(*this);
    }
}

// Closes the popup but keeps it built for the next Show. The popup's own Close calls back into
// this method; the nested call gets no further than the guard in Close, runs the steps below, and
// the outer call then runs them once more.
void QuestDetailsPopupContainer::Hide() {
    if (QuestDetailsPopup* content = questDetailsPopup.Get()) {
        content->Close();
    }
    GetNode().SetActive(false);
    if (NotificationView* notifications = menuReference->menuSystems->NotificationView()) {
        notifications->UnHide(*this);
    }
}

// Unlike Hide, this destroys the popup and unloads the container's asset group. Hide goes first so
// that the popup can unsubscribe while it still exists. Clearing the name makes the next Show
// build anew.
void QuestDetailsPopupContainer::Close() {
    Hide();
    if (QuestDetailsPopup* content = questDetailsPopup.Get()) {
        content->GetNode().DestroyNow();
    }
    questDetailsPopup = nullptr;
    lastShowAssetBundleBlueprintReference.clear();
    GrixAssets::UnloadAssetBundleGroup(std::string(kAssetBundleGroup));
}

void QuestDetailsPopupContainer::OnFrame() {
    // A claim whose experience levels the hero up opens the level-up screen, a slide-up that a popup would stand
    // over while it follows the claim to the sequence's next quest: the details give way, and the list, refreshed
    // when the level-up ends, shows that quest.
    MenuSystems* menus = menuReference != nullptr ? menuReference->menuSystems : nullptr;
    // Before Init menuReference is null, both menus then come out null, and Hide, which
    // dereferences menuReference, is not reached.
    const LevelUpMenu* levelUp = menus != nullptr ? menus->GetLevelUpMenu(false) : nullptr;
    const DiskLevelUpMenu* diskLevelUp = menus != nullptr ? menus->GetDiskLevelUpMenu(false) : nullptr;
    if ((levelUp != nullptr && levelUp->IsOpen()) || (diskLevelUp != nullptr && diskLevelUp->IsOpen())) {
        Hide();
    }
}

// The press is marked as used here, and the popup is hidden, not destroyed.
void QuestDetailsPopupContainer::OnModalBackButtonPressed(bool& consume) {
    consume = true;
    Hide();
}

}  // namespace grix
