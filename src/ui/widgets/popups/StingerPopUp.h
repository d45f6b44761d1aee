#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

/// The frame of a popup that explains what the player touched, with a pointer (the stinger) at it: the frame takes
/// its content's size and the target's height, the pointer the target's x, and the frame slides sideways when the
/// pointer would leave its middle part. The frame stays on the safe screen area; the pointer hides when that moves
/// it. The popup follows a target that moves while it shows. Used by the item cards, the unit and idol popups and the
/// pre-game info popups.
class StingerPopUp : public Component {
public:
    void Describe(Archive& archive) override;

    /// Shows or hides the background fade.
    void Init(bool showBackgroundFade);
    /// Places the popup at once, twice around a layout rebuild, and once more on the next frame.
    void SetStingerTarget(RectTransform& target);
    /// None keeps the frame at its home place, without its pointer.
    void SetStingerTarget(RectTransform* target);
    void UpdateTransform();

    /// `newPos` with x and y kept within the screen less the rectangle's size, around the middle.
    static Vector3 KeepFullyOnScreen(const RectTransform& rect, const RectTransform& screenRect, const Vector3& newPos);

    Ref<RectTransform> stinger;
    Ref<RectTransform> popup;
    OptionalRef<RectTransform> content;
    OptionalRef<Node> backgroundFade;
    /// Where the pointer points in a developer session, until a real target is set.
    OptionalRef<RectTransform> dummyTarget;

protected:
    void OnFrame() override;

private:
    void ClampOntoScreen();

    OptionalRef<RectTransform> stingerTarget;
    bool targetSet = false;
    Vector3 homePosition;
    /// The target's world position when the popup was last placed.
    Vector3 placedTargetPosition;
    bool homeRecorded = false;
    int forceUpdateTransformCount = 0;
};

}  // namespace grix
