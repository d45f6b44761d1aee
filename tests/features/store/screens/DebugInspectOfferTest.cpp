/*
 * Lays the picker over a real button and sends pointer clicks through the input system to see
 * which of the two reacts. The fixture stretches the picker across the button and counts the
 * button's clicks; the test then compares right and left clicks with Shift up and Shift down. The
 * picked product and its display location are read through static methods, so they belong to the
 * class and not to one picker.
 */
#include <memory>

#include <gtest/gtest.h>

#include "base/Tracked.h"
#include "content/store/Product.h"
#include "engine/input/Input.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "features/store/screens/DebugInspectOffer.h"
#include "support/engine/TestInput.h"
#include "support/engine/UiStage.h"

namespace grix {
namespace {

/// The picker over a button of its own, as over an offer's buy button.
class DebugInspectOfferTest : public testing::Test {
protected:
    DebugInspectOfferTest() {
        stage.ShowXml(R"(<Rect><BlueButton name="Buy" size="200 80"/></Rect>)");
        // The counter is both the subscription's owner and its target. It is declared ahead of the
        // stage, so it is destroyed after the stage and its button.
        stage.Get<engine::Button>("Buy").onClick.Subscribe(&clicks, [this] { ++clicks.count; });
        Node& made = stage.Show("ui/store/debug_inspect_offer.xml");
        made.SetParent(&stage.Find("Buy"), engine::Keep::Local);
        picker = made.GetComponent<DebugInspectOffer>();
        Required(picker, "the picker").Init(product, "StoreChests");
        engine::RectTransform& rect = picker->GetNode().GetRect();
        // Anchors from 0 to 1 with zero offsets make the picker exactly as large as the button, so
        // a click at the button's centre meets the picker first.
        rect.SetAnchors(Vector2(0), Vector2(1));
        rect.SetOffsets(Vector2(0), Vector2(0));
        engine::FrameLoop::Step();
    }

    // The key stays down until the opposite event is sent, so a press needs a matching release.
    // The frame step lets the new state take effect before the next click.
    static void Shift(bool down) {
        engine::Input::Inject(engine::KeyEvent{.key = engine::KeyCode::LeftShift, .down = down});
        engine::FrameLoop::Step();
    }

    struct Clicks : Tracked {
        int count = 0;
    } clicks;
    UiStage stage;
    const std::shared_ptr<const Product> product = std::make_shared<Product>();
    DebugInspectOffer* picker = nullptr;
};

TEST_F(DebugInspectOfferTest, WithShiftARightClickPicksTheOfferAndALeftClickGoesOnToWhatLiesBelow) {
    const Vector2 buy = stage.ScreenRect("Buy").Center();

    // The clicks without Shift come first, while no product has been picked yet: a null selection
    // could not be expected after the pick below.
    TestInput::Click(buy, engine::MouseButton::Right);
    EXPECT_EQ(DebugInspectOffer::SelectedProduct(), nullptr) << "without Shift the picker lets the pointer through";
    TestInput::Click(buy);
    EXPECT_EQ(clicks.count, 1);

    Shift(true);
    TestInput::Click(buy, engine::MouseButton::Right);
    EXPECT_EQ(DebugInspectOffer::SelectedProduct(), product);
    EXPECT_EQ(DebugInspectOffer::SelectedProductDisplayLocation(), "StoreChests");
    EXPECT_EQ(clicks.count, 1) << "a right click presses nothing below";

    // Shift is still held for this left click and is released afterwards, so the count going from
    // 1 to 2 shows the picker itself letting the click through.
    TestInput::Click(buy);
    Shift(false);
    EXPECT_EQ(clicks.count, 2) << "the picker passes a left click on to the button";
}

}  // namespace
}  // namespace grix
