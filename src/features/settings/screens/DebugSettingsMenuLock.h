#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace grix {

class BuildSettings;

/// Guards the road from the settings screen's version text to the debug settings menu: in builds that allow cheats,
/// the tenth tap of one showing opens the menu, or first asks for the password whose salted digest the build keeps.
/// An unlock lasts for the rest of the run.
class DebugSettingsMenuLock {
public:
    using Callback = std::function<void()>;
    /// Opens a masked single-line keyboard; answers whether one was opened.
    using KeyboardOpener = std::function<bool()>;

    static constexpr int kTapsToUnlock = 10;

    explicit DebugSettingsMenuLock(const BuildSettings& buildSettings);

    void Reset() { versionClickCount = 0; }
    /// One tap on the version text; runs `callback` when access is granted.
    void TryUnlock(Callback callback);
    void ShowKeyboard(Callback callback);
    /// 32 upper-case hexadecimal digits of the MD5 of the salt followed by the password.
    static std::string GetHash(std::string_view password);

    /// The keyboard's answer: the typed text when done, nothing when cancelled.
    void OnKeyboardDone(const std::string& text);
    void OnKeyboardCanceled();
    bool IsKeyboardOpen() const { return keyboardOpen; }
    int VersionClickCount() const { return versionClickCount; }

    /// Where the platform has a touch keyboard; without one a password cannot be typed here.
    KeyboardOpener keyboardOpener;

private:
    const BuildSettings& buildSettings;
    bool keyboardOpen = false;
    int versionClickCount = 0;
    Callback unlockedCallback;
};

}  // namespace grix
