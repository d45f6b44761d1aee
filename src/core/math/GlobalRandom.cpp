/*
 * Keeps two generators apart: one for general draws, shared between threads under `locker`, and
 * one that only yields seeds, so draws from the first never shift the sequence of the second. Each
 * is built from the clock on its first use, even when that use is Initialize.
 */
#include "core/math/GlobalRandom.h"

#include <chrono>
#include <mutex>

#include "base/DateTime.h"

namespace grix {
namespace {

constexpr std::chrono::milliseconds kLongestWait(3);

std::timed_mutex locker;

int SeedFromClock() {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, TimeSpan::kTicksPerSecond>>;
    const auto sinceEpoch = std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    // The cast keeps the low 32 bits of the tick count, the part that changes fastest; the seed
    // may be negative.
    return static_cast<int>(DateTime::UnixEpoch().AddTicks(sinceEpoch.count()).Ticks());
}

}  // namespace

IntBasedMersenneTwister& GlobalRandom::Get() {
    static IntBasedMersenneTwister random(SeedFromClock());
    return random;
}

int GlobalRandom::Next(int minInclusive, int maxExclusive) {
    // This lock can time out, so `owns_lock` has to be tested before the generator is touched.
    const std::unique_lock lock(locker, kLongestWait);
    return lock.owns_lock() ? Get().Next(minInclusive, maxExclusive) : minInclusive;
}

int GlobalRandom::Next(int n) {
    const std::lock_guard lock(locker);
    return Get().Next(n);
}

void GlobalRandom::Initialize(int seed) {
    const std::lock_guard lock(locker);
    Get().Initialize(seed);
}

namespace {

IntBasedMersenneTwister& SeedGeneratorGenerator() {
    static IntBasedMersenneTwister generator(SeedFromClock());
    return generator;
}

}  // namespace

int SeedGenerator::GetSeed() {
    return SeedGeneratorGenerator().NextNonNegative();
}

void SeedGenerator::Initialize(int seed) {
    SeedGeneratorGenerator().Initialize(seed);
}

}  // namespace grix
