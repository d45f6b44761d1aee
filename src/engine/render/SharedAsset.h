#pragma once

#include <concepts>
#include <memory>
#include <string_view>

#include "engine/assets/Asset.h"
#include "engine/assets/Assets.h"
#include "engine/scene/FieldArchive.h"

namespace grix::engine {

/// Materials, meshes and textures are made at run time as often as they are loaded, so they are held as
/// `std::shared_ptr<T>`; such a field is described by the asset's path. Sprites, fonts and shaders are ordinary assets,
/// held as `const T*`.
class Shareable : public std::enable_shared_from_this<Shareable> {};

/// A shared pointer to one that is at hand. A loaded one stays with the asset store, which never frees it.
template <std::derived_from<Shareable> T>
std::shared_ptr<T> Share(const T* asset) {
    T* target = const_cast<T*>(asset);
    return target != nullptr ? std::shared_ptr<T>(target->weak_from_this().lock(), target) : nullptr;
}

/// Null, with a logged error, when it cannot be loaded.
template <std::derived_from<Shareable> T>
std::shared_ptr<T> LoadShared(std::string_view path) {
    return Share(Assets::Load<T>(path));
}

}  // namespace grix::engine

namespace grix {

template <std::derived_from<engine::Shareable> T>
struct Codec<std::shared_ptr<T>> {
    static void Transfer(Archive& archive, std::shared_ptr<T>& pointer) {
        if (!engine::CarryWhole(archive, pointer)) {
            T* asset = pointer.get();
            archive.Value(asset);
            pointer = engine::Share(asset);
        }
    }

    static bool IsZero(const std::shared_ptr<T>& pointer) { return pointer == nullptr; }
};

}  // namespace grix
