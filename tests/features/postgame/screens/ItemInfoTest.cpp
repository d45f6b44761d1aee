/*
 * Checks how the loot panel shows the keys that surplus stones turn into: with their plain icon
 * when they have no model, and in the right place once the row appears. Both tests load the
 * panel's own layout file on a UI stage and call one method on it.
 */
#include <gtest/gtest.h>

#include "content/catalogue/Item.h"
#include "content/items/ItemConfig.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/postgame/screens/ItemInfo.h"
#include "support/engine/UiStage.h"

namespace grix {
namespace {

TEST(ItemInfo, TheKeysOfAConversionDrawnByTheirIconAloneShowThatIcon) {
    UiStage stage;
    ItemInfo& info = Required(stage.Show("ui/postgame/loot_item_info.xml").GetComponent<ItemInfo>());
    Item look;
    look.id = "keys";
    look.icon = LazySprite("emoji:💠");
    ItemConfig keys;
    keys.id = "keys";
    // The config keeps a plain pointer to the look, so both locals have to live as long as the
    // panel uses them.
    keys.asset = &look;

    info.SetupConversionItem(&keys);

    const auto* image = Required(info.GetNode().FindDescendant("KeyModel")).GetComponentInChildren<engine::UiImage>();
    ASSERT_NE(image, nullptr) << "without a model of its own, the template's place for the keys stays";
    // Compares the sprites themselves, so a lookalike loaded separately would not pass.
    EXPECT_EQ(image->GetSprite(), look.icon.Get());
}

TEST(ItemInfo, TheKeysOfAConversionStandBesideTheArrowInTheLaidOutRow) {
    // The row shows only with the conversion, after the panel has been laid out for the stones alone.
    UiStage stage;
    ItemInfo& info = Required(stage.Show("ui/postgame/loot_item_info.xml").GetComponent<ItemInfo>());
    ASSERT_FALSE(stage.Find("Conversion").IsActive());

    info.ShowConversionItem(3, 2);

    const Node& keys = stage.Find("KeyAndAmount");
    EXPECT_EQ(keys.LocalPosition(), stage.Find("KeyHome").LocalPosition()) << "the keys stand in their home";
    // The first check sees the position right after the call. The step then lets the layout run
    // over the newly shown row, which could still move the keys.
    engine::FrameLoop::Step();
    EXPECT_FALSE(stage.ScreenRect(keys).Overlaps(stage.ScreenRect("Arrow")));
    EXPECT_EQ(keys.LocalPosition(), stage.Find("KeyHome").LocalPosition()) << "the row's layout leaves them there";
}

}  // namespace
}  // namespace grix
