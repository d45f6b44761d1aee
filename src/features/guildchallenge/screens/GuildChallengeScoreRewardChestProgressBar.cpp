/*
 * Draws a segmented bar of points toward a chest, the chest's model and a participation
 * percentage. ShowLastResultGuildPoints reads the guild's oldest reward state and hands its
 * numbers to Show, which sets chest, bar and text; ChangeProgress and a popup counter then animate
 * what is still unclaimed. Segments and model are kept between shows and rebuilt when the segment
 * count or the chest differs.
 */
#include "features/guildchallenge/screens/GuildChallengeScoreRewardChestProgressBar.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "base/Archive.h"
#include "content/catalogue/Chest.h"
#include "core/engine/RenderUtil.h"
#include "core/logging/GrixCrashlytics.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "progress/guild/GuildChallengeGuildState.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/progress/SegmentedProgressBar.h"
#include "ui/widgets/templates/BlueprintPlaceholderUtil.h"
#include "ui/widgets/utils/UIUtilsCounters.h"

namespace grix {

namespace {

/// What the bar shows without a guild or a chest to show.
constexpr int kEmptyMax = 20;
// A count takes 0.2 s a point up to 0.75 s: 3 points take 0.6 s, while 4 would take 0.8 s and are
// cut to 0.75 s.
constexpr float kSecondsPerPoint = 0.2f;
constexpr float kLongestCount = 0.75f;

}  // namespace

void GuildChallengeScoreRewardChestProgressBar::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, segmentedProgressBarHolder, chestLocator, participationText, participationTextPopupCounterRoot,
                spinner);
}

SegmentedProgressBar& GuildChallengeScoreRewardChestProgressBar::Bar() {
    return Required(segmentedProgressBarHolder->Get<SegmentedProgressBar>(), "the chest bar's segmented bar");
}

void GuildChallengeScoreRewardChestProgressBar::ShowLastResultGuildPoints(
    const GuildProgressionData& guildProgressionData, const MenuSetup& menuSetup, bool animate,
    const std::string& group) {
    // Set before any Show, because InitChest instantiates the chest's blueprint under this group.
    assetBundleGroup = group;
    if (!guildProgressionData.HasGuildState()) {
        Show(0, kEmptyMax, nullptr, 0);
        return;
    }
    const std::shared_ptr<const Reward> fullChest =
        guildProgressionData.GetMaxParticipationChallengeScoreRewardForCurrentHeroLevel();
    const Chest* chest = fullChest != nullptr ? RewardExtension::GetChestVisuals(*fullChest) : nullptr;
    const GuildChallengeRewardState* state = guildProgressionData.GetOldestGuildChallengeRewardState();
    // Without a reward state there is nothing to count, so the bar falls back to 0 of 20 with the
    // spinner on.
    if (state == nullptr) {
        Show(0, kEmptyMax, nullptr, 0);
        GrixCrashlytics::TrackError("Can't show guild challenge chest points",
                                    "Can't show guild challenge chest points because there is no state. Maybe it was "
                                    "already claimed in another popup? :(");
        return;
    }
    const int max = std::max(1, state->scoreNeeded);
    int unclaimedPoints = 0;
    const int score = state->GetScore(unclaimedPoints);
    int unclaimedParticipation = 0;
    const int shownParticipation = state->GetParticipation(unclaimedParticipation);
    // With a score of 12 and 3 points unclaimed, an animated show starts at 12 and counts to 15; a
    // plain one starts at 15.
    const int start = animate ? score : score + unclaimedPoints;
    // The percentage is set to its final total even when animated; the popup counter below shows
    // the gain as a separate number.
    Show(start, max, chest, shownParticipation + unclaimedParticipation);
    if (animate && unclaimedPoints != 0) {
        ChangeProgress(start, start + unclaimedPoints, max, 1.0f);
    }
    if (animate && unclaimedParticipation != 0) {
        UIUtils::TextChangePopupPercent(participationTextPopupCounterRoot->Position(), 0, unclaimedParticipation,
                                        *participationTextPopupCounterRoot, menuSetup);
    }
}

void GuildChallengeScoreRewardChestProgressBar::Show(int current, int max, const Chest* chest, int shownParticipation) {
    // Popup counters left from an earlier show would otherwise stay beside the new text.
    RenderUtil::DestroyChildren(participationTextPopupCounterRoot.Get());
    InitChest(chest);
    ShowProgress(current, max);
    participation = shownParticipation;
    participationText->SetText(fmt::format("{}%", shownParticipation));
}

void GuildChallengeScoreRewardChestProgressBar::ShowProgress(int current, int max) {
    currentProgress = current;
    maxProgress = max == 0 ? 1 : max;
    SegmentedProgressBar& bar = Bar();
    // segmentsMade starts empty, so the first show builds the segments; later ones with the same
    // maximum just move the fill.
    if (segmentsMade != maxProgress) {
        bar.Init(*maxProgress);
        segmentsMade = maxProgress;
    }
    bar.SetProgress(static_cast<float>(current), *maxProgress, true);
}

void GuildChallengeScoreRewardChestProgressBar::ChangeProgress(int from, int to, int max, float delay) {
    const float duration = std::min(static_cast<float>(std::abs(to - from)) * kSecondsPerPoint, kLongestCount);
    Bar().CountUp(from, to, max, 0, max, nullptr, nullptr, duration, delay, true);
}

void GuildChallengeScoreRewardChestProgressBar::InitChest(const Chest* chest) {
    spinner->SetActive(chest == nullptr);
    if (chest == nullptr) {
        return;
    }
    // The child count is checked too, so that a remembered chest whose model has gone from the
    // locator is built again.
    if (chest == chestMade && chestLocator->ChildCount() > 0) {
        return;
    }
    // Forgotten before the build: if the instantiation fails, no chest is remembered and the next
    // show tries again.
    chestMade = nullptr;
    RenderUtil::DestroyChildren(chestLocator.Get());
    Node* made = RenderUtil::InstantiateBlueprint(chest->blueprintReference, assetBundleGroup, chestLocator.Get());
    if (made == nullptr) {
        return;
    }
    made->SetActive(true);
    made->SetLocalScale(Vector3(1, 1, 1));
    made->SetLocalRotation(Quaternion(1, 0, 0, 0));
    chestMade = chest;
}

}  // namespace grix
