/*
 * Counts taps and grants access to the debug settings by the first rule that fits: already
 * unlocked, the editor, or enough taps with no password set; otherwise the tap opens a keyboard.
 * The callback then waits in the object until Update, polled each frame, sees the keyboard finish.
 * A cancelled or wrong entry drops it.
 */
#include "features/settings/screens/DebugSettingsMenuLock.h"

#include "core/files/Md5.h"
#include "engine/device/EditorMode.h"
#include "engine/device/TouchScreenKeyboard.h"
#include "progression/Globals.h"
#include "settings/BuildSettings.h"

namespace grix {

namespace {
constexpr std::string_view kSalt = "q7#Lm2!vRt9@Zx4$Kp8&w";

void Run(const DebugSettingsMenuLock::Callback& callback) {
    if (callback) {
        callback();
    }
}

}  // namespace

DebugSettingsMenuLock::DebugSettingsMenuLock(const BuildSettings& settings) : buildSettings(settings) {}

void DebugSettingsMenuLock::TryUnlock(Callback callback) {
    if (buildSettings.IsDebugSettingsEnabled()) {
        Run(callback);
        return;
    }
    if (!buildSettings.allowCheats) {
        return;
    }
    if (engine::EditorMode::IsEnabled()) {
        buildSettings.UnlockDebugSettings();
        Run(callback);
        return;
    }
    // The count is not reset on reaching the limit: taps 1 to 9 do nothing, while the tenth and
    // each later one go on, so after a wrong password one more tap brings the keyboard back.
    ++versionClickCount;
    if (versionClickCount < kTapsToUnlock) {
        return;
    }
    if (buildSettings.debugSettingsHash.empty()) {
        buildSettings.UnlockDebugSettings();
        Run(callback);
        return;
    }
    ShowKeyboard(std::move(callback));
}

void DebugSettingsMenuLock::ShowKeyboard(Callback callback) {
    if (!engine::TouchScreenKeyboard::IsSupported() || engine::TouchScreenKeyboard::IsVisible()) {
        return;
    }
    keyboard = engine::TouchScreenKeyboard::Open(
        {.text = "", .keyboardType = 0, .autoCorrection = false, .multiline = false, .secure = true});
    // The callback is kept only when a keyboard really opened, as Update clears it only when there
    // is one.
    if (keyboard != nullptr) {
        unlockedCallback = std::move(callback);
    }
}

std::string DebugSettingsMenuLock::GetHash(std::string_view password) {
    std::string input(kSalt);
    input.append(password);
    return Md5::CreateMd5(input);
}

void DebugSettingsMenuLock::Update() {
    if (keyboard == nullptr) {
        return;
    }
    if (Globals* globals = Globals::GetDontCreate()) {
        globals->DisableKeyboardInput();
    }
    switch (keyboard->GetStatus()) {
        case engine::TouchScreenKeyboard::Status::Canceled:
            keyboard = nullptr;
            unlockedCallback = {};
            return;
        case engine::TouchScreenKeyboard::Status::Done: {
            const bool accepted = GetHash(keyboard->Text()) == buildSettings.debugSettingsHash;
            // Callback and keyboard are taken out of the object before the callback runs, so code
            // it calls finds no keyboard open and may start anew.
            Callback callback = std::exchange(unlockedCallback, {});
            keyboard = nullptr;
            // A wrong password closes the keyboard and says nothing.
            if (accepted) {
                buildSettings.UnlockDebugSettings();
                Run(callback);
            }
            return;
        }
        default:
            return;
    }
}

}  // namespace grix
