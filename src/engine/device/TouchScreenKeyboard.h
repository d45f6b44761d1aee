#pragma once

#include <memory>
#include <string>

namespace grix::engine {

/// The device's on-screen keyboard. A desktop has none; tests and previews lend one to stand in for a phone.
class TouchScreenKeyboard {
public:
    enum class Status { Visible, Done, Canceled, LostFocus };

    struct Options {
        std::string text;
        int keyboardType = 0;
        bool autoCorrection = true;
        bool multiline = false;
        bool secure = false;
        bool alert = false;
        std::string textPlaceholder;
        int characterLimit = 0;
    };

    static bool IsSupported();
    /// Whether any on-screen keyboard is showing.
    static bool IsVisible();
    /// Null where there is no keyboard.
    static std::shared_ptr<TouchScreenKeyboard> Open(const Options& options);
    /// Its height in screen pixels; 0 where it cannot be measured.
    static int NativeHeightPixels();

    /// For tests and previews: a keyboard that the player types into by SetText and closes by SetStatus.
    static void LendKeyboard(bool lend, int heightPixels = 0);

    const std::string& Text() const { return text; }
    void SetText(std::string newText) { text = std::move(newText); }
    Status GetStatus() const { return status; }
    void SetStatus(Status newStatus) { status = newStatus; }
    bool IsActive() const { return active; }
    void SetActive(bool isActive) { active = isActive; }
    const Options& GetOptions() const { return options; }

    /// The keyboard that is open, if any.
    static std::shared_ptr<TouchScreenKeyboard> Current();

private:
    std::string text;
    Status status = Status::Visible;
    bool active = true;
    Options options;
};

}  // namespace grix::engine
