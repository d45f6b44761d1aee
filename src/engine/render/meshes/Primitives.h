#pragma once

#include <memory>

#include "base/Enum.h"

namespace grix::engine {

class Mesh;

/// All are centred on the origin. The quad is 1 by 1 and faces -z; the plane is 10 by 10 and faces up; the cube and
/// the sphere are 1 across; the cylinder is 1 across and 2 high.
GRIX_ENUM(Primitive, Quad, Plane, Cube, Sphere, Cylinder);

/// Shared by all who ask: copy it before changing it.
std::shared_ptr<Mesh> PrimitiveMesh(Primitive primitive);

}  // namespace grix::engine
