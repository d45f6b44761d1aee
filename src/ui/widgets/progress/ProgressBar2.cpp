/*
 * Draws a current amount over a needed one as an image fill, a marker at the end of that fill, an
 * optional material strength and a text, all from SetProgress. The CountUp without a start value
 * reads currentCount, records the target and hands over to the other overload, which picks the
 * events and passes start, tick and end callbacks to UIUtils::CountUp. currentCount and
 * targetCount carry over from one count to the next and go back to zero when the component is
 * disabled.
 */
#include "ui/widgets/progress/ProgressBar2.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "base/Archive.h"
#include "engine/render/materials/Material.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "ui/widgets/utils/UIUtilsCounters.h"

namespace grix {

void ProgressBar2::Describe(Archive& archive) {
    GRIX_FIELDS(archive, effectLocator, progressImage, fireBackground, frameImage, coutnDownInsteadOfUp, progressText,
                currentCount, targetCount, onStartFill, onStopFill, onStartFillWillFillUp, onDidFillUp, onDisable,
                onStartCountWhenFilled, onStopCountWhenFilled);
}

void ProgressBar2::SetProgress(float currentAmount, int amountNeeded, bool updateText,
                               bool onlyCurrentWhenUpdatingText) {
    wasSetAtLeastOnce = true;
    if (fireBackground && fireMat == nullptr) {
        fireMat = progressImage->GetMaterial();
    }
    // A needed amount below 1 counts as a full share and leaves the marker where it is, which also
    // keeps zero out of the divisions.
    float amount = 1;
    if (amountNeeded >= 1) {
        if (Node* marker = effectLocator.Get()) {
            const bool horizontal = progressImage->Fill() == engine::FillMethod::Horizontal;
            const Rect rect = progressImage->GetRect().LocalRect();
            const float start = horizontal ? rect.Min().x : rect.Min().y;
            const float end = horizontal ? rect.Max().x : rect.Max().y;
            // Overfill stops the marker at the end of the bar. With edges at -100 and 100, 15 of
            // 60 puts it at -50 with a fill of 0.25, or at 50 with a fill of 0.75 when counting
            // down.
            const float shown = std::min(currentAmount, static_cast<float>(amountNeeded));
            const float along = coutnDownInsteadOfUp ? end + shown * (start - end) / amountNeeded
                                                     : start + shown * (end - start) / amountNeeded;
            Vector3 position = marker->LocalPosition();
            (horizontal ? position.x : position.y) = along;
            marker->SetLocalPosition(position);
        }
        amount = currentAmount / static_cast<float>(amountNeeded);
    }
    const float fill = coutnDownInsteadOfUp ? 1 - amount : amount;
    if (progressImage->FillAmount() != fill) {
        progressImage->SetFillAmount(fill);
    }
    if (fireBackground && fireMat != nullptr) {
        fireMat->SetFloat("_Strength", fill);
    }
    if (updateText) {
        SetProgressText(static_cast<int>(std::nearbyint(currentAmount)), amountNeeded, onlyCurrentWhenUpdatingText);
    }
}

void ProgressBar2::SetProgressIfNecessary(int currentAmount, int amountNeeded, bool updateText,
                                          bool onlyCurrentWhenUpdatingText) {
    // Both counts start at 0, so without the flag a first call with 0 of 0 would match them and
    // draw nothing.
    if (!wasSetAtLeastOnce || currentAmount != currentCount || amountNeeded != targetCount) {
        SetProgress(static_cast<float>(currentAmount), amountNeeded, updateText, onlyCurrentWhenUpdatingText);
    }
}

void ProgressBar2::SetProgressText(int currentAmount, int numNeeded, bool onlyCurrent) {
    if (engine::Label* text = progressText.Get()) {
        text->SetText(onlyCurrent ? fmt::format("{} {}", currentAmount, suffix)
                                  : fmt::format("{}/{} {}", currentAmount, numNeeded, suffix));
    }
}

void ProgressBar2::CountUp(int to, int needed, float duration, float delay, UIUtils::VoidFunction onProgressComplete,
                           UIUtils::VoidFunction onDone, bool updateText, bool onlyCurrentWhenUpdatingText,
                           std::function<void(float)> onUpdate) {
    const int from = currentCount;
    // Has to be set before the count runs, because the end callback copies targetCount into
    // currentCount.
    targetCount = to;
    CountUp(from, to, needed, std::move(onProgressComplete), std::move(onDone), updateText, onlyCurrentWhenUpdatingText,
            duration, delay, std::move(onUpdate));
}

void ProgressBar2::CountUp(int from, int to, int needed, UIUtils::VoidFunction onProgressComplete,
                           UIUtils::VoidFunction onDone, bool updateText, bool onlyCurrentWhenUpdatingText,
                           float duration, float delay, std::function<void(float)> onUpdate) {
    // Fixed before the count starts, as they choose its events. With 50 needed, 50 to 60 raises
    // the two "when filled" events, 10 to 60 raises onStartFillWillFillUp and onDidFillUp but no
    // stop event, and 10 to 30 raises onStartFill and onStopFill.
    const bool alreadyFull = from >= needed;
    const bool willFillUp = from < needed && to >= needed;
    if (from == to) {
        SetProgress(static_cast<float>(from), needed, updateText, onlyCurrentWhenUpdatingText);
        if (onDone) {
            onDone();
        }
        return;
    }
    // A bar that is not shown cannot count: it takes its end at once, so that it shows the amount when it comes back.
    if (!GetNode().IsActiveInHierarchy()) {
        SetProgress(static_cast<float>(to), needed, updateText, onlyCurrentWhenUpdatingText);
        currentCount = to;
        targetCount = to;
        // The start and stop events are left out for a hidden bar, but crossing the needed amount
        // is still reported and onDone still runs.
        if (from < needed && needed <= to) {
            if (onProgressComplete) {
                onProgressComplete();
            }
            if (willFillUp) {
                onDidFillUp();
            }
        }
        if (onDone) {
            onDone();
        }
        return;
    }
    // Shared, because the tick lambda is not mutable and could not change an int that it captured
    // by value.
    auto previous = std::make_shared<int>(from);
    UIUtils::CountUp(
        *this, from, to, duration, delay,
        [this, alreadyFull, willFillUp] {
            if (alreadyFull) {
                onStartCountWhenFilled();
            } else if (willFillUp) {
                onStartFillWillFillUp();
            } else {
                onStartFill();
            }
        },
        [this, previous, needed, willFillUp, updateText, onlyCurrentWhenUpdatingText,
         onProgressComplete = std::move(onProgressComplete), onUpdate = std::move(onUpdate)](float value) {
            SetProgress(value, needed, updateText, onlyCurrentWhenUpdatingText);
            const int whole = static_cast<int>(value);
            // Fires on the one tick that crosses the needed amount. With 50 needed, 49.7 truncates
            // to 49 and does not fire although the text already rounds to 50; 51.2 after it does,
            // and later ticks find the previous value at 51.
            if (*previous < needed && needed <= whole) {
                if (onProgressComplete) {
                    onProgressComplete();
                }
                if (willFillUp) {
                    onDidFillUp();
                }
            }
            *previous = whole;
            if (onUpdate) {
                onUpdate(value / static_cast<float>(needed));
            }
            currentCount = whole;
        },
        [this, alreadyFull, willFillUp, onDone = std::move(onDone)] {
            if (alreadyFull) {
                onStopCountWhenFilled();
            } else if (!willFillUp) {
                onStopFill();
            }
            // Comes before onDone, so that a callback which starts the next count from
            // currentCount begins at the target.
            currentCount = targetCount;
            if (onDone) {
                onDone();
            }
        });
}

void ProgressBar2::OnDisable() {
    // Raised before the reset, so listeners can still read the counts the bar had.
    onDisable();
    currentCount = 0;
    targetCount = 0;
}

}  // namespace grix
