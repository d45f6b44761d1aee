/*
 * Times a held press and opens the unit's profile once the hold is long enough. Show stores the
 * unit, the encounter and the handler and switches the node on; OnFrame then adds up the time,
 * fills the ring and hands over to OpenUnitProfile. Close zeroes the time, drops the handlers and
 * switches the node off. Init has to come before Show for a profile to open, as the menu registry
 * is set there.
 */
#include "features/units/screens/LongPressToUnitProfileMenuWidget.h"

#include "base/Archive.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/units/screens/UnitProfileMenu.h"
#include "ui/framework/MenuCanvas.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalComponent.h"

namespace grix {
namespace {

/// How far in front of the UI camera the ring stands when it follows the pointer.
constexpr float kPointerDepth = 10;

// Changes the local depth only, so the ring keeps the sideways and upright place that the world
// position just gave it.
void FlattenToMenuPlane(Node& node) {
    Vector3 local = node.LocalPosition();
    local.z = 0;
    node.SetLocalPosition(local);
}

}  // namespace

void LongPressToUnitProfileMenuWidget::Describe(Archive& archive) {
    GRIX_FIELDS(archive, pressToOpenUnitProfileIndicator, pressDurationThreshold, fillDurationThreshold);
}

void LongPressToUnitProfileMenuWidget::Init(MenuSystems& registry) {
    menuSystems = &registry;
    modalComponent = GetComponent<ModalComponent>();
}

// The time is not set here: a Close between two shows is what zeroes it and drops the handler of
// the earlier press.
void LongPressToUnitProfileMenuWidget::Show(const Node& target, const UnitTypeConfig* shownUnit,
                                            std::shared_ptr<Encounter> shownEncounter,
                                            LongPressEvent onUnitViewOpenedFromLongPress) {
    unit = shownUnit;
    encounter = std::move(shownEncounter);
    SetFill(0);
    AdjustToTargetPosition(target);
    onMenuOpened(std::move(onUnitViewOpenedFromLongPress));
    GetNode().SetActive(true);
}

// The unit and the encounter stay stored, so the shared encounter lives on until the next Show
// replaces it.
void LongPressToUnitProfileMenuWidget::Close() {
    ResetPressToOpenUnitProfile();
    RemoveAllEvents();
    GetNode().SetActive(false);
}

// Also answers before Init, by looking the modal up itself; without a modal the node's active
// state decides.
bool LongPressToUnitProfileMenuWidget::IsOpen() const {
    const ModalComponent* modal = modalComponent != nullptr ? modalComponent : GetComponent<ModalComponent>();
    return modal != nullptr ? modal->IsOpen(false) : GetNode().IsActive();
}

void LongPressToUnitProfileMenuWidget::AdjustToTargetPosition(const Node& target) {
    if (!pressToOpenUnitProfileIndicator) {
        return;
    }
    Node& ring = pressToOpenUnitProfileIndicator->GetNode();
    ring.SetPosition(target.Position());
    FlattenToMenuPlane(ring);
}

void LongPressToUnitProfileMenuWidget::AdjustToMousePosition() {
    if (!pressToOpenUnitProfileIndicator || menuSystems == nullptr || !menuSystems->menuCanvas.uiCamera) {
        return;
    }
    const Vector2 pointer = engine::Input::MousePosition();
    Node& ring = pressToOpenUnitProfileIndicator->GetNode();
    ring.SetPosition(
        menuSystems->menuCanvas.uiCamera->ScreenToWorldPoint(Vector3(pointer.x, pointer.y, kPointerDepth)));
    FlattenToMenuPlane(ring);
}

void LongPressToUnitProfileMenuWidget::ResetPressToOpenUnitProfile() {
    pressedForSeconds = 0;
    SetFill(0);
}

void LongPressToUnitProfileMenuWidget::onMenuOpened(LongPressEvent handler) {
    if (handler) {
        delegates.push_back(std::move(handler));
    }
}

void LongPressToUnitProfileMenuWidget::RemoveAllEvents() {
    delegates.clear();
}

void LongPressToUnitProfileMenuWidget::OnFrame() {
    pressedForSeconds += engine::Time::Delta();
    // With the default thresholds of 0.2 and 0.6, a hold of 0.3 seconds shows the ring half full.
    if (pressedForSeconds > fillDurationThreshold) {
        // The ring appears part-filled: the wait before it counts too.
        SetFill(pressedForSeconds / pressDurationThreshold);
    }
    if (pressedForSeconds > pressDurationThreshold) {
        OpenUnitProfile();
    }
}

void LongPressToUnitProfileMenuWidget::OpenUnitProfile() {
    ResetPressToOpenUnitProfile();
    // A ring that no registry initialised, as on a stage of its own, has no profile to ask.
    UnitProfileMenu* profile = menuSystems != nullptr ? menuSystems->GetUnitProfileMenu(false) : nullptr;
    // With a profile open already, the time starts again from zero, but the ring and its handlers
    // stay.
    if (profile != nullptr && profile->IsOpen()) {
        return;
    }

    // The card ignores the click that ends this press.
    for (const LongPressEvent& handler : std::exchange(delegates, {})) {
        // The member list was emptied before the loop, so a handler that subscribes or closes the
        // ring does not change the list being walked.
        handler();
    }
    // The snapshot keeps the stack as it is, for the profile's close to bring back.
    if (UnitProfileMenu* opened = menuSystems != nullptr ? menuSystems->GetUnitProfileMenu() : nullptr) {
        opened->ShowOnSnapshot(unit, nullptr, encounter.get());
    }
    Close();
}

void LongPressToUnitProfileMenuWidget::SetFill(float amount) {
    if (pressToOpenUnitProfileIndicator) {
        pressToOpenUnitProfileIndicator->SetFillAmount(amount);
    }
}

}  // namespace grix
