#include "features/postgame/screens/DelayedRewardPopup.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// A battle's result left before its loot came, as its continue opens the notice; it closes itself.
const ScreenSampleRegistration delayedRewardPopup({.name = "DelayedRewardPopup",
                                                   .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                       DelayedRewardPopup& popup =
                                                           *context.menus.GetDelayedRewardPopup();
                                                       popup.Show({});
                                                       return popup;
                                                   },
                                                   .settleSeconds = 1});

/// A campaign chest whose claim was still running when the player closed its popup.
const ScreenSampleRegistration delayedChestPopup({.name = "DelayedChestPopup",
                                                  .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                      DelayedRewardPopup& popup = *context.menus.GetDelayedChestPopup();
                                                      popup.Show({}, nullptr);
                                                      return popup;
                                                  },
                                                  .settleSeconds = 1});

}  // namespace
}  // namespace grix
