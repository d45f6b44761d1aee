/*
 * Registers a sample for each of two store popups, and a tour step for the conversion popup alone.
 * The registrations are namespace-scope constants built during static initialization, whereas the
 * lambdas they hold do their work only when called with a context.
 */
#include "features/store/screens/CurrencyWidgets.h"
#include "features/store/screens/GoldGiftPopup.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// As the store's conversion section's info button opens it.
const ScreenSampleRegistration staticConversionPopup({.name = "StaticConversionPopup",
                                                      .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                          // The popup comes from the context's menus and is
                                                          // only borrowed here, so the reference returned
                                                          // below does not point at a local of the lambda.
                                                          StaticConversionPopup& popup =
                                                              *context.menus.GetStaticConversionPopup();
                                                          popup.Show();
                                                          // The lambda's explicit IMenuView& return type
                                                          // passes on this same popup; a deduced type would
                                                          // return by value.
                                                          return popup;
                                                      }});

/// The gift before the first rating request.
const ScreenSampleRegistration goldGiftPopup({.name = "GoldGiftPopup",
                                              .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                  GoldGiftPopup& popup = *context.menus.GetGoldGiftPopup();
                                                  popup.Show();
                                                  return popup;
                                              }});

// Closing is free: the tour looks and goes back.
const TourStepRegistration staticConversionPopupTour({.screen = "StaticConversionPopup",
                                                      .mainAction = "CloseButton",
                                                      .mainActionIsFree = true});

}  // namespace
}  // namespace grix
