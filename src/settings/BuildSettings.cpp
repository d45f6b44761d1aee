/*
 * Describes the fields that the build settings take from their asset, fills in keys and
 * credentials from BuildSecrets once loaded, and looks up back ends by name.
 */
#include "settings/BuildSettings.h"

#include <algorithm>

#include "base/Strings.h"
#include "settings/BuildSecrets.h"

namespace grix {

void EnvironmentConfiguration::Describe(Archive& archive) {
    GRIX_FIELDS(archive, environmentName, environmentUrlPart);
}

EnvironmentConfiguration BuildSettings::GetEnvironmentConfiguration(std::string_view name) const {
    // Compares names exactly and returns a copy of the first match. For an unlisted name, the
    // result carries the default's name instead of the requested one, and the list is not searched
    // again for the default's URL part.
    const auto listed = std::ranges::find(environments, name, &EnvironmentConfiguration::environmentName);
    return listed == environments.end() ? EnvironmentConfiguration{.environmentName = environment} : *listed;
}

void BuildSettings::Describe(Archive& archive) {
    // The credentials set in OnLoaded are left out here, which keeps them out of the asset. A new
    // secret belongs there and not in this list.
    GRIX_FIELDS(archive, buildType, store, environment, environments, showDebugSettings, allowCheats, logToEngine,
                autoUploadLogs, crashReporting, tracking, cheatableTracking, applicationIdentifier, companyName,
                productName);
}

void BuildSettings::OnLoaded() {
    // One BuildSecrets serves all the lookups below, so the secrets file is loaded once for them.
    // A name found nowhere yields an empty text and not an error.
    const BuildSecrets secrets = BuildSecrets::Load();
    adminAuthenticationKey = secrets.Get("GRIX_ADMIN_AUTHENTICATION_KEY");
    debugSettingsHash = secrets.Get("GRIX_DEBUG_SETTINGS_HASH");
    facebookAppId = secrets.Get("GRIX_FACEBOOK_APP_ID");
    gcmSenderId = secrets.Get("GRIX_GCM_SENDER_ID");
    ironSourceKeyIOS = secrets.Get("GRIX_ADS_KEY_IOS");
    ironSourceKeyAndroid = secrets.Get("GRIX_ADS_KEY_ANDROID");
    ironSourceKeyDemandOnlyIOS = secrets.Get("GRIX_ADS_KEY_DEMAND_ONLY_IOS");
    ironSourceKeyDemandOnlyAndroid = secrets.Get("GRIX_ADS_KEY_DEMAND_ONLY_ANDROID");
    ironSourceInstanceIdIOS = secrets.Get("GRIX_ADS_INSTANCE_ID_IOS");
    ironSourceInstanceIdAndroid = secrets.Get("GRIX_ADS_INSTANCE_ID_ANDROID");
    testUserPassword = secrets.Get("GRIX_TEST_USER_PASSWORD");
    bugTrackerHost = secrets.Get("GRIX_BUG_TRACKER_HOST");
    // The columns arrive as one text separated by commas; "a, b,,c" becomes the three columns a, b
    // and c.
    favroCredentials = {
        .favroUser = secrets.Get("GRIX_BUG_TRACKER_USER"),
        .favroToken = secrets.Get("GRIX_BUG_TRACKER_TOKEN"),
        .favroWidget = secrets.Get("GRIX_BUG_TRACKER_WIDGET"),
        .favroColumns = Split(secrets.Get("GRIX_BUG_TRACKER_COLUMNS"), ',', SplitOptions::TrimAndRemoveEmpty),
        .favroOrganisation = secrets.Get("GRIX_BUG_TRACKER_ORGANISATION"),
    };
}

}  // namespace grix
