/*
 * Rewrites bundles into a folder of optimized copies through the engine's asynchronous
 * recompression. Work arrives by two routes: a queue that Update drains within a limit, and
 * OptimizeBundlesNow, which starts a whole batch. Both end in Recompress, which names the output
 * after the versioned bundle name. Batches don't count towards activeRecompressions, so they
 * neither wait for the queue nor hold it up.
 */
#include "core/assets/AssetBundleOptimizer.h"

#include "base/Bind.h"
#include "core/logging/ZTLogger.h"
#include "engine/assets/Bundle.h"

namespace grix {

// Without `bundlesSourcePath` a bundle can be queued only through the overload that is given its
// name.
AssetBundleOptimizer::AssetBundleOptimizer(std::filesystem::path optimizedBundlesPath,
                                           int maxSimultaneousRecompressions,
                                           std::optional<std::filesystem::path> bundlesSourcePath,
                                           engine::Jobs::Priority threadPriority)
    : bundlesSourcePath(std::move(bundlesSourcePath)),
      optimizedBundlesPath(std::move(optimizedBundlesPath)),
      maxSimultaneousRecompressions(maxSimultaneousRecompressions),
      threadPriority(threadPriority) {}

// With a limit of 2 and five bundles queued, two calls start one each, and the third returns early
// unless a rewrite has ended by then.
void AssetBundleOptimizer::Update() {
    if (activeRecompressions >= maxSimultaneousRecompressions || recompressionQueue.empty()) {
        return;
    }
    const QueuedRecompression next = std::move(recompressionQueue.front());
    recompressionQueue.pop();

    // Counted before the start, so the decrement can't come first however soon the rewrite ends.
    // The slot is free again before `onComplete` runs.
    ++activeRecompressions;
    Recompress(next.bundle, [this, onComplete = next.onComplete](bool) {
        --activeRecompressions;
        CallIfSet(onComplete);
    });
}

void AssetBundleOptimizer::QueueBundleForOptimization(const std::filesystem::path& bundlePath,
                                                      std::function<void()> onComplete) {
    if (!bundlesSourcePath) {
        ZTLogger::LogError(
            "Attempted to queue bundle for optimization without providing bundleNameWithHash or bundleSourcePath");
        CallIfSet(onComplete);
        return;
    }

    // A file elsewhere, such as a copy that is recompressed already, has no name here and needs no rewrite.
    const std::filesystem::path name = bundlePath.lexically_relative(*bundlesSourcePath);
    // Below /data/Bundles, /data/Bundles/ui/menu gets the name "ui/menu", while
    // /data/BundlesOptimized/menu gives "../BundlesOptimized/menu" and is turned away. The name is
    // empty when no relative path exists. An empty `bundlePath` passes on to the other overload,
    // which ignores it.
    if (!bundlePath.empty() && (name.empty() || *name.begin() == "..")) {
        CallIfSet(onComplete);
        return;
    }
    QueueBundleForOptimization(bundlePath, name.generic_string(), std::move(onComplete));
}

void AssetBundleOptimizer::QueueBundleForOptimization(const std::filesystem::path& bundlePath,
                                                      std::string bundleNameWithHash,
                                                      std::function<void()> onComplete) {
    if (!bundlePath.empty()) {
        recompressionQueue.push({{bundlePath, std::move(bundleNameWithHash)}, std::move(onComplete)});
    }
}

void AssetBundleOptimizer::OptimizeBundlesNow(const std::vector<BundlePathAndName>& bundles,
                                              SingleCallback onSingleComplete, std::function<void()> onAllComplete) {
    // No rewrite would ever bring the count to zero, so the end is reported here.
    if (bundles.empty()) {
        CallIfSet(onAllComplete);
        return;
    }
    // The callbacks share one batch, and the last to finish releases it. `numLeft` holds the full
    // count before the first start, so an early finish can't end the batch too soon.
    const auto batch = std::make_shared<RecompressionBatch>(
        RecompressionBatch{bundles.size(), std::move(onAllComplete), std::move(onSingleComplete)});
    for (const BundlePathAndName& bundle : bundles) {
        // `bundle` is captured by value because the caller's list may be gone by the time the
        // rewrite ends. Its own callback runs before the count drops, so `onAllComplete` comes
        // after the last of them.
        Recompress(bundle, [batch, bundle](bool success) {
            CallIfSet(batch->onSingleComplete, bundle, success);
            if (--batch->numLeft == 0) {
                CallIfSet(batch->onAllComplete);
            }
        });
    }
}

std::filesystem::path AssetBundleOptimizer::GetAssetBundleOptimizedFilePath(const std::string& filename) const {
    return optimizedBundlesPath / filename;
}

void AssetBundleOptimizer::Recompress(const BundlePathAndName& bundle, std::function<void(bool)> onDone) {
    engine::Bundle::RecompressAsync(bundle.bundleSourcePath, GetAssetBundleOptimizedFilePath(bundle.bundleNameWithHash),
                                    threadPriority, Bind(this, std::move(onDone)));
}

}  // namespace grix
