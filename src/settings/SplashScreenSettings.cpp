/*
 * Keeps the splash screen's record in one file-local optional, which Load fills, Unload empties
 * and the static setters change. A setter writes the file only when it really changes a value.
 */
#include "settings/SplashScreenSettings.h"

#include <optional>

#include "core/files/SaveLoad.h"
#include "settings/SettingsFile.h"

namespace grix {
namespace {

std::optional<SplashScreenSettings> loaded;

}  // namespace

SplashScreenSettings& SplashScreenSettings::Load() {
    // A second Load replaces the record. The reference points into `loaded`, so it must not be
    // used after Unload.
    return loaded.emplace(SaveLoad::LoadOrCreateJson<SplashScreenSettings>(kFilename));
}

void SplashScreenSettings::Unload() {
    loaded.reset();
}

void SplashScreenSettings::SetSoundEnabled(bool enabled) {
    if (loaded && loaded->soundEnabled != enabled) {
        loaded->soundEnabled = enabled;
        loaded->Save();
    }
}

void SplashScreenSettings::SetClearBundlesVersion(int version) {
    // With 2 stored, 3 is saved, while 2 or 1 changes nothing.
    if (loaded && version > loaded->clearBundlesVersion) {
        loaded->clearBundlesVersion = version;
        loaded->Save();
    }
}

void SplashScreenSettings::Save() const {
    SettingsFile::Write(kFilename, Json::SerializeObject(*this));
}

void SplashScreenSettings::Describe(Archive& archive) {
    GRIX_FIELDS(archive, soundEnabled, clearBundlesVersion, clearedBundlesVersion);
}

}  // namespace grix
