/*
 * Small counters that turn numbers and cooldowns into pips, lights and labels. The attempts row is
 * the one that works per frame: its two Show forms just store a cooldown, and OnFrame reads it
 * again each frame and repaints the pips. Init has to run before that, as it finds the clocks that
 * OnFrame drives. The other widgets write their state once per call and keep it until the next
 * one.
 */
#include "ui/widgets/counters/AttemptsCounter.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/Archive.h"
#include "core/engine/RenderUtil.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "progress/cooldowns/GeneralCooldownData.h"
#include "progress/cooldowns/SchedulerAndCooldownManager.h"
#include "progress/locations/LocationsProgressionData.h"
#include "ui/widgets/templates/BlueprintPlaceholderUtil.h"
#include "ui/widgets/timers/CooldownClock.h"

namespace grix {

void AttemptsCounterAttempt::Describe(Archive& archive) {
    GRIX_FIELDS(archive, root, icon, cooldownClockContainer);
}

void AttemptsCounter::Describe(Archive& archive) {
    GRIX_FIELDS(archive, attempts);
}

// Without this call cooldownClock stays null, and OnFrame then still paints the pips but skips
// their countdown.
void AttemptsCounter::Init() {
    for (AttemptsCounterAttempt& attempt : attempts) {
        attempt.cooldownClock = attempt.cooldownClockContainer->Get<CooldownClock>();
        if (attempt.cooldownClock != nullptr) {
            attempt.cooldownClock->GetNode().SetActive(false);
        }
        // A pip takes the clock's room only while its clock runs.
        attempt.cooldownClockContainer->GetNode().SetActive(false);
    }
}

// The governing cooldown is looked up once here, not per frame, so another location or game mode
// needs another Show.
void AttemptsCounter::Show(const LocationConfig* location, const LocationProgressionData* locationProgress,
                           const LocationsProgressionData& locationsProgressionData,
                           const LiveEventProgressionData* liveEvent, const std::string& gameModeProgressId) {
    cooldownData =
        locationsProgressionData.GetStartEncounterCooldown(location, gameModeProgressId, liveEvent, locationProgress);
}

void AttemptsCounter::Show(std::shared_ptr<GeneralCooldownData> generalCooldownData) {
    cooldownData = std::move(generalCooldownData);
}

void AttemptsCounter::OnFrame() {
    // Without a cooldown the row is left as it was, not cleared.
    if (cooldownData == nullptr) {
        return;
    }
    const int max = cooldownData->GetMaxActivations();
    const int remaining = cooldownData->GetNumActivationsRemaining(TimeManager::ServerTimeUtc());
    // With 4 pips, a maximum of 3 and 1 attempt remaining: pip 0 is solid, pips 1 and 2 are half
    // transparent, pip 3 is hidden, and the clock runs on pip 1.
    for (int index = 0; index < static_cast<int>(attempts.size()); ++index) {
        AttemptsCounterAttempt& attempt = attempts[static_cast<std::size_t>(index)];
        attempt.root->SetActive(index < max);
        // Only the alpha is replaced, so the icon keeps its own tint.
        Color color = attempt.icon->GetColor();
        color.a = index < remaining ? 1.0f : 0.5f;
        attempt.icon->SetColor(color);
        if (attempt.cooldownClock == nullptr) {
            continue;
        }
        // The index equal to the remaining count is the first used pip. With 3 pips and 3
        // remaining no index matches, so no clock shows.
        attempt.cooldownClock->GetNode().SetActive(index == remaining);
        attempt.cooldownClockContainer->GetNode().SetActive(index == remaining);
        if (index == remaining) {
            attempt.cooldownClock->UpdateTime(SchedulerAndCooldownManager::GetTimeUntilNextBuffer(
                cooldownData.get(), TimeManager::CurrentClientTimeUtc()));
        }
    }
}

void AttemptsWidget::Describe(Archive& archive) {
    GRIX_FIELDS(archive, numberOfAttemptsText, addAttemptTimer);
}

void AttemptsWidget::Show(const AttemptsWidgetData& data) {
    // A negative count is shown as zero: -1 of 3 reads "0/3". The maximum is printed as it comes.
    numberOfAttemptsText->SetText(fmt::format("{}/{}", std::max(0, data.attemptsLeft), data.maxAttempts));
    addAttemptTimer->Show(data.timeUntilNextAttempt);
}

void CounterList::Describe(Archive& archive) {
    GRIX_FIELDS(archive, enabledBlueprint, disabledBlueprint, listRoot);
}

// The larger count sets the length of the row: (2, 5) gives 2 lit and 3 unlit lights, while (5, 3)
// gives 5 lit ones. Two zeros leave the row empty.
void CounterList::Setup(int enabled, int inList) {
    numEnabled = enabled;
    numInList = inList;
    RenderUtil::DestroyChildren(listRoot.Get());
    // The two templates wait inactive beside the row; the lights made from them show.
    for (int light = 0; light < std::max(numEnabled, numInList); ++light) {
        const Node* blueprint = light < numEnabled ? enabledBlueprint.Get() : disabledBlueprint.Get();
        if (Node* made = RenderUtil::InstantiateBlueprint(blueprint, listRoot.Get())) {
            made->SetActive(true);
        }
    }
}

void AmountWithCheckmark::Describe(Archive& archive) {
    GRIX_FIELDS(archive, amountText, completedMarker);
}

void AmountWithCheckmark::Setup(int currentAmount, int maxAmount) {
    amountText->SetText(fmt::format("{}/{}", currentAmount, maxAmount));
    // Going over the maximum keeps the mark: 7 of 5 reads "7/5" and is marked. So is 0 of 0.
    completedMarker->SetActive(currentAmount >= maxAmount);
}

void ComparisonText::Describe(Archive& archive) {
    GRIX_FIELDS(archive, amountBetter, amountSame, amountWorse);
}

void ComparisonText::SetText(const std::string& value, UIUtils::ComparisonState comparisonState) {
    const std::pair<engine::Label*, UIUtils::ComparisonState> labels[] = {
        {amountBetter.Get(), UIUtils::ComparisonState::Better},
        {amountSame.Get(), UIUtils::ComparisonState::Same},
        {amountWorse.Get(), UIUtils::ComparisonState::Worse},
    };
    // The labels that don't match are hidden but keep their old text, so all three have to be
    // assigned even if a screen uses one state.
    for (const auto& [label, state] : labels) {
        label->GetNode().SetActive(state == comparisonState);
        if (state == comparisonState) {
            label->SetText(value);
        }
    }
}

}  // namespace grix
