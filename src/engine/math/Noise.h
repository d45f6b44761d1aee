#pragma once

/// Smooth pseudo-random functions for presentation: the same input always gives the same output.
namespace grix::engine::Noise {

/// Two-dimensional gradient noise, about 0.5 on average and mostly within 0..1; it changes smoothly with x and y and
/// repeats every 256 units.
float Perlin(float x, float y);

}  // namespace grix::engine::Noise
