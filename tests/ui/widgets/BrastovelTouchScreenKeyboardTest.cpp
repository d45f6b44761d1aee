/*
 * Runs the chat keyboard against a lent on-screen keyboard and records its events as strings. Text
 * typed into the lent keyboard reaches the subscribers on the next frame step, and what they leave
 * in the string is written back to the keyboard. Closing reports whether it was cancelled together
 * with the last text, whether the keyboard or the screen ended it.
 */
#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "engine/scene/FrameLoop.h"
#include "ui/widgets/BrastovelTouchScreenKeyboard.h"

namespace grix {
namespace {

using engine::TouchScreenKeyboard;
namespace FrameLoop = engine::FrameLoop;

/// What a chat hears from its keyboard.
struct Chat : Tracked {
    std::vector<std::string> heard;

    explicit Chat(BrastovelTouchScreenKeyboard& keyboard) {
        // The text arrives by reference, so erasing the marks here changes what the keyboard will
        // show. It is recorded first, which is why heard holds "hey!" while the keyboard ends up
        // with "hey".
        keyboard.onTextChanged.Subscribe(this, [this](std::string& text) {
            heard.push_back("text " + text);
            std::erase(text, '!');
        });
        keyboard.onHeightChanged.Subscribe(this,
                                           [this](int height) { heard.push_back(fmt::format("height {}", height)); });
        keyboard.onClose.Subscribe(this, [this](bool cancelled, const std::string& text) {
            heard.push_back(fmt::format("close {} {}", cancelled, text));
        });
    }
};

TEST(BrastovelTouchScreenKeyboard, IsNotSupportedWithoutAKeyboard) {
    auto& keyboard = BrastovelTouchScreenKeyboard::New(Node::Create("Chat"));
    EXPECT_EQ(keyboard.Open("hi"), TouchScreenKeyboardOpenResult::NotSupported);
}

TEST(BrastovelTouchScreenKeyboard, FiltersTheTextReportsItsHeightAndCloses) {
    const struct {
        TouchScreenKeyboard::Status closing;
        const char* closed;
    } cases[] = {{TouchScreenKeyboard::Status::Done, "close false hey"},
                 {TouchScreenKeyboard::Status::Canceled, "close true hey"}};

    // Each case gets a new keyboard and a new listener, so its events start from an empty list.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.closed);
        engine::Screen::SetSize(1080, 1920);
        TouchScreenKeyboard::LendKeyboard(true, 600);
        auto& keyboard = BrastovelTouchScreenKeyboard::New(Node::Create("Chat"));
        Chat chat(keyboard);
        ASSERT_EQ(keyboard.Open(""), TouchScreenKeyboardOpenResult::Success);
        EXPECT_EQ(keyboard.Open(""), TouchScreenKeyboardOpenResult::KeyboardIsAlreadyOnScreen);

        TouchScreenKeyboard::Current()->SetText("hey!");
        FrameLoop::Step();
        EXPECT_EQ(TouchScreenKeyboard::Current()->Text(), "hey");
        FrameLoop::Step();
        // The status is only noticed by the next Step, which sends the close event.
        TouchScreenKeyboard::Current()->SetStatus(c.closing);
        FrameLoop::Step();

        // (600 - 0) * 1080 / 1080 + 171; closing reports no height before the close itself.
        ASSERT_GE(chat.heard.size(), 4u);
        EXPECT_EQ(chat.heard[0], "text hey!");
        EXPECT_EQ(chat.heard[1], "height 771");
        // Counted from the end because the number of events in between is not fixed; only the
        // order of the last two matters.
        EXPECT_EQ(chat.heard[chat.heard.size() - 2], "height 0");
        EXPECT_EQ(chat.heard.back(), c.closed);
        EXPECT_FALSE(keyboard.IsOpen());
    }
}

TEST(BrastovelTouchScreenKeyboard, ClosesAsCancelledWhenItsScreenCloses) {
    TouchScreenKeyboard::LendKeyboard(true, 600);
    Node& screen = Node::Create("Chat");
    auto& keyboard = BrastovelTouchScreenKeyboard::New(screen);
    Chat chat(keyboard);
    keyboard.Open("draft");

    // No Step follows: deactivating the node closes the keyboard at once, and the draft is still
    // handed over.
    screen.SetActive(false);

    EXPECT_EQ(chat.heard.back(), "close true draft");
}

}  // namespace
}  // namespace grix
