#include "core/events/GlobalEvents.h"

namespace grix::GlobalEvents {

StaticEvent<> onRequestRedDotUpdate;
StaticEvent<> onUnitAdded;
StaticEvent<> onUnitRemoved;
StaticEvent<> onGameStateSynced;
StaticEvent<> onTimeTravel;
StaticEvent<> onPauseReplay;
StaticEvent<const ReplayData&> onStartReplay;

void RequestRedDotUpdate() {
    onRequestRedDotUpdate();
}

void OnAddItem() {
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

}  // namespace grix::GlobalEvents
