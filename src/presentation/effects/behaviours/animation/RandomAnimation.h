#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace grix::engine {
class ClipPlayer;
}

namespace grix {

/// Plays one randomly chosen clip of its clip player once at start, so repeated models do not move alike.
class RandomAnimation : public Component {
public:
    /// The node's own when unset.
    OptionalRef<engine::ClipPlayer> anim;
    /// All clips of `anim` when empty.
    std::vector<std::string> animations;

    void Describe(Archive& archive) override;

private:
    void OnStart() override;
};

}  // namespace grix
