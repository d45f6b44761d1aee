/*
 * Registers the unit info popup as a sample that opens it on a sample unit, as a tour step and as
 * an opening benchmark, all three sharing one screen name.
 */
#include "content/units/UnitConfig.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/collection/UnitInfoPopup.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

const ScreenSampleRegistration unitInfoPopup({.name = "UnitInfoPopup",
                                              .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                  UnitInfoPopup& popup = *context.menus.GetUnitInfoPopup();
                                                  popup.Show(SampleData::Unit(context), nullptr, {}, "qa-screens");
                                                  return popup;
                                              }});

// Names no buttons to open and no main action, unlike the profile's tour, whose rank-up spends
// stones and gold.
const TourStepRegistration unitInfoPopupTour({.screen = "UnitInfoPopup"});

const MenuOpenBenchmarkRegistration unitInfoPopupOpenBenchmark({.screen = "UnitInfoPopup"});

}  // namespace
}  // namespace grix
