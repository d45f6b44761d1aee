#pragma once

#include <cstdint>

#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/events/PointerEvent.h"

namespace grix::engine {

/// What all things that the player can operate share: they can be switched off, and show by tint and size when they are
/// pointed at, pressed or off.
class Control : public Component, public IPointerHandler {
public:
    void Describe(Archive& archive) override;

    /// Its own switch.
    bool IsInteractable() const { return interactable; }
    void SetInteractable(bool isInteractable) { interactable = isInteractable; }
    /// Whether it reacts: it is enabled, and neither its own switch nor a CanvasGroup above forbids it.
    bool CanInteract() const;
    bool IsPressed() const { return isDown && isPointedAt; }

    /// The graphic that is tinted; the node's own unless the template names another.
    Graphic* TargetGraphic() const { return targetGraphic; }
    void SetTargetGraphic(Graphic* graphic) { targetGraphic = graphic; }

    // An override calls these too.
    void OnPointerEnter(PointerEvent& event) override;
    void OnPointerExit(PointerEvent& event) override;
    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateFrame() override;

private:
    /// Moves the look that share of the way to the one of the present state.
    void ApproachLook(float share);

    bool interactable = true;
    OptionalRef<Graphic> targetGraphic;
    Color hoverTint = Color::White();
    Color pressedTint{0.85f, 0.85f, 0.85f};
    Color disabledTint{0.55f, 0.55f, 0.6f};
    /// Shrinks while pressed. It should lie below the node that is hit, which must not slip from under the finger.
    OptionalRef<Node> pressedNode;
    float pressedScale = 0.94f;

    bool isDown = false;
    bool isPointedAt = false;
    Color shownTint = Color::White();
    float shownScale = 1;
    mutable bool groupsAllow = true;
    mutable std::uint64_t groupsVersion = 0;
};

}  // namespace grix::engine
