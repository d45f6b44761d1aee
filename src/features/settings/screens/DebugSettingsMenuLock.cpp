#include "features/settings/screens/DebugSettingsMenuLock.h"

#include "core/files/Md5.h"
#include "engine/device/EditorMode.h"
#include "settings/BuildSettings.h"

namespace grix {

namespace {
constexpr std::string_view kSalt = "q7#Lm2!vRt9@Zx4$Kp8&w";
}  // namespace

DebugSettingsMenuLock::DebugSettingsMenuLock(const BuildSettings& settings) : buildSettings(settings) {}

void DebugSettingsMenuLock::TryUnlock(Callback callback) {
    if (buildSettings.IsDebugSettingsEnabled()) {
        if (callback) {
            callback();
        }
        return;
    }
    if (!buildSettings.allowCheats) {
        return;
    }
    if (engine::EditorMode::IsEnabled()) {
        buildSettings.UnlockDebugSettings();
        if (callback) {
            callback();
        }
        return;
    }
    ++versionClickCount;
    if (versionClickCount < kTapsToUnlock) {
        return;
    }
    if (buildSettings.debugSettingsHash.empty()) {
        buildSettings.UnlockDebugSettings();
        if (callback) {
            callback();
        }
        return;
    }
    ShowKeyboard(std::move(callback));
}

void DebugSettingsMenuLock::ShowKeyboard(Callback callback) {
    if (keyboardOpen || !keyboardOpener || !keyboardOpener()) {
        return;
    }
    keyboardOpen = true;
    unlockedCallback = std::move(callback);
}

std::string DebugSettingsMenuLock::GetHash(std::string_view password) {
    std::string input(kSalt);
    input.append(password);
    return Md5::CreateMd5(input);
}

void DebugSettingsMenuLock::OnKeyboardDone(const std::string& text) {
    if (!keyboardOpen) {
        return;
    }
    Callback callback = std::move(unlockedCallback);
    keyboardOpen = false;
    unlockedCallback = {};
    if (GetHash(text) == buildSettings.debugSettingsHash) {
        buildSettings.UnlockDebugSettings();
        if (callback) {
            callback();
        }
    }
}

void DebugSettingsMenuLock::OnKeyboardCanceled() {
    keyboardOpen = false;
    unlockedCallback = {};
}

}  // namespace grix
