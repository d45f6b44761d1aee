/*
 * Sizes a reward item in its layout and gives it an optional caption and an optional progress bar.
 * The bar does not come from the template: AddProgressBar creates it, and until that has succeeded
 * the methods that show, hide, set or count its progress do nothing.
 */
#include "features/postgame/screens/RewardItemHolder.h"

#include "base/Archive.h"
#include "core/engine/RenderUtil.h"
#include "core/logging/GrixLogger.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/layout/LayoutElement.h"
#include "features/units/screens/UnitProgressBar.h"

namespace grix {

void RewardItemHolder::Describe(Archive& archive) {
    // The progress bar is left out because it is created at run time; the template supplies only
    // the place for it.
    GRIX_FIELDS(archive, layoutElement, progressBarLocator, caption);
}

void RewardItemHolder::Init(float width, float height) {
    // Used without a check, unlike the caption, so the template must bind a layout element.
    layoutElement->SetPreferredWidth(width);
    layoutElement->SetPreferredHeight(height);
}

void RewardItemHolder::ShowCaption(const std::string& text) {
    if (!caption) {
        return;
    }
    caption->SetText(text);
    // Setting the text is not enough, since a template may keep its caption hidden until there is
    // something to say.
    caption->GetNode().SetActive(true);
}

void RewardItemHolder::AddProgressBar(const Node* progressBarBlueprint, float currentAmount, int amountNeeded,
                                      bool showTransmuteItem) {
    if (progressBarBlueprint == nullptr) {
        GrixLogger::LogError("RewardItemHolder.AddProgressBar Trying to add progressbar with empty blueprint.");
        return;
    }
    // When the blueprint lacks the component, the result is empty and the holder goes on as one
    // without a bar.
    progressBar = RenderUtil::InstantiateBlueprint<UnitProgressBar>(progressBarBlueprint, progressBarLocator.Get());
    if (!progressBar) {
        GrixLogger::LogError(
            "RewardItemHolder.AddProgressBar Created blueprint does not have a UnitProgressBar component.");
        return;
    }
    progressBar->SetProgress(currentAmount, amountNeeded);
    // The bar starts without its numbers; ShowText brings them back.
    HideText();
    if (progressBar->transmuteItem) {
        progressBar->transmuteItem->SetActive(showTransmuteItem);
    }
}

void RewardItemHolder::ShowText() {
    if (progressBar && progressBar->progressText) {
        progressBar->progressText->GetNode().SetActive(true);
    }
}

void RewardItemHolder::HideText() {
    if (progressBar && progressBar->progressText) {
        progressBar->progressText->GetNode().SetActive(false);
    }
}

void RewardItemHolder::SetProgress(int current, int needed) {
    if (progressBar) {
        progressBar->SetProgress(static_cast<float>(current), needed);
    }
}

void RewardItemHolder::CountUp(int from, int to, int needed, float duration) {
    if (!progressBar) {
        return;
    }
    // A bar out of sight, as when the screen is left mid-sequence, takes its end value at once.
    if (!progressBar->GetNode().IsActiveInHierarchy()) {
        // For example, counting from 3 to 8 of 10 on a hidden bar sets 8 of 10 immediately, and
        // the duration is ignored.
        progressBar->SetProgress(static_cast<float>(to), needed);
        return;
    }
    // Both callbacks are empty, so the caller gets no word of the end and has to go by the
    // duration it passed.
    progressBar->IncreaseShardCount(from, to, needed, duration, 0, nullptr, [] {}, [] {});
}

void RewardItemWithTextAndBg::Describe(Archive& archive) {
    GRIX_FIELDS(archive, rewardRoot, text);
}

}  // namespace grix
