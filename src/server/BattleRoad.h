#pragma once

#include <initializer_list>
#include <map>
#include <string>

#include "base/Enum.h"
#include "content/world/LocationConfig.h"
#include "server/BattleGate.h"
#include "server/GameEventHandlers.h"

namespace grix {

/// What one game mode makes of its battles: how one starts, ends won, ends lost and is won without being played.
/// A mode gives these from its own file, for the location types that are its own (see docs/server.md).
struct BattleRules {
    /// "START_LOCATION_3".
    GameEventHandler start;
    /// "COMPLETE_LOCATION_3".
    GameEventHandler complete;
    /// "FAIL_LOCATION".
    GameEventHandler fail;
    /// "AUTO_WIN_ENCOUNTER"; empty for a mode whose battles are never won unplayed, which refuses it as not served.
    GameEventHandler autoWin;
    /// Whom the mode's battles pay. The end of a battle of a mode that pays what other players share is refused when
    /// its report casts a spell that the player could not; one that pays the player alone counts such a cast for
    /// nothing and keeps its end.
    BattleGate::Pays pays = BattleGate::Pays::Shared;
};

/// The one road of every battle: the start, completion, defeat and unplayed win of a battle go to the rules of the
/// mode that owns the type of the battle's location. A location of a type that no mode has rules for is refused as not
/// served. Held by `GameEventHandlers`.
class BattleRoad {
public:
    /// The game events that travel the road.
    GRIX_NESTED_ENUM(Step, Start, Complete, Fail, AutoWin);

    /// The game event of each step, as the client sends it.
    static const char* EventOf(Step step);

    /// Gives the battles of these location types to the rules. A type has one mode: giving it twice is a programming
    /// error and throws.
    void Add(std::initializer_list<LocationType> types, const BattleRules& rules);
    bool Serves(LocationType type) const { return rules.contains(type); }
    /// Gives a type's battles to other rules in place of its mode's: for a test's own mode, once every type of the
    /// content has a mode.
    void Replace(LocationType type, const BattleRules& given) { rules.insert_or_assign(type, given); }
    /// Takes a type's battles from its mode, so that they are refused as not served: for a test's own road, once every
    /// type of the content has a mode.
    void Withdraw(LocationType type) { rules.erase(type); }

    /// Reads the battle's location from the event and hands the event to its mode's rules, or refuses it.
    GameEventOutcome Handle(Step step, GameEventContext& context, const GameEvent& event) const;

private:
    std::map<LocationType, BattleRules> rules;
};

}  // namespace grix
