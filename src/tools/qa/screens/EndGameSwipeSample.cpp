#include "features/postgame/screens/EndGameSwipe.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// The hint that a lost battle gives a player with a weak line-up.
const ScreenSampleRegistration endGameSwipe({.name = "EndGameSwipe",
                                             .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                 EndGameSwipe& swipe = *context.menus.GetEndGameSwipe();
                                                 swipe.Show(EgpProgression::Hint::CreatureUpgrade, [] {}, {});
                                                 return swipe;
                                             }});

/// The hint that a lost battle gives when nothing else would help: another line-up.
const ScreenSampleRegistration endGameSwipeChangeLineup({.name = "EndGameSwipe.ChangeLineup",
                                                         .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                             EndGameSwipe& swipe = *context.menus.GetEndGameSwipe();
                                                             swipe.Show(EgpProgression::Hint::ChangeLineup, [] {}, {});
                                                             return swipe;
                                                         }});

/// The same after a battle lost because its turns ran out, which the line under the title says, with the advice of
/// harder blows in place of another line-up.
const ScreenSampleRegistration endGameSwipeTurnsRanOut({.name = "EndGameSwipe.TurnsRanOut",
                                                        .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                            EndGameSwipe& swipe = *context.menus.GetEndGameSwipe();
                                                            swipe.Show(EgpProgression::Hint::ChangeLineup, [] {}, {});
                                                            swipe.ShowTurnsRanOut();
                                                            return swipe;
                                                        }});

/// The hints of a creature's ability and of its idol slots, whose steps lead from the team to the gain.
const ScreenSampleRegistration endGameSwipeAbility({.name = "EndGameSwipe.Ability",
                                                    .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                        EndGameSwipe& swipe = *context.menus.GetEndGameSwipe();
                                                        swipe.Show(EgpProgression::Hint::CreatureAbilityUpgrade, [] {},
                                                                   {});
                                                        return swipe;
                                                    }});
const ScreenSampleRegistration endGameSwipeSlotIdol({.name = "EndGameSwipe.SlotIdol",
                                                     .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                         EndGameSwipe& swipe = *context.menus.GetEndGameSwipe();
                                                         swipe.Show(EgpProgression::Hint::SlotIdol, [] {}, {});
                                                         return swipe;
                                                     }});

}  // namespace
}  // namespace grix
