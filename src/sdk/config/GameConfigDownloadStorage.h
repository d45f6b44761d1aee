#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace grix {

/// The downloaded game configs: one file per version, named the version and ".json", in the folder "gameconfig" of
/// the persistent folder. A version that is no plain file name is never stored.
class IGameConfigDownloadStorage {
public:
    virtual ~IGameConfigDownloadStorage() = default;

    virtual bool IsGameConfigDownloaded(const std::string& gameConfigVersion) const = 0;
    virtual std::optional<std::string> LoadDownloadedGameConfigJson(const std::string& gameConfigVersion) const = 0;
    virtual void DeleteAllDownloadedGameConfigs() = 0;
    /// Empty for a version that is no plain file name.
    virtual std::string GetFilenameForDownloadedGameConfig(const std::string& gameConfigVersion) const = 0;
    /// Drops a damaged download, so that it can be fetched again.
    virtual void DeleteDownloadedGameConfig(const std::string& gameConfigVersion) = 0;
};

namespace StaticGameConfigDownloadStorage {
void Init();
std::filesystem::path GetDownloadedGameConfigsFilesPath();
bool IsGameConfigDownloaded(const std::string& gameConfigVersion);
std::optional<std::string> LoadDownloadedGameConfigJson(const std::string& gameConfigVersion);
void DeleteAllDownloadedGameConfigs();
std::string GetFilenameForDownloadedGameConfig(const std::string& gameConfigVersion);
void DeleteDownloadedGameConfig(const std::string& gameConfigVersion);
}  // namespace StaticGameConfigDownloadStorage

class GameConfigDownloadStorage : public IGameConfigDownloadStorage {
public:
    /// Makes the folder.
    GameConfigDownloadStorage() { StaticGameConfigDownloadStorage::Init(); }

    bool IsGameConfigDownloaded(const std::string& version) const override {
        return StaticGameConfigDownloadStorage::IsGameConfigDownloaded(version);
    }
    std::optional<std::string> LoadDownloadedGameConfigJson(const std::string& version) const override {
        return StaticGameConfigDownloadStorage::LoadDownloadedGameConfigJson(version);
    }
    void DeleteAllDownloadedGameConfigs() override {
        StaticGameConfigDownloadStorage::DeleteAllDownloadedGameConfigs();
    }
    std::string GetFilenameForDownloadedGameConfig(const std::string& version) const override {
        return StaticGameConfigDownloadStorage::GetFilenameForDownloadedGameConfig(version);
    }
    void DeleteDownloadedGameConfig(const std::string& version) override {
        StaticGameConfigDownloadStorage::DeleteDownloadedGameConfig(version);
    }
};

}  // namespace grix
