/*
 * Copies the tint of a button's target graphic to the other graphics beside and below it, so that
 * a look made of several parts changes as one. The base button drives the target, and TintGraphics
 * spreads the result when the button is enabled and late in each frame. The list of graphics is
 * cached between frames.
 */
#include "ui/widgets/buttons/MultiImageButton.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace grix {

void MultiImageButton::Describe(Archive& archive) {
    engine::Button::Describe(archive);
}

void MultiImageButton::OnEnable() {
    engine::Button::OnEnable();
    TintGraphics();
}

void MultiImageButton::OnLateFrame() {
    // The base class goes first, so that a tint it changes in this step is copied in the same
    // frame.
    engine::Button::OnLateFrame();
    TintGraphics();
}

const std::vector<Ref<engine::Graphic>>& MultiImageButton::Graphics() {
    const bool oneIsGone =
        std::ranges::any_of(m_graphics, [](const Ref<engine::Graphic>& graphic) { return !graphic; });
    // The cache is rebuilt when it is empty or a part is gone. Parts added while the old ones
    // still exist are not noticed, which is why RefreshGraphics is there.
    if (!m_graphics.empty() && !oneIsGone) {
        return m_graphics;
    }
    m_graphics.clear();
    const engine::Graphic* target = TargetGraphic();
    if (target == nullptr) {
        return m_graphics;
    }
    const Node* parent = target->GetNode().Parent();
    const Node& visual = parent != nullptr ? *parent : target->GetNode();
    for (engine::Graphic* graphic : visual.GetComponentsInChildren<engine::Graphic>(true)) {
        m_graphics.emplace_back(*graphic);
    }
    return m_graphics;
}

void MultiImageButton::TintGraphics() {
    const engine::Graphic* target = TargetGraphic();
    if (target == nullptr) {
        return;
    }
    // The control moves its target's tint towards the look of its state; the other parts follow it.
    const Color tint = target->Tint();
    for (const Ref<engine::Graphic>& graphic : Graphics()) {
        if (graphic->Tint() != tint) {
            graphic->SetTint(tint);
        }
    }
}

}  // namespace grix
