#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

/// Mirrors a set of objects left to right, so that one panel serves on either side of a split layout.
class FlipContent : public Component {
public:
    void Describe(Archive& archive) override;

    /// 1 keeps the objects as designed, -1 mirrors them; their height and depth stay.
    void SetFlippage(float flippage);

    std::vector<Ref<Node>> mirrorObjects;
};

}  // namespace grix
