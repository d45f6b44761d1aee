#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/Tracked.h"
#include "sdk/web/Error.h"

namespace grix {

class ActiveBuildSettings;
class Archive;
class GameConfig;
class QueuedFileDownloader;

/// One client version and the translation table made for it. A patch of -1 stands for every patch.
struct TranslationVersionDto {
    int clientMajorVersion = 0;
    int clientMinorVersion = 0;
    int clientPatchVersion = 0;
    std::string translationVersion;

    void Describe(Archive& archive);
};

struct TranslationsDto {
    std::vector<TranslationVersionDto> translations;

    void Describe(Archive& archive);
};

/// Keeps the texts up to date without a new release: a manifest on the server names the table of terms that belongs
/// to this client version, which is downloaded, kept in the persistent folder, and laid over the built-in terms.
class TranslationManager : public Tracked {
public:
    using UpdateCallback = std::function<void(bool didComplete)>;

    static constexpr std::string_view folder = "translations";
    static constexpr std::string_view translationVersionsFileName = "translation_versions_local.json";
    static constexpr std::string_view downloadedTranslationVersionsFileName = "translation_versions.json";
    static constexpr std::string_view translationsFile = "translations.csv";
    static constexpr std::string_view downloadedTranslationsFile = "translations_downloaded.csv";

    /// The hosts of the tables (cached) and of the manifest (not cached), each ending in a slash; by default the
    /// content host with "brevlen/".
    static inline std::optional<std::string> urlCached;
    static inline std::optional<std::string> urlUncached;

    /// `contentHost` ends in a slash; empty takes the build's.
    TranslationManager(QueuedFileDownloader& queuedFileDownloader, const ActiveBuildSettings& activeBuildSettings,
                       const GameConfig& gameConfig, std::string contentHost = {});

    /// Lays the stored table over the built-in terms, or takes it away when there is none.
    void Load();
    /// Answers at once when a check runs already (false) or is not due (true).
    void CheckForNewVersions(UpdateCallback onUpdateComplete, bool force);

    static std::string GetTranslationVersion(int major, int minor, int patch,
                                             const std::optional<TranslationsDto>& manifest);
    const std::optional<std::string>& GetDownloadedTranslationVersion() const { return localTranslationVersion; }
    bool IsUpdating() const { return isUpdating; }

    static std::filesystem::path GetPath(std::string_view file);
    static std::filesystem::path GetTranslationVersionsPath() { return GetPath(translationVersionsFileName); }
    static std::filesystem::path GetDownloadedTranslationVersionsPath() {
        return GetPath(downloadedTranslationVersionsFileName);
    }
    static std::filesystem::path GetTranslationPath() { return GetPath(translationsFile); }
    std::string GetTranslationVersionUrl() const;
    std::string GetUrl(std::string_view file) const;
    std::string GetTranslationUrl(const std::string& version) const;

private:
    void OnTranslationVersionsDownloadComplete(const MaybeError& error);
    void CheckDownloadedTranslationVersions();
    void OnTranslationDownloadComplete(const MaybeError& error);
    void Complete(bool didComplete);
    std::string ChooseVersion(const std::optional<TranslationsDto>& manifest) const;

    std::optional<TranslationsDto> localTranslations;
    std::optional<std::string> localTranslationVersion;
    QueuedFileDownloader& queuedFileDownloader;
    const ActiveBuildSettings& activeBuildSettings;
    const GameConfig& gameConfig;
    std::string contentHost;
    int clientMajorVersion = 0;
    int clientMinorVersion = 0;
    int clientPatchVersion = 0;
    bool isUpdating = false;
    DateTime lastUpdate = DateTime::MinValue();
    UpdateCallback onUpdateComplete;
};

}  // namespace grix
