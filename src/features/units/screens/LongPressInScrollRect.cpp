#include "features/units/screens/LongPressInScrollRect.h"

#include <cmath>

#include "base/Archive.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/ScrollView.h"
#include "features/units/screens/UnitCard.h"

namespace grix {
namespace {

/// A slide sideways by more than this, in one event, is no longer a press.
constexpr float kSidewaysCancel = 2;

/// Every scroll view on the node and above it, nearest first.
void ToScrollViews(const Node& node, void (IDragHandler::*handler)(PointerEvent&), PointerEvent& event) {
    for (const Node* level = &node; level != nullptr; level = level->Parent()) {
        for (engine::ScrollView* view : level->GetComponents<engine::ScrollView>()) {
            (view->*handler)(event);
        }
    }
}

/// Every unit card on the node and above it, nearest first.
void ToUnitCards(const Node& node, void (UnitCard::*handler)()) {
    for (const Node* level = &node; level != nullptr; level = level->Parent()) {
        for (UnitCard* card : level->GetComponents<UnitCard>()) {
            (card->*handler)();
        }
    }
}

}  // namespace

void LongPressInScrollRect::Describe(Archive& archive) {
    engine::Graphic::Describe(archive);
}

void LongPressInScrollRect::OnPotentialDrag(PointerEvent& event) {
    ToScrollViews(GetNode(), &IDragHandler::OnPotentialDrag, event);
}

void LongPressInScrollRect::OnBeginDrag(PointerEvent& event) {
    ignoreClick = false;
    ToScrollViews(GetNode(), &IDragHandler::OnBeginDrag, event);
}

void LongPressInScrollRect::OnDrag(PointerEvent& event) {
    if (std::abs(event.delta.x) > kSidewaysCancel && !ignoreClick) {
        ignoreClick = true;
        ToUnitCards(GetNode(), &UnitCard::OnPointerUp);
        ToUnitCards(GetNode(), &UnitCard::IgnoreNextClick);
    }
    ToScrollViews(GetNode(), &IDragHandler::OnDrag, event);
}

void LongPressInScrollRect::OnEndDrag(PointerEvent& event) {
    ignoreClick = false;
    ToScrollViews(GetNode(), &IDragHandler::OnEndDrag, event);
}

void LongPressInScrollRect::OnPointerDown(PointerEvent& /*event*/) {
    ToUnitCards(GetNode(), &UnitCard::OnPointerDown);
}

void LongPressInScrollRect::OnPointerUp(PointerEvent& /*event*/) {
    ToUnitCards(GetNode(), &UnitCard::OnPointerUp);
}

}  // namespace grix
