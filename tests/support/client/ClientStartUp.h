#pragma once

#include <string>
#include <string_view>

namespace grix {

class Globals;

/// Readies a start of the client as the game makes one, up to the bundles of the package: the build settings log to
/// the engine's log, where a test sees each line, and take `buildSettingsFields` ("key": value, …) too; every type is
/// registered; and `serverAddress` stands for the back end. Anything that reads the package's resources differently
/// adds its files before this.
void PrepareClientStartUp(const std::string& serverAddress, std::string_view buildSettingsFields = {});

/// A device whose player has never answered the data-collection question, as on a new install. Call after
/// PrepareClientStartUp.
void ForgetDataCollectionConsent();

/// Whether a player agrees at once to every terms popup that the loader shows; on from PrepareClientStartUp.
void AgreeToTheTermsAtStartUp(bool agree);

/// The package's built-in bundle list without the bundle `bundleName` (a plain name), which therefore has to be
/// downloaded. Call before PrepareClientStartUp. Gives the versioned name of that bundle.
std::string MakeBundleDownloadable(std::string_view bundleName);

/// A client started as the game starts one, offline (its back end refuses every connection), before its latest
/// location was started: where the world scene's tests begin, each with its own player.
Globals& StartOfflineClient();

}  // namespace grix
