#pragma once

#include <concepts>
#include <cstddef>
#include <string_view>
#include <type_traits>

#include "base/Event.h"

namespace grix {

struct ItemConfig;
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

/// The named forms of subscribing to the bus's argument-free events, for a listener that is a method or a function
/// of a Tracked owner. Removing takes out the latest subscription of that method; a function is removed with all of
/// its owner's subscriptions to that event.
#define GRIX_GLOBAL_EVENT_LISTENERS(Name, event)                                           \
    template <std::derived_from<Tracked> Owner, class Function>                            \
    void AddOn##Name##Listener(Owner* owner, Function function) {                          \
        event.Subscribe(owner, function);                                                  \
    }                                                                                      \
    template <class Function>                                                              \
    void RemoveOn##Name##Listener(const Tracked* owner, Function function) {               \
        if constexpr (std::is_member_function_pointer_v<Function>) {                       \
            event.Unsubscribe(owner, function);                                            \
        } else {                                                                           \
            event.Unsubscribe(owner);                                                      \
        }                                                                                  \
    }                                                                                      \
    /** The listeners with the do-nothing handler every list starts with: 1 means none. */ \
    inline size_t NumOn##Name##Listeners() {                                               \
        return 1 + event.SubscriberCount();                                                \
    }

GRIX_GLOBAL_EVENT_LISTENERS(PauseReplay, onPauseReplay)
GRIX_GLOBAL_EVENT_LISTENERS(RequestRedDotUpdate, onRequestRedDotUpdate)
GRIX_GLOBAL_EVENT_LISTENERS(UnitAdded, onUnitAdded)
GRIX_GLOBAL_EVENT_LISTENERS(UnitRemoved, onUnitRemoved)
GRIX_GLOBAL_EVENT_LISTENERS(GameStateSynced, onGameStateSynced)
GRIX_GLOBAL_EVENT_LISTENERS(TimeTravel, onTimeTravel)

#undef GRIX_GLOBAL_EVENT_LISTENERS

void RequestRedDotUpdate();
/// An item was added to the inventory. Only the badges hear of it: what was added is not passed on.
void OnAddItem(const ItemConfig* item, int amount, bool isCheat);
void UnitAdded();
void UnitRemoved();
void GameStateSynced();
void InvokeOnTimeTravel();
void PauseReplay();
void ShowSaveNotification(std::string_view message);

}  // namespace GlobalEvents
}  // namespace grix
