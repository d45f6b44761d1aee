#include <stdexcept>

#include "features/battlepass/screens/BattlePassClaimPopup.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progression/UserProgression.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {
namespace {

/// The season that ended an hour ago, as the map's popups open it: five tiers reached and their free rewards to
/// claim, the VIP lane not bought and teased. Leaving it takes the season off the device again, so that the map's
/// popups do not offer it over the next screens.
const ScreenSampleRegistration battlePassClaimPopup(
    {.name = "BattlePassClaimPopup", .show = [](ScreenSampleContext& context) -> IMenuView& {
         const std::shared_ptr<LiveEventProgressionData> season = SampleData::BattlePass(context, true);
         context.menus.WorldMenu()->Show(nullptr);
         context.menus.TopBar()->Show();
         BattlePassClaimPopup& popup = *context.menus.GetBattlePassClaimPopup();
         UserProgressionData& player = context.progression.userProgressionData;
         const std::string seasonId = season->liveEventId;
         const auto forget = [&player, seasonId] { player.liveEvents.RemoveLiveEvent(seasonId, false); };
         popup.Show(seasonId, forget, forget, false);
         if (!popup.IsOpen()) {
             throw std::runtime_error("the battle pass claim popup did not open");
         }
         return popup;
     }});

// The claim goes to the live events, which this back end does not serve: the tour looks and goes back.
const TourStepRegistration battlePassClaimPopupTour({.screen = "BattlePassClaimPopup"});

const MenuOpenBenchmarkRegistration battlePassClaimPopupOpenBenchmark({.screen = "BattlePassClaimPopup"});

}  // namespace
}  // namespace grix
