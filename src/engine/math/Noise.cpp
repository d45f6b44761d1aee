/*
 * Computes gradient noise on a grid of unit cells. Perlin finds the cell of a point, hashes its
 * four corners through a fixed permutation table, and blends the corners' gradient contributions
 * with a smooth weight. The table is built at compile time and there is no mutable state, so
 * results depend only on the coordinates.
 */
#include "engine/math/Noise.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace grix::engine::Noise {
namespace {

// Must stay a power of two, because Perlin wraps cells with a bit mask, and no more than 256,
// because the table holds bytes.
constexpr int kPeriod = 256;

/// A fixed shuffle of 0..255, twice over so that a lookup of a lookup needs no wrapping.
constexpr std::array<std::uint8_t, 2 * kPeriod> MakePermutation() {
    std::array<std::uint8_t, 2 * kPeriod> table{};
    std::uint32_t state = 0x9E3779B9u;
    for (int i = 0; i < kPeriod; ++i) {
        table[i] = static_cast<std::uint8_t>(i);
    }
    // Swaps each entry, from the top down, with one at or below it, so the table stays a
    // permutation. Changing the constants or the order of steps changes all noise output.
    for (int i = kPeriod - 1; i > 0; --i) {
        state = state * 1664525u + 1013904223u;
        const int j = static_cast<int>((state >> 8) % static_cast<std::uint32_t>(i + 1));
        const std::uint8_t swapped = table[i];
        table[i] = table[j];
        table[j] = swapped;
    }
    for (int i = 0; i < kPeriod; ++i) {
        table[kPeriod + i] = table[i];
    }
    return table;
}

constexpr auto kPermutation = MakePermutation();

// Rises from 0 to 1 with zero first and second derivatives at both ends, which hides the seams
// between cells. Fade(0.25) is about 0.104.
float Fade(float t) {
    return t * t * t * (t * (t * 6 - 15) + 10);
}

/// The dot product of the offset with one of eight gradient directions.
float Gradient(int hash, float x, float y) {
    switch (hash & 7) {
        case 0:
            return x + y;
        case 1:
            return x - y;
        case 2:
            return -x + y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
    }
}

float Mix(float from, float to, float t) {
    return from + (to - from) * t;
}

}  // namespace

float Perlin(float x, float y) {
    const float floorX = std::floor(x);
    const float floorY = std::floor(y);
    // Floor and mask also work below zero: x = -0.25 gives floor -1, cell 255 and offset 0.75.
    const int cellX = static_cast<int>(static_cast<std::int64_t>(floorX) & (kPeriod - 1));
    const int cellY = static_cast<int>(static_cast<std::int64_t>(floorY) & (kPeriod - 1));
    const float fx = x - floorX;
    const float fy = y - floorY;

    // The largest index used is 255 + 255 + 1 = 511, the last entry of the doubled table. Cell 255
    // finds its right neighbour at entry 256, a copy of entry 0, so the pattern joins up where it
    // repeats.
    const int a = kPermutation[cellX] + cellY;
    const int b = kPermutation[cellX + 1] + cellY;
    // Each corner gets the offset measured from itself, hence fx - 1 and fy - 1. At whole
    // coordinates the only corner with any weight has offset zero, so the result is exactly 0.5.
    const float bottom = Mix(Gradient(kPermutation[a], fx, fy), Gradient(kPermutation[b], fx - 1, fy), Fade(fx));
    const float top =
        Mix(Gradient(kPermutation[a + 1], fx, fy - 1), Gradient(kPermutation[b + 1], fx - 1, fy - 1), Fade(fx));
    // The raw value lies within about ±1; shifted and halved it centres on 0.5.
    return (Mix(bottom, top, Fade(fy)) + 1) / 2;
}

}  // namespace grix::engine::Noise
