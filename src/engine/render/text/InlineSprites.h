#pragma once

#include <string>

#include "base/OrderedMap.h"
#include "engine/assets/Asset.h"

namespace grix::engine {

class Sprite;

/// The names that `<sprite name="…">` knows, kept in assets/resources/inline_sprites.json:
///
///     {"$type": "InlineSprites", "sprites": {"gold": "emoji:🪙"}}
class InlineSprites : public DataAsset {
public:
    /// Null, with a logged warning, for an unknown name.
    static const Sprite* Find(const std::string& name);

    void Describe(Archive& archive) override;

private:
    OrderedMap<std::string, const Sprite*> sprites;
};

}  // namespace grix::engine
