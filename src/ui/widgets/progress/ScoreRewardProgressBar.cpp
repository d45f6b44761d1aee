/*
 * Shows the last seen score within its reward tier and plays the growth up to the current score.
 * Setup stores the data and the score callbacks, which the other score methods call unchecked, so
 * it has to come first. CountupScoreIfChanged locks the view semaphore and starts UpdateSequence,
 * which counts the bar one tier at a time and then releases the lock. heldSemaphore ties that
 * routine to OnDisable, which releases the lock when the growth is cut short.
 */
#include "ui/widgets/progress/ScoreRewardProgressBar.h"

#include <algorithm>
#include <utility>

#include "base/Archive.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/scores/ScoreRewardsProgressionData.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/progress/ProgressBar2.h"
#include "ui/widgets/progress/PvpTournamentProgressBar.h"
#include "ui/widgets/utils/ViewSemaphore.h"

namespace grix {
namespace {

/// A step of the growth takes this long per point, and never longer than the cap.
constexpr float kSecondsPerPoint = 0.01f;
// Reached at 150 points: a step of 100 points takes 1 second, one of 400 takes 1.5.
constexpr float kMaxStepSeconds = 1.5f;
constexpr float kReleaseDelay = 0.5f;

}  // namespace

// Describe, OnInfoButtonPressed and HideTierRewardListTooltip are in the app's ScoreRewardProgressBarTooltip.cpp: the
// tier list is a leaderboard screen's widget.

void ScoreRewardProgressBar::Setup(std::shared_ptr<LiveEventProgressionData> newLiveEvent, int newScoreRewardLaneIndex,
                                   const MenuReference& menuReference, std::function<int()> newGetLastSeenScore,
                                   std::function<int()> newGetScore, std::function<void(int)> newSetLastSeenScore,
                                   std::function<void()> newFocusOnPanel, std::string newHeaderTerm,
                                   std::function<void()> newOnInfoButton, std::string newAssetBundleGroup,
                                   bool newShowAllRewardsClaimed) {
    liveEvent = std::move(newLiveEvent);
    scoreRewardLaneIndex = newScoreRewardLaneIndex;
    menuSystems = menuReference.menuSystems;
    menuSetup = menuReference.menuSetup;
    getLastSeenScore = std::move(newGetLastSeenScore);
    getScore = std::move(newGetScore);
    setLastSeenScore = std::move(newSetLastSeenScore);
    focusOnPanel = std::move(newFocusOnPanel);
    headerTerm = std::move(newHeaderTerm);
    onInfoButton = std::move(newOnInfoButton);
    assetBundleGroup = std::move(newAssetBundleGroup);
    showAllRewardsClaimed = newShowAllRewardsClaimed;
    // These come last because SetupScore reads the lane and the callbacks stored above.
    HideTierRewardListTooltip();
    SetupScore();
}

ScoreRewardsProgressionData* ScoreRewardProgressBar::Lane() const {
    return liveEvent != nullptr ? liveEvent->GetScoreRewards(scoreRewardLaneIndex) : nullptr;
}

void ScoreRewardProgressBar::SetupScore() {
    // A negative score stands for never seen. Storing the current one means that no growth is
    // played for it.
    if (getLastSeenScore() < 0) {
        setLastSeenScore(getScore());
    }
    const ScoreRewardsProgressionData* lane = Lane();
    if (lane == nullptr || lane->tiers.empty()) {
        return;
    }

    const int lastSeen = getLastSeenScore();
    int pointsOnTier = 0;
    int tier = 0;
    bool overflow = false;
    lane->GetPointsOnTier(lastSeen, pointsOnTier, tier, overflow);
    // On overflow the reward asked for is the one after the reported tier, while the amounts below
    // stay with the reported tier itself.
    SetTierReward(overflow ? tier + 1 : tier);

    const ScoreRewardTier& current = lane->tiers.at(tier);
    ProgressBar2& bar = *progressBar->progressBar;
    if (overflow) {
        bar.SetProgress(1, 1, false, false);
    } else {
        bar.SetProgress(static_cast<float>(pointsOnTier), current.score, false, false);
    }
    // The fill and the text use different scales: with 30 points on a tier of 150, a last seen
    // score of 130 and a total of 250, the bar is given 30 of 150 and the text reads 130/250.
    bar.SetProgressText(lastSeen, current.totalScore, false);
}

void ScoreRewardProgressBar::SetTierReward(int tier) {
    // The claimed view needs both the option and a live event whose rewards are all claimed;
    // without a live event the rewards count as left.
    const bool rewardsLeft =
        !(showAllRewardsClaimed && liveEvent != nullptr && liveEvent->HasClaimedAllScoreRewards(false));
    rewardsLeftGroup->SetActive(rewardsLeft);
    allRewardsClaimedGroup->SetActive(!rewardsLeft);
    if (!rewardsLeft || menuSetup == nullptr) {
        return;
    }
    const ScoreRewardsProgressionData* lane = Lane();
    const auto reward = lane != nullptr ? lane->GetRewardOnTier(tier) : nullptr;
    progressBar->SetReward(reward.get(), *menuSetup, assetBundleGroup);
}

void ScoreRewardProgressBar::CountupScoreIfChanged(ViewSemaphore& viewSemaphore,
                                                   std::function<void()> onProgressCompleteCallback) {
    if (!GetNode().IsActiveInHierarchy()) {
        return;
    }
    // An equal or lower score has nothing to play: the last seen score follows it and the bar is
    // drawn at rest.
    if (getLastSeenScore() >= getScore()) {
        setLastSeenScore(getScore());
        SetupScore();
        return;
    }
    if (!viewSemaphore.Lock()) {
        return;
    }
    // Noted before the routine starts, so that OnDisable can release the lock from the first step
    // on.
    heldSemaphore = &viewSemaphore;
    if (focusOnPanel) {
        focusOnPanel();
    }
    StartRoutine(UpdateSequence(&viewSemaphore, std::move(onProgressCompleteCallback)));
}

Routine ScoreRewardProgressBar::UpdateSequence(ViewSemaphore* viewSemaphore,
                                               std::function<void()> onProgressCompleteCallback) {
    const ScoreRewardsProgressionData* lane = Lane();
    // Read before the last seen score is overwritten below, or there would be no growth left to
    // play.
    int start = getLastSeenScore();
    const int points = getScore();
    // Stored at once, so that an interrupted growth is not played again.
    setLastSeenScore(points);
    if (lane == nullptr || lane->tiers.empty()) {
        heldSemaphore = nullptr;
        viewSemaphore->Release(kReleaseDelay);
        co_return;
    }
    int pointsOnTier = 0;
    int startTier = 0;
    bool overflow = false;
    lane->GetPointsOnTier(start, pointsOnTier, startTier, overflow);
    // Past the last tier this makes startTier equal to the tier count, so the loop is skipped and
    // the lock is released at once.
    if (overflow) {
        ++startTier;
    }

    const int tierCount = static_cast<int>(lane->tiers.size());
    // One pass per tier. With tiers starting at 0 and 100 and the second ending at 250, growth
    // from 60 to 180 counts 60 to 100 of 100 in 0.4 seconds, then 0 to 80 of 150 in 0.8 seconds.
    while (start < points && startTier < tierCount) {
        const int size = lane->tiers.at(startTier).score;
        const int tierStart = lane->GetStartPointOnTier(startTier);
        const int next = lane->GetStartPointOnTier(startTier + 1);
        const int end = std::min(next, points);
        const float duration = std::min(kMaxStepSeconds, static_cast<float>(end - start) * kSecondsPerPoint);

        ProgressBar2& bar = *progressBar->progressBar;
        // The bar counts points within the tier, so its own text is off and the update callback
        // writes the whole score: a fraction of 0.4 on a tier of 150 that starts at 100 gives
        // 160/250. The completion callback is copied into each step and so runs for each tier that
        // fills.
        bar.CountUp(start - tierStart, end - tierStart, size, onProgressCompleteCallback, {}, false, false, duration, 0,
                    [this, tierStart, size, next](float fraction) {
                        const int shown = tierStart + static_cast<int>(static_cast<float>(size) * fraction);
                        progressBar->progressBar->SetProgressText(shown, next, false);
                    });
        start = end;
        co_await Wait::Seconds(duration);

        if (start >= next) {
            ++startTier;
            SetTierReward(startTier);
            SetupScore();
        }
    }
    // Cleared before the release, so that a later OnDisable does not release the same lock again.
    heldSemaphore = nullptr;
    viewSemaphore->Release(kReleaseDelay);
}

void ScoreRewardProgressBar::OnDisable() {
    // A growth that stops with the bar would otherwise keep every other popup waiting for good.
    if (ViewSemaphore* semaphore = std::exchange(heldSemaphore, nullptr)) {
        semaphore->Release();
    }
}

void ScoreRewardProgressBar::SetupForOffline() {
    allRewardsClaimedGroup->SetActive(false);
    ProgressBar2& bar = *progressBar->progressBar;
    // SetProgress treats a needed amount below 1 as full, so an empty share needs a positive one.
    // The text stays off because the label takes the message below.
    bar.SetProgress(0, 100, false, false);
    if (bar.progressText) {
        bar.progressText->SetText(LocalizationUtil::GetString("ui/no_connection_general_description"));
    }
}

}  // namespace grix
