/*
 * Remembers in a JSON file what was last reported or answered on this device, so that callers can
 * tell what is new. The setters compare first, and write only on a change or when forced. The two
 * ShouldTrack methods record as they answer: a caller that gets true must act on it, since the
 * same question then gives false.
 */
#include "settings/PlatformSettings.h"

#include "core/files/Md5.h"
#include "core/files/SaveLoad.h"
#include "core/logging/GrixLogger.h"
#include "settings/SettingsFile.h"

namespace grix {

void PlatformSettings::UserCentricsConsentSettings::Describe(Archive& archive) {
    GRIX_FIELDS(archive, requiredBanner, adUserData, adPersonalization);
}

void PlatformSettings::ConsentChoice::Describe(Archive& archive) {
    GRIX_FIELDS(archive, templateId, status);
}

PlatformSettings PlatformSettings::CreateAndLoad(bool newInstall) {
    bool didCreate = false;
    auto settings = SaveLoad::LoadOrCreateJson<PlatformSettings>(kFilename, didCreate);
    // A loaded file keeps its own install flag. Saving at once puts the new flag on disk, so it
    // survives if the process ends before the event is sent.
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
    // Cleared and saved before the caller sends the event, so a crash in between does not lead to
    // a second report.
    trackAppInstall = false;
    Save();
    return true;
}

bool PlatformSettings::ShouldTrackAttStatusChange(int status) {
    // With -1 stored, a status of 3 is saved and gives true; another 3 gives false. Passing -1 to
    // fresh settings gives false too.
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

namespace {

// The file keeps a digest, so that a change shows without the id itself ever being written down.
std::string AdvertisingIdDigest(std::string_view id) {
    // An empty id stays empty instead of being hashed, so it matches the initial `advertisingId`,
    // and having no id does not look like a change.
    return id.empty() ? std::string() : Md5::CreateMd5(std::string(id));
}

}  // namespace

bool PlatformSettings::IsSameAdvertisingId(std::string_view id, bool trackingEnabled) const {
    return AdvertisingIdDigest(id) == advertisingId && trackingEnabled == advertisingTrackingEnabled;
}

void PlatformSettings::SetAdvertisingId(std::string_view id, bool trackingEnabled) {
    if (IsSameAdvertisingId(id, trackingEnabled)) {
        return;
    }
    advertisingId = AdvertisingIdDigest(id);
    advertisingTrackingEnabled = trackingEnabled;
    Save();
}

void PlatformSettings::SetConsents(std::vector<ConsentChoice> answer) {
    // An unset optional equals no answer, so the first one is saved even if its list is empty. The
    // order counts: the same choices in another order are a change.
    if (consents == answer) {
        return;
    }
    consents = std::move(answer);
    Save();
}

bool PlatformSettings::UpdateUserCentricsConsentSettings(bool requiredBanner, bool adUserData, bool adPersonalization,
                                                         bool forceUpdate) {
    const UserCentricsConsentSettings consent{requiredBanner, adUserData, adPersonalization};
    // Nothing stored yet differs from three false values, so the first call always stores.
    if (userCentricsConsentSettings == consent && !forceUpdate) {
        return false;
    }
    userCentricsConsentSettings = consent;
    Save();
    return true;
}

void PlatformSettings::Describe(Archive& archive) {
    // The key differs from the field's name, as does "uccs" below. Renaming either would lose the
    // value in files already written.
    archive.Field("install", trackAppInstall);
    GRIX_FIELDS(archive, advertisingId, advertisingTrackingEnabled, hasSeenAttPopup);
    archive.FieldStartingAt("trackedAttStatus", trackedAttStatus, kNoAttStatus);
    archive.Field("uccs", userCentricsConsentSettings);
    archive.Field("consents", consents);
}

}  // namespace grix
