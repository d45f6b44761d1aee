#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "features/quests/screens/QuestRewardView.h"
#include "progress/quests/GameConfigQuestInstances.h"
#include "progress/quests/QuestsDataView.h"
#include "ui/widgets/lists/IClearable.h"
#include "ui/widgets/lists/UiElementPool.h"

namespace grix {

class DynamicallyPopulatedGrid;
class Effects;
class QuestsProgression;
class QuestClaimButton;
class QuestElementContainer;
class QuestElementLayout;
class QuestObjectiveElement;
class QuestStateBehavior;
class QuestTag;
class QuestTimer;
class RedDot;
class Settings;
class UserProgressionData;
class ViewSemaphore;
struct MenuReference;
struct QuestMenuState;
struct QuestSequence;
struct RewardResult;

namespace engine {
class Button;
class Dropdown;
class Label;
class UiImage;
}  // namespace engine

/// A developer's panel on a quest element: the quest's id and state, its own claim button, a button that completes
/// the quest and a choice of the display state to draw. Only templates that carry it have it, and it shows in cheat
/// mode alone.
class QuestElementCheats : public Component {
public:
    using OnClaimCompleted = std::function<void(const std::shared_ptr<RewardResult>&, const QuestInstancePtr&)>;

    static constexpr float kCheatsRefreshAfterClaimDelay = 0.2f;
    static constexpr const char* kQuestIdPrefix = "quest_";

    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference, const QuestsDataView& questsDataView,
              std::function<void(QuestDisplayState)> onSetDebugState, OnClaimCompleted onClaimCompleted,
              std::function<bool()> onClaimBegin, bool showRewardNotification);
    void Show(const QuestInstancePtr& quest, QuestDisplayState displayState);
    /// The drawn state and the quest's place in its ladder or chain; then whether it asks for encounters and how long
    /// it has left.
    std::string GetQuestDebugInfo(const QuestInstancePtr& quest) const;
    void OnDebugChangeDisplayState(int index);
    void OnCheatCompleteButton();

    Ref<engine::Label> questId;
    Ref<engine::Label> questInfo;
    Ref<QuestClaimButton> claimButton;
    Ref<Node> completeButton;
    Ref<engine::Dropdown> questDisplayStateDropdown;

private:
    const QuestsDataView* questsDataView = nullptr;
    QuestsProgression* userProgression = nullptr;
    std::function<void(QuestDisplayState)> onSetDebugState;
    QuestInstancePtr currentQuest;
    QuestDisplayState displayState = QuestDisplayState::None;
};

/// The position of a quest in its chain or ladder.
class QuestSequenceIcon : public Component {
public:
    void Describe(Archive& archive) override;
    /// Whether the icon is shown.
    bool Show(const QuestSequence& questSequence);

    OptionalRef<engine::UiImage> image;
    Ref<engine::Label> label;
};

class QuestSequenceIcons : public Component {
public:
    void Describe(Archive& archive) override;
    void Show(const QuestInstancePtr& quest);

    Ref<QuestSequenceIcon> chainIcon;
    Ref<QuestSequenceIcon> ladderIcon;
    std::vector<Ref<Node>> hiddenWhenActive;
};

/// The points that a live-event quest gives its event.
class QuestLiveEventPointsLabel : public Component {
public:
    void Describe(Archive& archive) override;
    void Init(const QuestsDataView& view) { questsDataView = &view; }
    void Show(const QuestInstancePtr& quest);

    Ref<engine::Label> liveEventPointsLabel;

private:
    const QuestsDataView* questsDataView = nullptr;
};

/// Nodes shown, and others hidden, while a quest is a VIP quest.
struct ContentSwitcher {
    std::vector<Ref<Node>> enabledSceneNodes;
    std::vector<Ref<Node>> disabledSceneNodes;

    void Describe(Archive& archive);
    void Show(bool isEnabled);
};

/// One entry of a quest list: a quest, or the visible quest of its chain or ladder, dressed for its display state.
/// When the state has changed since the player last saw the entry, it is drawn in the old state first and then plays
/// the designed transition into the new one. Pooled: each time it is taken it is initialised and shown anew.
class QuestElement : public Component, public IClearable, public IHasTutorialHighlight {
public:
    static constexpr float REFRESH_AFTER_CLAIM_DELAY = 0.4f;
    /// The developer's panel comes back once a transition that it started has played.
    static constexpr float kCheatsReshowSeconds = 2;

    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference, QuestMenuState& questMenuState, const std::string& assetBundleGroup);
    /// A null container keeps the previous one; `None` means no debug override.
    void Show(const QuestInstancePtr& questInstanceConfigOpenedWith, QuestElementContainer* container,
              QuestDisplayState debugOverwriteDisplayState, bool playTransitionAnimation);
    void OnPressed();
    void OnBecameFullyVisible();
    bool CanBeginClaim();
    void OnClaimCompleted(const std::shared_ptr<RewardResult>& rewardResult,
                          const QuestInstancePtr& instanceConfigClaimed);
    void ActivateClaimTutorial(std::function<void()> onTutorialActionDone) override;
    void StartProductUnlockedSequence() { UnlockSequence(false); }
    void UnlockSequence(bool debugTest);
    bool IsProgressLocked() const;
    void Clear() override;
    void DebugSetState(QuestDisplayState state);
    void DebugResetState();

    const QuestInstancePtr& Quest() const { return quest; }
    QuestDisplayState DisplayState() const { return displayState; }
    QuestClaimButton& ClaimButton() { return *claimButton; }

    std::function<void(const QuestInstancePtr&)> onPressed;

    Ref<QuestClaimButton> claimButton;
    Ref<QuestStateBehavior> questStateBehavior;
    OptionalRef<QuestObjectiveElement> questObjectiveElement;
    /// With several objectives, one element each in place of the summary.
    OptionalRef<DynamicallyPopulatedGrid> dynamicObjectivesGrid;
    OptionalRef<QuestObjectiveElement> questObjectiveGridElementBlueprint;
    Ref<engine::Button> openPopupButton;
    OptionalRef<QuestSequenceIcons> questSequenceIcons;
    OptionalRef<QuestTimer> questTimer;
    OptionalRef<RedDot> redDot;
    OptionalRef<QuestLiveEventPointsLabel> liveEventPointsLabel;
    OptionalRef<Node> progressLockedContent;
    ContentSwitcher vipQuestContentSwitcher;
    OptionalRef<QuestTag> questTag;
    OptionalRef<QuestRewardView> questRewardView;
    OptionalRef<Effects> unlockEffect;
    OptionalRef<QuestElementCheats> cheats;

private:
    void SetCurrentDisplayState(const QuestInstancePtr& openedWith, QuestDisplayState debugOverride,
                                bool playTransitionAnimation);
    void PlayStateTransition();
    void ShowObjectives();
    void ShowObjectivesInGrid();
    Routine ShowCheatsAfterTransition();
    std::string ContainerId() const;

    Ref<QuestElementLayout> questElementLayout;
    UserProgressionData* userProgressionData = nullptr;
    ViewSemaphore* viewSemaphore = nullptr;
    const QuestsDataView* questsDataView = nullptr;
    const Settings* settings = nullptr;
    QuestMenuState* questMenuState = nullptr;
    const MenuReference* menuReference = nullptr;
    std::string assetBundleGroup;
    QuestInstancePtr quest;
    QuestDisplayState displayState = QuestDisplayState::None;
    QuestDisplayState stateAfterTransition = QuestDisplayState::None;
    QuestElementContainer* uiElementContainer = nullptr;
    bool hasRedDot = false;
    bool hasLiveEventPointsLabel = false;
    bool transitionStartedFromCheats = false;
    RoutineHandle cheatsReshow;
};

/// The pooled place of a quest element in a quest list.
class QuestElementContainer : public UiElementContainer<QuestElement> {};

}  // namespace grix
