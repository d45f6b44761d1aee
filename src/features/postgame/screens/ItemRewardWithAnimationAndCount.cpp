/*
 * Shows a score item's icon with a start animation and then counts its amount up from zero. Setup
 * builds the icon and hides the animation, and CountUp first awaits PlayStartAnimation before it
 * touches the number. The icon is not stored: both routines find it as the first child of
 * scoreList.
 */
#include "features/postgame/screens/ItemRewardWithAnimationAndCount.h"

#include "base/Archive.h"
#include "core/engine/RenderUtil.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/postgame/screens/PostGameMenuSetup.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/utils/UIUtilsCounters.h"

namespace grix {

void ItemRewardWithAnimationAndCount::Describe(Archive& archive) {
    GRIX_FIELDS(archive, scoreList, startAnimation, rewardEffectBlueprint);
}

void ItemRewardWithAnimationAndCount::Setup(const ItemVisuals& scoreItem, const MenuSetup& menuSetup,
                                            const PostGameMenuSetup& setup, const std::string& assetBundleGroup) {
    postGameMenuSetup = &setup;
    // One icon of the score item with its amount written out, as the treasure hunts' reward lists show it.
    RenderUtil::DestroyChildren(scoreList.Get(), true);
    if (auto* icon = RenderUtil::InstantiateBlueprint<ItemIcon>(menuSetup.iconWithoutCanvas.Get(), scoreList.Get())) {
        icon->Init(scoreItem, menuSetup, assetBundleGroup, 0, false, false, true);
    }
    startAnimation->GetNode().SetActive(false);
}

Routine ItemRewardWithAnimationAndCount::PlayStartAnimation() {
    startAnimation->GetNode().SetActive(true);
    startAnimation->Play();
    // Without a preceding Setup there is no appear time, and the wait is 0 seconds.
    co_await Wait::Seconds(postGameMenuSetup != nullptr ? postGameMenuSetup->thComponentAppearTime : 0);
    if (scoreList->ChildCount() > 0) {
        // The effect is made a child of the icon and not of the list, so the icon stays the list's
        // first child for CountUp.
        RenderUtil::InstantiateBlueprint(rewardEffectBlueprint.Get(), &scoreList->GetChild(0));
    }
}

Routine ItemRewardWithAnimationAndCount::CountUp(int score, float duration) {
    co_await PlayStartAnimation();
    // With no icon in the list there is nothing to count, though the start animation has played.
    if (scoreList->ChildCount() == 0) {
        co_return;
    }
    const ItemIcon* icon = scoreList->GetChild(0).GetComponent<ItemIcon>();
    if (icon != nullptr && icon->GetAmountText() != nullptr) {
        // The count is started but not awaited, so the end of this routine does not mean the final
        // score is showing.
        UIUtils::CountUpText(*icon->GetAmountText()->amountText, 0, score, duration, 0);
    }
}

}  // namespace grix
