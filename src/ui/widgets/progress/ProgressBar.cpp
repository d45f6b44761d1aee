/*
 * Moves a bar's fill toward progress out of maxProgress a little each frame, and keeps its value
 * text in step. Owners just write the two numbers; the frame update works out the target, glides
 * the shown fraction to it and touches the images only when that fraction changed. A tap brings up
 * the tooltip beside the bar.
 */
#include "ui/widgets/progress/ProgressBar.h"

#include <algorithm>

#include "base/Archive.h"
#include "core/text/LocalizationUtil.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "ui/widgets/popups/ToolTips.h"

namespace grix {

void ProgressBar::Describe(Archive& archive) {
    GRIX_FIELDS(archive, toolTipWidget, stringTerm, progress, maxProgress, progressBar, progressBarMirror,
                fullHighlight, text, bounceOnChange, speed, m_animation, canvasGroup);
    GRIX_METHODS(archive, OnPlayerInteraction);
}

void ProgressBar::OnCreate() {
    // The text starts at the maximum, so a bar that starts full neither rewrites it nor bounces on
    // its first frame.
    previousProgress = maxProgress;
    scaleDirection = {0.5f, 0.5f, 0};
    if (engine::Label* label = text.Get()) {
        label->SetText(std::to_string(maxProgress));
    }
}

void ProgressBar::OnFrame() {
    UpdateProgress();
}

void ProgressBar::UpdateProgress() {
    // With a maximum below 1 the bar counts as full, which also avoids a division by zero. 30 of
    // 120 gives 0.25.
    const float target =
        maxProgress >= 1 ? static_cast<float>(static_cast<double>(progress) / static_cast<double>(maxProgress)) : 1;
    if (engine::Label* label = text.Get()) {
        if (maxProgress >= 1) {
            label->SetEnabled(true);
            if (progress != previousProgress) {
                label->SetText(std::to_string(progress));
                // A change that lands exactly on the maximum updates the text without a bounce.
                if (bounceOnChange && progress != maxProgress) {
                    engine::Tweens::PunchScale(label->GetNode(), scaleDirection, 0.6f);
                }
                previousProgress = progress;
            }
        } else {
            label->SetEnabled(false);
        }
    }
    const float step = engine::Time::Delta();
    // When no time passes, the bar jumps to its target, since a glide would never get there.
    if (step == 0) {
        fraction = target;
    } else if (fraction < target) {
        // At speed 1 and a step of 0.02 the bar rises by 0.04 or falls by 0.02; min and max stop
        // it at the target instead of swinging past it.
        fraction = std::min(target, fraction + step * speed * 2);
    } else if (fraction > target) {
        fraction = std::max(target, fraction - step * speed);
    }
    // The last drawn fraction starts at -1, so the first frame always writes the fill.
    if (fraction != currentFraction) {
        currentFraction = fraction;
        progressBar->SetFillAmount(fraction);
        if (engine::UiImage* mirror = progressBarMirror.Get()) {
            mirror->SetFillAmount(fraction);
        }
    }
}

void ProgressBar::SetHighlight(bool hightlight) {
    if (Node* highlight = fullHighlight.Get()) {
        highlight->SetActive(hightlight);
    }
}

void ProgressBar::Bounce() {
    if (engine::ClipPlayer* animation = m_animation.Get()) {
        animation->Play();
    }
}

void ProgressBar::SetGroupAlpha(float alpha) {
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->SetAlpha(alpha);
    }
}

void ProgressBar::OnPlayerInteraction() {
    ToolTipWidget* toolTip = toolTipWidget.Get();
    if (toolTip == nullptr) {
        return;
    }
    toolTip->Setup(LocalizationUtil::GetString(stringTerm), true);
    Node& node = toolTip->GetNode();
    const Vector3 position = node.Position();
    // Only the height follows the bar; the tooltip keeps its own x and z.
    node.SetPosition({position.x, GetNode().Position().y, position.z});
}

}  // namespace grix
