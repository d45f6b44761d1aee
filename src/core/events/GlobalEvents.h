#pragma once

#include <string_view>

#include "base/Event.h"

namespace grix {

struct ReplayData;

/// The meta-game's event bus, between the progression logic that raises and the menus that come and go. Unlike the
/// battle's buses it outlives scenes. Main thread only.
///
///     GlobalEvents::onGameStateSynced.Subscribe(this, &QuestMenu::Refresh);
///     GlobalEvents::RequestRedDotUpdate();
namespace GlobalEvents {

/// The player record changed in a way that may light or clear a badge.
extern StaticEvent<> onRequestRedDotUpdate;

// The collection changed. Listeners read it again, so the unit is not passed.
extern StaticEvent<> onUnitAdded;
extern StaticEvent<> onUnitRemoved;

/// The server's full player state has been applied to the local records.
extern StaticEvent<> onGameStateSynced;

/// The developers' time travel moved the clock.
extern StaticEvent<> onTimeTravel;

/// The battle met an action it could not apply, so a running replay should stop there.
extern StaticEvent<> onPauseReplay;

/// Raised by the battle scene before it loads a replay's level.
extern StaticEvent<const ReplayData&> onStartReplay;

/// Something was saved or sent. The composition root shows the message to developers who asked for that.
extern StaticEvent<std::string_view> onSaveNotification;

void RequestRedDotUpdate();
void OnAddItem();
void UnitAdded();
void UnitRemoved();
void GameStateSynced();
void InvokeOnTimeTravel();
void PauseReplay();
void ShowSaveNotification(std::string_view message);

}  // namespace GlobalEvents
}  // namespace grix
