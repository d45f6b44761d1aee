#include "ui/widgets/rewards/RewardItemHolder.h"

#include "base/Archive.h"
#include "core/engine/RenderUtil.h"
#include "core/logging/GrixLogger.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/layout/LayoutElement.h"

namespace grix {

void RewardItemHolder::Describe(Archive& archive) {
    GRIX_FIELDS(archive, layoutElement, progressBarLocator);
}

void RewardItemHolder::Init(float width, float height) {
    layoutElement->SetPreferredWidth(width);
    layoutElement->SetPreferredHeight(height);
}

void RewardItemHolder::AddProgressBar(const Node* progressBarBlueprint, [[maybe_unused]] float currentAmount,
                                      [[maybe_unused]] int amountNeeded, [[maybe_unused]] bool showTransmuteItem) {
    if (progressBarBlueprint == nullptr) {
        GrixLogger::LogError("RewardItemHolder.AddProgressBar Trying to add progressbar with empty blueprint.");
        return;
    }
    RenderUtil::InstantiateBlueprint(progressBarBlueprint, progressBarLocator.Get());
    // TODO(UnitProgressBar): take the instance's bar, logging "RewardItemHolder.AddProgressBar Created blueprint does
    // not have a UnitProgressBar component." without one; set it to currentAmount of amountNeeded, hide its text and
    // show its transmute item only when showTransmuteItem.
}

void RewardItemHolder::ShowText() {
    // TODO(UnitProgressBar): show the bar's progress text.
}

void RewardItemHolder::HideText() {
    // TODO(UnitProgressBar): hide the bar's progress text.
}

void RewardItemHolder::SetProgress([[maybe_unused]] int current, [[maybe_unused]] int needed) {
    // TODO(UnitProgressBar): set the bar, without forced text and nothing added.
}

void RewardItemHolder::CountUp([[maybe_unused]] int from, [[maybe_unused]] int to, [[maybe_unused]] int needed,
                               [[maybe_unused]] float duration) {
    // TODO(UnitProgressBar): IncreaseShardCount(from, to, needed, duration), no delay or fast-forward controller.
}

void RewardItemWithTextAndBg::Describe(Archive& archive) {
    GRIX_FIELDS(archive, rewardRoot, text);
}

}  // namespace grix
