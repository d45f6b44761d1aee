/*
 * Shows a player's progress inside one level and plays a change to it: a popup with the signed
 * amount, then a count of the number, the bar and the bar's text. Plain updates go to SetProgress,
 * which writes the values at once. A change goes through ShowChange, which starts ChangeSequence;
 * that calls the claim callback and either waits for ShowSequence to count a gain or writes a loss
 * directly. The isShowing flag links this routine with the function that the caller polls.
 */
#include "ui/widgets/progress/SingleLevelProgressElement.h"

#include <algorithm>
#include <memory>

#include <fmt/format.h>

#include "base/Archive.h"
#include "core/engine/SceneNodeExtensions.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Node.h"
#include "engine/scene/Routine.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "ui/widgets/progress/ProgressBar2.h"
#include "ui/widgets/utils/UIUtilsCounters.h"

namespace grix {

void LevelProgressElementSetup::Describe(Archive& archive) {
    GRIX_FIELDS(archive, timeBetweenProgressChangeTextPopupAndProgressChange, progressChangePerSecond, textBlueprint,
                textAppearDuration, textAppearCurve, textShowDuration, textHideDuration, textHideCurve);
    GRIX_FIELDS(archive, timeBetweenLevels, timeBetweenProgressChangeAndLevelUp);
}

void SingleLevelProgressElement::Describe(Archive& archive) {
    GRIX_FIELDS(archive, setup, progressText, progressTextOnBar, progressBar, textContainer, tierRewardLocator);
}

void SingleLevelProgressElement::ShowProgress(const CurrentProgression& position,
                                              const MultiLevelProgressionModel& model) {
    SetProgress(position, model);
}

void SingleLevelProgressElement::SetProgress(const CurrentProgression& position,
                                             const MultiLevelProgressionModel& model) {
    const int progress = model.GetProgressOnLevel(position, levelIndex);
    const int size = model.GetLevelSize(levelIndex);
    if (engine::Label* label = progressText.Get()) {
        label->SetText(std::to_string(progress));
    }
    if (engine::Label* label = progressTextOnBar.Get()) {
        label->SetText(fmt::format("{}/{}", progress, size));
    }
    if (ProgressBar2* bar = progressBar.Get()) {
        bar->SetProgress(static_cast<float>(progress), size, false, false);
    }
}

std::function<bool()> SingleLevelProgressElement::ShowChange(
    const LevelProgression& levelProgression, const MultiLevelProgressionModel& model,
    std::function<void(const LevelProgression&)> onClaimProgress) {
    isShowing = false;
    if (levelProgression.unclaimedProgress != 0 || levelProgression.hasUnclaimedLevelUpReward) {
        // Raised before the routine starts, so that a caller who polls straight away does not take
        // the change for finished.
        isShowing = true;
        StartRoutine(ChangeSequence(levelProgression, model, std::move(onClaimProgress)));
    }
    // The function may outlive the element, so it holds a reference and answers done once that is
    // empty.
    const Ref<SingleLevelProgressElement> self(this);
    return [self] { return !self || !self->isShowing; };
}

void SingleLevelProgressElement::ShowTotalChange(int totalChange) {
    if (!setup.textBlueprint || totalChange == 0) {
        return;
    }
    Vector3 at = GetNode().Position();
    if (ProgressBar2* bar = progressBar.Get()) {
        at = bar->progressImage->GetNode().Position();
    }
    StartRoutine(TextSequence(UIUtils::SignedText(totalChange), at));
}

// The arguments are copies because the routine runs on after ShowChange has returned, when the
// caller's objects may be gone. With no progress to show and only a level-up reward open, it waits
// a frame and ends.
Routine SingleLevelProgressElement::ChangeSequence(LevelProgression levelProgression, MultiLevelProgressionModel model,
                                                   std::function<void(const LevelProgression&)> onClaimProgress) {
    const int total = levelProgression.unclaimedProgress;
    const CurrentProgression position = levelProgression.progress;
    if (total > 0) {
        ShowTotalChange(total);
        if (onClaimProgress) {
            onClaimProgress(levelProgression);
        }
        co_await engine::Wait::Seconds(setup.timeBetweenProgressChangeTextPopupAndProgressChange);
        // The popup names the whole gain, but the count stops at the end of this level: with 20
        // left on the level, a gain of 50 pops up as +50 and counts 20.
        const int change = std::min(total, model.GetRemainingProgressOnLevel(position));
        const CurrentProgression end = model.ChangeProgression(position, change, false);
        co_await ShowSequence(position, end, model);
    } else if (total < 0) {
        ShowTotalChange(total);
        if (onClaimProgress) {
            onClaimProgress(levelProgression);
        }
        // A loss is applied whole and written at once, without the pause and the count that a gain
        // gets.
        SetProgress(model.ChangeProgression(position, total, true), model);
    }
    co_await engine::Wait::NextFrame();
    isShowing = false;
}

Routine SingleLevelProgressElement::ShowSequence(CurrentProgression start, CurrentProgression end,
                                                 MultiLevelProgressionModel model) {
    const int from = start.progressOnLevel;
    const int to = end.progressOnLevel;
    const int size = model.GetLevelSize(start);
    // The lower limit also keeps a zero or negative speed from spoiling the division. Going from
    // 20 to 70 takes 1 second at a speed of 50, and 10 seconds at a speed of 0.
    const float duration = static_cast<float>(to - from) / std::max(setup.progressChangePerSecond, 5.0f);
    if (engine::Label* label = progressText.Get()) {
        UIUtils::CountUpText(*label, from, to, duration, 0);
    }
    if (ProgressBar2* bar = progressBar.Get()) {
        bar->CountUp(from, to, size, {}, {}, false, false, duration, 0);
    }
    if (engine::Label* label = progressTextOnBar.Get()) {
        // The cast drops the fraction, so 12.9 still reads 12.
        UIUtils::CountUp(
            *label, from, to, duration, 0, [] {},
            [label, size](float value) { label->SetText(fmt::format("{}/{}", static_cast<int>(value), size)); }, [] {});
    }
    co_await engine::Wait::Seconds(duration);
}

Routine SingleLevelProgressElement::TextSequence(std::string text, Vector3 worldPosition) {
    engine::Label& popup = engine::Instantiate(*setup.textBlueprint.Get(), textContainer.Get());
    // The popup can be destroyed during the wait below, so it is looked up again before it is
    // shrunk.
    const Ref<engine::Label> popupRef(popup);
    popup.SetText(text);
    Node& node = popup.GetNode();
    node.SetPosition({worldPosition.x, worldPosition.y, worldPosition.z - 0.1f});
    node.SetLocalScale(Vector3(0));
    engine::Tweens::Scale(node, Vector3(1), setup.textAppearDuration).Eased(setup.textAppearCurve);
    co_await engine::Wait::Seconds(setup.textAppearDuration + setup.textShowDuration);
    if (engine::Label* shown = popupRef.Get()) {
        engine::Tweens::Scale(shown->GetNode(), Vector3(0), setup.textHideDuration).Eased(setup.textHideCurve);
        // The delay leaves the shrinking time to play; with the default times a popup lasts 0.25 +
        // 1 + 0.25 = 1.5 seconds.
        shown->GetNode().Destroy(setup.textHideDuration);
    }
}

}  // namespace grix
