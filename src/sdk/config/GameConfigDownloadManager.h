#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Tracked.h"

namespace grix {

class IFileDownloader;
class IGameConfigDownloadStorage;

/// Downloads game configs by version into their storage, retrying until each has arrived.
class GameConfigDownloadManager : public Tracked {
public:
    using OnGameConfigDownloadCompleted = std::function<void(const std::string& gameConfigVersion)>;
    using DownloadUrlResolver = std::function<std::string(const std::string& gameConfigVersion)>;

    GameConfigDownloadManager(IFileDownloader& fileDownloader, IGameConfigDownloadStorage& gameConfigDownloadStorage,
                              DownloadUrlResolver downloadUrlResolver);

    /// Ignored while the same version is on its way; the callback runs once the file is stored.
    void DownloadGameConfig(const std::string& gameConfigVersionToDownload, OnGameConfigDownloadCompleted callback);

    bool IsDownloading(const std::string& gameConfigVersion) const;

private:
    IFileDownloader& fileDownloader;
    IGameConfigDownloadStorage& gameConfigDownloadStorage;
    std::vector<std::string> downloadsInProgress;
    DownloadUrlResolver downloadUrlResolver;
};

}  // namespace grix
