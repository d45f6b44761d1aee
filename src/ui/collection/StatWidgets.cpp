/*
 * Holds the small parts that stat screens are built from: a delayed unlock reveal, the references
 * of a stat row, a frame chosen by rarity and an overview popup. The reveal runs as a routine on
 * its own component, while the other parts act at once when called.
 */
#include "ui/collection/StatWidgets.h"

#include "base/Archive.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "engine/scene/Routine.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "ui/framework/ModalComponent.h"
#include "ui/widgets/animation/UiTweenAnimation.h"
#include "ui/widgets/utils/UIUtilsLayout.h"

namespace grix {

void StatShowSequence::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, startDelayOpen, startDelaySummon, animator, unlockEffect);
}

void StatShowSequence::StartUnlock(bool summon) {
    // The two delays let the same reveal fit a profile that is simply opened and one that follows
    // a summoning.
    unlocking = StartRoutine(Unlock(summon ? startDelaySummon : startDelayOpen));
}

engine::Routine StatShowSequence::Unlock(float delay) {
    co_await engine::Wait::Seconds(delay);
    // The animator and the effect are independent and both optional, so a row may have either,
    // both or neither.
    if (animator) {
        animator->SetTrigger("Enable");
    }
    if (unlockEffect) {
        if (Node* effect = RenderUtil::InstantiateBlueprint(unlockEffect.Get(), &GetNode())) {
            UIUtils::InheritSortingLayer(*effect, false);
        }
    }
}

void StatsText::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, text, bonusText, statShowSequence, uiTweenAnimation, detailsButton);
}

void StatueHolder::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, common, rare, epic, legendary, mythical);
}

void StatueHolder::SetRarity(Rarity rarity) {
    // The pairs hold references to the members, so the loop below switches the real frames.
    const std::pair<OptionalRef<Node>&, Rarity> frames[] = {{common, Rarity::Common},
                                                            {rare, Rarity::Rare},
                                                            {epic, Rarity::Epic},
                                                            {legendary, Rarity::Legendary},
                                                            {mythical, Rarity::Mythical}};
    for (const auto& [frame, frameRarity] : frames) {
        if (frame) {
            // Each frame that is set gets switched on or off, so a holder used again for another
            // rarity does not keep its earlier frame.
            frame->SetActive(frameRarity == rarity);
        }
    }
}

void StatOverviewWidget::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, modalComponent);
}

void StatOverviewWidget::Close() {
    GrixAssets::UnloadAssetBundleGroup(kAssetBundleGroup);
    GetNode().SetActive(false);
}

bool StatOverviewWidget::IsOpen() const {
    // The answer comes from the entry on the modal stack, not from whether this node is active.
    return modalComponent->IsOpen(false);
}

}  // namespace grix
