/*
 * Plays pointer, wheel and keyboard input against UI controls and checks what they report and
 * where they end up. Listen turns the events of a control into strings in the shared list heard,
 * so one comparison covers which events came, with what values and in what order. Since nothing
 * clears that list within a test, it holds every event since the subscription, and unwanted extra
 * events fail the comparison too.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/Utf8.h"
#include "engine/scene/FrameLoop.h"
#include "engine/ui/canvas/CanvasCull.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/controls/Dropdown.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/TextField.h"
#include "engine/ui/controls/Toggle.h"
#include "support/engine/Pixels.h"
#include "support/engine/TestInput.h"
#include "support/engine/UiStage.h"

namespace grix::engine {
namespace {

using testing::ElementsAre;

// Being Tracked lets the fixture itself stand as the subscriber of the events it listens to.
class ControlsTest : public testing::Test, public Tracked {
protected:
    template <class... Args>
    void Listen(Event<Args...>& event, std::string name) {
        // The fold appends each argument after a space: a slider event 2 under the name "value" is
        // heard as "value 2", and an event without arguments as the bare name. The name is
        // captured by copy because the handler outlives this call.
        event.Subscribe(this, [this, name](Args... args) { heard.push_back((name + ... + fmt::format(" {}", args))); });
    }

    /// A view 200 high at the bottom-left corner, over 1000 units of content that begin with the button "First".
    ScrollView& ShowList() {
        // 1000 units of content in a view of 200 leave 800 to scroll, the divisor in the tests
        // that use this list. With no spacing, First fills the upper half of the view, y 100 to
        // 200.
        stage.ShowXml(R"(<Rect><ScrollList anchor="bottom-left" size="200 200" spacing="0">
                           <BlueButton name="First" height="100"/><Rect height="900"/>
                         </ScrollList></Rect>)");
        Listen(stage.Get<Button>("First").onClick, "click");
        return stage.Get<ScrollView>("ScrollList");
    }

    UiStage stage;
    std::vector<std::string> heard;
};

TEST_F(ControlsTest, AButtonClicksOnlyWhenReleasedOverItAndAllowed) {
    stage.ShowXml(R"(<Rect><Rect name="Group" alpha="1"><BlueButton name="Ok" text="OK"/></Rect></Rect>)");
    Listen(stage.Get<Button>("Ok").onClick, "click");

    // Three tries, of which only the first may click: a plain click, a press dragged off the
    // button before release, and a click while the group forbids interaction.
    stage.Click("Ok");
    TestInput::Drag(stage.ScreenRect("Ok").Center(), {10, 10});
    stage.Get<CanvasGroup>("Group").SetInteractable(false);
    stage.Click("Ok");

    EXPECT_THAT(heard, ElementsAre("click"));
}

/// Hears the clicks of every mouse button.
class AnyButtonClicks : public Component, public IPointerHandler {
public:
    // Accepts every button, so the panel also receives the clicks that the button inside it leaves
    // alone.
    bool TakesButton(MouseButton /*button*/) const override { return true; }
    void OnPointerClick(PointerEvent& event) override { buttons.push_back(event.button); }

    std::vector<MouseButton> buttons;
};

TEST_F(ControlsTest, OtherMouseButtonsPassAButtonByToWhatTakesThem) {
    stage.ShowXml(R"(<Rect name="Panel"><BlueButton name="Ok" size="80 40"/></Rect>)");
    Listen(stage.Get<Button>("Ok").onClick, "click");
    auto& panel = stage.Find("Panel").AddComponent<AnyButtonClicks>();
    const Vector2 ok = stage.ScreenRect("Ok").Center();

    TestInput::Click(ok, MouseButton::Right);
    TestInput::Click(ok, MouseButton::Middle);
    TestInput::Click(ok);

    EXPECT_THAT(heard, ElementsAre("click"));
    // The left click is missing here because the button took it; the other two went on to its
    // parent.
    EXPECT_THAT(panel.buttons, ElementsAre(MouseButton::Right, MouseButton::Middle));
}

TEST_F(ControlsTest, AButtonMayDestroyItselfWhenClicked) {
    stage.ShowXml(R"(<Rect><BlueButton name="Ok"/></Rect>)");
    // A Ref turns false once its node is destroyed, so it can still be tested after the click.
    const Ref<Node> button = stage.Find("Ok");
    // The node goes away while its own onClick is still being raised, so the button must not touch
    // itself after the handlers have run.
    stage.Get<Button>("Ok").onClick.Subscribe(this, [&] { button->DestroyNow(); });

    stage.Click("Ok");
    // One more click, with the button already gone, runs the pointer handling once again after the
    // destruction.
    TestInput::Click({10, 10});

    EXPECT_FALSE(button);
}

TEST_F(ControlsTest, OneToggleOfAGroupIsOn) {
    stage.ShowXml(R"(<Rect><Row name="Group" with="ToggleGroup">
                       <CheckBox name="A" isOn="true" group="#Group"/><CheckBox name="B" group="#Group"/>
                     </Row></Rect>)");
    Listen(stage.Get<Toggle>("A").onValueChanged, "a");
    Listen(stage.Get<Toggle>("B").onValueChanged, "b");

    // Clicking B switches A off first and then B on, in that order. The second click reports
    // nothing, since the toggle that is on cannot be clicked off in this group. Setting A silently
    // still switches B off, but no event is heard for either.
    stage.Click("B");
    stage.Click("B");
    stage.Get<Toggle>("A").SetOnSilently(true);

    EXPECT_THAT(heard, ElementsAre("a false", "b true"));
    EXPECT_FALSE(stage.Get<Toggle>("B").IsOn());
}

TEST_F(ControlsTest, ASliderFollowsThePointerInWholeSteps) {
    stage.ShowXml(R"(<Rect><SliderBar width="236" maxValue="4" wholeNumbers="true"/></Rect>)");
    Listen(stage.Get<Slider>("SliderBar").onValueChanged, "value");

    // The press at x 270 already gives 2, so 1 is never reported. The pointer then leaves the bar
    // to the right and downwards, yet the drag goes on: the value stops at 4 and the handle at x
    // 370.
    TestInput::Drag({270, 480}, {530, 100}, 20);

    EXPECT_THAT(heard, ElementsAre("value 2", "value 3", "value 4"));
    EXPECT_EQ(stage.ScreenRect("Handle").Center().x, 370);
}

TEST_F(ControlsTest, ADropdownPicksAnOptionOrClosesOnAClickElsewhere) {
    stage.ShowXml(R"(<Rect><Choice width="200" options="Power, Rarity"/></Rect>)");
    Dropdown& dropdown = stage.Get<Dropdown>("Choice");
    Listen(dropdown.onValueChanged, "value");

    stage.Click("Choice");
    // The click elsewhere closes the list without picking, which is why only one value is heard at
    // the end.
    TestInput::Click({10, 10});
    EXPECT_FALSE(dropdown.IsOpen());
    stage.Click("Choice");
    // The content's lower-left corner plus 20 units each way lies on the lowest option, Rarity,
    // whose index from zero is 1.
    TestInput::Click(stage.ScreenRect("Content").Min() + Vector2(20));

    EXPECT_THAT(heard, ElementsAre("value 1"));
    EXPECT_EQ(stage.Get<Label>("Caption").Text(), "Rarity");
}

TEST_F(ControlsTest, ATextFieldEditsWithinItsLimitAndValidation) {
    stage.ShowXml(R"(<Rect><TextInput width="200" characterLimit="6"/></Rect>)");
    TextField& field = stage.Get<TextField>("TextInput");
    // Returning 0 drops the character, so digits never enter the text.
    field.SetValidator([](const std::string&, int, char32_t added) { return Utf8::IsDigit(added) ? 0 : added; });
    Listen(field.onSubmit, "submit");
    Listen(field.onEndEdit, "end");

    // Typed before the field has been clicked, so it goes nowhere.
    TestInput::Type("unheard");
    stage.Click("TextInput");
    // The digit is dropped and the rest fills the limit of 6: three for the tag, one for é and two
    // for the fox, as in UTF-16. The "!" is therefore refused. The arrow steps back over the whole
    // fox, and Backspace then removes é.
    TestInput::Type("<b>1é🦊");
    TestInput::Type("!");
    TestInput::PressKey(KeyCode::LeftArrow);
    TestInput::PressKey(KeyCode::Backspace);
    // Return reports the submit and then the end of editing. Leaving the field by a click
    // elsewhere reports only the end, hence the third entry.
    TestInput::PressKey(KeyCode::Return);
    stage.Click("TextInput");
    TestInput::Click({10, 10});

    EXPECT_THAT(heard, ElementsAre("submit <b>🦊", "end <b>🦊", "end <b>🦊"));
}

TEST_F(ControlsTest, DraggingAListScrollsItInsteadOfClickingAndAFlickGlidesOn) {
    ScrollView& list = ShowList();
    EXPECT_EQ(list.VerticalPosition(), 1);

    // The drag starts and ends over First, so only its having become a scroll keeps the click from
    // being heard. Position 1 is the top of the list; 70 units up lead to 1 - 70 / 800, about
    // 0.91.
    TestInput::Drag({100, 120}, {100, 190});
    const float released = list.VerticalPosition();
    EXPECT_NEAR(released, 1 - 70 / 800.0f, 0.03f);
    // Long enough for the glide to die out completely, as the exact zero velocity below requires.
    FrameLoop::StepSeconds(4);

    EXPECT_LT(list.VerticalPosition(), released - 0.1f);
    EXPECT_EQ(list.Velocity(), Vector2());
    EXPECT_TRUE(heard.empty());
}

TEST_F(ControlsTest, AListSpringsBackFromItsEdgeAndFollowsTheWheel) {
    ScrollView& list = ShowList();

    // Pulls the list down although it is already at its top, so the position goes above 1 until it
    // is released.
    TestInput::Drag({100, 190}, {100, 10});
    EXPECT_GT(list.VerticalPosition(), 1.02f);
    FrameLoop::StepSeconds(1);
    EXPECT_EQ(list.VerticalPosition(), 1);

    TestInput::Scroll({100, 50}, -2);
    // Two notches move 120 units, 60 each, which gives 0.85.
    EXPECT_FLOAT_EQ(list.VerticalPosition(), 1 - 120 / 800.0f);

    list.SetVerticalPosition(0);
    // At position 0 the content's bottom edge meets the bottom of the view, which is at y 0.
    EXPECT_EQ(stage.ScreenRect("Content").y, 0);
}

// A line longer than its field is scrolled to its end by moving the label aside: the end still shows in the field's
// mask and is drawn, where the whole line was passed over as blank once the label's rectangle had left the mask.
TEST_F(ControlsTest, ATextFieldsLineLongerThanItShowsItsEnd) {
    stage.ShowXml(R"(<Rect><TextInput width="200"/></Rect>)");
    stage.Click("TextInput");
    TestInput::Type(std::string(80, 'w'));
    const Label& entry = stage.Get<Label>("Entry");
    CanvasCull::Watch(entry);

    FrameLoop::StepFrames(1);
    (void)Pixels::Capture();

    EXPECT_FALSE(CanvasCull::IsCulled(entry));
    CanvasCull::Unwatch(entry.InstanceId());
}

// A chat's feed inside a scrolled page: at the feed's end, a drag or the wheel the same way moves the page on, where
// the page stood still with what lay under the feed out of reach; the feed still moves first while it can.
TEST_F(ControlsTest, AListAtItsEndInsideAListMovesTheOuterOne) {
    stage.ShowXml(R"(<Rect><ScrollView name="Page" anchor="bottom-left" size="200 400" movement="Clamped"
                                 inertia="false">
                       <Column anchor="top-edge" fitHeight="true" spacing="0">
                         <Rect height="200"/>
                         <ScrollList name="Feed" height="300" spacing="0" movement="Clamped" inertia="false">
                           <Rect height="600"/>
                         </ScrollList>
                         <Rect height="300"/>
                       </Column>
                     </ScrollView></Rect>)");
    ScrollView& page = stage.Get<ScrollView>("Page");
    ScrollView& feed = stage.Get<ScrollView>("Feed");
    // The page scrolls over 800 - 400 = 400 units and the feed over 600 - 300 = 300. Putting the
    // feed at its end leaves it nothing to give in the direction of the drag.
    feed.SetVerticalPosition(0);
    ASSERT_EQ(page.VerticalPosition(), 1);
    const Vector2 inFeed = stage.ScreenRect("Feed").Center();

    TestInput::Drag(inFeed, inFeed + Vector2(0, 100));
    FrameLoop::StepSeconds(2);
    EXPECT_EQ(feed.VerticalPosition(), 0);
    EXPECT_NEAR(page.VerticalPosition(), 1 - 100 / 400.0f, 0.03f);

    // The feed's centre is read again because the page has moved it by 100. Two more notches add
    // 120, so the page stands at 220 of 400.
    TestInput::Scroll(stage.ScreenRect("Feed").Center(), -2);
    EXPECT_EQ(feed.VerticalPosition(), 0);
    EXPECT_NEAR(page.VerticalPosition(), 1 - 220 / 400.0f, 0.03f);

    // The other way, the feed has room: it takes the whole notch, 60 of its 300, and the page must
    // not move.
    TestInput::Scroll(stage.ScreenRect("Feed").Center(), 1);
    EXPECT_NEAR(feed.VerticalPosition(), 60 / 300.0f, 0.01f);
    EXPECT_NEAR(page.VerticalPosition(), 1 - 220 / 400.0f, 0.03f);
}

}  // namespace
}  // namespace grix::engine
