#include "settings/PlatformSettings.h"

#include "core/files/SaveLoad.h"
#include "core/logging/GrixLogger.h"
#include "settings/SettingsFile.h"

namespace grix {

void PlatformSettings::UserCentricsConsentSettings::Describe(Archive& archive) {
    GRIX_FIELDS(archive, requiredBanner, adUserData, adPersonalization);
}

PlatformSettings PlatformSettings::CreateAndLoad(bool newInstall) {
    bool didCreate = false;
    auto settings = SaveLoad::LoadOrCreateJson<PlatformSettings>(kFilename, didCreate);
    if (didCreate) {
        GrixLogger::LogDebug("Platform settings created, newInstall: {}", newInstall ? "True" : "False");
        settings.trackAppInstall = newInstall;
        settings.Save();
    }
    return settings;
}

void PlatformSettings::Save() const {
    SettingsFile::Save(kFilename, *this);
}

bool PlatformSettings::ShouldTrackAppInstall() {
    if (!trackAppInstall) {
        return false;
    }
    trackAppInstall = false;
    Save();
    return true;
}

bool PlatformSettings::ShouldTrackAttStatusChange(int status) {
    if (status == trackedAttStatus) {
        return false;
    }
    trackedAttStatus = status;
    Save();
    return true;
}

void PlatformSettings::SetAttPopupSeen() {
    if (!hasSeenAttPopup) {
        hasSeenAttPopup = true;
        Save();
    }
}

void PlatformSettings::SetAdvertisingId(std::string_view id, bool trackingEnabled) {
    if (id == advertisingId && trackingEnabled == advertisingTrackingEnabled) {
        return;
    }
    advertisingId = id;
    advertisingTrackingEnabled = trackingEnabled;
    Save();
}

bool PlatformSettings::UpdateUserCentricsConsentSettings(bool requiredBanner, bool adUserData, bool adPersonalization,
                                                         bool forceUpdate) {
    const UserCentricsConsentSettings consent{requiredBanner, adUserData, adPersonalization};
    if (userCentricsConsentSettings == consent && !forceUpdate) {
        return false;
    }
    userCentricsConsentSettings = consent;
    Save();
    return true;
}

void PlatformSettings::Describe(Archive& archive) {
    archive.Field("install", trackAppInstall);
    GRIX_FIELDS(archive, advertisingId, advertisingTrackingEnabled, hasSeenAttPopup);
    archive.FieldStartingAt("trackedAttStatus", trackedAttStatus, kNoAttStatus);
    archive.Field("uccs", userCentricsConsentSettings);
}

}  // namespace grix
