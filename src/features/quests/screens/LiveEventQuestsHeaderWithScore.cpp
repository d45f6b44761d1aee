/*
 * Shows the score of one live event on a tiered bar, with the tier reached and the time left. Init
 * hands over the menu reference and callbacks and has to run before Show gets an event, since
 * Populate dereferences what it stores. UpdateState then decides between a full Populate, a
 * lighter score refresh and the offline look. The bar reads and writes lastSeenScore through
 * callbacks, and the tier text follows that seen score, not the newest one. The two cheats change
 * the score through the live events progression and then notify the owner.
 */
#include "features/quests/screens/LiveEventQuestsHeaderWithScore.h"

#include "base/Archive.h"
#include "base/Bind.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/liveevents/logic/LiveEventsProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/cooldowns/TimeUntilTimerReady.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/scores/ScorePoolsProgressionData.h"
#include "progress/scores/ScoreRewardsProgressionData.h"
#include "progression/UserProgression.h"
#include "settings/BuildSettings.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/progress/ScoreRewardProgressBar.h"
#include "ui/widgets/timers/CooldownClock.h"
#include "ui/widgets/utils/ViewSemaphore.h"

namespace grix {

void LiveEventQuestsHeaderWithScore::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, scoreRewardProgressBar, tierText, spinner, countDownText, cheatGroup);
    GRIX_METHODS(archive, CheatScore, CheatScoreLots);
}

// The reference is kept as a pointer, so it has to outlive this header. Both callbacks may be
// empty; they are tested before each call.
void LiveEventQuestsHeaderWithScore::Init(const MenuReference& reference, std::function<void()> countUpComplete,
                                          const std::string& group, std::function<void()> onScoreCheated) {
    menuReference = &reference;
    userProgression = reference.userProgression;
    assetBundleGroup = group;
    progressBarCountUpCompleteCallback = std::move(countUpComplete);
    onScoreCheatedCallback = std::move(onScoreCheated);
}

void LiveEventQuestsHeaderWithScore::Show(std::shared_ptr<LiveEventProgressionData> shown) {
    UpdateState(std::move(shown));
    GetNode().SetActive(true);
}

void LiveEventQuestsHeaderWithScore::Hide() {
    GetNode().SetActive(false);
}

// Needs both the cheat setting and a Dev build. A missing menu reference, settings, menu systems
// or build settings counts as no, so the cheat buttons stay hidden.
bool LiveEventQuestsHeaderWithScore::IsCheatMode() const {
    if (menuReference == nullptr || menuReference->settings == nullptr || menuReference->menuSystems == nullptr) {
        return false;
    }
    const BuildSettings* build = menuReference->menuSystems->services.buildSettings;
    return menuReference->settings->IsCheatMode() && build != nullptr && build->buildType == BuildType::Dev;
}

void LiveEventQuestsHeaderWithScore::UpdateState(std::shared_ptr<LiveEventProgressionData> shown) {
    spinner->SetActive(shown == nullptr);
    if (cheatGroup) {
        cheatGroup->SetActive(shown != nullptr && IsCheatMode());
    }
    // The countdown holds the event weakly, so the text does not keep an old event alive; once the
    // event is gone it reads zero. The weak copy has to be taken here, before shown is moved from
    // below.
    const std::weak_ptr<LiveEventProgressionData> timed = shown;
    countDownText->Init(
        [timed] {
            const std::shared_ptr<LiveEventProgressionData> event = timed.lock();
            return event != nullptr ? event->GetTimeUntilEnd().timeLeft : TimeSpan::Zero();
        },
        {}, "ui/event_ends_in", "time");
    if (shown != nullptr) {
        // The same event again only swaps the pointer and refreshes the bar. lastSeenScore stays
        // as it was, so points gained since then can still count up.
        if (liveEvent != nullptr && liveEvent->liveEventId == shown->liveEventId) {
            liveEvent = std::move(shown);
            scoreRewardProgressBar->SetupScore();
        } else {
            // Another event needs the full setup, which also resets lastSeenScore; otherwise the
            // bar would count from the former event's score.
            liveEvent = std::move(shown);
            Populate();
        }
        return;
    }
    // Without an event the header drops its pointer, so the next event goes through Populate even
    // if it has the same id as before.
    liveEvent = nullptr;
    scoreRewardProgressBar->SetupForOffline();
    tierText->SetText("0");
}

int LiveEventQuestsHeaderWithScore::GetScore() const {
    if (liveEvent == nullptr || liveEvent->GetScoreRewards(0) == nullptr || userProgression == nullptr) {
        return 0;
    }
    return userProgression->userProgressionData.scorePools.GetScore(liveEvent->scorePoolId);
}

void LiveEventQuestsHeaderWithScore::Populate() {
    // Starts with the current score as already seen, so a newly shown event has nothing to count
    // up. Requires a non-null liveEvent, which UpdateState has just set.
    lastSeenScore = userProgression->userProgressionData.scorePools.GetScore(liveEvent->scorePoolId);
    // The bar is part of this header and goes with it, so its callbacks may reach the header directly.
    scoreRewardProgressBar->Setup(
        liveEvent, 0, *menuReference, [this] { return lastSeenScore; }, [this] { return GetScore(); },
        [this](int seen) { lastSeenScore = seen; }, {}, {}, {}, assetBundleGroup, false);
    SetTier();
}

void LiveEventQuestsHeaderWithScore::SetTier() {
    const ScoreRewardsProgressionData* lane = liveEvent != nullptr ? liveEvent->GetScoreRewards(0) : nullptr;
    if (lane == nullptr) {
        return;
    }
    int pointsOnTier = 0;
    int tierIndex = 0;
    bool overflow = false;
    // Uses the seen score, so the tier number does not run ahead of the bar. The index counts from
    // zero: a score within the second tier gives 1 and is shown as 2.
    lane->GetPointsOnTier(lastSeenScore, pointsOnTier, tierIndex, overflow);
    tierText->SetText(std::to_string(tierIndex + 1));
}

void LiveEventQuestsHeaderWithScore::TryCountUpScoreOnProgressbar(ViewSemaphore& viewSemaphore) {
    if (liveEvent != nullptr) {
        // Bound to this header, so a count-up that ends after the header is gone calls nothing.
        scoreRewardProgressBar->CountupScoreIfChanged(viewSemaphore,
                                                      Bind(this, [this] { OnProgressBarCountUpComplete(); }));
    }
}

// The tier text is set again here because the bar may have moved lastSeenScore into a higher tier
// while counting.
void LiveEventQuestsHeaderWithScore::OnProgressBarCountUpComplete() {
    if (progressBarCountUpCompleteCallback) {
        progressBarCountUpCompleteCallback();
    }
    SetTier();
}

void LiveEventQuestsHeaderWithScore::CheatScore() {
    const std::shared_ptr<LiveEventProgressionData> pass =
        userProgression->userProgressionData.liveEvents.GetCurrentBattlePassEvent();
    const ScoreRewardsProgressionData* lane = pass != nullptr ? pass->GetScoreRewards(0) : nullptr;
    if (lane == nullptr) {
        return;
    }
    const int score = userProgression->userProgressionData.scorePools.GetScore(pass->scorePoolId);
    int pointsOnTier = 0;
    int tierIndex = 0;
    bool overflow = false;
    lane->GetPointsOnTier(score, pointsOnTier, tierIndex, overflow);
    const int tierScore = tierIndex < static_cast<int>(lane->tiers.size()) ? lane->tiers[tierIndex].score : 0;
    // Steps to one point short of the next tier, then over the edge. With 30 points on a tier of
    // 100 the first call adds 69, giving 99; the next call finds 99 and adds 1.
    const int added = pointsOnTier == tierScore - 1 ? 1 : tierScore - pointsOnTier - 1;
    userProgression->liveEventsProgression->Cheat_UpdateEventScore(pass->liveEventId, added);
    if (onScoreCheatedCallback) {
        onScoreCheatedCallback();
    }
}

void LiveEventQuestsHeaderWithScore::CheatScoreLots() {
    const std::shared_ptr<LiveEventProgressionData> pass =
        userProgression->userProgressionData.liveEvents.GetCurrentBattlePassEvent();
    const ScoreRewardsProgressionData* lane = pass != nullptr ? pass->GetScoreRewards(0) : nullptr;
    if (lane == nullptr || lane->tiers.empty()) {
        return;
    }
    const int score = userProgression->userProgressionData.scorePools.GetScore(pass->scorePoolId);
    // The difference lands the score exactly on the start of the last tier: with a start of 900
    // and a score of 250 it adds 650. The empty check above keeps the index from becoming -1.
    const int lastTierStart = lane->GetStartPointOnTier(static_cast<int>(lane->tiers.size()) - 1);
    userProgression->liveEventsProgression->Cheat_UpdateEventScore(pass->liveEventId, lastTierStart - score);
    if (onScoreCheatedCallback) {
        onScoreCheatedCallback();
    }
}

}  // namespace grix
