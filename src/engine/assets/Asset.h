#pragma once

#include <concepts>
#include <string>
#include <vector>

#include "base/Archive.h"
#include "engine/scene/Object.h"
#include "engine/scene/ObjectField.h"

namespace grix::engine {

/// Something loaded from a file of assets/: a data asset, an image, a sound. The asset store owns it for the run, so it
/// is held as `const T*`; such a field is described by the asset's path and loads with its holder.
class Asset : public Object {
public:
    /// The file name without its extension, unless the asset was given another.
    const std::string& Name() const override { return assetName; }
    void SetName(std::string name) { assetName = std::move(name); }
    /// From the root of assets/; empty for an asset that was made in code.
    const std::string& Path() const { return assetPath; }
    void SetPath(std::string path) { assetPath = std::move(path); }

    /// What else the file holds, such as the texture of a sprite or the meshes of a model. A reference takes the first
    /// part of its type when the asset itself is not one, and "path#Name" names one.
    virtual std::vector<Object*> Parts() { return {}; }

    /// Its bundle was closed: let go of whatever can be decoded again at the next use.
    virtual void ReleaseMemory() {}

protected:
    Asset() = default;
    /// A copy is a new object of the same name, which the store does not know.
    Asset(const Asset& other) : Object(), assetName(other.assetName) {}

private:
    std::string assetName;
    std::string assetPath;
};

/// Designed data, kept as a JSON file whose "$type" is the class name:
///
///     {"$type": "Location", "level": "levels/forest_1.json", "icon": "@ui/icons/forest.svg"}
///
/// Where a `const T*` expects a path, a data asset may also be written in place. With a "$name" it can then be referred
/// to as "#Name" further down in its file, and as "file.json#Name" from others. Data assets may refer to one another in
/// circles.
class DataAsset : public Asset {
public:
    using RegistryBase = DataAsset;

    virtual void Describe(Archive& /*archive*/) {}

    /// Called once this asset, and all that were loaded along with it, have their fields.
    virtual void OnLoaded() {}
};

/// Lets files name these classes. A folder calls it from its one Register…Types function.
template <std::derived_from<DataAsset>... T>
void RegisterDataAssets() {
    (TypeRegistry<DataAsset>::Register<T>(ShortTypeName(typeid(T))), ...);
}

/// A file that no loader claims, and a JSON file without a "$type".
class TextAsset final : public Asset {
public:
    explicit TextAsset(std::shared_ptr<const std::string> content) : text(std::move(content)) {}

    const std::string& Text() const { return *text; }

private:
    std::shared_ptr<const std::string> text;
};

}  // namespace grix::engine

namespace grix {

template <class T>
    requires std::derived_from<std::remove_const_t<T>, engine::Asset>
struct Codec<T*> {
    static void Transfer(Archive& archive, T*& asset) {
        engine::ObjectField field{engine::ObjectType::Of<T>(), const_cast<std::remove_const_t<T>*>(asset)};
        field.Transfer(archive);
        asset = static_cast<T*>(field.target);
    }

    static bool IsZero(T* asset) { return asset == nullptr; }
};

}  // namespace grix
