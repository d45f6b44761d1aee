#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/Enum.h"
#include "engine/assets/Asset.h"

namespace grix {

/// Dev turns on the developers' notifications and checks; Live hides even failed bundle loads from the player.
GRIX_ENUM(BuildType, Dev, Qa, Live);

/// A back end that a build may talk to.
struct EnvironmentConfiguration {
    std::string environmentName;

    /// Selects the environment in the host names; when empty, the name does.
    std::string environmentUrlPart;

    void Describe(Archive& archive);
};

/// The bug reporter's account with the bug tracker.
struct FavroCredentials {
    std::string favroUser;
    std::string favroToken;
    std::string favroWidget;
    std::vector<std::string> favroColumns;
    std::string favroOrganisation;
};

/// What kind of build this is, which back ends it knows and which developer tools it has. Reached through
/// ActiveBuildSettings.
class BuildSettings : public engine::DataAsset {
public:
    GRIX_NESTED_ENUM(Store, Qa, Live, Beta);

    bool IsTrackingEnabled() const { return tracking; }
    bool IsDebugSettingsEnabled() const { return showDebugSettings || debugSettingsUnlocked; }

    /// For the rest of the run.
    void UnlockDebugSettings() const { debugSettingsUnlocked = true; }

    /// The default environment, without a URL part, for a name that is not listed.
    EnvironmentConfiguration GetEnvironmentConfiguration(std::string_view name) const;

    void Describe(Archive& archive) override;
    void OnLoaded() override;

    BuildType buildType = BuildType::Dev;
    Store store = Store::Qa;

    /// The name of the default back end.
    std::string environment;
    /// The application's identifier, company and product, as the bug reports name them.
    std::string applicationIdentifier;
    std::string companyName;
    std::string productName;
    std::vector<EnvironmentConfiguration> environments;

    bool showDebugSettings = false;

    /// Without it the lock on the debug settings never opens.
    bool allowCheats = false;
    bool logToEngine = false;
    bool autoUploadLogs = false;
    bool crashReporting = true;
    bool tracking = true;

    /// Tracking may be forced to stay on while cheating.
    bool cheatableTracking = false;

    // Keys and credentials. They are no part of the asset, and must never be logged or shown: see BuildSecrets.
    std::string adminAuthenticationKey;
    /// The digest of the code that unlocks the debug settings; when empty, no code is asked for.
    std::string debugSettingsHash;
    std::string facebookAppId;
    std::string gcmSenderId;
    std::string ironSourceKeyIOS;
    std::string ironSourceKeyAndroid;
    std::string ironSourceKeyDemandOnlyIOS;
    std::string ironSourceKeyDemandOnlyAndroid;
    std::string ironSourceInstanceIdIOS;
    std::string ironSourceInstanceIdAndroid;
    FavroCredentials favroCredentials;
    /// Where bug reports go; when empty, to the back end that the client plays against.
    std::string bugTrackerHost;
    /// The one password of the developer accounts, which the debug menu logs in and registers with.
    std::string testUserPassword;

private:
    mutable bool debugSettingsUnlocked = false;
};

}  // namespace grix
