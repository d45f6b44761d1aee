/*
 * Puts a developers' readout over the game and feeds it. Show builds an overlay from a blueprint,
 * starts it in the wanted mode and then records it in `current`, the one pointer that the static
 * queries, OnFrame and OnDestroy go by. In the frame-rate mode OnFrame gathers frames and rewrites
 * the labels once a sample is long enough; the device's description is written once, in Start.
 */
#include "features/debug/screens/DebugStatsOverlay.h"

#include <fmt/format.h>

#include "base/Archive.h"
#include "core/assets/AssetBundleReference.h"
#include "core/engine/Performance.h"
#include "core/engine/RenderUtil.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "services/DebugData.h"

namespace grix {
namespace {

constexpr const char* kTemplate = "ui/debug/debug_stats_overlay.xml";
const Color kGood{0, 1, 0, 1};
const Color kWarning{1, 0.92156863f, 0.015686275f, 1};
const Color kCritical{1, 0, 0, 1};

/// The one overlay of the run; it clears itself when destroyed.
DebugStatsOverlay* current = nullptr;

}  // namespace

void DebugStatsOverlay::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, frameRateText, memoryText, deviceInfoText);
}

DebugStatsOverlay* DebugStatsOverlay::Current() {
    return current;
}

DebugStatsOverlay::Mode DebugStatsOverlay::Shown() {
    return current != nullptr ? current->mode : Mode::None;
}

void DebugStatsOverlay::Show(Mode mode) {
    if (current != nullptr) {
        current->GetNode().Destroy();
        current->mode = Mode::None;
        // Cleared here without waiting for OnDestroy, so that a request for None, or a blueprint
        // that yields no overlay, leaves no pointer to the old one.
        current = nullptr;
    }
    if (mode == Mode::None) {
        return;
    }
    auto* overlay = RenderUtil::InstantiateBlueprint<DebugStatsOverlay>(AssetBundleBlueprintReference(kTemplate), "");
    if (overlay == nullptr) {
        return;
    }
    overlay->GetNode().MakePersistent();
    overlay->Start(mode);
    current = overlay;
}

void DebugStatsOverlay::Start(Mode newMode) {
    mode = newMode;
    const bool frameRate = mode == Mode::FrameRate;
    frameRateText->GetNode().SetActive(frameRate);
    memoryText->GetNode().SetActive(frameRate);
    deviceInfoText->GetNode().SetActive(mode == Mode::DeviceInfo);
    if (mode == Mode::DeviceInfo) {
        deviceInfoText->SetText(DebugData::GetStaticDebugString());
    }
    frameRateText->SetText("FPS");
    memoryText->SetText(fmt::format("{} MB", Performance::GetTotalAllocatedMb()));
}

void DebugStatsOverlay::OnDestroy() {
    // An overlay that has already been replaced must not clear the pointer to its successor.
    if (current == this) {
        current = nullptr;
    }
}

void DebugStatsOverlay::OnFrame() {
    if (this != current) {
        return;
    }
    if (mode != Mode::FrameRate) {
        return;
    }
    sampleSeconds += engine::Time::UnscaledDelta();
    ++sampleFrames;
    if (sampleSeconds < kSampleSeconds) {
        return;
    }
    // The divisor is at least kSampleSeconds here, so it is never zero. For instance, 24 frames
    // over 0.5 s give 48 FPS.
    const float fps = static_cast<float>(sampleFrames) / sampleSeconds;
    sampleSeconds = 0;
    sampleFrames = 0;
    frameRateText->SetText(fmt::format("{:.0f} FPS", fps));
    // Both limits are exclusive: exactly 50 is good and exactly 30 a warning. The unrounded value
    // decides, so 49.8 reads "50 FPS" in yellow.
    frameRateText->SetColor(fps < kCriticalFps ? kCritical : fps < kWarningFps ? kWarning : kGood);
    memoryText->SetText(fmt::format("{} MB", Performance::GetTotalAllocatedMb()));
}

}  // namespace grix
