#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/assets/AssetBundleReference.h"

namespace grix {

class AssetBundleAssetCache;

/// The front through which the game loads what lies in bundles. Every request names the group that keeps the bundle
/// open; releasing a group closes the bundles that no other group wants. T is an asset class, Node for a template, or a
/// component of a template's root. A miss gives null. Main thread only.
namespace GrixAssets {

/// Assets of the current battle.
inline const std::string kIngameGroup = "ingame";
/// Units and templates outside battles.
inline const std::string kUnitsAlwaysGroup = "units_always";
inline const std::string kSoundEventsGroup = "sound_events";
/// Kept for the whole run.
inline const std::string kAlwaysGroup = "always";

/// Loads the reference table and creates the cache. AssetBundleManager must be initialised.
void Init(bool useAssetBundles);
/// All that a program without the splash scene needs to load from the package: the bundle registry and Init, once.
void InitHeadless();
bool IsInitialized();
/// Closes every bundle, and undoes Init and the registry's initialisation. For the end of a test.
void Shutdown();

AssetBundleAssetCache& AssetCache();
/// Once per frame.
void Update();

void LoadAssetBundle(const std::string& assetBundleName, const std::string& group);
/// `onDone` runs whether or not the bundle could be opened, but not when the load is aborted.
void LoadAssetBundleAsync(const std::string& assetBundleName, const std::string& group, std::function<void()> onDone);
void UnloadAssetBundleGroup(const std::string& group);
void UnloadAssetBundleGroups(const std::vector<std::string>& groups);
void UnloadIngameAssets();
void UnloadSoundEvents();

inline const std::string& GroupFor(bool inGame) {
    return inGame ? kIngameGroup : kUnitsAlwaysGroup;
}

// The loads with their type erased; the templates below are the ones to call.
using ObjectCallback = std::function<void(engine::Object*)>;
bool GetDirectObject(const AssetBundleReference& reference, const engine::ObjectType& type, engine::Object*& asset);
engine::Object* LoadObject(const AssetBundleReference& reference, const engine::ObjectType& type,
                           const std::string& group);
engine::Object* LoadObject(const RuntimeAssetBundleReference& reference, const engine::ObjectType& type,
                           const std::string& group);
void LoadObjectAsync(const AssetBundleReference& reference, const engine::ObjectType& type, const std::string& group,
                     ObjectCallback onDone, std::function<void()> onAborted);
void LoadObjectAsync(const RuntimeAssetBundleReference& reference, const engine::ObjectType& type,
                     const std::string& group, ObjectCallback onDone, std::function<void()> onAborted);

/// True when `asset`, which may be null, is the answer and no bundle is needed.
template <class T>
bool GetDirectAssetReference(const AssetBundleReference& reference, T*& asset) {
    engine::Object* object = nullptr;
    const bool isAnswered = GetDirectObject(reference, engine::ObjectType::Of<T>(), object);
    asset = dynamic_cast<T*>(object);
    return isAnswered;
}

/// `reference` is an AssetBundleReference or a RuntimeAssetBundleReference.
template <class T, class Reference>
T* LoadAsset(const Reference& reference, const std::string& group) {
    return dynamic_cast<T*>(LoadObject(reference, engine::ObjectType::Of<T>(), group));
}

// Exactly bool, or a group's name in quotes would end up here.
template <class T>
T* LoadAsset(const AssetBundleReference& reference, std::same_as<bool> auto inGame) {
    return LoadAsset<T>(reference, GroupFor(inGame));
}

/// `onDone` may run before this returns. `onAborted` runs instead when the bundle has not been downloaded, or when the
/// group is released while the load waits its turn.
template <class T, class Reference>
void LoadAssetAsync(const Reference& reference, const std::string& group, std::function<void(T*)> onDone,
                    std::function<void()> onAborted = {}) {
    const auto deliver = [onDone = std::move(onDone)](engine::Object* asset) {
        CallIfSet(onDone, dynamic_cast<T*>(asset));
    };
    LoadObjectAsync(reference, engine::ObjectType::Of<T>(), group, deliver, std::move(onAborted));
}

/// The template, or the part of it that the reference names. The caller instantiates it.
Node* LoadBlueprint(const AssetBundleBlueprintReference& reference, const std::string& group);

Node* LoadBlueprint(const AssetBundleBlueprintReference& reference, std::same_as<bool> auto inGame) {
    return LoadBlueprint(reference, GroupFor(inGame));
}

void LoadBlueprintAsync(const AssetBundleBlueprintReference& reference, const std::string& group,
                        std::function<void(Node*)> onLoaded, std::function<void()> onAborted = {});

}  // namespace GrixAssets

namespace GrixAssetExtensions {

/// As GrixAssets::LoadBlueprint, and passes the group on to the templates that this one loads in turn.
Node* LoadBlueprint(const AssetBundleBlueprintReference& blueprintReference, const std::string& assetBundleGroup);

Node* LoadBlueprint(const AssetBundleBlueprintReference& blueprintReference, std::same_as<bool> auto inGame) {
    return GrixAssets::LoadBlueprint(blueprintReference, inGame);
}

}  // namespace GrixAssetExtensions

/// A component of a template's root that loads further templates, and should do so in the group its own template came
/// from.
class IAssetBundleGroupReceiver {
public:
    virtual ~IAssetBundleGroupReceiver() = default;
    virtual void SetAssetBundleGroup(const std::string& group) = 0;
};

}  // namespace grix
