#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace grix::engine {
class ClipPlayer;
}

namespace grix {

/// Plays every clip of its clip player once, one after the other, in their order.
class AnimationSequence : public Component {
public:
    /// The node's own when unset.
    OptionalRef<engine::ClipPlayer> anim;
    std::vector<std::string> clipNames;

    void Describe(Archive& archive) override;

private:
    void OnStart() override;
};

}  // namespace grix
