#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <queue>
#include <string>
#include <vector>

#include "base/Tracked.h"
#include "engine/scene/Jobs.h"

namespace grix {

/// Rewrites bundles, in the background, from the form they ship in to the one that opens fastest. A copy appears whole
/// or not at all. The registry owns one for the start-up passes, and the bundle downloader two for what it fetches.
class AssetBundleOptimizer : public Tracked {
public:
    struct BundlePathAndName {
        std::filesystem::path bundleSourcePath;
        std::string bundleNameWithHash;
    };

    using SingleCallback = std::function<void(const BundlePathAndName& bundle, bool success)>;

    AssetBundleOptimizer(std::filesystem::path optimizedBundlesPath, int maxSimultaneousRecompressions,
                         std::optional<std::filesystem::path> bundlesSourcePath, engine::Jobs::Priority threadPriority);

    /// Once per frame: starts at most one queued rewrite.
    void Update();

    /// For a file below the source folder, whose place there is its versioned name. `onComplete` runs when the rewrite
    /// is over, whether or not it succeeded.
    void QueueBundleForOptimization(const std::filesystem::path& bundlePath, std::function<void()> onComplete);
    /// An empty path is ignored, and `onComplete` never runs.
    void QueueBundleForOptimization(const std::filesystem::path& bundlePath, std::string bundleNameWithHash,
                                    std::function<void()> onComplete);

    /// Starts all of them at once, past the queue and its limit.
    void OptimizeBundlesNow(const std::vector<BundlePathAndName>& bundles, SingleCallback onSingleComplete,
                            std::function<void()> onAllComplete);

    std::filesystem::path GetAssetBundleOptimizedFilePath(const std::string& filename) const;

private:
    struct QueuedRecompression {
        BundlePathAndName bundle;
        std::function<void()> onComplete;
    };

    struct RecompressionBatch {
        std::size_t numLeft = 0;
        std::function<void()> onAllComplete;
        SingleCallback onSingleComplete;
    };

    void Recompress(const BundlePathAndName& bundle, std::function<void(bool)> onDone);

    std::optional<std::filesystem::path> bundlesSourcePath;
    std::filesystem::path optimizedBundlesPath;
    int maxSimultaneousRecompressions;
    std::queue<QueuedRecompression> recompressionQueue;
    int activeRecompressions = 0;
    engine::Jobs::Priority threadPriority;
};

}  // namespace grix
