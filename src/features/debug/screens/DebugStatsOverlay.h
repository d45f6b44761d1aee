#pragma once

#include "base/Enum.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Label;
}  // namespace grix::engine

namespace grix {

/// The developers' readout in a corner of the screen, over every scene: the frame rate and memory at the upper right,
/// or the device's description at the upper left. One shows at a time; it lives until it is switched off.
class DebugStatsOverlay : public Component {
public:
    GRIX_NESTED_ENUM(Mode, None, FrameRate, DeviceInfo);

    static constexpr float kWarningFps = 50;
    static constexpr float kCriticalFps = 30;
    /// How often the frame rate is averaged and shown.
    static constexpr float kSampleSeconds = 0.5f;

    void Describe(Archive& archive) override;

    /// Replaces the overlay shown, if any; None only removes it.
    static void Show(Mode mode);
    static Mode Shown();
    static DebugStatsOverlay* Current();

    Ref<engine::Label> frameRateText;
    Ref<engine::Label> memoryText;
    Ref<engine::Label> deviceInfoText;

protected:
    void OnFrame() override;
    void OnDestroy() override;

private:
    void Start(Mode newMode);

    Mode mode = Mode::None;
    float sampleSeconds = 0;
    int sampleFrames = 0;
};

}  // namespace grix
