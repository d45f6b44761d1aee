#pragma once

#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/events/PointerEvent.h"

namespace grix {

/// An invisible touch area over a unit card in a scrolling list. It hands presses to the card and drags to the scroll
/// views around it, so that the list still scrolls under the finger, and a sideways slide cancels the card's long
/// press.
class LongPressInScrollRect : public engine::Graphic, public IPointerHandler, public IDragHandler {
public:
    void Describe(Archive& archive) override;

    /// The current drag has cancelled the press: the card then ignores the click that ends it.
    bool IgnoresClick() const { return ignoreClick; }

    void OnPotentialDrag(PointerEvent& event) override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;
    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;

private:
    bool ignoreClick = false;
};

}  // namespace grix
