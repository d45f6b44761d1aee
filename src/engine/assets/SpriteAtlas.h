#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "engine/assets/Asset.h"

namespace grix::engine {

/// A set of images that are loaded together and found by name. The game decides where an atlas comes from: the engine
/// asks for it by its tag.
struct SpriteAtlas : DataAsset {
    using Callback = std::function<void(const SpriteAtlas*)>;

    static inline StaticEvent<const std::string&, const Callback&> onRequested;

    /// Null when nobody answers with one at once.
    static const SpriteAtlas* Request(const std::string& tag) {
        const SpriteAtlas* atlas = nullptr;
        onRequested(tag, [&](const SpriteAtlas* answer) { atlas = answer; });
        return atlas;
    }

    std::vector<Asset*> sprites;

    void Describe(Archive& archive) override { GRIX_FIELDS(archive, sprites); }

    std::vector<Object*> Parts() override {
        std::vector<Object*> parts(sprites.begin(), sprites.end());
        std::erase(parts, nullptr);
        return parts;
    }
};

}  // namespace grix::engine
