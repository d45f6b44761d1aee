#include <string>

#include <gtest/gtest.h>

#include "content/catalogue/Item.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "support/engine/UiStage.h"
#include "ui/widgets/items/ItemAmountCounter.h"

namespace grix {
namespace {

using engine::FrameLoop::StepSeconds;

TEST(ItemAmountCounter, SlidesInAndCountsUpAfterItsDelayThenSlidesAway) {
    UiStage stage;
    auto& counter = *stage.Show("ui/widgets/item_amount_counter.xml").GetComponent<ItemAmountCounter>();
    counter.GetNode().SetActive(false);
    Item coin;
    coin.icon = LazySprite("emoji:🪙");

    counter.Show({nullptr, &coin}, 10, 60, 1, nullptr, nullptr, "Test");

    EXPECT_TRUE(counter.GetNode().IsActive());
    EXPECT_TRUE(counter.IsSlidingIn());
    EXPECT_EQ(counter.amountText->Text(), "10");
    StepSeconds(0.45f);
    EXPECT_EQ(counter.amountText->Text(), "10") << "the count waits half a second";
    StepSeconds(1.2f);
    EXPECT_EQ(counter.amountText->Text(), "60");
    EXPECT_FALSE(counter.IsSlidingIn());

    counter.Hide();
    EXPECT_TRUE(counter.IsSlidingOut());
    StepSeconds(0.5f);
    EXPECT_FALSE(counter.GetNode().IsActive());
}

}  // namespace
}  // namespace grix
