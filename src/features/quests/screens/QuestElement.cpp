/*
 * Draws a quest as an element of a list, together with its small parts: sequence icons, points
 * label, content switcher and a developer's panel. Show picks the visible quest of the sequence
 * and decides which state to draw. If a transition is due, it draws the old state first, plays the
 * change and then shows itself again without animation. The last seen state lives in the shared
 * QuestMenuState, so it outlasts a pooled element. A claim takes the view lock in CanBeginClaim
 * and gives it back in OnClaimCompleted.
 */
#include "features/quests/screens/QuestElement.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "base/Archive.h"
#include "base/Bind.h"
#include "base/Enum.h"
#include "content/quests/QuestConfig.h"
#include "content/quests/QuestInstanceConfig.h"
#include "core/time/TimeManager.h"
#include "engine/render/images/Sprite.h"
#include "engine/render/materials/Material.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Dropdown.h"
#include "features/quests/logic/QuestsProgression.h"
#include "features/quests/screens/QuestClaimButton.h"
#include "features/quests/screens/QuestElementLayout.h"
#include "features/quests/screens/QuestObjectiveElement.h"
#include "features/quests/screens/QuestStateBehavior.h"
#include "features/quests/screens/QuestStoreLayoutTabbedView.h"
#include "presentation/effects/Effects.h"
#include "presentation/sound/SoundPlayer.h"
#include "progress/UserProgressionData.h"
#include "progress/quests/QuestsProgressionData.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/lists/DynamicallyPopulatedList.h"
#include "ui/widgets/reddots/RedDot.h"
#include "ui/widgets/utils/TimeStringUtil.h"
#include "ui/widgets/utils/ViewSemaphore.h"

namespace grix {

void QuestSequenceIcon::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, image, label);
}

// Returns whether the icon is on, which QuestSequenceIcons uses to decide about other nodes. The
// count must be above 0, as it is the divisor of the fill: display index 2 of 5 gives the text 2/5
// and a fill of 0.4.
bool QuestSequenceIcon::Show(const QuestSequence& sequence) {
    const bool shown = sequence.isInitialized && sequence.count() > 0;
    GetNode().SetActive(shown);
    if (shown) {
        label->SetText(std::to_string(sequence.displayIndex()) + "/" + std::to_string(sequence.count()));
        if (image) {
            image->SetFillAmount(static_cast<float>(sequence.displayIndex()) / static_cast<float>(sequence.count()));
        }
    }
    return shown;
}

void QuestSequenceIcons::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, chainIcon, ladderIcon, hiddenWhenActive);
}

// Both icons are updated before the results are combined, so a visible chain never keeps the
// ladder icon from being refreshed. The nodes in hiddenWhenActive appear when neither icon does. A
// null quest is drawn with a default sequence.
void QuestSequenceIcons::Show(const QuestInstancePtr& quest) {
    static const QuestSequence none;
    const bool chain = chainIcon->Show(quest != nullptr ? quest->chain : none);
    const bool ladder = ladderIcon->Show(quest != nullptr ? quest->ladder : none);
    for (const Ref<Node>& node : hiddenWhenActive) {
        if (node.Get() != nullptr) {
            node->SetActive(!chain && !ladder);
        }
    }
}

void QuestLiveEventPointsLabel::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, liveEventPointsLabel);
}

// hasLiveEvent is filled in by GetLiveEventPoints and stays false when the quest or the view is
// null, which hides the label. An event that gives 0 points hides it too.
void QuestLiveEventPointsLabel::Show(const QuestInstancePtr& quest) {
    bool hasLiveEvent = false;
    const int points =
        quest != nullptr && questsDataView != nullptr ? questsDataView->GetLiveEventPoints(*quest, hasLiveEvent) : 0;
    const bool shown = hasLiveEvent && points > 0;
    GetNode().SetActive(shown);
    if (shown) {
        liveEventPointsLabel->SetText(std::to_string(points));
    }
}

void ContentSwitcher::Describe(Archive& archive) {
    GRIX_FIELDS(archive, enabledSceneNodes, disabledSceneNodes);
}

// With true the first list goes on and the second off. With false only the first list is touched,
// and the second keeps the state it has.
void ContentSwitcher::Show(bool isEnabled) {
    for (const Ref<Node>& node : enabledSceneNodes) {
        if (node.Get() != nullptr) {
            node->SetActive(isEnabled);
        }
    }
    if (isEnabled) {
        for (const Ref<Node>& node : disabledSceneNodes) {
            if (node.Get() != nullptr) {
                node->SetActive(false);
            }
        }
    }
}

void QuestElement::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, claimButton, questStateBehavior, questObjectiveElement, dynamicObjectivesGrid,
                questObjectiveGridElementBlueprint, openPopupButton, questSequenceIcons, questTimer, redDot,
                liveEventPointsLabel, progressLockedContent, vipQuestContentSwitcher, questTag, questRewardView,
                unlockEffect, cheats);
    GRIX_METHODS(archive, OnPressed, StartProductUnlockedSequence);
}

// Keeps pointers into reference and menuState, so both must outlive the element. Must run before
// Show, which dereferences questsDataView and questMenuState without a test.
void QuestElement::Init(const MenuReference& reference, QuestMenuState& menuState, const std::string& group) {
    menuReference = &reference;
    userProgressionData = &reference.userProgression->userProgressionData;
    viewSemaphore = reference.viewSemaphore;
    settings = reference.settings;
    questsDataView = &userProgressionData->questsDataView;
    questMenuState = &menuState;
    assetBundleGroup = group;

    questElementLayout = GetNode().GetComponent<QuestElementLayout>();
    if (questElementLayout.Get() != nullptr) {
        questElementLayout->Init(*userProgressionData, *reference.gameConfig, *reference.menuSetup, reference.universe,
                                 assetBundleGroup);
    }
    questStateBehavior->Init();
    // The fourth argument asks for a reward notification and is true only when the element has no
    // reward view. With a reward view, its node is passed as the source of the reward instead.
    claimButton->Init(
        reference,
        [this](const std::shared_ptr<RewardResult>& result, const QuestInstancePtr& claimed) {
            OnClaimCompleted(result, claimed);
        },
        [this] { return CanBeginClaim(); }, !questRewardView, REFRESH_AFTER_CLAIM_DELAY,
        questRewardView ? &questRewardView->GetNode() : nullptr);
    if (questRewardView) {
        questRewardView->Init(*reference.menuSetup, *userProgressionData, assetBundleGroup, reference.menuSystems);
    }
    if (questObjectiveElement) {
        questObjectiveElement->Init(reference, assetBundleGroup, nullptr);
    }
    // The two flags are taken once here and tested in Show in place of the references.
    hasRedDot = static_cast<bool>(redDot);
    hasLiveEventPointsLabel = static_cast<bool>(liveEventPointsLabel);
    if (hasLiveEventPointsLabel) {
        liveEventPointsLabel->Init(*questsDataView);
    }
    if (cheats) {
        cheats->Init(
            reference, *questsDataView, [this](QuestDisplayState state) { DebugSetState(state); },
            [this](const std::shared_ptr<RewardResult>& result, const QuestInstancePtr& claimed) {
                OnClaimCompleted(result, claimed);
            },
            [this] { return CanBeginClaim(); }, true);
        // The developer's panel needs cheat mode; without settings it stays off.
        cheats->GetNode().SetActive(settings != nullptr && settings->IsCheatMode());
    }
}

// Names the slot under which the last seen state is stored. Quests of a chain or ladder share
// their sequence's id, so when the second quest gives way to the third, the third is compared with
// the state last seen for the second.
std::string QuestElement::ContainerId() const {
    if (quest == nullptr) {
        return {};
    }
    return quest->isPartOfSequence() ? QuestSequencesHelper::GetQuestSequenceId(*quest) : quest->questId;
}

// Draws the quest, and serves for re-shows as well. A null container keeps the one given earlier.
// Any debugOverride other than None replaces the real state.
void QuestElement::Show(const QuestInstancePtr& questOpenedWith, QuestElementContainer* container,
                        QuestDisplayState debugOverride, bool playTransitionAnimation) {
    if (container != nullptr) {
        uiElementContainer = container;
    }
    // A copy: a re-show passes the quest shown now, which the next lines replace.
    const QuestInstancePtr openedWith = questOpenedWith;
    if (openedWith == nullptr) {
        return;
    }
    quest = questsDataView->GetVisibleQuestInSequence(*openedWith);
    if (quest == nullptr) {
        quest = openedWith;
    }
    // Comes before the drawing below because it sets displayState, which may be the old state if a
    // transition is about to play.
    SetCurrentDisplayState(openedWith, debugOverride, playTransitionAnimation);

    if (questElementLayout.Get() != nullptr) {
        questElementLayout->Show(quest);
    }
    // Has to precede the IsActive questions below, which depend on the nodes this state switches
    // on.
    questStateBehavior->Show(displayState);
    if (questSequenceIcons) {
        questSequenceIcons->Show(quest);
    }
    claimButton->Show(quest);
    // Objectives are filled in only when the state shows one of their two views, which spares
    // building rows nobody sees.
    if ((questObjectiveElement && questStateBehavior->IsActive(&questObjectiveElement->GetNode())) ||
        (dynamicObjectivesGrid && questStateBehavior->IsActive(&dynamicObjectivesGrid->GetNode()))) {
        ShowObjectives();
    }
    if (progressLockedContent) {
        progressLockedContent->SetActive(IsProgressLocked());
    }
    if (questTimer) {
        questTimer->Show(quest, questStateBehavior->IsActive(&questTimer->GetNode()));
    }
    vipQuestContentSwitcher.Show(quest->config != nullptr && quest->config->HasProductLock());
    if (questTag) {
        questTag->Show(quest);
    }
    if (questRewardView) {
        questRewardView->Show(quest, questStateBehavior->IsActive(&questRewardView->GetNode()));
    }
    if (hasLiveEventPointsLabel) {
        liveEventPointsLabel->Show(quest);
    }
    if (hasRedDot) {
        redDot->InitQuest(quest);
    }
    // CanBeginClaim switches this button off, and this line is where it comes back on.
    openPopupButton->SetInteractable(true);
    if (cheats) {
        cheats->Show(quest, displayState);
    }
    if (hasRedDot && uiElementContainer != nullptr) {
        uiElementContainer->ResetFullyVisible();
    }
    // Last, because it plays from the state just drawn and may call Show again.
    PlayStateTransition();
}

// Chooses between drawing the new state at once and drawing the old one with a transition to
// follow. If the last seen state is InProgress, the new one Completed and an animation exists,
// displayState becomes InProgress and stateAfterTransition Completed. Without an animation
// Completed is drawn directly and stored as seen.
void QuestElement::SetCurrentDisplayState(const QuestInstancePtr& openedWith, QuestDisplayState debugOverride,
                                          bool playTransitionAnimation) {
    const std::string id = ContainerId();
    const QuestDisplayState lastSeen = questMenuState->GetLastSeenDisplayState(id);
    bool redDotForCompletion = false;
    const bool showsRedDot = questsDataView->IsShowingRedDot(*quest, redDotForCompletion);
    const QuestDisplayState newState =
        debugOverride != QuestDisplayState::None ? debugOverride : questsDataView->GetQuestDisplayState(*quest);
    if (playTransitionAnimation) {
        // A red dot that is not for completion makes the transition start from NotStarted,
        // whatever state was last seen for this slot.
        const QuestDisplayState fromState =
            showsRedDot && !redDotForCompletion ? QuestDisplayState::NotStarted : lastSeen;
        if (questStateBehavior->HasTransitionAnimation(fromState, newState)) {
            // The panel is hidden while a transition forced from it plays; the flag has
            // PlayStateTransition bring it back.
            if (debugOverride != QuestDisplayState::None && cheats) {
                cheats->GetNode().SetActive(false);
                transitionStartedFromCheats = true;
            }
            stateAfterTransition = newState;
            // Equal states count as a transition only if the sequence has moved to another quest.
            // When the quest passed in is the second of a chain and the visible one the third,
            // both in progress, the change is still played; for the same quest it is not. The
            // early return leaves the new state unrecorded until PlayStateTransition stores it.
            if (!(fromState == newState && openedWith->questId == quest->questId)) {
                displayState = fromState;
                return;
            }
        }
    }
    stateAfterTransition = QuestDisplayState::None;
    questMenuState->SetLastSeenDisplayState(id, newState);
    displayState = newState;
}

// Does nothing unless SetCurrentDisplayState left a state to move to. That state is cleared before
// Show is called again, and the call turns animation off, so the recursion ends after one step.
void QuestElement::PlayStateTransition() {
    if (stateAfterTransition == QuestDisplayState::None) {
        return;
    }
    questStateBehavior->PlayTransition(displayState, stateAfterTransition);
    questMenuState->SetLastSeenDisplayState(ContainerId(), stateAfterTransition);
    stateAfterTransition = QuestDisplayState::None;
    // No override is passed, so a state forced for debugging lasts for the transition and the
    // element then settles on its real state.
    Show(quest, nullptr, QuestDisplayState::None, false);
    if (transitionStartedFromCheats) {
        transitionStartedFromCheats = false;
        // An earlier wait is stopped first, so that two quick transitions do not leave two
        // routines running.
        cheatsReshow.Stop();
        cheatsReshow = StartRoutine(ShowCheatsAfterTransition(), "ShowCheatsAfterTransition");
    }
}

// Reads quest and displayState after the wait, so the panel shows what is current by then. Clear
// stops the routine before it sets quest to null.
Routine QuestElement::ShowCheatsAfterTransition() {
    co_await Wait::Seconds(kCheatsReshowSeconds);
    if (cheats) {
        cheats->GetNode().SetActive(true);
        cheats->Show(quest, displayState);
    }
}

// Several objectives go to the grid if both the grid and its blueprint exist. Otherwise the single
// element is used: one objective is shown by itself, while three objectives without a grid are
// shown as a whole through ShowQuest. The view not used is switched off.
void QuestElement::ShowObjectives() {
    if (quest->config == nullptr || quest->config->objectives.empty()) {
        return;
    }
    const auto& objectives = quest->config->objectives;
    const bool inGrid = objectives.size() > 1 && dynamicObjectivesGrid && questObjectiveGridElementBlueprint;
    if (inGrid) {
        ShowObjectivesInGrid();
        return;
    }
    if (!questObjectiveElement) {
        return;
    }
    if (objectives.size() == 1) {
        questObjectiveElement->ShowObjective(quest, *objectives.front(), displayState, std::nullopt, false, true);
    } else {
        questObjectiveElement->ShowQuest(quest, displayState);
    }
    questObjectiveElement->GetNode().SetActive(true);
    if (dynamicObjectivesGrid) {
        dynamicObjectivesGrid->GetNode().SetActive(false);
    }
}

void QuestElement::ShowObjectivesInGrid() {
    // Borrowed pointers: the config owns the objectives and must stay alive while the grid is
    // filled.
    std::vector<const AQuestObjectiveConfig*> objectives;
    for (const auto& objective : quest->config->objectives) {
        objectives.push_back(objective.get());
    }
    const QuestInstancePtr shown = quest;
    const QuestDisplayState state = displayState;
    const MenuReference& reference = *menuReference;
    const std::string group = assetBundleGroup;
    // Elements from the previous show are given back first, so the grid holds only rows for this
    // quest.
    dynamicObjectivesGrid->Release<QuestObjectiveElement>();
    dynamicObjectivesGrid->Populate<QuestObjectiveElement, const AQuestObjectiveConfig*>(
        *questObjectiveGridElementBlueprint, objectives,
        [&shown, state, &reference, &group](QuestObjectiveElement& element,
                                            const AQuestObjectiveConfig* const& objective) {
            element.Init(reference, group, nullptr);
            element.ShowObjective(shown, *objective, state, std::nullopt, false, false);
        });
    if (questObjectiveElement) {
        questObjectiveElement->GetNode().SetActive(false);
    }
    dynamicObjectivesGrid->GetNode().SetActive(true);
}

void QuestElement::OnPressed() {
    if (onPressed && quest != nullptr) {
        onPressed(quest);
    }
}

// Marks what the player can now see as seen: first the progress of every objective, then the quest
// itself if it has a red dot of either kind. This also changes the next Show, where a red dot for
// a new quest makes the transition start from NotStarted. In cheat mode the quest is not marked,
// so its dot remains.
void QuestElement::OnBecameFullyVisible() {
    if (quest == nullptr || quest->config == nullptr) {
        return;
    }
    QuestsProgressionData& quests = userProgressionData->quests;
    for (const auto& objective : quest->config->objectives) {
        quests.SetProgressSeen(quest, *objective);
    }
    bool forCompletion = false;
    if (redDot && questsDataView->IsShowingRedDot(*quest, forCompletion) &&
        (settings == nullptr || !settings->IsCheatMode())) {
        quests.SetQuestSeen(quest);
    }
}

// Returns false without a semaphore or when the lock is refused. The popup button is switched off
// only once the lock is held, so a refused claim leaves it usable.
bool QuestElement::CanBeginClaim() {
    if (viewSemaphore == nullptr || !viewSemaphore->Lock()) {
        return false;
    }
    openPopupButton->SetInteractable(false);
    return true;
}

void QuestElement::OnClaimCompleted([[maybe_unused]] const std::shared_ptr<RewardResult>& rewardResult,
                                    const QuestInstancePtr& instanceConfigClaimed) {
    if (viewSemaphore == nullptr) {
        return;
    }
    // The semaphore counts its own delayed release down: a pooled element may be gone before the delay ends.
    const bool sameQuest = instanceConfigClaimed != nullptr && quest != nullptr &&
                           instanceConfigClaimed->questConfigId == quest->questConfigId;
    viewSemaphore->Release(sameQuest ? REFRESH_AFTER_CLAIM_DELAY : 0.0f);
}

void QuestElement::ActivateClaimTutorial(std::function<void()> onTutorialActionDone) {
    claimButton->ShowTutorialHighlight(std::move(onTutorialActionDone));
}

// While the drawn state is ProductLocked this only plays the sound and the effect and leaves the
// state as it is. In other states it shows the quest again with animation, and debugTest forces
// InProgress as the target.
void QuestElement::UnlockSequence(bool debugTest) {
    if (displayState == QuestDisplayState::ProductLocked) {
        if (menuReference != nullptr && menuReference->soundPlayer != nullptr) {
            menuReference->soundPlayer->OnQuestGridElementUnlock();
        }
        if (unlockEffect) {
            unlockEffect->PlayEffect("QuestGridElement_Unlock");
        }
        return;
    }
    Show(quest, nullptr, debugTest ? QuestDisplayState::InProgress : QuestDisplayState::None, true);
}

bool QuestElement::IsProgressLocked() const {
    return quest != nullptr && userProgressionData->quests.IsQuestLockedByLineupRestrictions(*quest);
}

// Prepares the element for reuse by another quest. Routines are stopped first, since one of them
// reads quest after its wait. What Init set is kept; onPressed is dropped and has to be assigned
// again.
void QuestElement::Clear() {
    StopAllRoutines();
    if (questElementLayout.Get() != nullptr) {
        questElementLayout->Reset();
    }
    if (dynamicObjectivesGrid) {
        dynamicObjectivesGrid->Release<QuestObjectiveElement>();
    }
    quest = nullptr;
    onPressed = nullptr;
}

// A state already drawn is ignored. Passing None means no override, so it leads back to the real
// state.
void QuestElement::DebugSetState(QuestDisplayState state) {
    if (state != displayState) {
        Show(quest, nullptr, state, true);
    }
}

void QuestElement::DebugResetState() {
    if (displayState != QuestDisplayState::None) {
        Show(quest, nullptr, QuestDisplayState::None, true);
    }
}

// The developer's panel

void QuestElementCheats::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, questId, questInfo, claimButton, completeButton, questDisplayStateDropdown);
    GRIX_METHODS(archive, OnDebugChangeDisplayState, OnCheatCompleteButton);
}

// userProgression may stay null, in which case the complete button does nothing. view is kept by
// address and must outlive the panel.
void QuestElementCheats::Init(const MenuReference& menuReference, const QuestsDataView& view,
                              std::function<void(QuestDisplayState)> setDebugState, OnClaimCompleted onClaimCompleted,
                              std::function<bool()> onClaimBegin, bool showRewardNotification) {
    questsDataView = &view;
    userProgression =
        menuReference.userProgression != nullptr ? &*menuReference.userProgression->questsProgression : nullptr;
    onSetDebugState = std::move(setDebugState);
    claimButton->Init(menuReference, std::move(onClaimCompleted), std::move(onClaimBegin), showRewardNotification,
                      kCheatsRefreshAfterClaimDelay, nullptr);
    // Options are added in the order of EnumValues, and Show relies on that order to turn a state
    // into an option index.
    std::vector<std::string> names;
    for (const QuestDisplayState state : EnumValues<QuestDisplayState>()) {
        names.push_back(EnumName(state));
    }
    questDisplayStateDropdown->SetOptions(std::move(names));
}

// The fields are set before the null test and before GetQuestDebugInfo, which takes the state from
// displayState and not from a parameter.
void QuestElementCheats::Show(const QuestInstancePtr& quest, QuestDisplayState state) {
    currentQuest = quest;
    displayState = state;
    if (quest == nullptr) {
        return;
    }
    std::string id = quest->config != nullptr ? quest->config->id : quest->questConfigId;
    // Removes the first occurrence of the prefix, wherever it stands in the id, to shorten the
    // label. Without a config the quest's own config id is used.
    if (const size_t prefix = id.find(kQuestIdPrefix); prefix != std::string::npos) {
        id.erase(prefix, std::string_view(kQuestIdPrefix).size());
    }
    questId->SetText(id);
    questInfo->SetText(GetQuestDebugInfo(quest));
    completeButton->SetActive(state == QuestDisplayState::InProgress &&
                              QuestsProgressionData::CanCheatQuestProgress(*quest));
    const std::vector<QuestDisplayState>& states = EnumValues<QuestDisplayState>();
    const auto drawn = std::ranges::find(states, state);
    if (drawn != states.end()) {
        questDisplayStateDropdown->SetValueSilently(static_cast<int>(drawn - states.begin()));
    }
    claimButton->Show(quest);
}

// Builds two lines: state and sequence places, then type and time left. The third quest of a chain
// of five gives a first line such as "InProgress, CH:3/5". Ladder and chain are tested separately,
// so both can appear. With nothing to say, the second line is empty but the line break remains.
std::string QuestElementCheats::GetQuestDebugInfo(const QuestInstancePtr& quest) const {
    if (quest == nullptr) {
        return {};
    }
    std::vector<std::string> first{EnumName(displayState)};
    if (quest->isPartOfLadder()) {
        first.push_back(fmt::format("LD:{}/{}", quest->ladder.displayIndex(), quest->ladder.count()));
    }
    if (quest->isPartOfChain()) {
        first.push_back(fmt::format("CH:{}/{}", quest->chain.displayIndex(), quest->chain.count()));
    }
    std::vector<std::string> second;
    if (quest->config != nullptr && quest->config->IsEncounterQuest()) {
        second.emplace_back("Encounter");
    }
    const DateTime now = TimeManager::ServerTimeUtc();
    // Both dates must be set and the end must lie ahead of server time, so a negative time left is
    // never printed.
    if (quest->startsOn && quest->endsOn && *quest->endsOn > now) {
        second.push_back("EndsIn: " + TimeStringUtil::GetPrimaryTimeLeft(*quest->endsOn - now));
    }
    return fmt::format("{}\n{}", fmt::join(first, ", "), fmt::join(second, ", "));
}

// Turns the index back into a state through the option's name. An index out of range or a name
// that does not parse is ignored. The size is taken as a signed number, so that comparing it with
// index involves no unsigned conversion.
void QuestElementCheats::OnDebugChangeDisplayState(int index) {
    const std::vector<std::string>& options = questDisplayStateDropdown->Options();
    if (index < 0 || index >= std::ssize(options)) {
        return;
    }
    const std::optional<QuestDisplayState> state = ParseEnum<QuestDisplayState>(options[static_cast<size_t>(index)]);
    if (state && onSetDebugState) {
        onSetDebugState(*state);
    }
}

void QuestElementCheats::OnCheatCompleteButton() {
    if (userProgression != nullptr && currentQuest != nullptr) {
        userProgression->Cheat_CompleteQuest(currentQuest);
    }
}

}  // namespace grix
