#include "features/encounters/screens/UnlockableLockPopup.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// After a chest whose creatures open new rarity tiers in the game modes of the sample content.
const ScreenSampleRegistration unlockableLockPopup({.name = "UnlockableLockPopup",
                                                    .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                        // Epic creatures of every element, which open the
                                                        // crusade's, the caves' and the bounties' epic tiers.
                                                        SampleData::ReadyForTheCrusade(context, false);
                                                        UnlockableLockPopup& popup =
                                                            *context.menus.UnlockableLockPopup();
                                                        popup.Show();
                                                        return popup;
                                                    }});

// Its buttons lead away to the game modes: the tour looks and goes back.
const TourStepRegistration unlockableLockPopupTour({.screen = "UnlockableLockPopup",
                                                    .mainAction = "CloseButton",
                                                    .mainActionIsFree = true});

const MenuOpenBenchmarkRegistration unlockableLockPopupOpenBenchmark({.screen = "UnlockableLockPopup"});

}  // namespace
}  // namespace grix
