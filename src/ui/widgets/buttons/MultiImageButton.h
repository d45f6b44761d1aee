#pragma once

#include <vector>

#include "engine/scene/Ref.h"
#include "engine/ui/controls/Button.h"

namespace grix {

/// A button whose look is several graphics: when pointed at, pressed or switched off it tints every graphic under the
/// parent of its target graphic alike, not the target alone.
class MultiImageButton : public engine::Button {
public:
    void Describe(Archive& archive) override;

    /// Forgets the graphics, so that they are gathered again: for a visual whose parts were replaced.
    void RefreshGraphics() { m_graphics.clear(); }

protected:
    void OnEnable() override;
    void OnLateFrame() override;

private:
    /// Gathered on first use, and again once one of them is gone.
    const std::vector<Ref<engine::Graphic>>& Graphics();
    void TintGraphics();

    std::vector<Ref<engine::Graphic>> m_graphics;
};

}  // namespace grix
