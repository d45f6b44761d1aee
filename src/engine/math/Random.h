#pragma once

#include <cstdint>

#include "engine/math/Vector.h"

/// Random numbers for presentation. Never for rules: a battle has its own seeded source. Each thread draws its own
/// sequence.
namespace grix::engine::Random {

void Seed(std::uint32_t seed);

/// From 0 to 1.
float Value();
/// From `min` to `max`, both included.
float Range(float min, float max);
/// From `min` up to but without `max`; `min` when that leaves nothing.
int Range(int min, int max);
Vector2 InsideUnitCircle();
Vector3 InsideUnitSphere();
Vector3 OnUnitSphere();

}  // namespace grix::engine::Random
