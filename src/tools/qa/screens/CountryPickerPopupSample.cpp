/*
 * Registers one sample, the country picker with "se" already chosen, and a tour step that refers
 * to it by the same screen name.
 */
#include "features/profiles/screens/CountryPickerPopup.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// As a guild's create screen opens it, with the guild's country chosen.
const ScreenSampleRegistration countryPickerPopup({.name = "CountryPickerPopup",
                                                   .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                       CountryPickerPopup& popup = *context.menus.CountryPickerPopup();
                                                       // The country is set before Show, so the popup
                                                       // already has its choice when it opens.
                                                       popup.SetCountry("se");
                                                       popup.Show({});
                                                       return popup;
                                                   }});

// Only the screen is named, so the step's other fields keep their defaults.
const TourStepRegistration countryPickerPopupTour({.screen = "CountryPickerPopup"});

}  // namespace
}  // namespace grix
