/*
 * Wraps one session of the device keyboard. Open starts it, OnFrame polls it for text, height and
 * status and turns the differences into events, and Hide ends it, whether called by the owner, by
 * a final status or by disabling the component. `keyboard` is non-null exactly while a session is
 * open, and `lastText` and `lastHeight` hold what was last seen.
 */
#include "ui/widgets/BrastovelTouchScreenKeyboard.h"

#include "engine/render/Screen.h"
#include "engine/scene/RectTransform.h"
#include "ui/framework/MenuCanvas.h"
#include "ui/input/GlobalInput.h"
#include "ui/widgets/SetCanvasBounds.h"

namespace grix {

using Keyboard = engine::TouchScreenKeyboard;

TouchScreenKeyboardOpenResult BrastovelTouchScreenKeyboard::Open(const std::string& text, int keyboardType,
                                                                 bool autoCorrection, bool multiline, bool secure,
                                                                 bool alert, const std::string& textPlaceholder,
                                                                 int characterLimit) {
    if (!Keyboard::IsSupported()) {
        return TouchScreenKeyboardOpenResult::NotSupported;
    }
    // Also refuses when some other owner's keyboard is on screen.
    if (Keyboard::IsVisible() || (keyboard != nullptr && keyboard->GetStatus() == Keyboard::Status::Visible)) {
        return TouchScreenKeyboardOpenResult::KeyboardIsAlreadyOnScreen;
    }
    // Zero makes the first real height count as a change, while storing the opening text keeps it
    // from being reported as typed.
    lastHeight = 0;
    lastText = text;
    keyboard = Keyboard::Open({.text = text,
                               .keyboardType = keyboardType,
                               .autoCorrection = autoCorrection,
                               .multiline = multiline,
                               .secure = secure,
                               .alert = alert,
                               .textPlaceholder = textPlaceholder,
                               .characterLimit = characterLimit});
    onOpen();
    return TouchScreenKeyboardOpenResult::Success;
}

void BrastovelTouchScreenKeyboard::Hide(bool wasCancelled) {
    if (keyboard == nullptr) {
        return;
    }
    lastText = keyboard->Text();
    keyboard->SetActive(false);
    // Dropped before the events fire, so handlers already see the keyboard as closed and a nested
    // Hide returns at once instead of closing twice.
    keyboard = nullptr;
    onHeightChanged(0);
    onClose(wasCancelled, lastText);
}

// Takes the bottom inset off in screen pixels, then scales to canvas units and adds the text
// field. With a native height of 900, an inset of 60, a screen 1080 wide and a canvas 540 wide, it
// gives 840 * 0.5 + 171 = 591.
int BrastovelTouchScreenKeyboard::GetHeight() const {
    if (!Keyboard::IsVisible()) {
        return 0;
    }
    const float bottomInset = SetCanvasBounds::GetSafeArea().y;
    const float screenWidth = static_cast<float>(engine::Screen::Width());
    // With no MenuCanvas above, the scale stays 1 and the result is in screen pixels plus the text
    // field.
    float canvasWidth = screenWidth;
    if (const MenuCanvas* menuCanvas = GetComponentInParent<MenuCanvas>(true)) {
        canvasWidth = menuCanvas->safeCanvas->GetRect().Width();
    }
    const float height =
        (static_cast<float>(Keyboard::NativeHeightPixels()) - bottomInset) * (canvasWidth / screenWidth) +
        static_cast<float>(ANDROID_TEXT_FIELD_ABOVE_KEYBOARD_HEIGHT);
    return static_cast<int>(height);
}

void BrastovelTouchScreenKeyboard::OnFrame() {
    if (keyboard == nullptr) {
        return;
    }
    // The request covers only one GlobalInput update, so it is repeated every frame of the
    // session.
    if (globalInput != nullptr) {
        globalInput->DisableKeyboardInput();
    }
    if (keyboard->Text() != lastText) {
        lastText = keyboard->Text();
        // The handler edits `lastText` in place. If it strips digits, "ab1" becomes "ab", which is
        // written back below and so is not seen as another change on the next frame.
        onTextChanged(lastText);
        keyboard->SetText(lastText);
    }
    if (const int height = GetHeight(); height != lastHeight) {
        lastHeight = height;
        onHeightChanged(height);
    }
    // Checked last, so the final text and height are reported before the closing event.
    switch (keyboard->GetStatus()) {
        case Keyboard::Status::Done:
            Hide(false);
            break;
        case Keyboard::Status::Canceled:
        // Losing focus counts as a cancellation, just as disabling the component does.
        case Keyboard::Status::LostFocus:
            Hide(true);
            break;
        case Keyboard::Status::Visible:
            break;
    }
}

}  // namespace grix
