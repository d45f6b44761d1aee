#pragma once

#include <string>

#include "battle/behaviors/UnitBehavior.h"

namespace grix {

class Board;
class GameEvents;

struct EventRelayBehaviorDefinition : UnitBehaviorDefinition {
    // The happenings that are relayed
    bool baselineAttackedEvent = false;
    bool baselineDestroyedEvent = false;
    bool boardHPZeroEvent = false;
    bool spawnedEvent = false;
    /// Whose board's happenings count.
    bool playerSide = false;
    bool enemySide = false;
    /// A unit event that is relayed.
    std::string receiveEvent;
    /// Sent in this order.
    std::string sendEvent;
    std::string sendEvent2;
    std::string sendEvent3;

    GRIX_EXPOSED_FIELDS(UnitBehaviorDefinition, baselineAttackedEvent, baselineDestroyedEvent, boardHPZeroEvent,
                        spawnedEvent, playerSide, enemySide, receiveEvent, sendEvent, sendEvent2, sendEvent3);
};

/// Turns happenings of the battle, or one unit event, into unit events of its own unit. A relay that would feed
/// itself is refused when it is made.
class EventRelayBehavior final : public DefinedBehavior<EventRelayBehaviorDefinition> {
public:
    EventRelayBehavior(Definition populated, Unit& unit, GameEvents& gameEvents);

    void OnSpawnedAndStill() override;
    void OnEvent(std::string_view eventName) override;
    void Destroy() override;

    void SendEvent();

private:
    void RegisterGameEvent();
    void BaselineDamaged(Board& board, const AttackResult& attackResult, bool triggerNumberEffect);
    void BaselineDestroyed(Board& board);
    void BoardHPZero(Board& board);
    void RelayFor(const Board& board);

    GameEvents& gameEvents;
    /// Empty when the relay would answer its own events.
    std::string receiveEvent;
};

}  // namespace grix
