#include "features/pregame/screens/PreGameMenu.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// The campaign's first location as its marker opens it, with the campaign line-up.
const ScreenSampleRegistration preGameMenu(
    {.name = "PreGameMenu", .show = [](ScreenSampleContext& context) -> IMenuView& {
         PreGameMenu& menu = *context.menus.GetPreGameMenu();
         menu.Show(SampleData::CampaignEncounter(context, SampleData::Location(context)), {}, {}, {}, false, false);
         return menu;
     }});

/// After the first location was lost, with the gold that its enemies dropped.
const ScreenSampleRegistration levelFailedMenu(
    {.name = "PreGameMenu.LevelFailed", .show = [](ScreenSampleContext& context) -> IMenuView& {
         PreGameMenu& menu = *context.menus.GetLevelFailedMenu();
         menu.ShowLevelFailed(
             SampleData::LostBattle(context, SampleData::CampaignEncounter(context, SampleData::Location(context))), {},
             {});
         return menu;
     }});

// Play costs energy and starts a battle: the tour looks and goes back.
const TourStepRegistration preGameMenuTour({.screen = "PreGameMenu", .mainAction = "PlayButton"});

}  // namespace
}  // namespace grix
