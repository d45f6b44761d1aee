#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class SpriteRenderer;
}

namespace grix {

/// Inside effect templates: fills its sprite renderer with a named sprite of the catalogue or of the menus' assets.
class SpriteSetter : public Component {
public:
    void Describe(Archive& archive) override;

    std::string namedSprite;
    std::string namedBundledSprite;
    bool ingame = false;
    OptionalRef<engine::SpriteRenderer> spriteRenderer;

private:
    void OnCreate() override;
    /// From the menu setup's named references, in the battle's bundle group or that of the units.
    void SetBundledSprite();
};

}  // namespace grix
