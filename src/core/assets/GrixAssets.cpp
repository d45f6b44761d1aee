/*
 * Resolves asset references and hands the loads to a single AssetBundleAssetCache. A reference by
 * identifier is first offered to GetDirectObject; if that has no answer,
 * AssetBundleReferencesDatabase turns the identifier into a bundle and asset name, and the cache
 * loads those. The synchronous and asynchronous loads take the same path, and the blueprint loads
 * then pick the numbered part out of the result.
 */
#include "core/assets/GrixAssets.h"

#include "core/assets/AssetBundleAssetCache.h"
#include "core/assets/AssetBundleManager.h"
#include "core/assets/AssetBundleReferencesDatabase.h"
#include "core/assets/SubObjectReference.h"

namespace grix {
namespace GrixAssets {
namespace {

// Null before Init and after Shutdown, which is what IsInitialized tests.
std::unique_ptr<AssetBundleAssetCache> assetCache;

}  // namespace

// A further call replaces the cache and destroys the previous one; InitHeadless guards against
// that.
void Init(bool useAssetBundles) {
    AssetBundleReferencesDatabaseLoader::Load();
    assetCache = std::make_unique<AssetBundleAssetCache>(useAssetBundles);
}

// Checks the two stages separately, so a program that has set up only the registry still gets its
// cache. The registry comes first because Init relies on it.
void InitHeadless() {
    if (!AssetBundleManager::IsInitialized()) {
        AssetBundleManager::Initialize();
    }
    if (!IsInitialized()) {
        Init(AssetBundleToggle::UseAssetBundles());
    }
}

bool IsInitialized() {
    return assetCache != nullptr;
}

// Undoes the set-up in reverse order, so the cache is destroyed while the table and the registry
// still exist.
void Shutdown() {
    assetCache.reset();
    AssetBundleReferencesDatabase::Reset();
    AssetBundleManager::Reset();
}

// The per-frame update and the unloading calls pass through here as well, so they too need Init to
// have run.
AssetBundleAssetCache& AssetCache() {
    return Required(assetCache, "GrixAssets is initialised before anything is loaded from a bundle");
}

void Update() {
    AssetCache().UpdateLoadingQueue();
}

void LoadAssetBundle(const std::string& assetBundleName, const std::string& group) {
    AssetCache().LoadAssetBundle(assetBundleName, group);
}

void LoadAssetBundleAsync(const std::string& assetBundleName, const std::string& group, std::function<void()> onDone) {
    // Drops the argument that the cache passes, and accepts an empty `onDone`.
    AssetCache().LoadAssetBundleAsync(assetBundleName, group,
                                      [onDone = std::move(onDone)](auto*) { CallIfSet(onDone); });
}

void UnloadAssetBundleGroup(const std::string& group) {
    AssetCache().UnloadAssetBundleGroup(group);
}

void UnloadAssetBundleGroups(const std::vector<std::string>& groups) {
    for (const std::string& group : groups) {
        UnloadAssetBundleGroup(group);
    }
}

void UnloadIngameAssets() {
    UnloadAssetBundleGroup(kIngameGroup);
}

void UnloadSoundEvents() {
    UnloadAssetBundleGroup(kSoundEventsGroup);
}

// The result tells whether the question is settled, not whether an asset was found: true with a
// null asset is a final miss, and false sends the caller to the reference table.
bool GetDirectObject(const AssetBundleReference& reference, const engine::ObjectType& type, engine::Object*& asset) {
    asset = nullptr;
    // An empty reference is settled as null here, so it never reaches the lookup that logs unknown
    // identifiers.
    if (!reference.HasGuid()) {
        return true;
    }
    if (reference.blueprint) {
        // Gives null if the direct object does not offer the wanted type; the search then goes on
        // below.
        asset = type.Select(*reference.blueprint);
    }
    if (asset != nullptr) {
        return true;
    }
    if (reference.IsBuiltIn()) {
        asset = engine::Assets::LoadObject(reference.editorOnlyReference->guid, type);
        return true;
    }
    // From here on the cache must exist. Empty, direct and built-in references are answered above
    // without it.
    if (AssetCache().UsesAssetBundles()) {
        return false;
    }
    asset = reference.GetAssetInEditor(type);
    return true;
}

engine::Object* LoadObject(const AssetBundleReference& reference, const engine::ObjectType& type,
                           const std::string& group) {
    engine::Object* asset = nullptr;
    if (GetDirectObject(reference, type, asset)) {
        return asset;
    }
    // By identifier, so that a direct object of another type does not hide the asset in its bundle.
    const auto* resolved = AssetBundleReferencesDatabase::Get(reference.editorOnlyReference->guid, true);
    // An unknown identifier has been logged by the lookup and gives null.
    return resolved != nullptr ? LoadObject(*resolved, type, group) : nullptr;
}

engine::Object* LoadObject(const RuntimeAssetBundleReference& reference, const engine::ObjectType& type,
                           const std::string& group) {
    return AssetCache().LoadAsset(reference, type, group);
}

void LoadObjectAsync(const AssetBundleReference& reference, const engine::ObjectType& type, const std::string& group,
                     ObjectCallback onDone, std::function<void()> onAborted) {
    engine::Object* asset = nullptr;
    if (GetDirectObject(reference, type, asset)) {
        // Runs the callback before returning, so a caller must be ready for the result by the time
        // it makes this call.
        CallIfSet(onDone, asset);
    } else if (const auto* resolved = AssetBundleReferencesDatabase::Get(reference.editorOnlyReference->guid, true)) {
        LoadObjectAsync(*resolved, type, group, std::move(onDone), std::move(onAborted));
    } else {
        // An unknown identifier counts as a finished load with a null result, not as an abort, so
        // `onAborted` does not run.
        CallIfSet(onDone, nullptr);
    }
}

void LoadObjectAsync(const RuntimeAssetBundleReference& reference, const engine::ObjectType& type,
                     const std::string& group, ObjectCallback onDone, std::function<void()> onAborted) {
    AssetCache().LoadAssetAsync(reference, type, group, std::move(onDone), std::move(onAborted));
}

Node* LoadBlueprint(const AssetBundleBlueprintReference& reference, const std::string& group) {
    // A failed load passes through as null; with a `refId` of 0 the whole template is returned.
    return SubObjectReferenceUtil::GetSubObjectReference(LoadAsset<Node>(reference, group), reference.refId);
}

void LoadBlueprintAsync(const AssetBundleBlueprintReference& reference, const std::string& group,
                        std::function<void(Node*)> onLoaded, std::function<void()> onAborted) {
    // Copies the number, since the load may finish after the caller's reference is gone.
    const auto deliverPart = [onLoaded = std::move(onLoaded), refId = reference.refId](Node* root) {
        CallIfSet(onLoaded, SubObjectReferenceUtil::GetSubObjectReference(root, refId));
    };
    LoadAssetAsync<Node>(reference, group, deliverPart, std::move(onAborted));
}

}  // namespace GrixAssets

Node* GrixAssetExtensions::LoadBlueprint(const AssetBundleBlueprintReference& blueprintReference,
                                         const std::string& assetBundleGroup) {
    Node* blueprint = GrixAssets::LoadBlueprint(blueprintReference, assetBundleGroup);
    // Looks for the receiver on the returned node, which is a part of the template when the
    // reference names one. The group is set on the template itself, before the caller makes an
    // instance.
    if (auto* receiver = blueprint != nullptr ? blueprint->GetComponent<IAssetBundleGroupReceiver>() : nullptr) {
        receiver->SetAssetBundleGroup(assetBundleGroup);
    }
    return blueprint;
}

}  // namespace grix
