#include "features/postgame/screens/PostGameMenu.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// The first location won, its rewards counted in.
const ScreenSampleRegistration postGameMenu(
    {.name = "PostGameMenu",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         PostGameMenu& menu = *context.menus.GetPostGameMenu();
         menu.ShowCampaign(
             SampleData::WonBattle(context, SampleData::CampaignEncounter(context, SampleData::Location(context))),
             false, {});
         return menu;
     },
     .settleSeconds = 6});

}  // namespace
}  // namespace grix
