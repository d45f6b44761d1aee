#include "support/tools/FestivalPhases.h"

#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventEncounterProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"

namespace grix {

std::shared_ptr<LiveEventProgressionData> FirstPhaseOf(const UserProgressionData& player,
                                                       const LiveEventProgressionData& festival) {
    for (const std::shared_ptr<LiveEventProgressionData>& event : player.liveEvents.liveEvents) {
        if (event == nullptr || event->parentLiveEventId != festival.liveEventId || event->encounters.empty()) {
            continue;
        }
        const auto& first = event->encounters.front()->festivalEventEncounterData;
        if (first && first->phase == 0) {
            return event;
        }
    }
    return nullptr;
}

}  // namespace grix
