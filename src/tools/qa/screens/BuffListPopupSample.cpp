#include <stdexcept>

#include "features/guildboss/screens/BuffListPopup.h"
#include "features/pvp/screens/PvpDuelMenu.h"
#include "features/pvp/screens/PvpMenu.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// The arena's buffs, as the duel panel's boost button opens them: the rating and mana buffs with their boosters in
/// the arena's store.
const ScreenSampleRegistration buffListPopup({.name = "BuffListPopup",
                                              .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                  SampleData::ReadyForTheArena(context);
                                                  PvpMenu& arena = *context.menus.GetPvpMenu();
                                                  arena.Show({});
                                                  arena.GetDuelMenu()->OnBuffButtonPressed();
                                                  BuffListPopup* popup = context.menus.GetPvpBuffsPopup(false);
                                                  if (popup == nullptr || !popup->IsOpen()) {
                                                      throw std::runtime_error("the arena's buffs did not open");
                                                  }
                                                  return *popup;
                                              },
                                              .settleSeconds = 2});

// Each card buys its buff: the tour looks and goes back.
const TourStepRegistration buffListPopupTour({.screen = "BuffListPopup"});

}  // namespace
}  // namespace grix
