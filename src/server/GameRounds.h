#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "messages/config/UnitModifierConfigDto.h"

namespace grix {

class Archive;
class ServerDatabase;

/// One battle that the player has started and not yet ended: where, and the seeds that its loot is rolled from.
struct GameRoundRecord {
    std::string gameRoundId;
    std::string locationId;
    int encounterIndex = 0;
    /// The live event whose encounter is played; empty for a battle of no live event.
    std::string liveEventId;
    /// The mode's set or progress id that the start named (a crusade's); empty for none.
    std::string encounterSetId;
    int gameplaySeed = 0;
    int unitLootSeed = 0;
    /// The units whose stones may drop, as the start answer named them; absent when the client started offline.
    std::optional<std::vector<std::string>> droppableUnitIds;
    int64_t startedOnMs = 0;
    /// The start on the machine's own clock, which no time travel moves, for a mode that bounds what the battle's
    /// report claims by how long it can have been played; 0 for any other.
    int64_t startedOnMachineMs = 0;
    /// The level of the encounter begun, and the most health that its other side had at the start, for a mode that
    /// checks the report of the battle's end against them once its encounter may have changed; else empty and 0.
    std::string levelId;
    int enemyHp = 0;
    /// What the device applies to the player's creatures in the battle besides their own progress, as it stood at the
    /// start, so that a report is judged by them even when they have run out since: the buffs that the start's answer
    /// named, the encounter's unit modifiers and the ids of those of the live events that were running.
    std::vector<std::string> buffIds;
    std::vector<UnitModifierConfigDto> unitModifiers;
    std::vector<std::string> liveEventUnitModifierIds;
    /// The health that the other side had at the start on the back end's record, where the device may start it with
    /// more (`enemyHp`: a shared encounter that others wore down since the device last heard of it); 0 for a mode that
    /// records none.
    int startHp = 0;

    void Describe(Archive& archive);
};

/// The started battles of one player. Changes are held back until Commit, so that a refused event leaves the stored
/// ones as they were.
class GameRounds {
public:
    GameRounds(ServerDatabase& database, std::string userId) : database(database), userId(std::move(userId)) {}

    /// Null when no such battle is open.
    std::optional<GameRoundRecord> Find(const std::string& gameRoundId) const;
    void Start(GameRoundRecord round);
    void End(const std::string& gameRoundId);
    /// Ends every battle of the player: those stored and those started earlier in this event.
    void EndAll();
    /// Ends every battle of the player begun at the location, stored or started earlier in this event.
    void EndAt(const std::string& locationId);
    /// Ends every battle of the player that `ends` picks, stored or started earlier in this event.
    void EndWhere(const std::function<bool(const GameRoundRecord&)>& ends);
    /// Writes what changed; called inside the event's transaction.
    void Commit();

private:
    ServerDatabase& database;
    std::string userId;
    /// A null entry is an ended battle.
    std::map<std::string, std::optional<GameRoundRecord>> changed;
    /// Whether the stored battles have all ended; those in `changed` were started after.
    bool endedAll = false;
};

}  // namespace grix
