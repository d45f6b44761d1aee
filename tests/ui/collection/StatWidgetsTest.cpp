/*
 * Loads two widgets from their XML templates on a UiStage and checks what they show: a holder that
 * activates rarity frames, and a stat row whose unlock adds children to its node after a delay.
 * Time passes only through FrameLoop::StepSeconds, so the steps of the second test add up.
 */
#include <gtest/gtest.h>

#include "base/Enum.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "support/engine/UiStage.h"
#include "ui/collection/StatWidgets.h"

namespace grix {
namespace {

TEST(StatueHolder, ShowsOnlyTheFrameOfTheIdolsRarity) {
    UiStage stage;
    auto& holder = stage.Get<StatueHolder>(stage.Show("ui/collection/statue_holder.xml").Name());
    for (const Rarity rarity : {Rarity::Poor, Rarity::Common, Rarity::Uncommon, Rarity::Epic, Rarity::Mythical}) {
        SCOPED_TRACE(EnumName(rarity));
        holder.SetRarity(rarity);
        // Poor and Uncommon match no entry here, so for them all five frames must be inactive.
        for (const Rarity frame : {Rarity::Common, Rarity::Rare, Rarity::Epic, Rarity::Legendary, Rarity::Mythical}) {
            EXPECT_EQ(stage.Find(EnumName(frame)).IsActive(), frame == rarity) << EnumName(frame);
        }
    }
}

TEST(StatShowSequence, RevealsAfterTheDelayOfHowTheProfileOpened) {
    UiStage stage;
    auto& row = stage.Get<StatShowSequence>(stage.Show("ui/collection/stat_row.xml").Name());
    Node& effect = stage.ShowXml(R"(<Rect name="UnlockEffect" size="10 10"/>)");
    effect.SetActive(false);
    row.unlockEffect = &effect;
    const int children = row.GetNode().ChildCount();

    row.StartUnlock(true);
    // With true, nothing is added after 1.0 s and one child is there after 1.3 s. With false, 0.4
    // s is enough.
    engine::FrameLoop::StepSeconds(1.0f);
    EXPECT_EQ(row.GetNode().ChildCount(), children);
    engine::FrameLoop::StepSeconds(0.3f);
    EXPECT_EQ(row.GetNode().ChildCount(), children + 1);

    row.StartUnlock(false);
    engine::FrameLoop::StepSeconds(0.4f);
    EXPECT_EQ(row.GetNode().ChildCount(), children + 2);
}

}  // namespace
}  // namespace grix
