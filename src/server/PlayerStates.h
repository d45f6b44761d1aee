#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace grix {

class ServerDatabase;
struct PlayerStateDto;

/// The stored player states. A state always holds every section of its hero, empty where nothing is known: the
/// client wipes what a state with a hero leaves out.
namespace PlayerStates {

/// A new player: level 1, every section there and empty.
PlayerStateDto NewPlayer();

/// Fills in the sections that a stored state lacks.
void MakeWhole(PlayerStateDto& player);

/// Throws std::runtime_error for a user without a state.
PlayerStateDto Load(ServerDatabase& database, const std::string& userId);
void Save(ServerDatabase& database, const std::string& userId, const PlayerStateDto& player);
/// The same, with the state already written as JSON.
void SaveText(ServerDatabase& database, const std::string& userId, const std::string& player);
/// The length of the stored state's JSON; 0 for a user without one.
size_t StoredSize(ServerDatabase& database, const std::string& userId);

/// Moves what the stored states of the players, of the kept players and of the templates hold under an item id that
/// the content has since given to something else onto the item that now holds it. Done once for a database, which
/// then records it, so that the old id's own items, once the content grants them, stay where they are.
void MoveRenamedItems(ServerDatabase& database);

}  // namespace PlayerStates

/// The states of the players whose events the rules applied last, kept parsed beside the text that was stored for
/// them, so that a player's next event reads its state without parsing it again. The stored text stays the truth: a
/// state is taken from here only while the database holds the very text it was kept with, so whatever else wrote the
/// state (another request, a restore, a rollback of the write) makes the next read parse the stored one.
class PlayerStateCache {
public:
    /// How many players' states are kept at most.
    static constexpr size_t kMostKept = 256;

    PlayerStateCache();
    PlayerStateCache(const PlayerStateCache&) = delete;
    PlayerStateCache& operator=(const PlayerStateCache&) = delete;
    ~PlayerStateCache();

    /// The player's stored state, as `PlayerStates::Load` reads it: a copy of the kept one, so that a change made to
    /// it and then given up is not kept. Throws std::runtime_error for a user without a state.
    PlayerStateDto Load(ServerDatabase& database, const std::string& userId);
    /// Keeps the state that was just stored for the player as `text`.
    void Keep(const std::string& userId, std::string text, PlayerStateDto player);

private:
    struct Kept;
    std::unordered_map<std::string, std::unique_ptr<Kept>> kept;
};

}  // namespace grix
