/*
 * Draws numbers and points from one Mersenne Twister per thread, with the floating-point functions
 * all built on Value.
 */
#include "engine/math/Random.h"

#include <cmath>
#include <numbers>
#include <random>

namespace grix::engine::Random {
namespace {

// Each thread's generator is seeded from the random device on first use, so Seed affects only the
// calling thread.
std::mt19937& Generator() {
    thread_local std::mt19937 generator(std::random_device{}());
    return generator;
}

Vector2 OnUnitCircle() {
    const float angle = Value() * 2 * std::numbers::pi_v<float>;
    return {std::cos(angle), std::sin(angle)};
}

}  // namespace

void Seed(std::uint32_t seed) {
    Generator().seed(seed);
}

float Value() {
    // Divides as double because a float cannot hold all 32-bit results exactly.
    return static_cast<float>(static_cast<double>(Generator()()) / std::mt19937::max());
}

float Range(float min, float max) {
    return LerpUnclamped(min, max, Value());
}

int Range(int min, int max) {
    return max > min ? std::uniform_int_distribution(min, max - 1)(Generator()) : min;
}

Vector2 InsideUnitCircle() {
    // The square root spreads points evenly over the area; a plain Value would crowd them at the
    // centre. The cube root below does the same for volume.
    const float radius = std::sqrt(Value());
    return OnUnitCircle() * radius;
}

Vector3 InsideUnitSphere() {
    const float radius = std::cbrt(Value());
    return OnUnitSphere() * radius;
}

Vector3 OnUnitSphere() {
    // Slices of equal height cover equal areas of a sphere, so a uniform z gives an even spread.
    // The circle is shrunk to the radius at that height.
    const float z = Range(-1.0f, 1.0f);
    return {OnUnitCircle() * std::sqrt(1 - z * z), z};
}

}  // namespace grix::engine::Random
