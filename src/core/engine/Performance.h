#pragma once

#include <cstddef>

namespace grix {

namespace FramerateManager {

inline constexpr int highFramerate = 60;
inline constexpr int lowFramerate = 30;

/// Once per frame. Only the high rate is ever applied.
void Update();
void SetTargetFramerate(int targetFramerate);

}  // namespace FramerateManager

/// Counts for the developer overlay. The effect pool's counts are in the client layer, beside the pool.
namespace GamePerformance {

int GetNumOpenAssetBundles();

}  // namespace GamePerformance

/// Memory figures in whole megabytes. There is one heap, so the figures for what it has in use agree.
namespace Performance {

int GetMonoHeapUsedMb();
/// What the heap has taken from the system, in use or not.
int GetMonoHeapReservedMb();
int GetMonoHeapSizeMb();
/// All the physical memory of the process.
int GetTotalAllocatedMb();
/// The driver gives no figure of its own. This is what the process holds outside its heap, most of which is the
/// driver's.
int GetAllocatedMemoryForGraphicsDriverMb();
int GetIosProcessMb();

}  // namespace Performance

/// Only iOS has these.
namespace IosMemory {

constexpr int GetMemoryUsedIos() {
    return 0;
}

constexpr void* AllocateUnManaged(std::size_t /*bytes*/) {
    return nullptr;
}

}  // namespace IosMemory
}  // namespace grix
