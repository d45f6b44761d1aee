#include "base/Require.h"
#include "content/units/UnitConfig.h"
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

/// The strength of a unit of the line-up, with where it comes from, as a long press on the stat opens it.
const ScreenSampleRegistration statDetailsTooltip(
    {.name = "StatDetailsTooltip", .show = [](ScreenSampleContext& context) -> IMenuView& {
         const UnitConfig unit = SampleData::Unit(context);
         const StatsWithContributions stats = StatsWithContributions::CreateUnitStatsWithContributions(
             unit, nullptr, DateTime(), context.progression.userProgressionData, context.menus.menuSetup,
             *context.client.universe);
         StatDetailsTooltip& tooltip = *context.menus.GetStatDetailsTooltip();
         tooltip.Show(Required(stats.GetStat(UnitStatType::Strength)));
         return tooltip;
     }});

}  // namespace
}  // namespace grix
