#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

namespace engine {
class ScrollView;
}  // namespace engine

class ShrinkToWidth;

/// Shows the sheet's crest smaller, down to `smallestScale`, while what stands above play runs taller than the list's
/// view, so that the sheet opens with its last row whole above play rather than cut by it: a place with its raid bar,
/// a mode's block. What is taller still than the smallest crest allows scrolls, as before. The crest stands in a
/// `ShrinkToWidth` frame, which this component gives the scale.
class PreGameCrestFit : public Component {
public:
    void Describe(Archive& archive) override;

    /// The crest's scale that lets content of that height, whose crest at full size is that tall and now shows at that
    /// scale, fit in a view of that height: 1 where it fits at full size, never below `smallest`.
    static float ScaleToFit(float contentHeight, float viewHeight, float crestHeight, float shownScale, float smallest);

    Ref<engine::ScrollView> scrollView;
    Ref<ShrinkToWidth> crestFrame;
    float smallestScale = 0.5f;

protected:
    void OnLateFrame() override;
};

}  // namespace grix
