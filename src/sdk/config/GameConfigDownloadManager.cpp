#include "sdk/config/GameConfigDownloadManager.h"

#include <algorithm>

#include "base/Bind.h"
#include "core/logging/ZTLogger.h"
#include "sdk/config/GameConfigDownloadStorage.h"
#include "sdk/download/FileDownloader.h"

namespace grix {

GameConfigDownloadManager::GameConfigDownloadManager(IFileDownloader& fileDownloader,
                                                     IGameConfigDownloadStorage& gameConfigDownloadStorage,
                                                     DownloadUrlResolver downloadUrlResolver)
    : fileDownloader(fileDownloader),
      gameConfigDownloadStorage(gameConfigDownloadStorage),
      downloadUrlResolver(std::move(downloadUrlResolver)) {}

bool GameConfigDownloadManager::IsDownloading(const std::string& gameConfigVersion) const {
    return std::ranges::find(downloadsInProgress, gameConfigVersion) != downloadsInProgress.end();
}

void GameConfigDownloadManager::DownloadGameConfig(const std::string& version, OnGameConfigDownloadCompleted callback) {
    if (IsDownloading(version)) {
        return;
    }
    const std::string filename = gameConfigDownloadStorage.GetFilenameForDownloadedGameConfig(version);
    if (filename.empty()) {
        ZTLogger::LogError("Refusing to download a game config whose version is no plain file name");
        return;
    }
    const std::string url = downloadUrlResolver(version);
    downloadsInProgress.push_back(version);
    RetryFileDownloader::DownloadFileWithRetry(fileDownloader, url, filename,
                                               Bind(this,
                                                    [this, version, callback](const MaybeError&) {
                                                        std::erase(downloadsInProgress, version);
                                                        CallIfSet(callback, version);
                                                    }),
                                               nullptr, true, true);
}

}  // namespace grix
