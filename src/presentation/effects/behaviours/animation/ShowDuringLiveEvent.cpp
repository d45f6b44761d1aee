/*
 * Sets the node's active state by comparing the player's running season events with the wanted
 * answer. It does so at start and after each game-state sync.
 */
#include "presentation/effects/behaviours/animation/ShowDuringLiveEvent.h"

#include "base/Archive.h"
#include "core/events/GlobalEvents.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progression/HeadlessGlobals.h"

namespace grix {

bool ShowDuringLiveEvent::IsSeasonalEventActive(SeasonalEventType seasonType) {
    const HeadlessGlobals* globals = HeadlessGlobals::GetHeadlessDontCreate();
    // Without player data no event counts as running, so a node with showDuringEvent off is shown.
    if (globals == nullptr || globals->userProgressionData == nullptr) {
        return false;
    }
    const LiveEventsProgressionData& liveEvents = globals->userProgressionData->liveEvents;
    for (const auto& event : liveEvents.GetActiveLiveEventsForType(LiveEventType::Season)) {
        if (event->seasonType == seasonType) {
            return true;
        }
    }
    return false;
}

void ShowDuringLiveEvent::Describe(Archive& archive) {
    GRIX_FIELDS(archive, seasonType, showDuringEvent);
}

void ShowDuringLiveEvent::OnStart() {
    Refresh();
    // The subscription lasts until destruction rather than until disabling, because Refresh may
    // deactivate this very node and must still be called to show it again.
    GlobalEvents::onGameStateSynced.Subscribe(this, &ShowDuringLiveEvent::Refresh);
}

void ShowDuringLiveEvent::OnDestroy() {
    // Left subscribed, the event would go on to call a destroyed component.
    GlobalEvents::onGameStateSynced.Unsubscribe(this, &ShowDuringLiveEvent::Refresh);
}

void ShowDuringLiveEvent::Refresh() {
    GetNode().SetActive(IsSeasonalEventActive(seasonType) == showDuringEvent);
}

}  // namespace grix
