#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace grix {

class MenuSetup;
class MenuSystems;
class PvpTournamentProgressBar;
class TierRewardListTooltip;
class ViewSemaphore;
struct LiveEventProgressionData;
struct MenuReference;
struct ScoreRewardsProgressionData;

/// The player's way along one lane of a live event's score rewards: the bar within the current tier, the score over
/// where that tier ends, and the reward being worked for, or that everything is claimed. A score that grew since the
/// player last looked plays tier by tier under the view semaphore. The owner keeps the scores and hands them in.
class ScoreRewardProgressBar : public Component {
public:
    void Describe(Archive& archive) override;

    void Setup(std::shared_ptr<LiveEventProgressionData> newLiveEvent, int newScoreRewardLaneIndex,
               const MenuReference& menuReference, std::function<int()> newGetLastSeenScore,
               std::function<int()> newGetScore, std::function<void(int)> newSetLastSeenScore,
               std::function<void()> newFocusOnPanel, std::string newHeaderTerm, std::function<void()> newOnInfoButton,
               std::string newAssetBundleGroup, bool newShowAllRewardsClaimed);
    /// The last seen score at rest; one never seen becomes the current one.
    void SetupScore();
    void SetTierReward(int tier);
    /// Plays the growth since the last look when there is any and the semaphore can be had; else nothing, so that a
    /// later call plays it.
    void CountupScoreIfChanged(ViewSemaphore& viewSemaphore, std::function<void()> onProgressCompleteCallback);
    void OnInfoButtonPressed();
    void SetupForOffline();

    Ref<PvpTournamentProgressBar> progressBar;
    Ref<Node> rewardsLeftGroup;
    Ref<Node> allRewardsClaimedGroup;
    /// The list of the lane's tiers, which the info button opens in place of its own action.
    OptionalRef<TierRewardListTooltip> tierRewardListTooltip;

protected:
    void OnDisable() override;

private:
    void HideTierRewardListTooltip();
    Routine UpdateSequence(ViewSemaphore* viewSemaphore, std::function<void()> onProgressCompleteCallback);
    ScoreRewardsProgressionData* Lane() const;

    std::shared_ptr<LiveEventProgressionData> liveEvent;
    int scoreRewardLaneIndex = 0;
    MenuSystems* menuSystems = nullptr;
    const MenuSetup* menuSetup = nullptr;
    std::function<int()> getLastSeenScore;
    std::function<int()> getScore;
    std::function<void(int)> setLastSeenScore;
    std::function<void()> focusOnPanel;
    std::function<void()> onInfoButton;
    std::string headerTerm;
    std::string assetBundleGroup;
    bool showAllRewardsClaimed = false;
    /// The semaphore that a running growth holds.
    ViewSemaphore* heldSemaphore = nullptr;
};

}  // namespace grix
