/*
 * Turns a right click into a class-wide selection and hands other clicks to the next graphic in
 * the raycast. Init gives each picker its product and location; OnFrame decides whether it catches
 * the pointer. The selection is static, so the latest right click on any picker replaces the one
 * before.
 */
#include "features/store/screens/DebugInspectOffer.h"

#include <algorithm>
#include <vector>

#include "base/Archive.h"
#include "core/engine/KeyboardInputUtil.h"
#include "core/logging/GrixLogger.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/events/UiEvents.h"
#include "ui/input/Touchable.h"

namespace grix {

void DebugInspectOffer::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, touchable);
}

void DebugInspectOffer::Init(std::shared_ptr<const Product> shownProduct, const std::string& displayLocation) {
    product = std::move(shownProduct);
    productDisplayLocation = displayLocation;
}

void DebugInspectOffer::ResetSelection() {
    selectedProduct = nullptr;
    selectedProductDisplayLocation.clear();
}

void DebugInspectOffer::OnFrame() {
    // Without Shift the picker is no raycast target, so clicks reach the offer directly.
    touchable->SetRaycastTarget(KeyboardInputUtil::ShiftActive());
}

void DebugInspectOffer::OnPointerClick(engine::PointerEvent& event) {
    if (event.button == engine::MouseButton::Right) {
        selectedProduct = product;
        selectedProductDisplayLocation = productDisplayLocation;
        GrixLogger::LogDebug(LogTopic::Store, "Inspecting offer {} at {}", product != nullptr ? product->productId : "",
                             productDisplayLocation);
        return;
    }
    // The click goes on to the graphic under the picker's own.
    const std::vector<engine::UiHit> hits = engine::Canvas::Raycast(event.position);
    // Finds the picker in the hit list. With hits A, picker, B, C the click goes to B; if the
    // picker is last or absent, it goes nowhere.
    const auto own = std::ranges::find_if(
        hits, [this](const engine::UiHit& hit) { return &hit.graphic->GetNode() == &touchable->GetNode(); });
    if (own != hits.end() && own + 1 != hits.end()) {
        // A copy gets the new target, so the caller's event stays unchanged.
        engine::PointerEvent passed = event;
        passed.target = &(own + 1)->graphic->GetNode();
        engine::UiEvents::SendClick(passed.target.Get(), passed);
    }
}

}  // namespace grix
