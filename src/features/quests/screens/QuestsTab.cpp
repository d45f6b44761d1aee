/*
 * Lists quests in sections, one container per quest or sequence, and keeps them current while the
 * tab shows. Show rebuilds the sections from the player's quest data, then subscribes to quest
 * events; Hide undoes the subscription and saves if a quest was seen. Focus and tutorial wishes
 * are not carried out where they arise: they are left in fields, and OnFrame serves them once the
 * elements can be found. Init has to come before any of this, for the tab and for each section.
 * The VIP unlock runs alongside, holding the view semaphore until its delayed step or Hide lets it
 * go.
 */
#include "features/quests/screens/QuestsTab.h"

#include <utility>

#include <fmt/format.h>

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/quests/QuestConfig.h"
#include "content/quests/QuestInstanceConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/events/GlobalEvents.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/TimeManager.h"
#include "engine/math/Random.h"
#include "engine/render/images/Sprite.h"
#include "engine/render/materials/Material.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "features/battlepass/logic/BattlePassProgression.h"
#include "features/quests/screens/QuestDetailsPopup.h"
#include "features/quests/screens/QuestTutorial.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/quests/BattlePassProgressionData.h"
#include "progress/quests/QuestsProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/layout/PanelBehaviours.h"
#include "ui/widgets/lists/ScrollCulling.h"
#include "ui/widgets/rewards/RewardsNotification.h"
#include "ui/widgets/utils/ViewSemaphore.h"

namespace grix {
namespace {

constexpr float kFocusOffset = -200;
/// The VIP unlock: the wait after the scroll to the first locked quest, and the semaphore's release after it.
constexpr float kUnlockStartSeconds = 0.5F;
constexpr float kUnlockReleaseSeconds = 0.4F;

void DestroyChildren(Node& node) {
    for (Node* child : node.Children()) {
        child->SetParent(nullptr, engine::Keep::Local);
        child->DestroyNow();
    }
}

}  // namespace

// AddQuest and GetContainerOfElement both take their key from here, so that a container is found
// again under the id it was made with. Quests of one sequence give the same key and so resolve to
// the same container.
std::string QuestElementSection::GetContainerId(const QuestInstanceConfig& quest) {
    return quest.isPartOfSequence() ? QuestSequencesHelper::GetQuestSequenceId(quest) : quest.questId;
}

void QuestElementSection::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, root, elementBlueprint, elementContainerBlueprint, headerText, header, noElementsPanel);
}

// Must run before Populate or AddQuest, which use the cache made here without a check. The
// reference and the menu state are kept as pointers and have to outlive the section, while the
// bundle group is copied.
void QuestElementSection::Init(const MenuReference& reference, QuestMenuState& menuState, const std::string& group) {
    menuReference = &reference;
    questMenuState = &menuState;
    assetBundleGroup = group;
    elementsContainerCache = std::make_unique<ContainerCache>(*elementContainerBlueprint);
}

void QuestElementSection::Populate(const QuestInstanceList& quests,
                                   std::function<void(const QuestInstancePtr&)> onPressed, const std::string& text,
                                   const SectionConfig& sectionConfig) {
    DestroyChildren(*root);
    if (header) {
        header->SetActive(sectionConfig.showHeader);
    }
    if (sectionConfig.showHeader && headerText) {
        headerText->SetText(text);
    }
    // The panel needs both an empty list and a config that asks for it; with showEmptySection off,
    // an empty section shows no panel. The header follows its own flag and can stand over an empty
    // list.
    if (noElementsPanel) {
        noElementsPanel->SetActive(quests.empty() && sectionConfig.showEmptySection);
    }
    root->SetActive(!quests.empty());
    if (quests.empty()) {
        return;
    }
    onQuestElementPressed = std::move(onPressed);
    for (int i = 0; i < static_cast<int>(quests.size()); ++i) {
        AddQuest(quests[i], i);
    }
}

void QuestElementSection::AddQuest(const QuestInstancePtr& quest, int index) {
    QuestElementContainer* container = elementsContainerCache->GetContainer(GetContainerId(*quest), *root, index);
    if (container == nullptr) {
        return;
    }
    // The container gets the blueprint and the steps that set an element up, not a finished
    // element. The steps read the section's members when they run, so the section has to live as
    // long as its containers can call them.
    container->Init(
        [this, quest, container](QuestElement& element) {
            element.Init(*menuReference, *questMenuState, assetBundleGroup);
            element.Show(quest, container, QuestDisplayState::None, true);
            element.onPressed = onQuestElementPressed;
        },
        elementBlueprint.Get(), [](QuestElement& element) { element.OnBecameFullyVisible(); });
}

void QuestElementSection::Add(const QuestInstancePtr& quest) {
    AddQuest(quest, static_cast<int>(root->Children().size()) - 1);
    // Populate leaves the root inactive for an empty list, so the first quest added afterwards has
    // to switch it on.
    root->SetActive(true);
}

// Gives null for a null quest, and also before Init, when there is no cache yet.
QuestElementContainer* QuestElementSection::GetContainerOfElement(const QuestInstancePtr& quest) const {
    return quest != nullptr && elementsContainerCache != nullptr
               ? elementsContainerCache->GetContainer(GetContainerId(*quest))
               : nullptr;
}

void QuestElementSection::CallOnAllVisibleElements(const std::function<void(QuestElement&)>& callBack) const {
    if (elementsContainerCache != nullptr) {
        elementsContainerCache->CallOnAllVisibleElements([&callBack](QuestElement* element) {
            if (element != nullptr) {
                callBack(*element);
            }
        });
    }
}

// May be called before Init and more than once: Hide releases the sections, and the rebuild at the
// next Show releases the same ones again before it drops them.
void QuestElementSection::Release() {
    if (elementsContainerCache != nullptr) {
        elementsContainerCache->Release();
    }
}

void QuestsTab::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, questElementSectionBlueprint, questSectionsRoot, focusOnBehavior, emptyGroup,
                questDebugElementSectionBlueprint);
}

// The setup and the layout entry are copied; the menu reference, menu state and tutorial are held
// as pointers and must outlive the tab. The tutorial may be null, and each use checks for it. The
// tab ends up inactive, which Show relies on, as it does nothing on an active tab.
void QuestsTab::Init(const MenuReference& reference, QuestMenuState& menuState, const std::string& group,
                     const TabSetup& setup, const StoreTabConfig& config, QuestTutorial* tutorial,
                     BoolQuestFunction detailsFilter) {
    questTutorial = tutorial;
    menuReference = &reference;
    questMenuState = &menuState;
    assetBundleGroup = group;
    tabSetup = setup;
    tabConfig = config;
    showQuestDetailsPopup = std::move(detailsFilter);
    focusOnBehavior->Init(kFocusOffset);
    GetNode().SetActive(false);
}

void QuestsTab::Show() {
    const QuestInstancePtr pending = questMenuState->questPendingShow;
    Show(pending);
    // Cleared even when the call above returned early because the tab was already active, so a
    // pending quest is used up by one Show and does not open again at the next.
    questMenuState->questPendingShow = nullptr;
    GetNode().SetActive(true);
}

// The list is rebuilt before the focus is chosen, because PopulateQuests may itself set a quest to
// focus on. A quest to open with then replaces that choice and opens its details at once. Without
// one, or while a tutorial has precedence, the list goes to its top, though a focus left by
// PopulateQuests is still served in the next frame.
void QuestsTab::Show(const QuestInstancePtr& questOpenedWith) {
    if (GetNode().IsActive()) {
        return;
    }
    PopulateQuests();
    GetNode().SetActive(true);
    if (questTutorial != nullptr && questTutorial->IsTimeToFinishEarlyDailyQuests()) {
        // Remembered here and started by OnFrame, so the tutorial opens after the tab has finished
        // showing. Until then the flag also keeps the details of the quest from opening over it.
        showBattlePassTutorial = true;
    }
    if (questOpenedWith == nullptr || (questTutorial != nullptr && questTutorial->IsTutorialActive()) ||
        showBattlePassTutorial) {
        focusOnBehavior->SetToTop();
    } else {
        questToFocusOn = questOpenedWith;
        OnQuestElementPressed(questOpenedWith);
    }
    // Reset before subscribing, so that only quests seen during this showing make Hide save.
    saveUserDataOnClose = false;
    Subscribe();
}

// The flag makes a second call harmless and pairs with Unsubscribe, which does nothing unless this
// ran. An event added here needs its counterpart there, or a hidden tab would go on reacting to
// it.
void QuestsTab::Subscribe() {
    if (subscribed) {
        return;
    }
    subscribed = true;
    QuestsProgressionData& quests = menuReference->userProgression->userProgressionData.quests;
    quests.questsProgressUpdater.onQuestProgress.Subscribe(
        this, [this](const QuestInstancePtr& quest, const AQuestObjectiveConfig& objective) {
            OnQuestProgress(quest, objective);
        });
    quests.onQuestSeen.Subscribe(this, [this] { OnQuestSeen(); });
    quests.onQuestStarted.Subscribe(this, [this](const QuestInstancePtr& quest) { OnQuestStarted(quest); });
    questMenuState->onRefreshQuest.Subscribe(this, [this](const QuestInstancePtr& quest) { RefreshQuest(quest); });
    GlobalEvents::onGameStateSynced.Subscribe(this, [this] { PopulateQuests(); });
}

void QuestsTab::Unsubscribe() {
    if (!subscribed) {
        return;
    }
    subscribed = false;
    QuestsProgressionData& quests = menuReference->userProgression->userProgressionData.quests;
    quests.questsProgressUpdater.onQuestProgress.Unsubscribe(this);
    quests.onQuestSeen.Unsubscribe(this);
    quests.onQuestStarted.Unsubscribe(this);
    questMenuState->onRefreshQuest.Unsubscribe(this);
    GlobalEvents::onGameStateSynced.Unsubscribe(this);
}

// Without sorting, an empty sort function is passed; the tab's counter uses that, since order does
// not change a count.
void QuestsTab::GetVisibleQuests(QuestInstanceList& result, const std::string& displayLocation,
                                 bool sortByState) const {
    const QuestsDataView& view = menuReference->userProgression->userProgressionData.questsDataView;
    view.GetVisibleQuestsForDisplayLocation(
        result, displayLocation, tabSetup.sectionConfig.hideCompletedQuests,
        sortByState ? QuestsDataView::Sort([&view](QuestInstanceList& list) { view.SortQuestsByState(list); })
                    : QuestsDataView::Sort{},
        sortByState);
}

void QuestsTab::PopulateQuests() {
    // The sections let their elements go while their nodes still exist; the nodes are destroyed a
    // few lines below. A reference whose section is already gone is skipped.
    for (auto& [location, section] : questElementSections) {
        if (section.Get() != nullptr) {
            section->Release();
        }
    }
    questElementSections.clear();
    lockedQuests.clear();
    DestroyChildren(*questSectionsRoot);
    questCount = 0;
    const QuestsProgressionData& quests = menuReference->userProgression->userProgressionData.quests;
    // The time of the next rebuild starts one day ahead and is pulled in by quests in progress
    // that end sooner. At 10:00, with quests ending at 15:00 and 12:00, it becomes 15:00 and then
    // 12:00; with none ending within the day it stays at 10:00 tomorrow.
    nextRefreshNeededOn = TimeManager::ServerTimeUtc().AddDays(1);
    for (const StoreSectionConfig& sectionConfig : tabConfig.sections) {
        QuestInstanceList list;
        GetVisibleQuests(list, sectionConfig.displayLocation, true);
        questCount += static_cast<int>(list.size());
        auto* section = RenderUtil::InstantiateBlueprint<QuestElementSection>(questElementSectionBlueprint.Get(),
                                                                              questSectionsRoot.Get());
        if (section == nullptr) {
            continue;
        }
        section->GetNode().SetActive(true);
        section->Init(*menuReference, *questMenuState, assetBundleGroup);
        section->Populate(list, Bind(this, [this](const QuestInstancePtr& quest) { OnQuestElementPressed(quest); }),
                          LocalizationUtil::GetString(sectionConfig.header), tabSetup.sectionConfig);
        questElementSections[sectionConfig.displayLocation] = section;
        if (!list.empty()) {
            // The first quest of the last section that has any decides the event that ResetRedDots
            // passes on. It is null if that quest has no live parent event.
            liveEvent = list.front()->parentLiveEvent.lock();
        }
        for (const QuestInstancePtr& quest : list) {
            if (questTutorial != nullptr && questTutorial->IsQuestForTutorial(quest)) {
                tutorialQuest = quest;
                // The list turns to the quest only for a tutorial that points at it; otherwise it opens at its top.
                if (questTutorial->IsDailyQuestTutorialDue()) {
                    questToFocusOn = quest;
                }
            }
            // This goes by the config having a product lock, not by the quest's present state, so
            // UnlockQuests still has these quests at hand after the product was bought.
            if (quest->config != nullptr && quest->config->HasProductLock()) {
                lockedQuests.push_back(quest);
            }
            if (quest->endsOn && quests.GetState(*quest) == QuestState::InProgress &&
                *quest->endsOn < nextRefreshNeededOn) {
                nextRefreshNeededOn = *quest->endsOn;
            }
        }
    }
    questSectionsRoot->SetActive(questCount > 0);
    // The new entries are culled at once, not at the list's next periodic pass.
    if (auto* culler = GetNode().GetComponentInChildren<ScrollRectElementCuller>(true)) {
        culler->ForceCullFor(5);
    }
    if (emptyGroup) {
        emptyGroup->SetActive(questCount == 0);
    }
}

QuestElementSection* QuestsTab::GetSection(const std::string& displayLocation) const {
    auto found = questElementSections.find(displayLocation);
    return found != questElementSections.end() ? found->second.Get() : nullptr;
}

void QuestsTab::OnFrame() {
    // Until Init has run there is nothing to update.
    if (menuReference == nullptr) {
        return;
    }
    // The tutorial points at the quest's entry in the list: while the details of a quest cover the list, it waits.
    const QuestDetailsPopupContainer* details =
        menuReference->menuSystems != nullptr ? menuReference->menuSystems->GetQuestDetailsPopup(false) : nullptr;
    const bool detailsOpen = details != nullptr && details->IsOpen();
    if (shownTutorialQuest != nullptr && questTutorial != nullptr) {
        // Three cases for a tutorial this tab opened: ended, it is forgotten and not shown again
        // from here; covered by details, it is closed and its quest goes back to waiting;
        // otherwise it stays as it is.
        if (!questTutorial->IsTutorialActive()) {
            shownTutorialQuest = nullptr;
        } else if (detailsOpen) {
            // Put away, and shown again on the entry once the details have closed.
            questTutorial->Close();
            tutorialQuest = std::move(shownTutorialQuest);
            shownTutorialQuest = nullptr;
        }
    }
    // The quest waits here, frame after frame, until its element is visible, since the tutorial
    // needs an element to point at.
    if (tutorialQuest != nullptr && questTutorial != nullptr && !detailsOpen) {
        QuestElementContainer* container = nullptr;
        if (QuestElement* element = GetVisibleQuestElement(tutorialQuest, container)) {
            questTutorial->ShowDailyQuestTutorial(tutorialQuest, *element, {});
            if (questTutorial->IsTutorialActive()) {
                shownTutorialQuest = tutorialQuest;
            }
            // Cleared whether or not a popup opened, so the tutorial is asked for once and not in
            // each frame. It comes back through a rebuild, or when details covered an open
            // tutorial.
            tutorialQuest = nullptr;
        }
    }
    if (showBattlePassTutorial && questTutorial != nullptr) {
        questTutorial->StartFinishEarlyDailyQuestsTutorial();
        showBattlePassTutorial = false;
    }
    // The scheduler stands first in the condition so that it receives each frame's delta; behind
    // the date check it would miss the time until the deadline. The rebuild sets a new deadline.
    if (updateQuestsScheduler.IsScheduled(engine::Time::Delta()) &&
        (nextRefreshNeededOn - TimeManager::ServerTimeUtc()) <= TimeSpan::Zero()) {
        PopulateQuests();
    }
    // Comes last, so that a focus set by the rebuild just above is served in the same frame.
    FocusOnSelectedQuest();
}

Node* QuestsTab::GetQuestElementSceneNode(const QuestInstancePtr& quest) const {
    for (const auto& [location, section] : questElementSections) {
        if (section.Get() == nullptr) {
            continue;
        }
        if (QuestElementContainer* container = section->GetContainerOfElement(quest)) {
            return &container->GetNode();
        }
    }
    return nullptr;
}

// The two results differ on purpose: a quest that is listed but out of view gives its container
// and a null element, an unlisted one gives null for both. UnlockQuests depends on this to scroll
// to a quest that is not yet visible.
QuestElement* QuestsTab::GetVisibleQuestElement(const QuestInstancePtr& quest,
                                                QuestElementContainer*& container) const {
    container = nullptr;
    for (const auto& [location, section] : questElementSections) {
        if (section.Get() == nullptr) {
            continue;
        }
        if (QuestElementContainer* found = section->GetContainerOfElement(quest)) {
            container = found;
            return found->IsVisible() ? found->GetElement() : nullptr;
        }
    }
    return nullptr;
}

void QuestsTab::FocusOn(const QuestInstancePtr& quest) {
    if (Node* node = GetQuestElementSceneNode(quest)) {
        focusOnBehavior->SetScrollTo(node);
    }
}

void QuestsTab::ScrollTo(const QuestInstancePtr& quest) {
    if (Node* node = GetQuestElementSceneNode(quest)) {
        focusOnBehavior->ScrollTo(node);
    }
}

// The wish is dropped after one try, even if no section lists the quest, so the list does not keep
// jumping while the player scrolls.
void QuestsTab::FocusOnSelectedQuest() {
    if (questToFocusOn != nullptr) {
        FocusOn(questToFocusOn);
        questToFocusOn = nullptr;
    }
}

void QuestsTab::RefreshQuest(const QuestInstancePtr& quest) {
    // A pending focus is given up, so that a change to a quest does not move the list.
    questToFocusOn = nullptr;
    QuestElementContainer* container = nullptr;
    if (QuestElement* element = GetVisibleQuestElement(quest, container)) {
        element->Show(quest, nullptr, QuestDisplayState::None, true);
    }
}

void QuestsTab::OnQuestProgress(const QuestInstancePtr& quest,
                                [[maybe_unused]] const AQuestObjectiveConfig& objective) {
    // Checked first because RefreshQuest drops a pending focus, which progress on a quest that is
    // not shown should not do.
    if (menuReference->userProgression->userProgressionData.questsDataView.IsQuestVisible(*quest, false)) {
        RefreshQuest(quest);
    }
}

void QuestsTab::OnQuestStarted(const QuestInstancePtr& quest) {
    if (!GetNode().IsActiveInHierarchy()) {
        return;
    }
    // The work waits one second, and the tab may be hidden by then, hence the second check inside.
    // The quest is captured by value and stays alive for the wait.
    Schedule(1, Bind(this, [this, quest] {
                 if (!GetNode().IsActiveInHierarchy()) {
                     return;
                 }
                 QuestElementContainer* container = nullptr;
                 if (QuestElement* element = GetVisibleQuestElement(quest, container)) {
                     element->Show(quest, nullptr, QuestDisplayState::None, true);
                     questToFocusOn = nullptr;
                     return;
                 }
                 for (auto& [location, section] : questElementSections) {
                     // The quest goes into the sections whose display location its config has a
                     // presentation for; a quest without a config is added nowhere.
                     if (section.Get() != nullptr && quest->config != nullptr &&
                         quest->config->GetPresentation(location) != nullptr) {
                         section->Add(quest);
                         questToFocusOn = quest;
                     }
                 }
             }));
}

void QuestsTab::OnQuestSeen() {
    // The save is left to Hide: ten quests seen in one showing ask ten times for a badge update
    // but save once.
    saveUserDataOnClose = true;
    // A quest seen is no longer new: the tab's and the overview's badges count it no more.
    GlobalEvents::RequestRedDotUpdate();
}

// Show also comes through here for the quest it opens with. An empty filter lets every quest open
// its details; a filter that returns false stops the popup.
void QuestsTab::OnQuestElementPressed(const QuestInstancePtr& quest) {
    if (showQuestDetailsPopup && !showQuestDetailsPopup(quest)) {
        return;
    }
    if (QuestDetailsPopupContainer* popup = menuReference->menuSystems->GetQuestDetailsPopup()) {
        popup->Show(tabSetup.tabDetailsPopup, quest, DeepLink::Create(DeepLink::DeepLinkPart::Quests));
    }
}

void QuestsTab::ResetRedDots() {
    menuReference->userProgression->userProgressionData.quests.ResetSeenQuests(liveEvent.get());
}

// Beyond hiding the node, this gives back what the showing took: elements, a running scroll, the
// unlock's hold on the view, the subscriptions and the pending save.
void QuestsTab::Hide() {
    questToFocusOn = nullptr;
    focusOnBehavior->Stop();
    focusOnBehavior->SetToTop();
    for (auto& [location, section] : questElementSections) {
        if (section.Get() != nullptr) {
            section->Release();
        }
    }
    RewardsNotification::DismissNotification();
    // An unlock cut short by the tab's hiding lets the view go too.
    ReleaseAfterUnlock();
    Unsubscribe();
    if (saveUserDataOnClose) {
        menuReference->userProgression->userProgressionData.SaveAfterFrame();
        saveUserDataOnClose = false;
    }
    GetNode().SetActive(false);
}

void QuestsTab::UpdateTabTextToggle(TextToggle& textToggle) {
    if (!tabSetup.showNumEntries) {
        return;
    }
    int count = 0;
    // Counted afresh from the quest data instead of taken from questCount, so the number is right
    // for a tab that has not been populated. Sections with 3 and 2 quests add " (5)" to the label.
    // The text starts from the localized string each time, so repeated updates do not pile up
    // numbers.
    for (const StoreSectionConfig& sectionConfig : tabConfig.sections) {
        QuestInstanceList list;
        GetVisibleQuests(list, sectionConfig.displayLocation, false);
        count += static_cast<int>(list.size());
    }
    if (textToggle.label) {
        textToggle.SetLabel(LocalizationUtil::GetString(textToggle.LocaString()) + " (" + std::to_string(count) + ")");
    }
}

bool QuestsTab::TryTransitionUnlockSequence(MenuInputBlocker& menuInputBlocker, bool debugTestUnlockSequence,
                                            bool& hasPlayedQuestUnlockTransition) {
    hasPlayedQuestUnlockTransition = false;
    if (!GetNode().IsActiveInHierarchy() || menuReference == nullptr || menuReference->userProgression == nullptr) {
        return false;
    }
    UserProgression& userProgression = *menuReference->userProgression;
    const std::shared_ptr<LiveEventProgressionData> event =
        userProgression.userProgressionData.liveEvents.GetCurrentBattlePassEvent();
    // A debug run passes even without an event, which is why the event is checked for null again
    // below.
    if (!BattlePassProgressionData::ShouldShowVipUnlockSequenceForQuests(event.get()) && !debugTestUnlockSequence) {
        return false;
    }
    ViewSemaphore* semaphore = menuReference->viewSemaphore;
    if (semaphore == nullptr || !semaphore->LockWithInputBlocking(menuInputBlocker)) {
        return false;
    }
    hasPlayedQuestUnlockTransition = true;
    // Marked as seen only once the semaphore is held: if the lock is refused, the sequence is
    // still due and can be tried again later.
    if (event != nullptr) {
        userProgression.battlePassProgression->SetVipUnlockSequenceOnQuestsSeen(event.get());
    }
    MenuInputBlocker* blocker = &menuInputBlocker;
    // Has to be set before UnlockQuests, which calls its callback at once when no locked quest is
    // listed; set afterwards, the release would stay behind and the view would remain locked. The
    // semaphore and the blocker are captured as pointers and must live until it runs.
    unlockRelease = [semaphore, blocker] { semaphore->ReleaseWithInputBlocking(*blocker, kUnlockReleaseSeconds); };
    UnlockQuests(Bind(this, [this] { ReleaseAfterUnlock(); }), debugTestUnlockSequence);
    return true;
}

void QuestsTab::UnlockQuests(std::function<void()> onDone, bool debugTest) {
    QuestInstancePtr first;
    for (const QuestInstancePtr& quest : lockedQuests) {
        QuestElementContainer* container = nullptr;
        // The returned element is ignored: having a container is enough to scroll to the quest,
        // visible or not.
        GetVisibleQuestElement(quest, container);
        if (container != nullptr) {
            first = quest;
            break;
        }
    }
    if (first == nullptr) {
        onDone();
        return;
    }
    ScrollTo(first);
    Schedule(kUnlockStartSeconds, Bind(this, [this, onDone = std::move(onDone), debugTest] {
                 // Looked up again after the wait, because the scroll has changed which elements
                 // are visible. Those out of view are passed over.
                 for (const QuestInstancePtr& quest : lockedQuests) {
                     QuestElementContainer* container = nullptr;
                     if (QuestElement* element = GetVisibleQuestElement(quest, container)) {
                         element->Show(quest, container, QuestDisplayState::None, true);
                     }
                 }
                 // After a real unlock the list is emptied, so a second call finds nothing and
                 // finishes at once. A debug run keeps it and can be repeated; PopulateQuests
                 // fills it anew in either case.
                 if (!debugTest) {
                     lockedQuests.clear();
                 }
                 onDone();
             }));
}

// The function is taken out of its field before it is called, so the unlock's end and Hide can
// both come here and the semaphore is released once. With nothing stored this does nothing.
void QuestsTab::ReleaseAfterUnlock() {
    if (std::function<void()> release = std::exchange(unlockRelease, nullptr)) {
        release();
    }
}

// The flag starts as true, so the first call shows the visible elements as locked, the second
// resets them and the third locks them again. Elements out of view are not touched.
void QuestsTab::DebugUnlockQuests() {
    for (const auto& [location, section] : questElementSections) {
        if (section.Get() == nullptr) {
            continue;
        }
        section->CallOnAllVisibleElements([this](QuestElement& element) {
            if (debugUnlockToggled) {
                element.DebugSetState(QuestDisplayState::ProductLocked);
            } else {
                element.DebugResetState();
            }
        });
    }
    debugUnlockToggled = !debugUnlockToggled;
}

// The section lasts until the next PopulateQuests, which destroys all children of the sections'
// root. Its quests exist in this list and not in the player's progression, and they do not count
// towards questCount.
void QuestsTab::DebugAddCreatureQuests() {
    if (questDebugElementSectionBlueprint.Get() == nullptr) {
        return;
    }
    auto* section = RenderUtil::InstantiateBlueprint<QuestElementSection>(questDebugElementSectionBlueprint.Get(),
                                                                          questSectionsRoot.Get());
    if (section == nullptr) {
        return;
    }
    const GameConfig& gameConfig = *menuReference->gameConfig;
    QuestInstanceList quests;
    for (int index = 0; index < 5; ++index) {
        auto config = std::make_shared<QuestConfig>();
        config->id = fmt::format("debugDisplayLocation_{}", index);
        config->type = QuestType::Story;
        config->parameters.description = "This is a debug quest";
        config->parameters.iconId = "Creature";
        // With no player units the unit id keeps its default instead of picking from an empty
        // list.
        if (!gameConfig.playerUnits.empty()) {
            const int pick = engine::Random::Range(0, static_cast<int>(gameConfig.playerUnits.size()));
            config->parameters.unitId = gameConfig.playerUnits[static_cast<size_t>(pick)]->id;
        }
        auto quest = std::make_shared<QuestInstanceConfig>();
        quest->questId = config->id;
        quest->questConfigId = config->id;
        quest->questStateId = config->id;
        quest->config = std::move(config);
        quests.push_back(std::move(quest));
    }
    section->GetNode().SetActive(true);
    section->Init(*menuReference, *questMenuState, assetBundleGroup);
    section->Populate(quests, Bind(this, [this](const QuestInstancePtr& quest) { OnQuestElementPressed(quest); }),
                      "debug section", tabSetup.sectionConfig);
    // Stored with the real sections so that releasing and element lookups reach it too. The
    // running number gives each call its own key, debug_section_0 and then debug_section_1, so an
    // earlier debug section is not replaced in the map.
    questElementSections[fmt::format("debug_section_{}", numDebugSections++)] = section;
}

}  // namespace grix
