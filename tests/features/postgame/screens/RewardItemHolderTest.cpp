/*
 * Checks that a reward item holder has a progress bar only once it is given a blueprint to build
 * it from, and that later progress reaches that bar.
 */
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/postgame/screens/RewardItemHolder.h"
#include "features/units/screens/UnitProgressBar.h"
#include "support/TestLog.h"
#include "support/engine/UiStage.h"

namespace grix {
namespace {

TEST(RewardItemHolder, TakesTheBarOfItsTemplateAndOtherwiseStaysWithoutOne) {
    UiStage stage;
    auto& holder = *stage.Show("ui/widgets/reward_item_holder.xml").GetComponent<RewardItemHolder>();
    // Announced before the call with the null blueprint, which has to log this message.
    TestLog::ExpectError("RewardItemHolder.AddProgressBar Trying to add progressbar with empty blueprint.");

    holder.AddProgressBar(nullptr, 1, 4, false);
    EXPECT_EQ(holder.GetProgressBar(), nullptr);
    // Without a bar this call has nothing to fill and must simply return.
    holder.SetProgress(3, 4);

    const Node* blueprint = engine::Assets::Load<Node>("ui/widgets/unit_progress_bar.xml");
    holder.AddProgressBar(blueprint, 1, 4, true);
    ASSERT_NE(holder.GetProgressBar(), nullptr);
    EXPECT_FALSE(holder.GetProgressBar()->progressText->GetNode().IsActive());
    EXPECT_TRUE(holder.GetProgressBar()->transmuteItem->IsActive());
    holder.SetProgress(3, 4);
    // The bar was added with 1 and 4, so 3 / 4 = 0.75 shows that SetProgress replaced the first
    // fill.
    EXPECT_FLOAT_EQ(holder.GetProgressBar()->progressImage->FillAmount(), 0.75f);
}

}  // namespace
}  // namespace grix
