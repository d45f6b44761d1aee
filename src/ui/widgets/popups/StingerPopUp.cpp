/*
 * Places a popup frame and its pointer by a target, and repeats the placement when the target
 * moves. Every route ends in UpdateTransform, which starts again from the recorded home place, so
 * repeated calls do not add up. Within it the order matters: size, home, pointer and height,
 * sideways shift, screen clamp, and the content last. OnFrame decides whether a placement is due.
 */
#include "ui/widgets/popups/StingerPopUp.h"

#include <algorithm>

#include "base/Archive.h"
#include "engine/device/EditorMode.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "progression/Globals.h"
#include "ui/framework/MenuCanvas.h"
#include "ui/widgets/utils/UIUtilsLayout.h"

namespace grix {
namespace {

// The pointer keeps to the frame's middle part: this many times less than half the room beside it.
constexpr float kStingerRoomDivisor = 2.2f;

}  // namespace

void StingerPopUp::Describe(Archive& archive) {
    GRIX_FIELDS(archive, stinger, popup, content, backgroundFade, dummyTarget);
}

void StingerPopUp::Init(bool showBackgroundFade) {
    if (backgroundFade) {
        backgroundFade->SetActive(showBackgroundFade);
    }
    forceUpdateTransformCount = 0;
}

void StingerPopUp::SetStingerTarget(RectTransform& target) {
    stingerTarget = Ref<RectTransform>(&target);
    targetSet = true;
    // This first pass gives the frame its size and place for the layout rebuild; the pass after
    // the rebuild uses the sizes that result.
    UpdateTransform();
    if (content) {
        UIUtils::RefreshUI(content->GetNode());
    }
    if (popup) {
        UIUtils::RefreshUI(popup->GetNode());
    }
    UpdateTransform();
    forceUpdateTransformCount = 1;
}

void StingerPopUp::SetStingerTarget(RectTransform* target) {
    if (target != nullptr) {
        SetStingerTarget(*target);
        return;
    }
    stingerTarget = nullptr;
    // targetSet is separate from stingerTarget because the dummy target fills stingerTarget
    // without setting it. OnFrame therefore keeps following the dummy until a real target comes.
    targetSet = false;
    UpdateTransform();
}

void StingerPopUp::OnFrame() {
    if (!targetSet && dummyTarget && engine::EditorMode::IsEnabled()) {
        stingerTarget = dummyTarget;
        UpdateTransform();
    }
    if (forceUpdateTransformCount > 0) {
        --forceUpdateTransformCount;
        UpdateTransform();
    } else if (targetSet && stingerTarget && stingerTarget->GetNode().Position() != placedTargetPosition) {
        // The target moves, as a screen that slides in or a list that scrolls under the popup moves it: the popup
        // follows, where it would point at where the target stood when it was tapped.
        UpdateTransform();
    }
}

void StingerPopUp::UpdateTransform() {
    if (content && popup) {
        popup->SetSizeDelta(content->Size());
    }
    // Undoes the shifts of the previous placement before new ones are worked out; otherwise each
    // call would push the frame further.
    if (popup && homeRecorded) {
        Node& frame = popup->GetNode();
        frame.SetLocalPosition(Vector3(homePosition.x, homePosition.y, frame.LocalPosition().z));
    }

    if (stingerTarget && stinger && popup) {
        Node& pointer = stinger->GetNode();
        Node& frame = popup->GetNode();
        pointer.SetActive(true);
        // Recorded once, before the first move, as later the frame no longer stands at its home
        // place.
        if (!homeRecorded) {
            homePosition = frame.LocalPosition();
            homeRecorded = true;
        }

        const Vector3 target = stingerTarget->GetNode().Position();
        placedTargetPosition = target;
        pointer.SetPosition(Vector3(target.x, pointer.Position().y, pointer.Position().z));
        // Moves the frame by the height still missing between pointer and target; the pointer
        // travels with it.
        frame.SetPosition(frame.Position() + Vector3(0, target.y - pointer.Position().y, 0));

        // For a frame 500 wide and a pointer 60 wide the limit is 440 / 2.2 = 200. A pointer at
        // 260 gives a shift of 60: the frame moves 60 to the right and the pointer goes back to
        // 200 within it, still over the target. At -230 the shift is -30.
        const float limit = (popup->Width() - stinger->Width()) / kStingerRoomDivisor;
        const float pointerX = pointer.LocalPosition().x;
        float shift = 0;
        if (pointerX > limit) {
            shift = pointerX - limit;
        } else if (pointerX < -limit) {
            shift = pointerX + limit;
        }
        if (shift != 0) {
            frame.SetLocalPosition(frame.LocalPosition() + Vector3(shift, 0, 0));
            pointer.SetLocalPosition(pointer.LocalPosition() - Vector3(shift, 0, 0));
        }
        // Last of the moves, because it may hide the pointer that was switched on above.
        ClampOntoScreen();
    } else if (stinger) {
        stinger->GetNode().SetActive(false);
    }

    if (content && popup) {
        Node& inner = content->GetNode();
        const Vector3 framePosition = popup->GetNode().Position();
        inner.SetPosition(Vector3(framePosition.x, framePosition.y, inner.Position().z));
    }
}

// Uses the shared menu canvas, or the nearest one above this node when there is none. With
// neither, the frame stays where it was placed.
void StingerPopUp::ClampOntoScreen() {
    const Globals* globals = Globals::GetDontCreate();
    const MenuCanvas* menuCanvas =
        globals != nullptr && globals->menuCanvas ? globals->menuCanvas.Get() : GetComponentInParent<MenuCanvas>(true);
    if (menuCanvas != nullptr && menuCanvas->ClampToScreen(*popup)) {
        stinger->GetNode().SetActive(false);
    }
}

Vector3 StingerPopUp::KeepFullyOnScreen(const RectTransform& rect, const RectTransform& screenRect,
                                        const Vector3& newPos) {
    // A rectangle larger than the screen is held at the middle.
    const float roomX = std::max(0.0f, (screenRect.SizeDelta().x - rect.SizeDelta().x) / 2);
    // Half the free room each way: a screen of 1000 and a rectangle of 400 leave 300, so 350
    // becomes 300. The floor of 0 also keeps the lower bound of std::clamp from passing the upper
    // one.
    const float roomY = std::max(0.0f, (screenRect.SizeDelta().y - rect.SizeDelta().y) / 2);
    return Vector3(std::clamp(newPos.x, -roomX, roomX), std::clamp(newPos.y, -roomY, roomY), newPos.z);
}

}  // namespace grix
