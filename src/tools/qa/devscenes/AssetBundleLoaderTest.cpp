/*
 * Builds a chain of downloaders on creation, each holding a reference to the one before it, then
 * asks for a first batch of bundles. Each frame advances the bundle downloader and the queue, and
 * starts another batch once the queue is empty. The bundle registry has to be initialised before a
 * batch, because the names to download come from it.
 */
#include "tools/qa/devscenes/AssetBundleLoaderTest.h"

#include "base/Archive.h"
#include "core/assets/AssetBundleManager.h"
#include "core/logging/GrixLogger.h"
#include "core/logging/PerformanceSnapshot.h"
#include "progression/Globals.h"
#include "sdk/download/FileDownloader.h"
#include "services/downloads/AssetBundleDownloader.h"
#include "services/downloads/QueuedFileDownloader.h"
#include "settings/ActiveBuildSettings.h"

namespace grix {

void AssetBundleLoaderTest::AssetAndBundle::Describe(Archive& archive) {
    GRIX_FIELDS(archive, assetName, bundleName);
}

AssetBundleLoaderTest::AssetBundleLoaderTest() = default;
// Defaulted here because the header only forward-declares the downloaders, and unique_ptr needs
// complete types to delete them.
AssetBundleLoaderTest::~AssetBundleLoaderTest() = default;

void AssetBundleLoaderTest::Describe(Archive& archive) {
    RoutineStarter::Describe(archive);
    GRIX_FIELDS(archive, bundleNames, assets);
}

void AssetBundleLoaderTest::OnCreate() {
    Globals::InitLogManager();
    fileDownloader = std::make_unique<EngineWebRequestFileDownloader>(*this);
    queedFileDownloader = std::make_unique<QueuedFileDownloader>(*fileDownloader);

    PerformanceSnapshot initialize("Loader2:AssetBundleManager.Initialize()");
    AssetBundleManager::Initialize();
    initialize.End();
    bundleDownloader = std::make_unique<AssetBundleDownloader>(
        *queedFileDownloader, Globals::ActiveBuildSettingsSingleton::Get().GetDlcHost());
    Download();
}

void AssetBundleLoaderTest::OnFrame() {
    bundleDownloader->Update();
    queedFileDownloader->Update();
    if (!queedFileDownloader->HasQueue()) {
        Download();
    }
}

void AssetBundleLoaderTest::Download() {
    // Counts requests, including one that finds nothing pending.
    ++downloads;
    std::vector<std::string> names;
    for (const std::string& nameWithHash : AssetBundleManager::GetAllBundleNames()) {
        names.push_back(AssetBundleManager::GetBundleNameWithoutHash(nameWithHash));
    }
    const std::vector<const ZTAssetBundleInfo*> pending = AssetBundleDownloader::GetPendingAssetBundles(names, false);
    // With nothing pending the content is usable at once; otherwise it waits for a successful
    // result. The "or" in the callback means a later failure does not turn true back to false.
    canUseDlc = pending.empty();
    bundleDownloader->DownloadAssetBundlesHighPrio(
        pending,
        Bind(this,
             [this](AssetBundleDownloadResult result) {
                 canUseDlc = canUseDlc || result == AssetBundleDownloadResult::Success;
                 GrixLogger::LogDebug("Can use DLC: {}", canUseDlc ? "True" : "False");
             }),
        {});
}

}  // namespace grix
