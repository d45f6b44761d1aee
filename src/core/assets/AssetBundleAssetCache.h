#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "core/assets/AssetBundleReference.h"

namespace grix {

struct ZTAssetBundleManifest;

/// Keeps bundles open, with their dependencies, for as long as a group wants them, and remembers the assets taken from
/// each. Bundles go by their plain names. GrixAssets owns the one instance.
class AssetBundleAssetCache : public Tracked {
public:
    /// The groups that want a bundle; true for one that wants it only as a dependency.
    using Groups = OrderedMap<std::string, bool>;

    struct AssetBundleCacheObject {
        std::map<std::string, Ref<engine::Object>> assets;
        Groups groups;
        /// The groups for which a synchronous open has walked the bundle's dependencies: they hold each of those
        /// groups, as this bundle does, until it is released, so another open for such a group need not walk again.
        std::set<std::string> dependenciesWalkedFor;
    };

    using BundleCallback = std::function<void(AssetBundleCacheObject*)>;
    using AssetCallback = std::function<void(engine::Object*)>;
    using Callback = std::function<void()>;

    // The asset browser switches the first two.
    static inline bool loadAllAssets = false;
    static inline bool loadDependencies = true;
    /// A load starts while at most this many are under way, so one more than this run at once.
    static inline int asyncLoadThreads = 4;

    explicit AssetBundleAssetCache(bool useAssetBundles) : useAssetBundles(useAssetBundles) {}

    bool UsesAssetBundles() const { return useAssetBundles; }
    /// Asynchronous asset loads stop calling back.
    void QuitDetected() { isAppQuitting = true; }

    void LoadAssetBundle(const std::string& assetBundleName, const std::string& assetBundleGroup);
    void LoadAssetBundleAsync(const std::string& assetBundleName, const std::string& assetBundleGroup,
                              BundleCallback callback);
    engine::Object* LoadAsset(const RuntimeAssetBundleReference& assetReference, const engine::ObjectType& type,
                              const std::string& assetBundleGroup);
    /// `onAborted` runs instead of `onDone` when a bundle has not been downloaded, or when the group is released while
    /// a load that this request began is still queued. Neither runs when it is released while the load is under way.
    void LoadAssetAsync(const RuntimeAssetBundleReference& assetReference, const engine::ObjectType& type,
                        const std::string& assetBundleGroup, AssetCallback onDone, Callback onAborted);

    void UnloadAssetBundleGroup(const std::string& assetBundleGroup);
    void UnloadAssetBundle(const std::string& assetBundleName);
    /// Once per frame: starts at most one queued load.
    void UpdateLoadingQueue();

    /// Null for a bundle that is not cached.
    const Groups* GetGroups(const std::string& assetBundleName) const;
    /// Of all cached bundles; true for a group that holds nothing but dependencies.
    Groups GetGroups() const;

private:
    // Shared, because a callback may release the bundle that its caller is still serving.
    using CacheObjectPtr = std::shared_ptr<AssetBundleCacheObject>;

    struct LoadingAssetBundleCacheObject {
        Groups groups;
        std::vector<BundleCallback> onDone;
        Callback onAborted;
    };

    struct QueuedAssetBundleCacheObject {
        std::string assetBundleName;
        LoadingAssetBundleCacheObject loadingAssetBundleCacheObject;
    };

    static void AddGroup(Groups& groups, const std::string& assetBundleGroup, bool dependency);

    CacheObjectPtr LoadBundle(const std::string& assetBundleName, const std::string& assetBundleGroup);
    void LoadDependencies(const std::string& assetBundleName, const std::string& assetBundleGroup,
                          std::set<std::string>& loadedDependencies);
    CacheObjectPtr LoadAssetBundleFromCache(const std::string& assetBundleName, const std::string& asDependencyFrom);

    void LoadBundleAsync(const std::string& assetBundleName, const std::string& assetBundleGroup,
                         BundleCallback callback, Callback onAborted);
    void LoadDependenciesAsync(const std::string& assetBundleName, const std::string& assetBundleGroup, Callback onDone,
                               const Callback& onAborted);
    void LoadAssetBundleFromCacheAsync(const std::string& assetBundleName, const std::string& assetBundleGroup,
                                       bool dependency, BundleCallback onDone, Callback onAborted);
    LoadingAssetBundleCacheObject* GetQueuedLoadingAssetBundleCacheObject(const std::string& assetBundleName);
    bool IsLoadPipelineFull() const;
    void StartLoadAsync(const std::string& assetBundleName, LoadingAssetBundleCacheObject loading);
    void OnBundleArrived(const std::string& assetBundleName, bool isOpen);
    void Deliver(const std::string& assetBundleName, const LoadingAssetBundleCacheObject& loading);

    static engine::Object* LoadAssetFromAssetBundle(AssetBundleCacheObject& bundle,
                                                    const RuntimeAssetBundleReference& assetReference,
                                                    const engine::ObjectType& type);

    OrderedMap<std::string, CacheObjectPtr> assetBundleCache;
    /// The manifest that the walks of `dependenciesWalkedFor` followed; another one names other dependencies.
    const ZTAssetBundleManifest* walkedManifest = nullptr;
    std::map<std::string, LoadingAssetBundleCacheObject> loadingAssetBundles;
    std::deque<QueuedAssetBundleCacheObject> loadQueue;
    /// Loads under way that nobody wants any more; they are closed when they arrive.
    std::set<std::string> unloadingAssetBundles;
    bool useAssetBundles;
    bool isAppQuitting = false;
};

}  // namespace grix
