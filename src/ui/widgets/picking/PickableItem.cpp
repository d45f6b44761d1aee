/*
 * Runs a one-tap pick on a card and keeps a pulsing frame over a chosen icon. The card starts with
 * its pick button hidden, and a tap runs the owner's callback and then hides the card's
 * background. The frame is active only between Select and Deselect.
 */
#include "ui/widgets/picking/PickableItem.h"

#include <cmath>

#include "base/Archive.h"
#include "engine/scene/Methods.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/controls/Button.h"

namespace grix {
namespace {

// The frame's outline breathes between 0.2 and 1 of its alpha.
constexpr float kOutlineAlpha = 0.6f;
constexpr float kOutlinePulse = 0.4f;
// In radians per second, so one pulse lasts 2π / 10, about 0.63 s.
constexpr float kOutlinePulseSpeed = 10;

}  // namespace

void PickableItem::Describe(Archive& archive) {
    GRIX_FIELDS(archive, itemContainer, pickButton, bg);
    GRIX_METHODS(archive, OnPickButton);
}

void PickableItem::Init(std::function<void()> pick) {
    // An empty callback becomes one that does nothing, so OnPickButton can call it without a test.
    onPick = pick ? std::move(pick) : [] {};
    SetPickable(false);
    if (bg) {
        bg->SetActive(true);
    }
}

void PickableItem::SetPickable(bool pickable) {
    pickButton->GetNode().SetActive(pickable);
}

void PickableItem::OnPickButton() {
    // Called through a copy, because the callback may call Init again and replace onPick while it
    // runs.
    const auto pick = onPick;
    pick();
    if (bg) {
        bg->SetActive(false);
    }
}

void ItemIconSelect::Describe(Archive& archive) {
    GRIX_FIELDS(archive, frameOutline);
}

void ItemIconSelect::Init() {
    GetNode().SetActive(false);
}

void ItemIconSelect::Select(const Node& selectedObject) {
    Node& frame = GetNode();
    frame.SetActive(true);
    if (const RectTransform* selected = selectedObject.GetComponent<RectTransform>()) {
        if (RectTransform* rect = frame.GetComponent<RectTransform>()) {
            rect->SetSize(selected->Size());
        }
    }
    const Vector3 target = selectedObject.Position();
    // Only x and y follow the object; the frame keeps its own depth.
    frame.SetPosition(Vector3(target.x, target.y, frame.Position().z));
}

void ItemIconSelect::Deselect() {
    GetNode().SetActive(false);
}

void ItemIconSelect::OnFrame() {
    if (!frameOutline || !frameOutline->IsEnabled()) {
        return;
    }
    const float alpha = kOutlineAlpha + kOutlinePulse * std::sin(kOutlinePulseSpeed * engine::Time::Now());
    frameOutline->SetColor(Color(1, 1, 1, alpha));
}

}  // namespace grix
