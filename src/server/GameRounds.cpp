/*
 * Keeps one player's open battles as JSON rows in a table, with starts and ends staged in memory
 * until Commit writes them. Look-ups ask `changed` first, then `endedAll`, and only then the
 * table, so that an event sees its own starts and ends before they are stored. Commit empties the
 * staged state, after which the table alone answers again.
 */
#include "server/GameRounds.h"

#include "base/Archive.h"
#include "base/Json.h"
#include "server/ServerDatabase.h"

namespace grix {

void GameRoundRecord::Describe(Archive& archive) {
    GRIX_FIELDS(archive, gameRoundId, locationId, encounterIndex, liveEventId, encounterSetId, gameplaySeed,
                unitLootSeed, droppableUnitIds, startedOnMs, startedOnMachineMs, levelId, enemyHp, buffIds,
                unitModifiers, liveEventUnitModifierIds, startHp);
}

std::optional<GameRoundRecord> GameRounds::Find(const std::string& gameRoundId) const {
    // A staged null is returned as it is, so that a battle ended in this event is not found again
    // in its stored row.
    if (const auto staged = changed.find(gameRoundId); staged != changed.end()) {
        return staged->second;
    }
    if (endedAll) {
        return std::nullopt;
    }
    auto query = database.Prepare("SELECT round FROM game_rounds WHERE user_id = ? AND game_round_id = ?");
    if (!query.Bind(1, userId).Bind(2, gameRoundId).Step()) {
        return std::nullopt;
    }
    return FromJson<GameRoundRecord>(query.Text(0), {.source = "stored game round"});
}

void GameRounds::Start(GameRoundRecord round) {
    // The id is copied out first, because the record that holds it is moved away in the same call
    // below.
    std::string id = round.gameRoundId;
    changed.insert_or_assign(std::move(id), std::move(round));
}

void GameRounds::End(const std::string& gameRoundId) {
    changed.insert_or_assign(gameRoundId, std::nullopt);
}

void GameRounds::EndAll() {
    changed.clear();
    endedAll = true;
}

void GameRounds::EndAt(const std::string& locationId) {
    EndWhere([&locationId](const GameRoundRecord& round) { return round.locationId == locationId; });
}

void GameRounds::EndWhere(const std::function<bool(const GameRoundRecord&)>& ends) {
    if (!endedAll) {
        auto query = database.Prepare("SELECT game_round_id, round FROM game_rounds WHERE user_id = ?");
        query.Bind(1, userId);
        std::vector<std::string> ended;
        while (query.Step()) {
            std::string gameRoundId = query.Text(0);
            // The staged state replaces the stored one: an ended battle stays ended, and a
            // restarted one is judged by its new record in the loop below.
            if (changed.contains(gameRoundId)) {
                continue;
            }
            if (ends(FromJson<GameRoundRecord>(query.Text(1), {.source = "stored game round"}))) {
                ended.push_back(std::move(gameRoundId));
            }
        }
        for (std::string& gameRoundId : ended) {
            changed.insert_or_assign(std::move(gameRoundId), std::nullopt);
        }
    }
    for (auto& [gameRoundId, round] : changed) {
        if (round && ends(*round)) {
            round.reset();
        }
    }
}

void GameRounds::Commit() {
    // The sweeping delete has to come first; after the inserts it would also remove the battles
    // started since EndAll.
    if (endedAll) {
        database.Prepare("DELETE FROM game_rounds WHERE user_id = ?").Bind(1, userId).Step();
        endedAll = false;
    }
    for (const auto& [gameRoundId, round] : changed) {
        if (round) {
            database.Prepare("INSERT OR REPLACE INTO game_rounds (user_id, game_round_id, round) VALUES (?, ?, ?)")
                .Bind(1, userId)
                .Bind(2, gameRoundId)
                .Bind(3, ToJson(*round))
                .Step();
        } else {
            database.Prepare("DELETE FROM game_rounds WHERE user_id = ? AND game_round_id = ?")
                .Bind(1, userId)
                .Bind(2, gameRoundId)
                .Step();
        }
    }
    changed.clear();
}

}  // namespace grix
