/*
 * Keeps the downloaded translation table in step with what the content host offers for this client
 * version. CheckForNewVersions queues the versions manifest, its completion picks the entry for
 * the client, and a differing version queues the table. Both arrive under separate download names
 * and replace the live files only afterwards, when Load reads them into the dynamic terms. A check
 * that has queued a download stays marked as running until Complete ends it, and Load on its own
 * works from disk alone.
 */
#include "app/downloads/TranslationManager.h"

#include <fmt/format.h>

#include "base/Archive.h"
#include "base/Bind.h"
#include "base/Json.h"
#include "base/Numbers.h"
#include "base/Strings.h"
#include "content/GameConfig.h"
#include "core/files/PathHelper.h"
#include "core/files/ZTFileUtil.h"
#include "core/logging/GrixLogger.h"
#include "core/text/Localization.h"
#include "core/time/TimeManager.h"
#include "services/downloads/QueuedFileDownloader.h"
#include "settings/ActiveBuildSettings.h"

namespace grix {
namespace {

namespace fs = std::filesystem;

/// None when the file is missing; throws when it cannot be read.
std::optional<std::string> ReadIfExists(const fs::path& path) {
    // With the error code, exists answers false instead of throwing, so a path that cannot be
    // examined counts as missing.
    std::error_code failure;
    if (!fs::exists(path, failure)) {
        return std::nullopt;
    }
    return ZTFileUtil::ReadAllText(path);
}

std::optional<TranslationsDto> ReadManifest(const fs::path& path) {
    const std::optional<std::string> text = ReadIfExists(path);
    if (!text) {
        // A missing file gives an empty manifest rather than none, so the version chosen from it
        // is an empty string and not an error.
        return TranslationsDto();
    }
    TranslationsDto manifest;
    ReadJson(*text, manifest, {.source = path.string()});
    return manifest;
}

void LogManifest(const std::optional<TranslationsDto>& manifest) {
    if (!manifest) {
        return;
    }
    std::string text = "\t" + ToJson(*manifest) + "\n\t" + std::to_string(manifest->translations.size()) + " entries";
    for (const TranslationVersionDto& entry : manifest->translations) {
        text += fmt::format("\n\t{}.{}.{}, {}", entry.clientMajorVersion, entry.clientMinorVersion,
                            entry.clientPatchVersion, entry.translationVersion);
    }
    GrixLogger::LogDebug("{}", text);
}

/// Copies over the target and deletes the source; throws when either fails.
void MoveOver(const fs::path& source, const fs::path& target) {
    // The source is removed only after a successful copy, so a failed copy leaves it in place.
    fs::copy_file(source, target, fs::copy_options::overwrite_existing);
    fs::remove(source);
}

}  // namespace

void TranslationVersionDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, clientMajorVersion, clientMinorVersion, clientPatchVersion, translationVersion);
}

void TranslationsDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, translations);
}

TranslationManager::TranslationManager(QueuedFileDownloader& queuedFileDownloader,
                                       const ActiveBuildSettings& activeBuildSettings, const GameConfig& gameConfig,
                                       std::string contentHost)
    : queuedFileDownloader(queuedFileDownloader),
      activeBuildSettings(activeBuildSettings),
      gameConfig(gameConfig),
      contentHost(contentHost.empty() ? activeBuildSettings.GetDlcHost() : std::move(contentHost)) {
    // The client version is taken over only when it is three whole numbers, such as 2.5.1.
    // Otherwise all three fields keep their initial values, never a mix of parsed and unparsed
    // parts.
    const std::vector<std::string> parts = Split(activeBuildSettings.version, '.');
    if (parts.size() == 3) {
        const std::optional<int> major = TryParse<int>(parts[0]);
        const std::optional<int> minor = TryParse<int>(parts[1]);
        const std::optional<int> patch = TryParse<int>(parts[2]);
        if (major && minor && patch) {
            clientMajorVersion = *major;
            clientMinorVersion = *minor;
            clientPatchVersion = *patch;
        }
    }
}

std::string TranslationManager::GetTranslationVersion(int major, int minor, int patch,
                                                      const std::optional<TranslationsDto>& manifest) {
    if (!manifest) {
        return {};
    }
    // Exact matches are sought through the whole list first, so the order of entries cannot let a
    // general entry win over a precise one.
    for (const TranslationVersionDto& entry : manifest->translations) {
        if (entry.clientMajorVersion == major && entry.clientMinorVersion == minor &&
            entry.clientPatchVersion == patch) {
            return entry.translationVersion;
        }
    }
    // A patch of -1 covers every patch of that major and minor version. With entries 2.5.-1 and
    // 2.5.1, client 2.5.1 gets the second and client 2.5.3 the first.
    for (const TranslationVersionDto& entry : manifest->translations) {
        if (entry.clientMajorVersion == major && entry.clientMinorVersion == minor && entry.clientPatchVersion == -1) {
            return entry.translationVersion;
        }
    }
    return {};
}

std::string TranslationManager::ChooseVersion(const std::optional<TranslationsDto>& manifest) const {
    return GetTranslationVersion(clientMajorVersion, clientMinorVersion, clientPatchVersion, manifest);
}

// Reads the live manifest, picks the version and imports its table. A failure on the way is logged
// and leaves no version set, so the next check compares against an empty one.
void TranslationManager::Load() {
    GrixLogger::LogDebug("TranslationManager.Load");
    std::optional<std::string> table;
    try {
        localTranslations = ReadManifest(GetTranslationVersionsPath());
        localTranslationVersion = ChooseVersion(localTranslations);
        LogManifest(localTranslations);
        // An empty version means that the manifest has nothing for this client, and a table still
        // on disk is then not read.
        if (!localTranslationVersion->empty()) {
            table = ReadIfExists(GetTranslationPath());
        }
    } catch (const std::exception& failure) {
        GrixLogger::LogWarning("Error loading translations\n{}", failure.what());
        localTranslations.reset();
        localTranslationVersion.reset();
        table.reset();
    }
    GrixLogger::LogDebug("Translations: {}", table ? table->substr(0, 20) : std::string("null"));
    TermTable& downloaded = Localization::DynamicTerms();
    // The terms are cleared even when no table was read, so entries of an earlier table cannot
    // linger. Relocalize follows in either case to bring shown texts up to date.
    downloaded.Clear();
    if (table && !table->empty()) {
        downloaded.ImportCsv(*table);
    }
    Localization::Relocalize();
}

void TranslationManager::CheckForNewVersions(UpdateCallback callback, bool force) {
    // Only one check runs at a time. A second caller is told false at once, and the running check
    // keeps its own callback; force does not change this.
    if (isUpdating) {
        if (callback) {
            callback(false);
        }
        return;
    }
    // Within the interval after the last finished check the answer is true without any download.
    // With an interval of one hour and a check finished at 10:00, a call at 10:30 stops here
    // unless it is forced.
    if (!force && lastUpdate + gameConfig.translationCheckInterval > TimeManager::ServerTimeUtc()) {
        if (callback) {
            callback(true);
        }
        return;
    }
    onUpdateComplete = std::move(callback);
    const std::string path = GetDownloadedTranslationVersionsPath().string();
    GrixLogger::LogDebug("TranslationManager.CheckForNewVersions: \"{}\" \"{}\"", GetTranslationVersionUrl(), path);
    // Set before queueing, because a completion that came back at once would clear the flag, and
    // setting it afterwards would block later checks.
    isUpdating = true;
    queuedFileDownloader.QueueFileDownload(GetTranslationVersionUrl(), path, 0,
                                           Bind(this, &TranslationManager::OnTranslationVersionsDownloadComplete),
                                           nullptr, false);
}

void TranslationManager::OnTranslationVersionsDownloadComplete(const MaybeError& error) {
    GrixLogger::LogDebug("OnTranslationVersionsDownloadComplete({})", error ? error->ToString() : "");
    if (error) {
        Complete(false);
        return;
    }
    CheckDownloadedTranslationVersions();
}

void TranslationManager::CheckDownloadedTranslationVersions() {
    GrixLogger::LogDebug("CheckDownloadedTranslationVersions()");
    std::string newVersion;
    try {
        const std::optional<TranslationsDto> downloaded = ReadManifest(GetDownloadedTranslationVersionsPath());
        LogManifest(downloaded);
        newVersion = ChooseVersion(downloaded);
    } catch (const std::exception& failure) {
        GrixLogger::LogWarning("Error loading translations\n{}", failure.what());
    }
    // An unset version and an empty one are treated alike in the comparison.
    const std::string oldVersion = localTranslationVersion.value_or("");
    GrixLogger::LogDebug("New version: {} Old: {}", newVersion, oldVersion);
    // Versions are compared for difference only, not for which is newer, so the host can also move
    // clients back to an earlier table.
    if (newVersion != oldVersion) {
        if (!newVersion.empty()) {
            const std::string path = GetPath(downloadedTranslationsFile).string();
            GrixLogger::LogDebug("Download: \"{}\" \"{}\"", GetTranslationUrl(newVersion), path);
            queuedFileDownloader.QueueFileDownload(GetTranslationUrl(newVersion), path, 0,
                                                   Bind(this, &TranslationManager::OnTranslationDownloadComplete),
                                                   nullptr, false);
            // The check goes on in OnTranslationDownloadComplete, so it is not completed here, and
            // the downloaded manifest stays on disk for that step to move.
            return;
        }
        localTranslationVersion.reset();
        try {
            MoveOver(GetDownloadedTranslationVersionsPath(), GetTranslationVersionsPath());
            fs::remove(GetTranslationPath());
        } catch (const std::exception& failure) {
            GrixLogger::LogWarning("Translation Error\n{}", failure.what());
        }
    }
    std::error_code ignored;
    // With an unchanged version the downloaded manifest is no longer needed. If it has been moved
    // already, removing a missing file does no harm.
    fs::remove(GetDownloadedTranslationVersionsPath(), ignored);
    Complete(true);
}

// Second half of an update. A failed download drops the new manifest and leaves the live files and
// the loaded terms as they were.
void TranslationManager::OnTranslationDownloadComplete(const MaybeError& error) {
    GrixLogger::LogDebug("OnTranslationDownloadComplete({})", error ? error->ToString() : "");
    std::error_code ignored;
    if (error) {
        fs::remove(GetDownloadedTranslationVersionsPath(), ignored);
        Complete(false);
        return;
    }
    // The table goes first and the manifest only after it, so that the manifest never names a table that is not there.
    bool copied = false;
    try {
        MoveOver(GetPath(downloadedTranslationsFile), GetTranslationPath());
        MoveOver(GetDownloadedTranslationVersionsPath(), GetTranslationVersionsPath());
        copied = true;
    } catch (const std::exception& failure) {
        GrixLogger::LogWarning("Translation Error\n{}", failure.what());
        fs::remove(GetDownloadedTranslationVersionsPath(), ignored);
    }
    // Load runs even after a failed move, so the terms in memory match what is now on disk; the
    // callback comes last and can rely on them.
    Load();
    Complete(copied);
}

void TranslationManager::Complete(bool didComplete) {
    isUpdating = false;
    // The time is taken for failed checks as well, so these also start the interval anew.
    lastUpdate = TimeManager::ServerTimeUtc();
    // The callback is moved out and the member emptied before the call, so a callback that starts
    // another check can store a new one without it being lost.
    const UpdateCallback callback = std::move(onUpdateComplete);
    onUpdateComplete = nullptr;
    if (callback) {
        callback(didComplete);
    }
}

fs::path TranslationManager::GetPath(std::string_view file) {
    return PathHelper::GetPersistentDataPath() / folder / file;
}

std::string TranslationManager::GetTranslationVersionUrl() const {
    // An override replaces both the host and the path after it. No slash is added behind the host,
    // so it has to end with one.
    const std::string base = urlUncached.value_or(contentHost + "brevlen/");
    return base + std::string(folder) + "/translation_versions.json";
}

std::string TranslationManager::GetUrl(std::string_view file) const {
    const std::string base = urlCached.value_or(contentHost + "brevlen/");
    return base + std::string(folder) + "/" + std::string(file);
}

std::string TranslationManager::GetTranslationUrl(const std::string& version) const {
    // The version is part of the file name, so each table has its own address: version 7 gives
    // translations_7.csv.
    return GetUrl("translations_" + version + ".csv");
}

}  // namespace grix
