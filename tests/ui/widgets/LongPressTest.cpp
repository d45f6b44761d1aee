/*
 * Tests the ring that fills during a long press and the list area that tells a press from a slide.
 * The ring's tests call Show to start a press, step time by hand and read the fill, the open state
 * and a counter raised by the callback; Close stands for the finger's release. The list's tests
 * send a drag through the input or hand pointer events straight to the area, then ask whether the
 * click is to be ignored.
 */
#include <gtest/gtest.h>

#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/ScrollView.h"
#include "features/units/screens/LongPressInScrollRect.h"
#include "features/units/screens/LongPressToUnitProfileMenuWidget.h"
#include "support/client/MenuStack.h"
#include "support/engine/TestInput.h"
#include "support/engine/UiStage.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;

class LongPressRing : public testing::Test {
protected:
    LongPressRing()
        : widget(stage.Get<LongPressToUnitProfileMenuWidget>(
              stage.Show("ui/widgets/long_press_to_unit_profile.xml").Name())),
          card(Node::Create("Card", &stage.CanvasNode())) {}

    // The callback keeps a reference to the counter, so the counter has to outlive the press.
    void Press(int& opened) {
        widget.Show(card, nullptr, nullptr, [&opened] { ++opened; });
    }
    float Fill() const { return stage.Get<engine::UiImage>("Ring").FillAmount(); }

    // Declared first because widget and card are both initialised from it.
    UiStage stage;
    LongPressToUnitProfileMenuWidget& widget;
    Node& card;
};

TEST_F(LongPressRing, FillsAfterAShortWaitAndOpensOnceWhenFull) {
    int opened = 0;
    Press(opened);
    ASSERT_TRUE(widget.IsOpen());

    // The steps add up to 0.1, 0.3, 0.55 and 0.65 seconds: the ring is still empty at the first,
    // half full at the second, and the callback comes only at the last.
    Step(0.1f);
    EXPECT_EQ(Fill(), 0);
    Step(0.2f);
    EXPECT_FLOAT_EQ(Fill(), 0.5f);
    Step(0.25f);
    EXPECT_EQ(opened, 0);
    Step(0.1f);
    EXPECT_EQ(opened, 1);
    // Opening also ends the press: the widget closes itself and resets fill and time, so a later
    // press starts from zero.
    EXPECT_FALSE(widget.IsOpen());
    EXPECT_EQ(Fill(), 0);
    EXPECT_EQ(widget.PressedForSeconds(), 0);
}

TEST_F(LongPressRing, AReleaseForgetsThePressAndItsCallback) {
    int first = 0;
    int second = 0;
    Press(first);
    // Long enough for the ring to be filling but short of opening, so the release comes in the
    // middle of a press.
    Step(0.4f);
    widget.Close();
    EXPECT_FALSE(widget.IsOpen());
    EXPECT_EQ(Fill(), 0);
    EXPECT_EQ(widget.PressedForSeconds(), 0);

    Press(second);
    Step(0.4f);
    Step(0.4f);
    // The second press runs to its end, which would also have raised the first counter had Close
    // kept the old callback.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST(LongPressWidget, IsMadeByTheRegistryOnFirstUse) {
    TestMenus menus;
    LongPressToUnitProfileMenuWidget* widget = menus.Menus().GetLongPressToUnitProfileMenuWidget();
    ASSERT_NE(widget, nullptr);
    EXPECT_FALSE(widget->IsOpen());
    Node& card = Node::Create("Card", &menus.SafeCanvas());

    int opened = 0;
    widget->Show(card, nullptr, nullptr, [&opened] { ++opened; });
    // A single frame is far shorter than a full press, so the widget is open but its callback has
    // not run.
    Step();
    EXPECT_TRUE(widget->IsOpen());
    widget->Close();
    Step();
    EXPECT_FALSE(widget->IsOpen());
    EXPECT_EQ(opened, 0);
}

class LongPressInList : public testing::Test {
protected:
    LongPressInList() {
        // The card is 900 high in a list of 300, so there is something to scroll.
        stage.ShowXml(R"(<ScrollList name="List" size="300 300" anchor="center">
                           <Rect name="Card" height="900" with="LongPressInScrollRect"/>
                         </ScrollList>)");
        Step();
    }

    UiStage stage;
};

TEST_F(LongPressInList, TheListScrollsUnderTheFinger) {
    const Rect rect = stage.ScreenRect("List");
    TestInput::Drag(rect.Center(), rect.Center() + Vector2(0, 120), 6);
    Step();

    // Position 1 is the top, where the list starts; dragging upwards brings it below 1.
    EXPECT_LT(stage.Get<engine::ScrollView>("List").VerticalPosition(), 1);
    EXPECT_FALSE(stage.Get<LongPressInScrollRect>("Card").IgnoresClick());
}

TEST_F(LongPressInList, OnlyASidewaysSlideOfMoreThanTwoCancelsThePress) {
    auto& area = stage.Get<LongPressInScrollRect>("Card");
    // Only the size of the sideways part counts, and it must exceed 2: both 2 and -2 pass, even
    // with 80 of vertical movement, while 3 and -2.5 cancel.
    const struct {
        Vector2 delta;
        bool cancels;
    } cases[] = {{{2, 0}, false}, {{-2, 80}, false}, {{3, 0}, true}, {{-2.5f, 1}, true}};

    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.delta.x << " " << c.delta.y);
        PointerEvent event;
        event.delta = c.delta;
        area.OnBeginDrag(event);
        area.OnDrag(event);
        EXPECT_EQ(area.IgnoresClick(), c.cancels);
        area.OnEndDrag(event);
        // The end of the drag has to clear the flag, or the next case, and the next real tap,
        // would still be ignored.
        EXPECT_FALSE(area.IgnoresClick());
    }
}

}  // namespace
}  // namespace grix
