#include "features/quests/screens/QuestElement.h"

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/quests/QuestConfig.h"
#include "content/quests/QuestInstanceConfig.h"
#include "engine/render/images/Sprite.h"
#include "engine/render/materials/Material.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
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
#include "ui/widgets/reddots/RedDot.h"
#include "ui/widgets/utils/ViewSemaphore.h"

namespace grix {

void QuestSequenceIcon::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, image, label);
}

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
    GRIX_FIELDS(archive, claimButton, questStateBehavior, questObjectiveElement, openPopupButton, questSequenceIcons,
                questTimer, redDot, liveEventPointsLabel, progressLockedContent, vipQuestContentSwitcher, questTag,
                questRewardView, unlockEffect);
    GRIX_METHODS(archive, OnPressed, StartProductUnlockedSequence);
}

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
    claimButton->Init(
        reference,
        [this](const std::shared_ptr<RewardResult>& result, const QuestInstancePtr& claimed) {
            OnClaimCompleted(result, claimed);
        },
        [this] { return CanBeginClaim(); }, !questRewardView, kRefreshAfterClaimDelay,
        questRewardView ? &questRewardView->GetNode() : nullptr);
    if (questRewardView) {
        questRewardView->Init(*reference.menuSetup, *userProgressionData, assetBundleGroup, reference.menuSystems);
    }
    if (questObjectiveElement) {
        questObjectiveElement->Init(reference, assetBundleGroup, nullptr);
    }
    if (liveEventPointsLabel) {
        liveEventPointsLabel->Init(*questsDataView);
    }
}

std::string QuestElement::ContainerId() const {
    if (quest == nullptr) {
        return {};
    }
    return quest->isPartOfSequence() ? QuestSequencesHelper::GetQuestSequenceId(*quest) : quest->questId;
}

void QuestElement::Show(const QuestInstancePtr& openedWith, QuestElementContainer* container,
                        QuestDisplayState debugOverride, bool playTransitionAnimation) {
    if (container != nullptr) {
        uiElementContainer = container;
    }
    if (openedWith == nullptr) {
        return;
    }
    quest = questsDataView->GetVisibleQuestInSequence(*openedWith);
    if (quest == nullptr) {
        quest = openedWith;
    }
    SetCurrentDisplayState(openedWith, debugOverride, playTransitionAnimation);

    if (questElementLayout.Get() != nullptr) {
        questElementLayout->Show(quest);
    }
    questStateBehavior->Show(displayState);
    if (questSequenceIcons) {
        questSequenceIcons->Show(quest);
    }
    claimButton->Show(quest);
    if (questObjectiveElement && questStateBehavior->IsActive(&questObjectiveElement->GetNode())) {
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
    if (liveEventPointsLabel) {
        liveEventPointsLabel->Show(quest);
    }
    if (redDot) {
        redDot->InitQuest(quest);
    }
    openPopupButton->SetInteractable(true);
    if (redDot && uiElementContainer != nullptr) {
        uiElementContainer->ResetFullyVisible();
    }
    PlayStateTransition();
}

void QuestElement::SetCurrentDisplayState(const QuestInstancePtr& openedWith, QuestDisplayState debugOverride,
                                          bool playTransitionAnimation) {
    const std::string id = ContainerId();
    const QuestDisplayState lastSeen = questMenuState->GetLastSeenDisplayState(id);
    bool redDotForCompletion = false;
    const bool showsRedDot = questsDataView->IsShowingRedDot(*quest, redDotForCompletion);
    const QuestDisplayState newState =
        debugOverride != QuestDisplayState::None ? debugOverride : questsDataView->GetQuestDisplayState(*quest);
    if (playTransitionAnimation) {
        const QuestDisplayState fromState =
            showsRedDot && !redDotForCompletion ? QuestDisplayState::NotStarted : lastSeen;
        if (questStateBehavior->HasTransitionAnimation(fromState, newState)) {
            stateAfterTransition = newState;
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

void QuestElement::PlayStateTransition() {
    if (stateAfterTransition == QuestDisplayState::None) {
        return;
    }
    questStateBehavior->PlayTransition(displayState, stateAfterTransition);
    questMenuState->SetLastSeenDisplayState(ContainerId(), stateAfterTransition);
    stateAfterTransition = QuestDisplayState::None;
    Show(quest, nullptr, QuestDisplayState::None, false);
}

void QuestElement::ShowObjectives() {
    if (quest->config == nullptr || quest->config->objectives.empty()) {
        return;
    }
    const auto& objectives = quest->config->objectives;
    if (objectives.size() == 1) {
        questObjectiveElement->ShowObjective(quest, *objectives.front(), displayState, std::nullopt, false, true);
    } else {
        questObjectiveElement->ShowQuest(quest, displayState);
    }
    questObjectiveElement->GetNode().SetActive(true);
}

void QuestElement::OnPressed() {
    if (onPressed && quest != nullptr) {
        onPressed(quest);
    }
}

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

bool QuestElement::CanBeginClaim() {
    if (viewSemaphore == nullptr || !viewSemaphore->Lock()) {
        return false;
    }
    openPopupButton->SetInteractable(false);
    return true;
}

void QuestElement::OnClaimCompleted([[maybe_unused]] const std::shared_ptr<RewardResult>& rewardResult,
                                    const QuestInstancePtr& claimed) {
    if (viewSemaphore == nullptr) {
        return;
    }
    // The semaphore counts its own delayed release down: a pooled element may be gone before the delay ends.
    const bool sameQuest = claimed != nullptr && quest != nullptr && claimed->questConfigId == quest->questConfigId;
    viewSemaphore->Release(sameQuest ? kRefreshAfterClaimDelay : 0.0f);
}

void QuestElement::ActivateClaimTutorial(std::function<void()> onTutorialActionDone) {
    claimButton->ShowTutorialHighlight(std::move(onTutorialActionDone));
}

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

void QuestElement::Clear() {
    StopAllRoutines();
    if (questElementLayout.Get() != nullptr) {
        questElementLayout->Reset();
    }
    quest = nullptr;
    onPressed = nullptr;
}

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

}  // namespace grix
