#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace grix::engine {
class TouchScreenKeyboard;
}  // namespace grix::engine

namespace grix {

class BuildSettings;

/// Guards the road from the settings screen's version text to the debug settings menu: in builds that allow cheats,
/// the tenth tap of one showing opens the menu, or first asks for the password whose salted digest the build keeps.
/// An unlock lasts for the rest of the run.
class DebugSettingsMenuLock {
public:
    using Callback = std::function<void()>;

    static constexpr int kTapsToUnlock = 10;

    explicit DebugSettingsMenuLock(const BuildSettings& buildSettings);

    void Reset() { versionClickCount = 0; }
    /// One tap on the version text; runs `callback` when access is granted.
    void TryUnlock(Callback callback);
    /// A masked single-line keyboard, where the platform has one and none shows yet.
    void ShowKeyboard(Callback callback);
    /// 32 upper-case hexadecimal digits of the MD5 of the salt followed by the password.
    static std::string GetHash(std::string_view password);
    /// Each frame while the settings screen is active: a typed password is checked once the keyboard is done.
    void Update();

    bool IsKeyboardOpen() const { return keyboard != nullptr; }
    int VersionClickCount() const { return versionClickCount; }

private:
    const BuildSettings& buildSettings;
    std::shared_ptr<engine::TouchScreenKeyboard> keyboard;
    int versionClickCount = 0;
    Callback unlockedCallback;
};

}  // namespace grix
