#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/engine/IRoutineStarter.h"

namespace grix {

class AssetBundleDownloader;
class IFileDownloader;
class QueuedFileDownloader;

/// Exercises the bundle download machinery on its own, in a developer scene: it builds the downloaders, initialises
/// the bundle registry and downloads every downloadable bundle again and again, lending its own routines to the
/// downloaders.
class AssetBundleLoaderTest : public RoutineStarter {
public:
    struct AssetAndBundle {
        std::string assetName;
        std::string bundleName;

        void Describe(Archive& archive);
    };

    AssetBundleLoaderTest();
    ~AssetBundleLoaderTest() override;

    void Describe(Archive& archive) override;

    bool CanUseDlc() const { return canUseDlc; }
    /// The batches that have been asked for so far.
    int Downloads() const { return downloads; }

    /// Declared for the scene; the test does not read them.
    std::vector<std::string> bundleNames;
    std::vector<AssetAndBundle> assets;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void Download();

    std::unique_ptr<IFileDownloader> fileDownloader;
    std::unique_ptr<QueuedFileDownloader> queedFileDownloader;
    std::unique_ptr<AssetBundleDownloader> bundleDownloader;
    bool canUseDlc = false;
    int downloads = 0;
};

}  // namespace grix
