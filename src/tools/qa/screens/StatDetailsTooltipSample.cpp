#include "base/Require.h"
#include "content/heroes/HeroStatsData.h"
#include "content/units/UnitConfig.h"
#include "core/time/TimeManager.h"
#include "progress/UserProgressionData.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/collection/StatDetailsTooltip.h"
#include "ui/collection/StatsWithContributions.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// The strength of a unit of the line-up, with where it comes from, as a tap on its stat row opens it.
const ScreenSampleRegistration statDetailsTooltip(
    {.name = "StatDetailsTooltip", .show = [](ScreenSampleContext& context) -> IMenuView& {
         const UnitConfig unit = SampleData::Unit(context);
         const StatsWithContributions stats = StatsWithContributions::CreateUnitStatsWithContributions(
             unit, nullptr, TimeManager::ServerTimeUtc(), context.progression.userProgressionData,
             context.menus.menuSetup, *context.client.universe);
         StatDetailsTooltip& tooltip = *context.menus.GetStatDetailsTooltip();
         tooltip.Show(Required(stats.GetStat(UnitStatType::Strength)));
         return tooltip;
     }});

/// The hero's health, from its level and its gear, as a tap on the hero profile's health opens it.
const ScreenSampleRegistration statDetailsTooltipHero(
    {.name = "StatDetailsTooltip.Hero", .show = [](ScreenSampleContext& context) -> IMenuView& {
         const StatsWithContributions stats = StatsWithContributions::CreateForZozaz(
             TimeManager::ServerTimeUtc(), context.progression.userProgressionData, context.menus.menuSetup,
             *context.client.universe);
         StatDetailsTooltip& tooltip = *context.menus.GetStatDetailsTooltip();
         tooltip.Show(Required(stats.GetStat(HeroStatsData::HeroStat::Hp)));
         return tooltip;
     }});

// Closing is all there is to do on it.
const TourStepRegistration statDetailsTooltipTour({.screen = "StatDetailsTooltip",
                                                   .mainAction = "CloseButton",
                                                   .mainActionIsFree = true});

const MenuOpenBenchmarkRegistration statDetailsTooltipOpenBenchmark({.screen = "StatDetailsTooltip"});

}  // namespace
}  // namespace grix
