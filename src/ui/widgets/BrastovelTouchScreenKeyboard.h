#pragma once

#include <memory>
#include <string>

#include "base/Event.h"
#include "engine/device/TouchScreenKeyboard.h"
#include "engine/scene/Component.h"

namespace grix {

class GlobalInput;

GRIX_ENUM(TouchScreenKeyboardOpenResult, Success, NotSupported, KeyboardIsAlreadyOnScreen);

/// The device's on-screen keyboard for screens that show typed text themselves, such as the chats: reports the text
/// as it changes (a handler may filter it), the keyboard's height in canvas units, and its closing.
class BrastovelTouchScreenKeyboard : public Component {
public:
    /// Added for the text field that the platform shows above its keyboard.
    static constexpr int ANDROID_TEXT_FIELD_ABOVE_KEYBOARD_HEIGHT = 171;

    Event<> onOpen;
    /// (was cancelled, text)
    Event<bool, const std::string&> onClose;
    /// A handler may change the text, which then goes back into the keyboard.
    Event<std::string&> onTextChanged;
    Event<int> onHeightChanged;

    static BrastovelTouchScreenKeyboard& New(Node& parent) {
        return parent.AddComponent<BrastovelTouchScreenKeyboard>();
    }

    /// Switched off each frame while the keyboard is open, so that typing fires no developer shortcut.
    GlobalInput* globalInput = nullptr;

    TouchScreenKeyboardOpenResult Open(const std::string& text, int keyboardType = 0, bool autoCorrection = true,
                                       bool multiline = false, bool secure = false, bool alert = false,
                                       const std::string& textPlaceholder = {}, int characterLimit = 0);
    void Hide(bool wasCancelled);
    /// In canvas units, with room for the text field above the keyboard; 0 while none is showing.
    int GetHeight() const;
    bool IsOpen() const { return keyboard != nullptr; }

protected:
    void OnFrame() override;
    void OnDisable() override { Hide(true); }

private:
    int lastHeight = 0;
    std::string lastText;
    std::shared_ptr<engine::TouchScreenKeyboard> keyboard;
};

}  // namespace grix
