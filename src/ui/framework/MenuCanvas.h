#pragma once

#include "engine/math/Vector.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/Component.h"

namespace grix {

/// The root canvas of all menus, kept across scene loads. Top-level screens are children of its safe area.
class MenuCanvas : public Component {
public:
    void Describe(Archive& archive) override;

    /// The area inside the device's safe insets.
    Ref<Node> safeCanvas;
    /// The full-screen canvas.
    Ref<Node> screenCanvas;
    Ref<engine::Camera> uiCamera;
    /// The parent of pooled UI objects.
    Ref<Node> poolSection;

    /// In canvas units, from the centre of the screen.
    Vector2 UiWorldToScreenPos(const Vector3& worldPos) const;
    Vector2 ViewportToScreenPos(const Vector2& viewportPosition) const;
    /// Moves a panel that sticks out of the safe area back inside; false when it was inside already.
    bool ClampToScreen(engine::RectTransform& rectTransform) const;

protected:
    void OnCreate() override;
};

}  // namespace grix
