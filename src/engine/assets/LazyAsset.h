#pragma once

#include <string>

#include "engine/assets/Assets.h"

namespace grix::engine {

/// Fails the archive when a template names an asset, to be loaded later, that does not exist.
void CheckLazyPath(const Archive& archive, std::string_view path);

class LazyAssetBase {
public:
    LazyAssetBase() = default;
    explicit LazyAssetBase(std::string assetPath) : path(std::move(assetPath)) {}

    const std::string& Path() const { return path; }
    /// Whether it names an asset; that does not load it.
    bool IsSet() const { return !path.empty(); }

    /// Written "@path". The "@" keeps the asset's bundle out of the holder's dependencies.
    void DescribeValue(Archive& archive);
    bool operator==(const LazyAssetBase&) const = default;

private:
    std::string path;
};

/// Refers to an asset or template that is loaded only when asked for, so that a logic asset can name a sprite or a
/// template which a headless program never touches. T may be only declared wherever Get is not called.
template <class T>
class LazyAsset : public LazyAssetBase {
public:
    using LazyAssetBase::LazyAssetBase;

    /// Null when it names nothing, and with a logged error when the asset cannot be loaded.
    T* Get() const { return IsSet() ? Assets::Load<T>(Path()) : nullptr; }
};

}  // namespace grix::engine

namespace grix {
using engine::LazyAsset;
}
