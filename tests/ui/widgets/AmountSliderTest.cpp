/*
 * Drives an amount picker built from XML through its setters, its bar and its text field, and
 * checks that all three agree on one number. The fixture sets it up at 1 with bounds 0 and 5 and
 * records both callbacks. Each test then changes the amount and reads it back from the widget and
 * its controls.
 */
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/TextField.h"
#include "support/engine/UiStage.h"
#include "ui/widgets/inputs/AmountSlider.h"

namespace grix {
namespace {

class Amounts : public testing::Test {
protected:
    Amounts() : slider(stage.Get<AmountSlider>(stage.ShowXml(R"(<AmountPicker name="Amount"/>)").Name())) {
        slider.Setup(1, 0, 5, [this] { ++updates; }, [this](int amount) { requested.push_back(amount); });
    }

    std::string Field() const { return stage.Get<engine::TextField>("AmountField").Text(); }

    // Declared before slider because members are initialised in this order and slider's
    // initialiser already uses the stage.
    UiStage stage;
    AmountSlider& slider;
    int updates = 0;
    std::vector<int> requested;
};

TEST_F(Amounts, KeepsItsAmountInsideItsBounds) {
    EXPECT_EQ(slider.Amount(), 1);
    EXPECT_EQ(Field(), "1");
    // 9 is above the maximum of 5, so it is refused and not clamped: the amount stays 1.
    slider.UpdateAmount(9);
    EXPECT_EQ(slider.Amount(), 1);
    slider.OnCraftAmountChangedBy(3);
    EXPECT_EQ(slider.Amount(), 4);
    EXPECT_FLOAT_EQ(slider.craftAmountSlider->Value(), 4);
    EXPECT_EQ(Field(), "4");
    EXPECT_EQ(requested, (std::vector<int>{1, 1, 4}));
    EXPECT_EQ(updates, 3);

    // This setter takes 12 despite the maximum of 5.
    slider.UpdateSelectedAmount(12);
    EXPECT_EQ(slider.Amount(), 12);
    // A maximum of 0 ends as 1, which makes 2 invalid.
    slider.UpdateMaxAmount(0);
    EXPECT_FLOAT_EQ(slider.craftAmountSlider->MaxValue(), 1);
    EXPECT_FALSE(slider.IsValidCraftAmount(2));
}

TEST_F(Amounts, ReadsTheSliderAndTheTypedNumber) {
    stage.Get<engine::Slider>("AmountBar").SetValue(3);
    EXPECT_EQ(slider.Amount(), 3);
    stage.Get<engine::TextField>("AmountField").SetText("5");
    slider.OnCraftAmountTyped();
    EXPECT_EQ(slider.Amount(), 5);
    // Text that is no number keeps the 5 and is overwritten by it.
    stage.Get<engine::TextField>("AmountField").SetText("lots");
    slider.OnCraftAmountTyped();
    EXPECT_EQ(slider.Amount(), 5);
    EXPECT_EQ(Field(), "5");

    // A maximum below the amount is raised to it.
    slider.Setup(8, 0, 3, {}, {});
    EXPECT_FLOAT_EQ(slider.craftAmountSlider->MaxValue(), 8);
}

}  // namespace
}  // namespace grix
