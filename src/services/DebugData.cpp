/*
 * Builds the plain-text report of the client's state, one labelled value per line. GetDebugString
 * gathers what belongs to the running session, such as connection, login, build, config hashes and
 * workers, and then appends GetStaticDebugString, which covers device, app and folders and needs
 * no instance. Both write nearly every line through AppendLine, which leaves out lines without a
 * value. The build settings pointer may be null in either part, so it is tested before it is read.
 */
#include "services/DebugData.h"

#include <fmt/format.h>

#include "base/Enum.h"
#include "content/GameConfig.h"
#include "core/files/PathHelper.h"
#include "core/text/Localization.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/Memory.h"
#include "engine/net/Network.h"
#include "engine/scene/Jobs.h"
#include "progress/UserProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "sdk/IClientAPI.h"
#include "sdk/MultiConfigDataDto.h"
#include "sdk/login/DeviceData.h"
#include "sdk/login/InstallIdManager.h"
#include "settings/ActiveBuildSettings.h"
#include "settings/BuildSettings.h"
#include "settings/Settings.h"

namespace grix {
namespace {

// Gives text for false as well, so a flag is never dropped by AppendLine as an empty value.
std::string BoolText(bool value) {
    return value ? "True" : "False";
}

}  // namespace

// Stores references only, so the arguments must outlive this object. The two callbacks that
// GetDebugString asks for the startup time and the translation version are not set here, and it
// copes when they are missing.
DebugData::DebugData(const DeviceData& deviceData, const ActiveBuildSettings& activeBuildSettings,
                     const Settings& settings, IClientAPI& clientApi, const UserProgressionData& userProgressionData,
                     const GameConfig& gameConfig, const MultiConfigDataDto& bundledMultiConfig)
    : deviceData(deviceData),
      activeBuildSettings(activeBuildSettings),
      settings(settings),
      clientApi(clientApi),
      userProgressionData(userProgressionData),
      gameConfig(gameConfig),
      bundledMultiConfig(bundledMultiConfig) {}

// An empty value drops the whole line, label included, which lets callers pass "" for something
// unknown. The label brings its own colon and space: "Branch: " with "main" gives "Branch: main"
// and a newline. The value is copied before the call returns, so a view of a temporary string is
// fine here.
void DebugData::AppendLine(std::string& text, std::string_view label, std::string_view value) {
    if (value.empty()) {
        return;
    }
    text.append(label);
    text.append(value);
    text.push_back('\n');
}

// Returns a reference into the build settings, valid for as long as those live.
const std::string& DebugData::GetBuildTime() const {
    return activeBuildSettings.buildTime;
}

std::string DebugData::GetDebugString() const {
    std::string text;
    // Put first so that it heads the report. It has no value, so it is added directly instead of
    // through AppendLine.
    if (clientApi.UniverseMissingError(true)) {
        text += "MISSING UNIVERSE!\n";
    }
    // Null when no build settings are active. The identifier line then disappears, while
    // GetEnvironmentName is given the pointer as it is.
    const BuildSettings* build = activeBuildSettings.buildSettings;
    AppendLine(text, "BundleId: ", build != nullptr ? build->applicationIdentifier : "");
    AppendLine(text, "Env: ", settings.GetEnvironmentName(build));
    AppendLine(text, "Connected: ", BoolText(clientApi.IsConnected()));
    AppendLine(text, "\"Offline\" (last game event error): ", BoolText(clientApi.WasLastGameEventError()));
    AppendLine(text, "Messages in queue: ", std::to_string(clientApi.GetGameEventQueueSize()));
    const LoginUser& user = clientApi.GetLoginUser();
    AppendLine(text, "Login name: ", user.pgUsername);
    AppendLine(text, "Login type: ", EnumName(user.userType));
    // The Google and GameCenter lines show up only where the login has those fields filled, so a
    // missing line means an empty field.
    AppendLine(text, "Google user id: ", user.googleUserId);
    AppendLine(text, "Google user name: ", user.googleUsername);
    AppendLine(text, "GameCenter user id: ", user.gameCenterUserId);
    AppendLine(text, "GameCenter user name: ", user.gameCenterUsername);
    AppendLine(text, "User Id: ", user.userId);
    AppendLine(text, "Player name: ", userProgressionData.hero.name);
    AppendLine(text, "SDK version: ", clientApi.GetClientSdkVersion());
    AppendLine(text, "API version: ", deviceData.apiVersion);
    AppendLine(text, "Game version: ", activeBuildSettings.GameVersion());
    AppendLine(text, "Branch: ", activeBuildSettings.branch);
    AppendLine(text, "Build: ", activeBuildSettings.jenkinsBuildNumber);
    AppendLine(text, "Build date: ", activeBuildSettings.buildTime);
    AppendLine(text, "Commit: ", activeBuildSettings.commit);
    AppendLine(text, "Universe: ", clientApi.GetUniverseHash());
    AppendLine(text, "GameConfig: ", clientApi.GetGameConfigHash());
    AppendLine(text, "GameConfig Variation: ", gameConfig.GetVariationName());
    AppendLine(text, "Built-in MultiConfig: ", bundledMultiConfig.multiConfigHash);
    AppendLine(text, "Current MultiConfig: ", clientApi.GetMultiConfigHash());
    // The callback may be unset, which counts as 0. The division below drops the remainder: 4999
    // ms prints as "4s", and "0s" can mean either less than a second or no callback.
    const int64_t startMs = appStartDurationMs ? appStartDurationMs() : 0;
    AppendLine(text, "Startup Time: ", fmt::format("{}s", startMs / 1000));
    // The line is missing both when the toggle is off and when it is on but no version is known,
    // so its absence alone does not tell which.
    if (settings.GetFeatureToggle(FeatureToggle::DownloadTranslations)) {
        const std::optional<std::string> version =
            downloadedTranslationVersion ? downloadedTranslationVersion() : std::nullopt;
        AppendLine(text, "Downloaded Translation: ", version.value_or(""));
    }
    // The setting records missing translations, so it is negated to fit the label.
    AppendLine(text, "Translations Valid: ", BoolText(!activeBuildSettings.missingTranslations));
    AppendLine(text, "Translations Imported: ", BoolText(activeBuildSettings.translationsImported));
    // The engine's workers are its one pool; it has no separate completion threads.
    const engine::Jobs::WorkerStats workers = engine::Jobs::Workers();
    // Each pair holds a worker count followed by a fixed 0 for the completion threads. With 4
    // started, 8 at most and 3 busy, it prints "Min 4, 0 Max 8, 0 Avail 5, 0": the available count
    // includes workers not yet started.
    text += fmt::format("ThreadPool: Min {0}, {1} Max {2}, {3} Avail {4}, {5}\n", workers.started, 0, workers.maximum,
                        0, workers.maximum - workers.busy, 0);
    // Unknown build settings are treated like a live build, and the line is left out.
    if (build != nullptr && build->buildType != BuildType::Live) {
        AppendLine(text, "Device name: ", DeviceData::GetModel());
    }
    return text + GetStaticDebugString();
}

// Static, so the report can be made without a DebugData. For the same reason it loads the active
// build settings itself instead of using the member.
std::string DebugData::GetStaticDebugString() {
    std::string text;
    AppendLine(text, "Device id: ", DeviceData::GetDeviceId());
    AppendLine(text, "Install id: ", InstallIdManager::Instance().InstallId());
    AppendLine(text, "Manufacturer: ", DeviceData::GetManufacturer());
    AppendLine(text, "Model: ", DeviceData::GetModel());
    AppendLine(text, "Os: ", DeviceData::GetOs());
#ifdef __ANDROID__
    // Compiled for Android only, so other platforms need no such value.
    AppendLine(text, "Android cpu architecture: ", DeviceData::GetAndroidCpuArchitecture());
#endif
    AppendLine(text, "Region: ", DeviceData::GetTwoLetterCountryCode());
    AppendLine(text, "Locale: ", DeviceData::GetLocale());
    AppendLine(text, "System language: ", engine::DeviceInfo::LanguageCode());
    AppendLine(text, "In game Language: ", Localization::CurrentLanguage());
    const ActiveBuildSettings& active = ActiveBuildSettings::Load();
    const BuildSettings* build = active.buildSettings;
    AppendLine(text, "Company name: ", build != nullptr ? build->companyName : "");
    AppendLine(text, "Product name: ", build != nullptr ? build->productName : "");
    AppendLine(text, "App name: ", build != nullptr ? build->applicationIdentifier : "");
    AppendLine(text, "App version: ", active.GameVersion());
    AppendLine(text, "Engine version: ", engine::DeviceInfo::EngineVersion());
    AppendLine(text, "Internet: ", EnumName(engine::Network::Reachability()));
    // Written as a bare number without a unit.
    AppendLine(text, "Total memory: ", std::to_string(engine::Memory::SystemMb()));
    const engine::GraphicsInfo graphics = engine::DeviceInfo::Graphics();
    // A literal, unlike the name and version below, which come from the graphics query. It has to
    // be edited by hand if the renderer changes.
    AppendLine(text, "GraphicsDeviceType: ", "OpenGLES3");
    AppendLine(text, "GraphicsDeviceName: ", graphics.deviceName);
    AppendLine(text, "GraphicsDeviceVersion: ", graphics.deviceVersion);
    // The same field as "App name" above, under a second label.
    AppendLine(text, "Buildsettings identifier: ", build != nullptr ? build->applicationIdentifier : "");
    AppendLine(text, "Data folder: ", PathHelper::GetPersistentDataPath().string());
    AppendLine(text, "Cache folder: ", PathHelper::GetCacheDataPath().string());
    return text;
}

}  // namespace grix
