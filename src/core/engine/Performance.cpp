/*
 * Converts the engine's memory figures to whole megabytes and asks for the high frame rate on
 * every update, keeping no state of its own.
 */
#include "core/engine/Performance.h"

#include <algorithm>

#include "core/assets/AssetBundleManager.h"
#include "engine/device/Memory.h"
#include "engine/scene/FrameLoop.h"

namespace grix {
namespace {

int ToWholeMegabytes(std::int64_t bytes) {
    // The clamp serves the graphics driver figure, a difference that is negative when the heap has
    // reserved more than is resident. Division drops the remainder, so 3145727 bytes give 2.
    return static_cast<int>(std::max<std::int64_t>(bytes, 0) / 1048576);
}

}  // namespace

void FramerateManager::Update() {
    SetTargetFramerate(highFramerate);
}

void FramerateManager::SetTargetFramerate(int targetFramerate) {
    // Update comes here each frame, so the setter is called only when the rate differs.
    if (engine::Application::TargetFrameRate() != targetFramerate) {
        engine::Application::SetTargetFrameRate(targetFramerate);
    }
}

int GamePerformance::GetNumOpenAssetBundles() {
    return AssetBundleManager::GetNumLoadedAssetBundles();
}

int Performance::GetMonoHeapUsedMb() {
    return ToWholeMegabytes(engine::Memory::UsedBytes());
}

int Performance::GetMonoHeapReservedMb() {
    return ToWholeMegabytes(engine::Memory::ReservedBytes());
}

int Performance::GetMonoHeapSizeMb() {
    return GetMonoHeapUsedMb();
}

int Performance::GetTotalAllocatedMb() {
    return ToWholeMegabytes(engine::Memory::ResidentBytes());
}

int Performance::GetAllocatedMemoryForGraphicsDriverMb() {
    return ToWholeMegabytes(engine::Memory::ResidentBytes() - engine::Memory::ReservedBytes());
}

int Performance::GetIosProcessMb() {
    return IosMemory::GetMemoryUsedIos();
}

}  // namespace grix
