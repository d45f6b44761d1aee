/*
 * Moves a live event to a chosen encounter and collected count, both in the player's record and on
 * the server. Cheat_SetCurrentEncounter and Cheat_Collect work out the new position and hand it to
 * Cheat_SetData, which alone writes the event's state, saves it and calls the server.
 * Cheat_Collect changes the player's stock of the event's item before it moves the progress.
 */
#include "features/treasurecaves/logic/TreasureCavesLiveEventProgression.h"

#include <algorithm>

#include "base/Rounding.h"
#include "features/items/logic/ItemProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progression/UserProgression.h"
#include "services/events/GameEventService.h"

namespace grix {

TreasureCavesLiveEventProgression::TreasureCavesLiveEventProgression(UserProgression& userProgression)
    : userProgression(userProgression), userProgressionData(userProgression.userProgressionData) {}

void TreasureCavesLiveEventProgression::Cheat_SetCurrentEncounter(LiveEventProgressionData& liveEvent,
                                                                  int encounterIndex) {
    const int collected = liveEvent.treasureCavesEvent ? liveEvent.treasureCavesEvent->numCollected : 0;
    Cheat_SetData(liveEvent, encounterIndex, collected);
}

void TreasureCavesLiveEventProgression::Cheat_SetData(LiveEventProgressionData& liveEvent, int encounterIndex,
                                                      int numCollected) {
    if (liveEvent.treasureCavesEvent) {
        TreasureCavesLiveEventState& state = *liveEvent.treasureCavesEvent;
        // This is -1 for an event without encounters, so the inner max keeps the upper bound at 0.
        // With five encounters, index 7 becomes 4.
        const int lastEncounter = static_cast<int>(state.numNeeded.size()) - 1;
        state.encounterIndex = Clamp(encounterIndex, 0, std::max(0, lastEncounter));
        // The limit depends on the encounter index just clamped, so that has to be stored first.
        // It stops one short of the goal: with 10 needed, 12 becomes 9.
        state.numCollected =
            Clamp(numCollected, 0, std::max(0, state.GetNumNeededOnEncounter(state.encounterIndex) - 1));
        userProgressionData.SaveNow();
    }
    userProgression.gameEventService.Cheat_SetTreasureCavesLiveEventData(liveEvent.liveEventId, encounterIndex,
                                                                         numCollected);
}

void TreasureCavesLiveEventProgression::Cheat_Collect(LiveEventProgressionData& liveEvent, int delta) {
    if (!liveEvent.treasureCavesEvent) {
        return;
    }
    const TreasureCavesLiveEventState& state = *liveEvent.treasureCavesEvent;
    ItemProgression& items = *userProgression.itemProgression;
    if (delta < 0) {
        // Discards at most what the player owns: -5 with three items in stock takes three.
        items.Cheat_TryDiscardItem(state.collectItem,
                                   std::min(-delta, userProgressionData.items.GetAmountOf(state.collectItem)));
    } else {
        items.Cheat_AddItem(state.collectItem, delta, true);
    }
    const int collected = state.numCollected + delta;
    const int encounter = state.encounterIndex;
    // A surplus isn't carried over: with 8 of 10 collected, a delta of 3 gives 11 and starts the
    // next encounter at 0.
    if (collected < 0) {
        Cheat_SetData(liveEvent, encounter - 1, 0);
    } else if (collected >= state.GetNumNeededOnCurrentEncounter()) {
        Cheat_SetData(liveEvent, encounter + 1, 0);
    } else {
        Cheat_SetData(liveEvent, encounter, collected);
    }
}

}  // namespace grix
