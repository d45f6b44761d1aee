#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace grix {

class ActiveBuildSettings;
class DeviceData;
class GameConfig;
class IClientAPI;
class Settings;
class UserProgressionData;
struct MultiConfigDataDto;

/// The text that describes the device, the build, the account, the connection and the loaded content, for the debug
/// menu's information tab, bug reports and the metadata of uploaded logs. The root makes the one of the run.
class DebugData {
public:
    DebugData(const DeviceData& deviceData, const ActiveBuildSettings& activeBuildSettings, const Settings& settings,
              IClientAPI& clientApi, const UserProgressionData& userProgressionData, const GameConfig& gameConfig,
              const MultiConfigDataDto& bundledMultiConfig);

    /// The live lines, then the device lines.
    std::string GetDebugString() const;
    /// The device lines alone.
    static std::string GetStaticDebugString();
    /// One line of label and value; nothing for an empty value.
    static void AppendLine(std::string& text, std::string_view label, std::string_view value);
    const std::string& GetBuildTime() const;

    /// The start-up's duration in milliseconds, which the loader measures; 0 while unset.
    std::function<int64_t()> appStartDurationMs;
    /// The version of the translation table downloaded last, while translations are downloaded.
    std::function<std::optional<std::string>()> downloadedTranslationVersion;

private:
    const DeviceData& deviceData;
    const ActiveBuildSettings& activeBuildSettings;
    const Settings& settings;
    IClientAPI& clientApi;
    const UserProgressionData& userProgressionData;
    const GameConfig& gameConfig;
    const MultiConfigDataDto& bundledMultiConfig;
};

}  // namespace grix
