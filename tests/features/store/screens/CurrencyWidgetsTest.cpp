/*
 * Checks two currency widgets against live engine nodes. The sticker test builds its node tree
 * from inline XML, feeds one sticker several values in a row and reads back which children are
 * active and what the label says. The popup test goes through the menu stack instead, setting up a
 * player with a known amount of conversion currency, then showing the popup and closing it with
 * its back button.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/store/ProductContent.h"
#include "engine/device/DeviceClock.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/store/screens/CurrencyWidgets.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "support/client/MenuStack.h"
#include "support/engine/UiStage.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;

TEST(ValueSticker, AMultiplierOrAPercentWithItsHeadersAndMarks) {
    UiStage stage;
    // The "#" attributes refer to the child nodes declared inside the sticker, so renaming a child
    // means changing its attribute and the lookups below as well.
    stage.ShowXml(R"(<Node name="Sticker" with="Rect ValueSticker" valueGroup="#Value" valueHeader="#ValueHeader"
                          discountHeader="#DiscountHeader" mostPopularGroup="#Popular" bestValueGroup="#Best"
                          valueText="#Text">
                       <Node name="Value" with="Rect"/>
                       <Node name="ValueHeader" with="Rect"/>
                       <Node name="DiscountHeader" with="Rect"/>
                       <Node name="Popular" with="Rect"/>
                       <Node name="Best" with="Rect"/>
                       <Label name="Text"/>
                     </Node>)");
    ValueSticker& sticker = stage.Get<ValueSticker>("Sticker");
    const auto shows = [&sticker](const std::string& name) {
        return Required(sticker.GetNode().FindDescendant(name)).IsActive();
    };
    const auto text = [&stage] { return stage.Get<engine::Label>("Text").Text(); };

    // The same tier and sticker are reused, so a later setup also has to undo what an earlier one
    // switched on or off.
    ProductContentTier tier;
    tier.valueDisplay = 1;
    sticker.Setup(tier);
    EXPECT_FALSE(shows("Value")) << "a value of 1 shows nothing";

    tier.valueDisplay = 150;
    tier.tags = {"ValueIsPercent", "BestValue"};
    sticker.Setup(tier);
    EXPECT_TRUE(shows("Value"));
    EXPECT_EQ(text(), "150%");
    EXPECT_TRUE(shows("ValueHeader"));
    EXPECT_FALSE(shows("DiscountHeader"));
    EXPECT_TRUE(shows("Best"));
    EXPECT_FALSE(shows("Popular"));

    // The header depends on the number and the percent flag together: 40 as a percent is under 100
    // and gets the discount header, while 3 as a multiplier reads "x3" and keeps the value header.
    sticker.SetupValue(40, true);
    EXPECT_FALSE(shows("ValueHeader"));
    EXPECT_TRUE(shows("DiscountHeader")) << "below 100 percent is a discount";
    sticker.SetupValue(3, false);
    EXPECT_EQ(text(), "x3");
    EXPECT_TRUE(shows("ValueHeader"));
}

TEST(StaticConversionPopup, ShowsBothConversionCurrenciesHeld) {
    engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
    TestProgression progression;
    SampleContent::Load(progression.Content());
    TestMenus menus(progression.Make());
    const GameConfig& content = progression.Content();
    ItemProgressionData& items = progression.Player().items;
    // AddItem takes a difference, not a total. Subtracting what the sample player already holds
    // lands on 12 from whatever start: holding 5, it adds 7.
    items.AddItem(content.standardItems.conversionCurrency,
                  12 - items.GetAmountOf(content.standardItems.conversionCurrency));

    StaticConversionPopup& popup = Required(menus.Menus().GetStaticConversionPopup());
    popup.Show();
    // A frame has to run before the open state and the label are read; the same goes for closing
    // below.
    Step();
    ASSERT_TRUE(popup.IsOpen());
    EXPECT_EQ(popup.tokensAmount->Text(), "12");
    popup.OnBackButton();
    Step();
    EXPECT_FALSE(popup.IsOpen());
}

}  // namespace
}  // namespace grix
