/*
 * Registers the daily login bonus's element, screen, popup and tab with the engine as component
 * types, in one call.
 */
#include "features/schedules/screens/ScheduleScreenTypes.h"

#include "engine/scene/ComponentTypes.h"
#include "features/schedules/screens/DailyRewardMenu.h"

namespace grix {

void RegisterScheduleScreenTypes() {
    engine::RegisterComponents<DailyRewardElement, DailyRewardMenu, DailyLoginBonusPopup, DailyLoginBonusTab>();
}

}  // namespace grix
