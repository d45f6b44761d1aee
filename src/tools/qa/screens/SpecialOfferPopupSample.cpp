#include <memory>
#include <stdexcept>

#include "content/GameConfig.h"
#include "content/store/Product.h"
#include "features/store/screens/SpecialOfferPopup.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// The offer that clearing the first world brings up, as it pops up over the map.
const ScreenSampleRegistration specialOfferPopup(
    {.name = "SpecialOfferPopup", .show = [](ScreenSampleContext& context) -> IMenuView& {
         const std::shared_ptr<const Product> offer = context.content.GetProduct("product_offer_world1_cleared", true);
         if (offer == nullptr) {
             throw std::runtime_error("the sample has no offer for clearing the first world");
         }
         SpecialOfferPopup& popup = *context.menus.GetSpecialOfferPopup();
         popup.Show(offer, nullptr, "WorldMenu", {}, {}, false, true, true);
         return popup;
     }});

// Buying spends gems: the tour looks and goes back.
const TourStepRegistration specialOfferPopupTour({.screen = "SpecialOfferPopup", .mainAction = "BuyButton"});

}  // namespace
}  // namespace grix
