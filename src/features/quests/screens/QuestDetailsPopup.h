/*
 * Declares a popup that shows one quest and the modal container that builds, opens and hides it.
 * The popup draws from its quest and displayState fields, which Show, the event handlers and a
 * finished claim bring up to date. The container owns the choice of template and reuses the popup
 * while that choice stays the same. Closing works from both ends: the popup reports through its
 * callback, and the container closes the popup when it hides.
 */
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "content/world/DeepLink.h"
#include "core/assets/AssetBundleReference.h"
#include "engine/scene/Ref.h"
#include "features/quests/screens/QuestElement.h"
#include "progress/quests/GameConfigQuestInstances.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix {

class QuestClaimButton;
class QuestElementLayout;
class QuestObjectiveElement;
class QuestRewardView;
class QuestStateBehavior;
class QuestTimer;
class SegmentedProgressBar;
class UserProgressionData;
struct MenuReference;
struct QuestMenuState;
struct RewardResult;

namespace engine {
class Label;
}

/// One quest in full: its head, flavour, every objective with its go button, the reward and the claim button, and
/// the position in its chain or ladder. Follows a claim to the sequence's next quest and closes when its quest is
/// finished or gone.
class QuestDetailsPopup : public Component {
public:
    // In seconds. It times both the release of the view lock and the refresh after a claim, so the
    // two fall together.
    static constexpr float kRefreshAfterClaimDelay = 0.6f;
    // Kept apart from the container's group: closing the popup unloads what its content loaded,
    // while the template stays loaded until the container closes.
    static constexpr std::string_view kAssetBundleGroup = "QuestDetailsPopup";

    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference, QuestMenuState& questMenuState);
    // A null quest is ignored. The callback is called once, when the popup closes, and a later
    // Show replaces it unrun.
    void Show(const QuestInstancePtr& questInstanceConfigOpenedWith, std::optional<DeepLink> forceNavigationReturnLink,
              std::function<void()> hideCallback);
    void Close();
    // Does nothing until Show has set a quest.
    void UpdateState();
    void RefreshQuest();
    void OnQuestProgress(const QuestInstancePtr& progressed, const AQuestObjectiveConfig& objective);
    void OnClaimCompleted(const std::shared_ptr<RewardResult>& rewardResult, const QuestInstancePtr& claimed);
    void ShowFlavourText();
    void ShowFlavourArt();
    void ShowSequenceProgressBar(const QuestInstancePtr& shown, QuestDisplayState state);
    void PopulateObjectives();

    const QuestInstancePtr& Quest() const { return quest; }
    QuestDisplayState DisplayState() const { return displayState; }
    // Dereferences the Ref, so the button must be present in the template.
    QuestClaimButton& ClaimButton() { return *claimButton; }
    std::vector<QuestObjectiveElement*> Objectives() const;

    // The children of this node are destroyed at each rebuild of the rows, so nothing else may be
    // kept under it.
    Ref<Node> objectivesRoot;
    Ref<Node> questObjectiveBlueprint;
    Ref<QuestStateBehavior> questStateBehavior;
    OptionalRef<Node> rewardPanel;
    OptionalRef<QuestRewardView> questReward;
    Ref<QuestClaimButton> claimButton;
    OptionalRef<QuestClaimButton> debugClaimButton;
    OptionalRef<Node> flavourTextPanel;
    OptionalRef<engine::Label> flavourTextLabel;
    OptionalRef<Node> defaultHeaderPanel;
    OptionalRef<Node> flavourArtHeaderPanel;
    OptionalRef<QuestSequenceIcons> questSequenceIcons;
    OptionalRef<Node> progressLockedContent;
    OptionalRef<QuestTimer> questTimer;
    OptionalRef<QuestLiveEventPointsLabel> liveEventPointsLabel;
    OptionalRef<SegmentedProgressBar> sequenceProgressBar;
    ContentSwitcher vipQuestContentSwitcher;
    std::vector<Ref<Node>> layoutGroupsToRebuild;
    // The segment count at which the bar has about its original width. It must be above 1, as its
    // logarithm is a divisor.
    int maxSectionsForOriginalProgressbarWidth = 8;
    float sequenceProgressBarMaxWidth = 1400;

private:
    bool IsAliveAndActive() const;
    void Subscribe();
    void Unsubscribe();

    const MenuReference* menuReference = nullptr;
    UserProgressionData* userProgressionData = nullptr;
    QuestMenuState* questMenuState = nullptr;
    Ref<QuestElementLayout> questElementLayout;
    // May differ from the quest passed to Show, when the sequence has another one visible.
    QuestInstancePtr quest;
    QuestDisplayState displayState = QuestDisplayState::None;
    std::optional<DeepLink> forceNavigationReturnLink;
    std::function<void()> closeCallback;
    // Stays 0 if the bar has no rect at Init.
    float sequenceProgressBarOriginalWidth = 0;
    bool subscribed = false;
    // Set by Show and cleared by Close; it tells the popup's own state apart from a parent being
    // switched off.
    bool shown = false;
};

/// The menu that holds a quest details popup, made from the template of the quest's overview tab and kept while
/// the same template is asked for.
class QuestDetailsPopupContainer : public AModal, public IMenuView {
public:
    using AModal::IsOpen;

    static constexpr std::string_view kAssetBundleGroup = "QuestDetailsPopupContainer";
    static constexpr int kModalDepth = 450;

    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference, QuestMenuState& questMenuState);
    /// Picks the template of the overview tab that shows the quest; nothing opens without one.
    void Show(const QuestInstancePtr& quest, std::optional<DeepLink> forceNavigationReturnLink);
    // Opens with a given template, without looking at the tabs or validating the quest.
    void Show(const AssetBundleBlueprintReference& questDetailsPopupBlueprint, const QuestInstancePtr& quest,
              std::optional<DeepLink> forceNavigationReturnLink);
    // Leaves the popup built, whereas Close destroys it.
    void Hide();
    void Close() override;
    bool IsOpen() const override { return IsOpen(false); }
    void OnModalBackButtonPressed(bool& consume) override;
    void OnFrame() override;
    void OnModalClosedInSnapshot() override { Hide(); }
    bool ReleasesInSnapshot() const override { return true; }

    // Null before the first Show and after Close.
    QuestDetailsPopup* Content() const { return questDetailsPopup.Get(); }

private:
    const MenuReference* menuReference = nullptr;
    QuestMenuState* questMenuState = nullptr;
    Ref<QuestDetailsPopup> questDetailsPopup;
    // Asset name of the template the current popup was built from; empty forces a new build.
    std::string lastShowAssetBundleBlueprintReference;
};

}  // namespace grix
