#pragma once

#include <string_view>

namespace grix {

class Archive;

/// The little that the splash screen needs before anything else is loaded, kept in "settings_splash.json". The splash
/// screen loads the one record; until then the static setters do nothing.
struct SplashScreenSettings {
    static constexpr std::string_view kFilename = "settings_splash.json";

    /// Mirrors the player's sound switch, for the jingle.
    bool soundEnabled = true;

    /// Downloaded bundles are deleted at start when these two differ.
    int clearBundlesVersion = 2;
    int clearedBundlesVersion = 0;

    /// Reads the file into the record of this run.
    static SplashScreenSettings& Load();
    static void Unload();

    static void SetSoundEnabled(bool enabled);

    /// Only ever raises the version. It takes effect at the next start.
    static void SetClearBundlesVersion(int version);

    void Save() const;
    void Describe(Archive& archive);
};

}  // namespace grix
