#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

    /// One service's answer, by consent template id.
    struct ConsentChoice {
        std::string templateId;
        bool status = false;

        bool operator==(const ConsentChoice&) const = default;
        void Describe(Archive& archive);
    };

    static constexpr std::string_view kFilename = "platform.json";
    static constexpr int kNoAttStatus = -1;

    /// The install event has yet to be sent.
    bool trackAppInstall = false;
    /// A digest of the advertising id last reported, never the id.
    std::string advertisingId;
    bool advertisingTrackingEnabled = false;

    /// The state of the system's tracking permission that was last reported.
    int trackedAttStatus = kNoAttStatus;
    bool hasSeenAttPopup = false;
    std::optional<UserCentricsConsentSettings> userCentricsConsentSettings;
    /// The player's data-collection answer by consent template id; none until the player has answered.
    std::optional<std::vector<ConsentChoice>> consents;

    /// `newInstall` counts only when there is no file, so that losing this file alone reports no second install.
    static PlatformSettings CreateAndLoad(bool newInstall);
    void Save() const;

    /// True once in the life of an install.
    bool ShouldTrackAppInstall();

    /// True once for each change of the status.
    bool ShouldTrackAttStatusChange(int status);
    void SetAttPopupSeen();
    /// Keeps only a digest of the id: the file needs to tell a change, never the id itself.
    void SetAdvertisingId(std::string_view id, bool trackingEnabled);
    bool IsSameAdvertisingId(std::string_view id, bool trackingEnabled) const;
    void SetConsents(std::vector<ConsentChoice> answer);

    /// Returns whether the choices were stored: because they changed, or by force.
    bool UpdateUserCentricsConsentSettings(bool requiredBanner, bool adUserData, bool adPersonalization,
                                           bool forceUpdate);

    void Describe(Archive& archive);
};

}  // namespace grix
