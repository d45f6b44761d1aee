#include <gtest/gtest.h>

#include "content/catalogue/Item.h"
#include "content/items/ItemConfig.h"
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
    keys.asset = &look;

    info.SetupConversionItem(&keys);

    const auto* image = Required(info.GetNode().FindDescendant("KeyModel")).GetComponentInChildren<engine::UiImage>();
    ASSERT_NE(image, nullptr) << "without a model of its own, the template's place for the keys stays";
    EXPECT_EQ(image->GetSprite(), look.icon.Get());
}

}  // namespace
}  // namespace grix
