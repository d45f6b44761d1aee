#include "sdk/config/GameConfigDownloadStorage.h"

#include <fstream>
#include <sstream>

#include "core/files/PathHelper.h"
#include "core/logging/ZTLogger.h"
#include "sdk/SdkFiles.h"

namespace grix::StaticGameConfigDownloadStorage {
namespace {

std::optional<std::filesystem::path> FileOf(const std::string& gameConfigVersion) {
    if (!SdkFiles::IsPlainFileName(gameConfigVersion)) {
        return std::nullopt;
    }
    return GetDownloadedGameConfigsFilesPath() / (gameConfigVersion + ".json");
}

}  // namespace

void Init() {
    PathHelper::CreateDataPath(GetDownloadedGameConfigsFilesPath());
}

std::filesystem::path GetDownloadedGameConfigsFilesPath() {
    return PathHelper::GetPersistentDataPath() / "gameconfig";
}

bool IsGameConfigDownloaded(const std::string& gameConfigVersion) {
    const std::optional<std::filesystem::path> file = FileOf(gameConfigVersion);
    std::error_code ignored;
    return file && std::filesystem::is_regular_file(*file, ignored);
}

std::optional<std::string> LoadDownloadedGameConfigJson(const std::string& gameConfigVersion) {
    const std::optional<std::filesystem::path> file = FileOf(gameConfigVersion);
    if (!file) {
        return std::nullopt;
    }
    std::ifstream stream(*file, std::ios::binary);
    if (!stream) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

void DeleteAllDownloadedGameConfigs() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(GetDownloadedGameConfigsFilesPath(), error)) {
        std::error_code ignored;
        std::filesystem::remove(entry.path(), ignored);
    }
}

std::string GetFilenameForDownloadedGameConfig(const std::string& gameConfigVersion) {
    const std::optional<std::filesystem::path> file = FileOf(gameConfigVersion);
    return file ? file->string() : std::string();
}

void DeleteDownloadedGameConfig(const std::string& gameConfigVersion) {
    if (const std::optional<std::filesystem::path> file = FileOf(gameConfigVersion)) {
        std::error_code ignored;
        if (std::filesystem::remove(*file, ignored)) {
            ZTLogger::LogDebug("Deleted the downloaded game config {}", gameConfigVersion);
        }
    }
}

}  // namespace grix::StaticGameConfigDownloadStorage
