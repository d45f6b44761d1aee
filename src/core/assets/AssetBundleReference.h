#pragma once

#include <optional>
#include <string>

#include "base/Archive.h"
#include "engine/assets/Assets.h"
#include "engine/scene/Node.h"

namespace grix {

/// An asset's identifier, which is its path from the root of assets/.
struct AssetGuidReference {
    std::string guid;

    void Describe(Archive& archive);
};

struct AssetGuidSubReference : AssetGuidReference {
    /// A part of the asset; 0 for the asset itself.
    int refId = 0;

    void Describe(Archive& archive);
};

struct AssetReference : AssetGuidSubReference {};

/// Where an asset lies: a plain bundle name and the asset's name in that bundle.
struct RuntimeAssetBundleReference {
    std::string assetBundleName;
    std::string assetName;

    bool HasAssetBundle() const { return !assetBundleName.empty() && !assetName.empty(); }
    void Describe(Archive& archive);
};

/// Names an asset that GrixAssets loads, bundle and all, when it is wanted. Written "@path"; without the "@" the asset
/// loads with its holder and is carried directly. A default one refers to nothing.
struct AssetBundleReference {
    OptionalRef<engine::Object> blueprint;
    std::optional<AssetGuidSubReference> editorOnlyReference;

    AssetBundleReference() = default;
    explicit AssetBundleReference(std::string assetPath);

    bool HasDirectReference() const { return blueprint != nullptr; }
    bool HasGuid() const { return editorOnlyReference && !editorOnlyReference->guid.empty(); }
    bool HasAssetBundle() const { return !AssetBundleName().empty(); }
    bool HasReference() const { return HasDirectReference() || IsBuiltIn() || HasAssetBundle(); }
    /// It names a resource, or an asset that has no file; neither is in a bundle.
    bool IsBuiltIn() const;

    /// Null for a direct reference and for one that the table does not know.
    const RuntimeAssetBundleReference* GetRuntimeAssetBundleReference(bool logErrorIfNotFound = true) const;
    /// Empty when nothing resolves.
    std::string AssetBundleName() const;
    std::string AssetName() const;

    /// The direct object, if it is a T.
    template <class T>
    T* GetAsset() const {
        return blueprint ? dynamic_cast<T*>(engine::ObjectType::Of<T>().Select(*blueprint)) : nullptr;
    }

    /// Straight from the package, past groups and downloads. Null outside editor mode.
    engine::Object* GetAssetInEditor(const engine::ObjectType& type = engine::ObjectType::Of<engine::Object>()) const;
    Node* GetBlueprintInEditor() const { return GetAssetInEditor<Node>(); }

    template <class T>
    T* GetAssetInEditor() const {
        return dynamic_cast<T*>(GetAssetInEditor(engine::ObjectType::Of<T>()));
    }

    void DescribeValue(Archive& archive);
    bool operator==(const AssetBundleReference& other) const;
};

/// A reference to a template, or with "@path#3" to the part of it that its SubObjectReferenceRoot lists under that id.
struct AssetBundleBlueprintReference : AssetBundleReference {
    int refId = 0;

    using AssetBundleReference::AssetBundleReference;

    void DescribeValue(Archive& archive);
    bool operator==(const AssetBundleBlueprintReference&) const = default;
};

namespace AssetReferenceExtension {

bool HasGuidNullSafe(const AssetBundleReference* reference);
bool IsNullOrEmpty(const AssetBundleReference* reference);

}  // namespace AssetReferenceExtension

/// A reference that is always direct. Written as the asset's path.
struct RuntimeAssetReference {
    OptionalRef<engine::Object> blueprint;

    bool HasDirectReference() const { return blueprint != nullptr; }

    template <class T>
    T* GetAsset() const {
        return blueprint ? dynamic_cast<T*>(engine::ObjectType::Of<T>().Select(*blueprint)) : nullptr;
    }

    void DescribeValue(Archive& archive) { archive.Value(blueprint); }
};

/// A template given directly, written as its path, or among the built-in resources, written "@resources/name.xml".
struct ResourceBlueprintReference {
    OptionalRef<engine::Object> blueprint;
    std::string resourceName;

    Node* Get() const { return Get<Node>(); }

    /// For a template, T may be a component of its root.
    template <class T>
    T* Get() const {
        if (blueprint) {
            return dynamic_cast<T*>(engine::ObjectType::Of<T>().Select(*blueprint));
        }
        return resourceName.empty() ? nullptr : engine::Resources::Load<T>(resourceName);
    }

    void DescribeValue(Archive& archive);
};

}  // namespace grix
