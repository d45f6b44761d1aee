/*
 * Checks two animated counters on the way from their first number to their last. Both are driven
 * by simulated seconds, and each is sampled once during its wait and once after its end, which
 * pins the order of entrance, wait and count without depending on single frames.
 */
#include <string>

#include <gtest/gtest.h>

#include "content/catalogue/Item.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/assets/Assets.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/postgame/screens/ItemAmountCounter.h"
#include "features/postgame/screens/ItemRewardWithAnimationAndCount.h"
#include "features/postgame/screens/PostGameMenuSetup.h"
#include "support/engine/UiStage.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/items/ItemIcon.h"

namespace grix {
namespace {

using engine::FrameLoop::StepSeconds;

TEST(ItemAmountCounter, SlidesInAndCountsUpAfterItsDelayThenSlidesAway) {
    UiStage stage;
    auto& counter = *stage.Show("ui/widgets/item_amount_counter.xml").GetComponent<ItemAmountCounter>();
    // Switched off first, so that the check below proves that Show activates the counter.
    counter.GetNode().SetActive(false);
    Item coin;
    coin.icon = LazySprite("emoji:🪙");

    counter.Show({nullptr, &coin}, 10, 60, 1, nullptr, nullptr, "Test");

    EXPECT_TRUE(counter.GetNode().IsActive());
    EXPECT_TRUE(counter.IsSlidingIn());
    EXPECT_EQ(counter.amountText->Text(), "10");
    // At 0.45 seconds the half-second wait is not over. After the next step 1.65 seconds have
    // passed, enough for the slide and for the count to reach 60.
    StepSeconds(0.45f);
    EXPECT_EQ(counter.amountText->Text(), "10") << "the count waits half a second";
    StepSeconds(1.2f);
    EXPECT_EQ(counter.amountText->Text(), "60");
    EXPECT_FALSE(counter.IsSlidingIn());

    // Hiding starts a slide, and the node stays active until that slide has ended.
    counter.Hide();
    EXPECT_TRUE(counter.IsSlidingOut());
    StepSeconds(0.5f);
    EXPECT_FALSE(counter.GetNode().IsActive());
}

TEST(ItemRewardWithAnimationAndCount, MakesItsEntranceThenCountsItsScoreUp) {
    UiStage stage;
    auto& reward = *stage.Show("ui/widgets/item_reward_with_count.xml").GetComponent<ItemRewardWithAnimationAndCount>();
    const MenuSetup& menuSetup = Required(engine::Assets::Load<MenuSetup>("ui/menu_setup.json"));
    PostGameMenuSetup postGame;
    // Sets the entrance time that the samples below are chosen around. At 0.1 seconds the entrance
    // still runs. Entrance and count need 0.2 and 0.5 seconds, so by 0.9 seconds the total stands.
    postGame.thComponentAppearTime = 0.2f;
    Item gem;
    gem.icon = LazySprite("emoji:💎");

    reward.Setup({nullptr, &gem}, menuSetup, postGame, "Test");
    ASSERT_EQ(reward.scoreList->ChildCount(), 1);
    // Taken once and read throughout, so the count has to change this same label and not replace
    // the icon.
    const engine::Label& amount = *reward.scoreList->GetChild(0).GetComponent<ItemIcon>()->GetAmountText()->amountText;
    EXPECT_EQ(amount.Text(), "0");
    EXPECT_FALSE(reward.startAnimation->GetNode().IsActive());

    reward.StartRoutine(reward.CountUp(40, 0.5f));
    EXPECT_TRUE(reward.startAnimation->GetNode().IsActive());
    StepSeconds(0.1f);
    EXPECT_EQ(amount.Text(), "0") << "the count waits for the entrance";
    StepSeconds(0.8f);
    EXPECT_EQ(amount.Text(), "40");
}

}  // namespace
}  // namespace grix
