#include "features/referral/screens/ReferralProgramMenu.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// As the settings open it for a player whom nobody invited yet: the own code and the field for a friend's.
const ScreenSampleRegistration referralProgramMenu({.name = "ReferralProgramMenu",
                                                    .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                        ReferralProgramMenu& menu =
                                                            *context.menus.GetReferralProgramMenu();
                                                        menu.Show();
                                                        return menu;
                                                    }});

// Registering a code asks the back end once: the tour looks and goes back.
const TourStepRegistration referralProgramMenuTour({.screen = "ReferralProgramMenu", .mainAction = "Submit"});

}  // namespace
}  // namespace grix
