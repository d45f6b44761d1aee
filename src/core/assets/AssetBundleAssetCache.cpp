/*
 * Keeps opened asset bundles, with the assets taken from them, until the last group that wants
 * them is unloaded. A request opens the bundle's dependencies first, then the bundle. Synchronous
 * requests fill assetBundleCache directly; asynchronous ones pass through loadingAssetBundles, or
 * wait in loadQueue while the pipeline is full, until OnBundleArrived caches the bundle and
 * Deliver runs the callbacks. Both paths share the cache, so a synchronous request can overtake a
 * running load. UpdateLoadingQueue has to be called repeatedly, since a finished load does not
 * start the next queued one.
 */
#include "core/assets/AssetBundleAssetCache.h"

#include <algorithm>

#include "base/Bind.h"
#include "core/assets/AssetBundleManager.h"
#include "core/logging/GrixLogger.h"
#include "engine/scene/Component.h"
#include "engine/scene/EngineLog.h"

namespace grix {
namespace {

/// True when the group was the last one.
bool RemoveGroup(AssetBundleAssetCache::Groups& groups, const std::string& group) {
    // False also when the group was not there, so unloading a group does not close a bundle that
    // never belonged to it.
    return groups.erase(group) > 0 && groups.empty();
}

}  // namespace

void AssetBundleAssetCache::AddGroup(Groups& groups, const std::string& assetBundleGroup, bool dependency) {
    groups.try_emplace(assetBundleGroup, dependency);
    // The flag is true while the group has the bundle only as a dependency. One direct request
    // makes it false, and it stays so: true, then false, then true gives false.
    groups[assetBundleGroup] &= dependency;
}

void AssetBundleAssetCache::LoadAssetBundle(const std::string& assetBundleName, const std::string& assetBundleGroup) {
    if (useAssetBundles) {
        LoadBundle(assetBundleName, assetBundleGroup);
    }
}

void AssetBundleAssetCache::LoadAssetBundleAsync(const std::string& assetBundleName,
                                                 const std::string& assetBundleGroup, BundleCallback callback) {
    if (useAssetBundles) {
        LoadBundleAsync(assetBundleName, assetBundleGroup, std::move(callback), {});
    } else {
        // With bundles switched off the callback still runs, at once and with null, so the caller
        // must handle null.
        CallIfSet(callback, nullptr);
    }
}

engine::Object* AssetBundleAssetCache::LoadAsset(const RuntimeAssetBundleReference& assetReference,
                                                 const engine::ObjectType& type, const std::string& assetBundleGroup) {
    const CacheObjectPtr bundle = LoadBundle(assetReference.assetBundleName, assetBundleGroup);
    engine::Object* cached = bundle->assets[assetReference.assetName];
    if (cached == nullptr) {
        return LoadAssetFromAssetBundle(*bundle, assetReference, type);
    }

    // A template is cached as its node, so the type has to pick the wanted object out of it. A
    // mismatch gives null here and starts no new load.
    engine::Object* asset = type.Select(*cached);
    if (asset == nullptr) {
        GrixLogger::LogError(
            "LoadAssetFromAssetBundleCache failed, cached object is of different type, bundle: {} asset: {} group: {}",
            assetReference.assetBundleName, assetReference.assetName, assetBundleGroup);
    }
    return asset;
}

void AssetBundleAssetCache::LoadAssetAsync(const RuntimeAssetBundleReference& assetReference,
                                           const engine::ObjectType& type, const std::string& assetBundleGroup,
                                           AssetCallback onDone, Callback onAborted) {
    const auto takeAsset = [this, assetReference, type, onDone = std::move(onDone)](AssetBundleCacheObject* bundle) {
        // While the app quits, neither onDone nor onAborted is called from here.
        if (isAppQuitting) {
            return;
        }
        engine::Object* cached = bundle->assets[assetReference.assetName];
        engine::Object* asset = cached != nullptr ? type.Select(*cached) : nullptr;
        CallIfSet(onDone, asset != nullptr ? asset : LoadAssetFromAssetBundle(*bundle, assetReference, type));
    };
    LoadBundleAsync(assetReference.assetBundleName, assetBundleGroup, takeAsset, std::move(onAborted));
}

engine::Object* AssetBundleAssetCache::LoadAssetFromAssetBundle(AssetBundleCacheObject& bundle,
                                                                const RuntimeAssetBundleReference& assetReference,
                                                                const engine::ObjectType& type) {
    engine::Object* asset =
        AssetBundleManager::LoadAsset(assetReference.assetBundleName, loadAllAssets, assetReference.assetName, type);
    // The first object stays. A template is kept as its node, whichever of its components was asked for.
    if (Ref<engine::Object>& cached = bundle.assets[assetReference.assetName]; !cached) {
        // If the load gave null, the cast gives null too and the entry stays empty, so the next
        // request tries again. The caller gets the asset as asked for, a component included,
        // though the cache holds its node.
        const auto* component = dynamic_cast<Component*>(asset);
        cached = component != nullptr ? &component->GetNode() : asset;
    }
    return asset;
}

void AssetBundleAssetCache::UnloadAssetBundleGroup(const std::string& assetBundleGroup) {
    if (!useAssetBundles || assetBundleGroup.empty()) {
        return;
    }

    // Names are collected first because UnloadAssetBundle erases from the map that this loop
    // walks.
    std::vector<std::string> unwanted;
    for (const auto& [name, bundle] : assetBundleCache) {
        // The note of the walk must go with the group. Otherwise a later LoadBundle for the same
        // group would skip the walk, and the dependencies would not be tagged with the group
        // again.
        bundle->dependenciesWalkedFor.erase(assetBundleGroup);
        if (RemoveGroup(bundle->groups, assetBundleGroup)) {
            unwanted.push_back(name);
        }
    }
    for (auto& [name, loading] : loadingAssetBundles) {
        if (RemoveGroup(loading.groups, assetBundleGroup)) {
            // A load under way is not cancelled: its callbacks are dropped and its name is marked,
            // and OnBundleArrived closes the bundle unless a new request has removed the mark.
            loading.onDone.clear();
            unloadingAssetBundles.insert(name);
        }
    }
    std::vector<Callback> aborted;
    for (auto queued = loadQueue.begin(); queued != loadQueue.end();) {
        if (RemoveGroup(queued->loadingAssetBundleCacheObject.groups, assetBundleGroup)) {
            // A queued request has not started, so taking it out is enough; its onAborted is held
            // back until the bundles are closed.
            aborted.push_back(std::move(queued->loadingAssetBundleCacheObject.onAborted));
            queued = loadQueue.erase(queued);
        } else {
            ++queued;
        }
    }

    for (const std::string& name : unwanted) {
        UnloadAssetBundle(name);
    }
    // Last, so that a requester that asks again finds the cache in order.
    for (const Callback& onAborted : aborted) {
        CallIfSet(onAborted);
    }
}

void AssetBundleAssetCache::UnloadAssetBundle(const std::string& assetBundleName) {
    assetBundleCache.erase(assetBundleName);
    // The bundle may have been a dependency of any other: their next opens walk again and find it closed.
    for (const auto& [name, bundle] : assetBundleCache) {
        bundle->dependenciesWalkedFor.clear();
    }
    AssetBundleManager::UnloadAssetBundle(assetBundleName);
}

void AssetBundleAssetCache::UpdateLoadingQueue() {
    if (loadQueue.empty() || IsLoadPipelineFull()) {
        return;
    }
    QueuedAssetBundleCacheObject next = std::move(loadQueue.front());
    loadQueue.pop_front();

    // A synchronous request may have opened the bundle while this one waited; the waiting
    // callbacks are then served from the cache.
    if (assetBundleCache.contains(next.assetBundleName)) {
        ZTLogger::LogError("Bundle in loading queue was already loaded! : {}", next.assetBundleName);
        Deliver(next.assetBundleName, next.loadingAssetBundleCacheObject);
    } else {
        StartLoadAsync(next.assetBundleName, std::move(next.loadingAssetBundleCacheObject));
    }
}

const AssetBundleAssetCache::Groups* AssetBundleAssetCache::GetGroups(const std::string& assetBundleName) const {
    return assetBundleCache.contains(assetBundleName) ? &assetBundleCache.at(assetBundleName)->groups : nullptr;
}

AssetBundleAssetCache::Groups AssetBundleAssetCache::GetGroups() const {
    Groups merged;
    for (const auto& [name, bundle] : assetBundleCache) {
        for (const auto& [group, dependency] : bundle->groups) {
            // The merged flag stays true only if the group has each of its cached bundles as a
            // dependency. Loading and queued bundles are not looked at.
            AddGroup(merged, group, dependency);
        }
    }
    return merged;
}

AssetBundleAssetCache::CacheObjectPtr AssetBundleAssetCache::LoadBundle(const std::string& assetBundleName,
                                                                        const std::string& assetBundleGroup) {
    // A battle takes hundreds of assets from a few bundles, and each walk of a deep dependency tree finds the same.
    const ZTAssetBundleManifest* manifest = AssetBundleManager::GetManifest();
    // Another manifest may name other dependencies, so the walks recorded under the old one no
    // longer count.
    if (manifest != walkedManifest) {
        for (const auto& [name, cachedBundle] : assetBundleCache) {
            cachedBundle->dependenciesWalkedFor.clear();
        }
        walkedManifest = manifest;
    }
    if (const auto cached = assetBundleCache.find(assetBundleName);
        cached != assetBundleCache.end() && cached->second->dependenciesWalkedFor.contains(assetBundleGroup)) {
        AddGroup(cached->second->groups, assetBundleGroup, false);
        return cached->second;
    }

    std::set<std::string> loadedDependencies;
    LoadDependencies(assetBundleName, assetBundleGroup, loadedDependencies);

    CacheObjectPtr bundle = LoadAssetBundleFromCache(assetBundleName, {});
    AddGroup(bundle->groups, assetBundleGroup, false);
    // Without a manifest no dependency was looked up, so nothing is recorded, and a later request
    // walks once there is one.
    if (loadDependencies && manifest != nullptr) {
        bundle->dependenciesWalkedFor.insert(assetBundleGroup);
    }
    return bundle;
}

void AssetBundleAssetCache::LoadDependencies(const std::string& assetBundleName, const std::string& assetBundleGroup,
                                             std::set<std::string>& loadedDependencies) {
    const ZTAssetBundleManifest* manifest = AssetBundleManager::GetManifest();
    if (!loadDependencies || manifest == nullptr) {
        return;
    }
    // Goes depth first: if A needs B and C, and B needs C, then C opens, then B, the second C is
    // skipped, and LoadBundle opens A last. Recording a name before descending also ends a cycle.
    for (const std::string& dependency :
         manifest->GetDirectDependencies(AssetBundleManager::GetNameWithHash(assetBundleName))) {
        if (!loadedDependencies.insert(dependency).second) {
            continue;
        }
        const std::string plainName = AssetBundleManager::GetBundleNameWithoutHash(dependency);
        LoadDependencies(plainName, assetBundleGroup, loadedDependencies);
        AddGroup(LoadAssetBundleFromCache(plainName, assetBundleName)->groups, assetBundleGroup, true);
    }
}

AssetBundleAssetCache::CacheObjectPtr AssetBundleAssetCache::LoadAssetBundleFromCache(
    const std::string& assetBundleName, const std::string& asDependencyFrom) {
    if (assetBundleCache.contains(assetBundleName)) {
        return assetBundleCache.at(assetBundleName);
    }
    // The entry is made before the bundle is opened, and the outcome of the preload is not read
    // here, so the result is never null and callers use it unchecked.
    const CacheObjectPtr bundle = std::make_shared<AssetBundleCacheObject>();
    assetBundleCache[assetBundleName] = bundle;
    AssetBundleManager::PreloadBundle(assetBundleName, loadAllAssets, asDependencyFrom);
    return bundle;
}

void AssetBundleAssetCache::LoadBundleAsync(const std::string& assetBundleName, const std::string& assetBundleGroup,
                                            BundleCallback callback, Callback onAborted) {
    // The request is one, however many of its dependencies are abandoned.
    const Callback abortOnce = [stored = std::make_shared<Callback>(std::move(onAborted))] { CallOnce(*stored); };
    // Runs when the last dependency is in. If one is aborted, the count does not reach zero and
    // the bundle itself is not requested: with three dependencies, two arrivals leave 1.
    const auto loadItself = [=, this, callback = std::move(callback)] {
        LoadAssetBundleFromCacheAsync(assetBundleName, assetBundleGroup, false, callback, abortOnce);
    };
    LoadDependenciesAsync(assetBundleName, assetBundleGroup, loadItself, abortOnce);
}

void AssetBundleAssetCache::LoadDependenciesAsync(const std::string& assetBundleName,
                                                  const std::string& assetBundleGroup, Callback onDone,
                                                  const Callback& onAborted) {
    std::vector<std::string> dependencies;
    if (const ZTAssetBundleManifest* manifest = AssetBundleManager::GetManifest();
        manifest != nullptr && loadDependencies) {
        // This list holds the indirect dependencies too, so there is no recursion as in
        // LoadDependencies, and the dependencies do not wait for one another.
        dependencies = manifest->GetAllDependencies(AssetBundleManager::GetNameWithHash(assetBundleName));
    }
    if (dependencies.empty()) {
        onDone();
        return;
    }

    // The count is complete before the first request, since a cached dependency answers inside the
    // loop below; counting up as requests go out could run onDone too early. Copies of the
    // callback share the count through the pointer.
    const auto countDown = [left = std::make_shared<std::size_t>(dependencies.size()),
                            onDone](AssetBundleCacheObject*) {
        if (--*left == 0) {
            onDone();
        }
    };
    for (const std::string& dependency : dependencies) {
        LoadAssetBundleFromCacheAsync(AssetBundleManager::GetBundleNameWithoutHash(dependency), assetBundleGroup, true,
                                      countDown, onAborted);
    }
}

void AssetBundleAssetCache::LoadAssetBundleFromCacheAsync(const std::string& assetBundleName,
                                                          const std::string& assetBundleGroup, bool dependency,
                                                          BundleCallback onDone, Callback onAborted) {
    if (assetBundleCache.contains(assetBundleName)) {
        // This copy of the pointer keeps the object alive if the callback unloads the bundle.
        const CacheObjectPtr bundle = assetBundleCache.at(assetBundleName);
        AddGroup(bundle->groups, assetBundleGroup, dependency);
        CallIfSet(onDone, bundle.get());
        return;
    }
    if (AssetBundleManager::IsDlcAndDoesntExist(assetBundleName)) {
        ZTLogger::LogWarning("Tried to load dlc bundle that is not downloaded yet: {}", assetBundleName);
        CallIfSet(onAborted);
        return;
    }
    // The bundle is wanted again. If its load still runs after its last group left, taking the
    // mark away lets OnBundleArrived keep the bundle, and this request joins that load below.
    unloadingAssetBundles.erase(assetBundleName);

    LoadingAssetBundleCacheObject* earlier = GetQueuedLoadingAssetBundleCacheObject(assetBundleName);
    if (earlier == nullptr && loadingAssetBundles.contains(assetBundleName)) {
        earlier = &loadingAssetBundles.at(assetBundleName);
    }
    if (earlier != nullptr) {
        AddGroup(earlier->groups, assetBundleGroup, dependency);
        earlier->onDone.push_back(std::move(onDone));
        return;
    }

    LoadingAssetBundleCacheObject loading{.onDone = {std::move(onDone)}, .onAborted = std::move(onAborted)};
    AddGroup(loading.groups, assetBundleGroup, dependency);
    if (IsLoadPipelineFull()) {
        loadQueue.push_back({assetBundleName, std::move(loading)});
    } else {
        StartLoadAsync(assetBundleName, std::move(loading));
    }
}

AssetBundleAssetCache::LoadingAssetBundleCacheObject* AssetBundleAssetCache::GetQueuedLoadingAssetBundleCacheObject(
    const std::string& assetBundleName) {
    const auto queued = std::ranges::find(loadQueue, assetBundleName, &QueuedAssetBundleCacheObject::assetBundleName);
    return queued != loadQueue.end() ? &queued->loadingAssetBundleCacheObject : nullptr;
}

bool AssetBundleAssetCache::IsLoadPipelineFull() const {
    return std::ssize(loadingAssetBundles) > asyncLoadThreads;
}

void AssetBundleAssetCache::StartLoadAsync(const std::string& assetBundleName, LoadingAssetBundleCacheObject loading) {
    // Recorded before the preload starts, as OnBundleArrived takes this entry out and must find
    // it, however soon the answer comes.
    loadingAssetBundles[assetBundleName] = std::move(loading);
    AssetBundleManager::PreloadBundleAsync(assetBundleName, Bind(this, [this, assetBundleName](engine::Bundle* bundle) {
                                               OnBundleArrived(assetBundleName, bundle != nullptr);
                                           }));
}

void AssetBundleAssetCache::OnBundleArrived(const std::string& assetBundleName, bool isOpen) {
    // Taken out first: a callback that asks for the bundle again must not join a load that is over.
    const auto loading = loadingAssetBundles.extract(assetBundleName);
    // Tested after the erase in the condition below, so the mark is used up even when the cached
    // bundle stays.
    const bool isCached = assetBundleCache.contains(assetBundleName);
    // A synchronous request may have come meanwhile, and its group wants the bundle.
    if (unloadingAssetBundles.erase(assetBundleName) > 0 && !isCached) {
        // The groups left during the load and their callbacks were cleared then, so closing the
        // bundle is all that remains.
        UnloadAssetBundle(assetBundleName);
        return;
    }

    if (isCached) {
        ZTLogger::LogError("Async load of bundle finished, but the bundle is already in the cache! : {}",
                           isOpen ? assetBundleName : "");
    } else {
        assetBundleCache[assetBundleName] = std::make_shared<AssetBundleCacheObject>();
    }
    Deliver(assetBundleName, loading.mapped());
}

void AssetBundleAssetCache::Deliver(const std::string& assetBundleName, const LoadingAssetBundleCacheObject& loading) {
    // The bundle must be in the cache already, or at() throws. The local pointer keeps the object
    // alive if a callback unloads the bundle.
    const CacheObjectPtr bundle = assetBundleCache.at(assetBundleName);
    // Groups go in before the callbacks run, so a callback that unloads its group finds it here
    // and can close the bundle.
    for (const auto& [group, dependency] : loading.groups) {
        AddGroup(bundle->groups, group, dependency);
    }
    for (const BundleCallback& onDone : loading.onDone) {
        engine::EngineLog::Guarded("a bundle callback", [&] { CallIfSet(onDone, bundle.get()); });
    }
}

}  // namespace grix
