#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace grix {

class Archive;

/// What has already been reported about this device, and the consent last given on it; kept in "platform.json". The
/// composition root owns the one of the run. Each operation saves what it changes.
struct PlatformSettings {
    struct UserCentricsConsentSettings {
        bool requiredBanner = false;
        bool adUserData = false;
        bool adPersonalization = false;

        bool operator==(const UserCentricsConsentSettings&) const = default;
        void Describe(Archive& archive);
    };

    static constexpr std::string_view kFilename = "platform.json";
    static constexpr int kNoAttStatus = -1;

    /// The install event has yet to be sent.
    bool trackAppInstall = false;
    std::string advertisingId;
    bool advertisingTrackingEnabled = false;

    /// The state of the system's tracking permission that was last reported.
    int trackedAttStatus = kNoAttStatus;
    bool hasSeenAttPopup = false;
    std::optional<UserCentricsConsentSettings> userCentricsConsentSettings;

    /// `newInstall` counts only when there is no file, so that losing this file alone reports no second install.
    static PlatformSettings CreateAndLoad(bool newInstall);
    void Save() const;

    /// True once in the life of an install.
    bool ShouldTrackAppInstall();

    /// True once for each change of the status.
    bool ShouldTrackAttStatusChange(int status);
    void SetAttPopupSeen();
    void SetAdvertisingId(std::string_view id, bool trackingEnabled);

    /// Returns whether the choices were stored: because they changed, or by force.
    bool UpdateUserCentricsConsentSettings(bool requiredBanner, bool adUserData, bool adPersonalization,
                                           bool forceUpdate);

    void Describe(Archive& archive);
};

}  // namespace grix
