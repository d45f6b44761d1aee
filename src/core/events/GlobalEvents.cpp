/*
 * Defines the bus's events and the functions that raise them, each passing straight through to one
 * event; `onStartReplay` has no such function and is raised directly.
 */
#include "core/events/GlobalEvents.h"

namespace grix::GlobalEvents {

StaticEvent<> onRequestRedDotUpdate;
StaticEvent<> onUnitAdded;
StaticEvent<> onUnitRemoved;
StaticEvent<> onGameStateSynced;
StaticEvent<> onTimeTravel;
StaticEvent<> onPauseReplay;
StaticEvent<const ReplayData&> onStartReplay;
StaticEvent<std::string_view> onSaveNotification;

void RequestRedDotUpdate() {
    onRequestRedDotUpdate();
}

// Listeners cannot tell this from RequestRedDotUpdate, as both raise the same event.
void OnAddItem(const ItemConfig* /*item*/, int /*amount*/, bool /*isCheat*/) {
    onRequestRedDotUpdate();
}

void UnitAdded() {
    onUnitAdded();
}

void UnitRemoved() {
    onUnitRemoved();
}

void GameStateSynced() {
    onGameStateSynced();
}

void InvokeOnTimeTravel() {
    onTimeTravel();
}

void PauseReplay() {
    onPauseReplay();
}

// The view does not own its text, so a listener that keeps the message must copy it.
void ShowSaveNotification(std::string_view message) {
    onSaveNotification(message);
}

}  // namespace grix::GlobalEvents
