#pragma once

#include <memory>
#include <string>

#include "content/store/Product.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/events/PointerEvent.h"

namespace grix {

class Touchable;

/// A developer's picker that lies over an offer in a developer's build with cheats on. While Shift is held it catches
/// the pointer: a right click picks its offer for the developers' tools, and any other click goes on to what lies
/// below it, so that the offer still works.
class DebugInspectOffer : public Component, public engine::IPointerHandler {
public:
    void Describe(Archive& archive) override;

    void Init(std::shared_ptr<const Product> shownProduct, const std::string& displayLocation);

    const std::shared_ptr<const Product>& GetProduct() const { return product; }
    const std::string& GetDisplayLocation() const { return productDisplayLocation; }

    /// The offer picked last, and where it was shown; null and empty before any pick.
    static const std::shared_ptr<const Product>& SelectedProduct() { return selectedProduct; }
    static const std::string& SelectedProductDisplayLocation() { return selectedProductDisplayLocation; }
    /// Forgets the pick.
    static void ResetSelection();

    void OnPointerClick(engine::PointerEvent& event) override;
    bool TakesButton(engine::MouseButton /*button*/) const override { return true; }

    Ref<Touchable> touchable;

protected:
    void OnFrame() override;

private:
    static inline std::shared_ptr<const Product> selectedProduct;
    static inline std::string selectedProductDisplayLocation;

    std::shared_ptr<const Product> product;
    std::string productDisplayLocation;
};

}  // namespace grix
