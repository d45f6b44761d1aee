/*
 * Feeds events into the input system and checks what a frame sees of them. Injected events wait in
 * a queue until FrameLoop::Step, which turns them into the state that the getters report for that
 * frame. The SystemInput tests start one stage earlier, with SDL events that Forward translates
 * into the same queue. Hence the pattern of injecting, stepping and then looking.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/SystemInput.h"
#include "engine/scene/FrameLoop.h"
#include "support/engine/TestInput.h"

namespace grix::engine {
namespace {

TEST(Input, AClickWithinOneFrameIsSeenOnTwoWhereItHappened) {
    Input::Inject(MouseMoveEvent{{10, 20}});
    Input::Inject(MouseButtonEvent{.down = true});
    Input::Inject(MouseButtonEvent{.down = false});
    // This move comes after the release and must wait behind it. Applied at once, it would make
    // the click end at (300, 400) instead of where it began.
    Input::Inject(MouseMoveEvent{{300, 400}});

    for (const TouchPhase phase : {TouchPhase::Began, TouchPhase::Ended}) {
        FrameLoop::Step();
        ASSERT_EQ(Input::Pointers().size(), 1u);
        EXPECT_EQ(Input::Pointers()[0].phase, phase);
        EXPECT_EQ(Input::Pointers()[0].fingerId, Input::kMouseFingerId);
        EXPECT_EQ(Input::Pointers()[0].position, Vector2(10, 20));
        // The mouse counts as a pointer but not as a touch.
        EXPECT_TRUE(Input::Touches().empty());
    }
    FrameLoop::Step();
    EXPECT_TRUE(Input::Pointers().empty());
    EXPECT_EQ(Input::MousePosition(), Vector2(300, 400));
}

TEST(Input, FingersKeepTheirOwnPhasesAndHideTheMouse) {
    TestInput::Press({1, 1});
    Input::Inject(TouchEvent{4, {10, 10}, TouchPhase::Began});
    Input::Inject(TouchEvent{7, {50, 50}, TouchPhase::Began});
    FrameLoop::Step();
    Input::Inject(TouchEvent{7, {55, 50}, TouchPhase::Moved});
    Input::Inject(TouchEvent{7, {60, 52}, TouchPhase::Moved});
    FrameLoop::Step();

    // The mouse button is still held, yet just the two fingers are listed.
    ASSERT_EQ(Input::Pointers().size(), 2u);
    // Finger 4 had no event in this frame, so it is Stationary although finger 7 moved.
    EXPECT_EQ(Input::Pointers()[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::Pointers()[1].phase, TouchPhase::Moved);
    // Both moves of the frame add up: from (50, 50) by way of (55, 50) to (60, 52).
    EXPECT_EQ(Input::Pointers()[1].deltaPosition, Vector2(10, 2));

    Input::ReleaseAll();
    FrameLoop::Step();
    // The finger is reported as Canceled for one frame, so that it is not taken for a finished
    // tap, and is gone in the next.
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Canceled);
    EXPECT_FALSE(Input::GetMouseButton(MouseButton::Left));
    FrameLoop::Step();
    EXPECT_TRUE(Input::Pointers().empty());
}

TEST(Input, AHeldKeyGoesDownOnceButRepeatsForTextFields) {
    Input::Inject(KeyEvent{KeyCode::Backspace});
    FrameLoop::Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Backspace));

    Input::Inject(TextEvent{"é"});
    Input::Inject(KeyEvent{.key = KeyCode::Backspace, .repeat = true});
    FrameLoop::Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::Backspace));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Backspace));
    // Text and keys share one list in order of arrival. The repeat is in it although GetKeyDown
    // ignores it, which lets a held Backspace go on deleting.
    ASSERT_EQ(Input::Keystrokes().size(), 2u);
    EXPECT_EQ(Input::Keystrokes()[0].text, "é");
    EXPECT_EQ(Input::Keystrokes()[1].key, KeyCode::Backspace);
}

TEST(SystemInput, TranslatesKeysAndDenseDisplayPositions) {
    const std::pair<SDL_Keycode, KeyCode> keys[] = {{SDLK_z, KeyCode::Z},
                                                    {SDLK_9, KeyCode::Alpha9},
                                                    {SDLK_KP_9, KeyCode::Keypad9},
                                                    {SDLK_F12, KeyCode::F12},
                                                    {SDLK_AC_BACK, KeyCode::Escape}};
    for (const auto& [system, key] : keys) {
        // A key event carries no position, so both sizes can be left empty.
        SystemInput::Forward({.key = {.type = SDL_KEYDOWN, .state = SDL_PRESSED, .keysym = {.sym = system}}}, {}, {});
        FrameLoop::Step();
        EXPECT_TRUE(Input::GetKeyDown(key)) << EnumName(key);
    }

    // The window is 100 by 200 units but 200 by 400 pixels, so (25, 50) becomes (50, 100). SDL
    // counts y from the top and Input from the bottom, which makes it 400 - 100 = 300.
    SystemInput::Forward({.motion = {.type = SDL_MOUSEMOTION, .x = 25, .y = 50}}, {100, 200}, {200, 400});
    FrameLoop::Step();
    EXPECT_EQ(Input::MousePosition(), Vector2(50, 300));
}

TEST(SystemInput, AGamePadsDirectionsAreItsAxesAndItsFaceButtonsGoDownOnce) {
    const auto button = [](Uint8 which, bool down) {
        // SDL_Event is a union, so it is cleared before the button part is filled in.
        SDL_Event event{};
        event.cbutton = {.type = static_cast<Uint32>(down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP),
                         .button = which,
                         .state = static_cast<Uint8>(down ? SDL_PRESSED : SDL_RELEASED)};
        SystemInput::Forward(event, {}, {});
    };
    button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    button(SDL_CONTROLLER_BUTTON_B, true);
    FrameLoop::Step();
    EXPECT_EQ(Input::GetPadAxis(PadAxis::DpadX), -1);
    // Down is the positive direction of this axis, as left is the negative one of DpadX.
    EXPECT_EQ(Input::GetPadAxis(PadAxis::DpadY), 1);
    EXPECT_TRUE(Input::GetPadButtonDown(1));
    FrameLoop::Step();
    EXPECT_TRUE(Input::GetPadButton(1));
    EXPECT_FALSE(Input::GetPadButtonDown(1));

    button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    FrameLoop::Step();
    EXPECT_EQ(Input::GetPadAxis(PadAxis::DpadX), 0);
    // Down and B were not released by events of their own, so ReleaseAll has to clear both the
    // axis and the button.
    Input::ReleaseAll();
    FrameLoop::Step();
    EXPECT_EQ(Input::GetPadAxis(PadAxis::DpadY), 0);
    EXPECT_FALSE(Input::GetPadButton(1));
}

}  // namespace
}  // namespace grix::engine
