#pragma once

#include <string>
#include <vector>

#include "sdk/MultiConfigDataDto.h"
#include "sdk/config/GameConfigDownloadManager.h"
#include "sdk/config/GameConfigDownloadStorage.h"
#include "sdk/config/GameConfigUpgrade.h"
#include "sdk/config/GameConfigUpgradeManager.h"
#include "sdk/download/FileDownloader.h"

namespace grix {

/// Notes the files that it is asked for and never answers.
class RecordingFileDownloader : public IFileDownloader {
public:
    void DownloadFile(const std::string& url, const std::string&, DownloadFinishCallback, DownloadProgressCallback,
                      float, bool) override {
        urls.push_back(url);
    }

    std::vector<std::string> urls;
};

/// What the state sync needs of the SDK's game-config handling, over the test's own data folder: an empty built-in
/// index, the stored upgrade path, and a downloader that notes the URLs "config/<version>" that it is asked for.
struct TestGameConfigUpdates {
    MultiConfigDataDto builtIn;
    GameConfigDownloadStorage downloadStorage;
    GameConfigUpgradeStorage upgradeStorage;
    GameConfigUpgradeManager upgrades{upgradeStorage, &downloadStorage};
    RecordingFileDownloader fileDownloader;
    GameConfigDownloadManager downloads{fileDownloader, downloadStorage,
                                        [](const std::string& version) { return "config/" + version; }};
};

}  // namespace grix
