#pragma once

#include "engine/ui/canvas/Graphic.h"

namespace grix {

/// Draws nothing, but catches every touch over its rectangle.
class Touchable : public engine::Graphic {
protected:
    void BuildGeometry(engine::Geometry& /*target*/, const Rect& /*rect*/) override {}
};

}  // namespace grix
