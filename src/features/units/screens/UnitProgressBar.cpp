/*
 * Shows an amount against a needed amount and animates it as it counts up. Init stores the item
 * name and prepares the optional parts, SetProgress turns one amount into fill, handle position
 * and text, and IncreaseShardCount feeds SetProgress from a counter while it starts and stops
 * effects around the count. SetProgress remembers the last amounts, suffix and text, which spares
 * needless text work and gives the shorter IncreaseShardCount its starting point. Disabling the
 * bar kills the fill sound and hides the text; enabling it brings the text back if it was visible
 * at the first disable.
 */
#include "features/units/screens/UnitProgressBar.h"

#include <algorithm>
#include <cmath>

#include "base/Archive.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "presentation/effects/Effects.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/animation/FastForwardController.h"

namespace grix {
namespace {

// The handle sweeps from this angle at empty to its negative at full.
constexpr float kHandleSweepDegrees = 85;

constexpr std::string_view kFill = "CT_ProgressFill";
constexpr std::string_view kFillSound = "Fill_SFX";
constexpr std::string_view kCompleting = "CT_ProgressCompleting";
constexpr std::string_view kCompleted = "CT_ProgressCompleted";
constexpr std::string_view kStop = "CT_ProgressStop";
constexpr std::string_view kShardCountUp = "CT_ShardCountUp";

}  // namespace

void UnitProgressBar::Describe(Archive& archive) {
    // The suffix, the last amounts and the last text are running state and are left out here, so
    // they start from their defaults.
    GRIX_FIELDS(archive, unitColorImages, progressImage, progressAfterPurchaseImage, progressText, effectRotateHandle,
                effectLocator, effects, playEffectOnCountUp, linearBar, transmuteItem);
}

void UnitProgressBar::Init(const MenuSetup& menuSetup, UnitElement unitElement, std::string newSuffix) {
    // Storing the suffix does not rewrite the text. The next SetProgress finds that it differs
    // from writtenSuffix and composes the text anew, even for unchanged amounts.
    suffix = std::move(newSuffix);
    if (progressText && !progressText->GetNode().IsActive()) {
        progressText->GetNode().SetActive(true);
    }
    const Color color = menuSetup.GetUnitColor(unitElement);
    for (const auto& image : unitColorImages) {
        if (image != nullptr) {
            image->SetColor(color);
        }
    }
    if (transmuteItem) {
        transmuteItem->SetActive(false);
    }
}

// Leaves the colours and the text's visibility as they are, unlike the overload that takes an
// element.
void UnitProgressBar::Init(std::string newSuffix) {
    suffix = std::move(newSuffix);
    if (transmuteItem) {
        transmuteItem->SetActive(false);
    }
}

void UnitProgressBar::SetProgress(float currentAmount, int amountNeeded, bool forceSetText, int addedAmount) {
    // A need below 1 counts as full. This also avoids a division by zero, and the handle stays
    // where it was.
    float fill = 1;
    if (amountNeeded >= 1) {
        PlaceHandle(currentAmount, amountNeeded);
        fill = currentAmount / static_cast<float>(amountNeeded);
    }
    if (fill != progressImage->FillAmount()) {
        progressImage->SetFillAmount(fill);
        if (progressAfterPurchaseImage) {
            // With 4 held, 3 added and 10 needed, this second fill is 0.7 while the main one is
            // 0.4.
            const float after =
                amountNeeded >= 1 ? (static_cast<float>(addedAmount) + currentAmount) / static_cast<float>(amountNeeded)
                                  : 1;
            progressAfterPurchaseImage->SetFillAmount(after);
        }
    }

    // Rounds up, so 3.2 reads as 4 while counting. The stored amounts start at -1, so the first
    // call writes the text even for 0 of 0.
    const int shown = static_cast<int>(std::ceil(currentAmount));
    // A text forced again that would read as it reads still is not composed again.
    const bool same = shown == currentIntAmount && amountNeeded == currentAmountNeeded && suffix == writtenSuffix &&
                      progressText && progressText->Text() == writtenText;
    // A new item name is a change of the text as much as a new amount.
    if (progressText &&
        (forceSetText || shown != currentIntAmount || amountNeeded != currentAmountNeeded || suffix != writtenSuffix) &&
        !same) {
        // The composed text is kept to compare with the label later: a forced call with equal
        // values still rewrites a label whose text was changed elsewhere.
        writtenText = LocalizationUtil::StringProxy("term:ui/progress")
                          .Replace("current_value", shown)
                          .Replace("end_value", amountNeeded)
                          .Replace("item_name", suffix)
                          .ToString();
        writtenSuffix = suffix;
        progressText->SetText(writtenText);
    }
    // Stored even when there is no text, because the shorter IncreaseShardCount starts from this
    // amount.
    currentIntAmount = shown;
    currentAmountNeeded = amountNeeded;
}

// Expects needed to be at least 1, which SetProgress checks before it calls.
void UnitProgressBar::PlaceHandle(float amount, int needed) {
    if (!effectRotateHandle) {
        return;
    }
    // An amount beyond the need leaves the handle at the end of its path: 12 of 10 is placed like
    // 10 of 10.
    const float reached = std::min(amount, static_cast<float>(needed));
    Node& handle = *effectRotateHandle;
    if (linearBar) {
        // Measured from the left edge of the fill image's own rect: with x -50, width 200 and 5 of
        // 10, the marker lands at 50. Its y and z are kept.
        const Rect rect = progressImage->GetNode().GetComponent<RectTransform>()->LocalRect();
        const Vector3 position = handle.LocalPosition();
        handle.SetLocalPosition({rect.x + reached * rect.width / static_cast<float>(needed), position.y, position.z});
        return;
    }
    // Empty gives 85 degrees, half gives 0 and full gives -85; 5 of 20 gives 85 - 170 * 0.25 =
    // 42.5.
    const float angle = kHandleSweepDegrees - 2 * kHandleSweepDegrees * reached / static_cast<float>(needed);
    handle.SetLocalEulerAngles({angle, 90, -90});
}

void UnitProgressBar::IncreaseShardCount(int from, int to, int needed, float duration, float delay,
                                         FastForwardController* fastForwardController,
                                         UIUtils::VoidFunction onProgressComplete, UIUtils::VoidFunction onDone) {
    willComplete = false;
    // Starting at or above the need, or not moving at all, plays no fill effects, though the count
    // and both callbacks still run.
    const bool withEffects = from < needed && from != to && effects;
    // From 3 to 12 with 10 needed will complete; from 3 to 8 will not, and the closing effects are
    // then left to the end callback.
    if (withEffects && to >= needed) {
        willComplete = true;
    }

    // Shows the starting amount at once, so the bar is right during the delay before counting
    // begins.
    SetProgress(static_cast<float>(from), needed);
    const UIUtils::FastForwardQuery fastForward =
        fastForwardController != nullptr
            ? UIUtils::FastForwardQuery([fastForwardController] { return fastForwardController->IsFastForwarding(); })
            : UIUtils::FastForwardQuery();
    // Shared, so that the last whole amount survives between calls of the step callback, which
    // captures by value.
    auto previous = std::make_shared<int>(from);
    UIUtils::CountUp(
        *this, from, to, duration, delay,
        [this, withEffects] {
            if (!withEffects) {
                return;
            }
            effects->PlayEffectSingleton(kFill);
            effects->PlayEffectSingleton(kFillSound);
            if (willComplete) {
                effects->PlayEffectSingleton(kCompleting);
                effects->KillEffect(kFill);
            }
        },
        [this, needed, previous, withEffects, onProgressComplete](float value) {
            SetProgress(value, needed);
            const int whole = static_cast<int>(value);
            // True for the one step that crosses the need. The value is cut down here, not rounded
            // up as in the text, so at 9.4 of 10 the text reads 10 but completion waits for 10.
            if (*previous < needed && whole >= needed) {
                if (onProgressComplete) {
                    onProgressComplete();
                }
                if (willComplete && withEffects) {
                    effects->PlayEffect(kStop);
                    effects->PlayEffect(kCompleted);
                    effects->StopEffect(kFill);
                    effects->StopEffect(kCompleting);
                    effects->StopEffect(kFillSound);
                }
            }
            // Plays once per step in which the whole amount changed, so a fast count that jumps
            // from 3 to 6 plays it once.
            if (whole != *previous && playEffectOnCountUp && effects) {
                effects->PlayEffect(kShardCountUp);
            }
            *previous = whole;
        },
        [this, withEffects, onDone] {
            // A completing count has already stopped its effects at the crossing, so just the
            // count that falls short is ended here.
            if (withEffects && !willComplete) {
                effects->PlayEffect(kStop);
                effects->StopEffect(kFill);
                effects->KillEffect(kFillSound);
            }
            if (onDone) {
                onDone();
            }
        },
        fastForward);
}

void UnitProgressBar::IncreaseShardCount(int to, int needed, float duration, float delay,
                                         FastForwardController* fastForwardController,
                                         UIUtils::VoidFunction onProgressComplete, UIUtils::VoidFunction onDone) {
    // Before any SetProgress the stored amount is -1, which is raised to 0 here.
    IncreaseShardCount(std::max(currentIntAmount, 0), to, needed, duration, delay, fastForwardController,
                       std::move(onProgressComplete), std::move(onDone));
}

void UnitProgressBar::SetColor(const Color& color) {
    progressImage->SetColor(color);
}

void UnitProgressBar::OnEnable() {
    // Empty until the first disable, so the first enable leaves the text as it was set up.
    if (reActivateProgressText && *reActivateProgressText && progressText) {
        progressText->GetNode().SetActive(true);
    }
}

void UnitProgressBar::OnDisable() {
    if (effects) {
        effects->KillEffect(kFillSound);
    }
    RenderUtil::DestroyChildren(effectLocator.Get());
    if (progressText) {
        // Recorded at the first disable and kept from then on, since the text is hidden right
        // below and its own state would no longer tell.
        if (!reActivateProgressText) {
            reActivateProgressText = progressText->GetNode().IsActive();
        }
        progressText->GetNode().SetActive(false);
    }
}

}  // namespace grix
