/*
 * Turns the player JSON held in the users table into whole state objects and back. Both loads run
 * MakeWhole on what they parse, so callers get the hero's sections even where the stored text
 * lacks them, and the stored text is not rewritten by a read. PlayerStateCache holds a parsed
 * state beside the exact text it came from and compares that text with the database at each load.
 * MoveRenamedItems is a one-time pass over three tables, in one transaction with the setting that
 * marks it as done.
 */
#include "server/PlayerStates.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "base/Json.h"
#include "core/logging/ZTLogger.h"
#include "messages/state/PlayerStateDto.h"
#include "server/PlayerChanges.h"
#include "server/ServerAnswers.h"
#include "server/ServerDatabase.h"

namespace grix {
namespace {

// Creates a section only where there is none, so stored content stays untouched and a second call
// changes nothing.
template <typename T>
void Ensure(std::optional<T>& section) {
    if (!section) {
        section.emplace();
    }
}

/// The renames that MoveRenamedItems has done, recorded in the database's settings.
constexpr const char* kRenamesSetting = "items_renamed";

struct RenamedItem {
    const char* was;
    const char* now;
};

/// A crusade's creature boxes and wheel spins were held as its rare and its legendary banners, which no crusade of the
/// content then paid out; they have items of their own.
constexpr RenamedItem kRenamedItems[] = {
    {"currency_crusade_rare", "crusade_creature_box"},
    {"currency_crusade_legendary", "crusade_wheel_spin"},
};
// Compared with the recorded number by `>=`: a database that recorded 1 skips the pass, and
// raising this to 2 would run the whole rename list over it once more.
constexpr int64_t kRenamesDone = 1;

/// The state with its items under their new ids, or nothing when it held none of the old ones.
std::optional<std::string> Renamed(const std::string& stored) {
    PlayerStateDto player = FromJson<PlayerStateDto>(stored, {.source = "stored player"});
    if (!player.hero || !player.hero->inventory) {
        return std::nullopt;
    }
    std::vector<ItemAmountDto>& items = player.hero->inventory->items;
    bool moved = false;
    for (const RenamedItem& renamed : kRenamedItems) {
        const auto old = std::ranges::find(items, renamed.was, &ItemAmountDto::itemId);
        if (old == items.end()) {
            continue;
        }
        // The amount is copied before the erase, which invalidates `old`.
        const int amount = old->amount;
        items.erase(old);
        moved = true;
        // An entry of nothing is dropped without a successor, yet `moved` is already set, so the
        // state is still written back without it.
        if (amount <= 0) {
            continue;
        }
        // An item already held is added to, so that its id keeps a single entry: 3 of the old item
        // and 2 of the new one become one entry of 5.
        if (const auto held = std::ranges::find(items, renamed.now, &ItemAmountDto::itemId); held != items.end()) {
            held->amount += amount;
        } else {
            items.push_back(ItemAmountDto{.itemId = renamed.now, .amount = amount});
        }
    }
    return moved ? std::optional<std::string>(ToJson(player)) : std::nullopt;
}

}  // namespace

PlayerStateDto PlayerStates::NewPlayer() {
    PlayerStateDto player;
    player.hero.emplace();
    player.hero->level = 1;
    MakeWhole(player);
    return player;
}

// The order matters: the hero comes before its sections, and progress before the game modes inside
// it, since each is dereferenced right after it is ensured.
void PlayerStates::MakeWhole(PlayerStateDto& player) {
    Ensure(player.hero);
    HeroPlayerStateDto& hero = *player.hero;
    Ensure(hero.equipment);
    Ensure(hero.inventory);
    Ensure(hero.units);
    Ensure(hero.progress);
    Ensure(hero.energy);
    Ensure(hero.quests);
    Ensure(hero.dynamicRewardSchedules);
    Ensure(hero.experiments);
    Ensure(hero.products);
    Ensure(hero.inbox);
    Ensure(hero.ftue);
    Ensure(hero.liveEvents);
    Ensure(hero.buffs);
    Ensure(hero.loyalty);
    Ensure(hero.leaderboards);
    Ensure(hero.debugData);
    Ensure(hero.settings);
    Ensure(hero.cooldownPools);
    Ensure(hero.scorePools);
    Ensure(hero.loot);
    Ensure(hero.spells);
    Ensure(hero.referralState);
    Ensure(hero.ads);
    // The client replaces its line-ups only with a state that has them: an empty list says the player has none.
    Ensure(hero.progress->gameModes);
    Ensure(hero.progress->gameModes->gameModeLineups);
    // The client shows the loyalty tier's progress out of the points to the next tier.
    hero.loyalty->pointsToNextTier = PlayerChanges::LoyaltyPointsToNextTier(hero.loyalty->tier);
    // The client reads the energy only with the time it was counted from.
    if (hero.energy->lastUpdatedThreshold.empty()) {
        hero.energy->lastUpdatedThreshold = std::to_string(ServerAnswers::NowMs());
    }
}

PlayerStateDto PlayerStates::Load(ServerDatabase& database, const std::string& userId) {
    auto query = database.Prepare("SELECT player FROM users WHERE user_id = ?");
    if (!query.Bind(1, userId).Step()) {
        throw std::runtime_error(fmt::format("No player state is stored for {}", userId));
    }
    auto player = FromJson<PlayerStateDto>(query.Text(0), {.source = "stored player state"});
    MakeWhole(player);
    return player;
}

void PlayerStates::Save(ServerDatabase& database, const std::string& userId, const PlayerStateDto& player) {
    SaveText(database, userId, ToJson(player));
}

// An UPDATE adds no row, so the user's row must exist beforehand; for an unknown id nothing is
// stored and nothing is thrown for it here.
void PlayerStates::SaveText(ServerDatabase& database, const std::string& userId, const std::string& player) {
    database.Prepare("UPDATE users SET player = ? WHERE user_id = ?").Bind(1, player).Bind(2, userId).Step();
}

void PlayerStates::MoveRenamedItems(ServerDatabase& database) {
    auto done = database.Prepare("SELECT value FROM server_settings WHERE name = ?");
    // A database without the setting gives no row, and the short circuit then keeps the value from
    // being read.
    if (done.Bind(1, kRenamesSetting).Step() && done.Integer(0) >= kRenamesDone) {
        return;
    }
    struct Table {
        const char* name;
        const char* key;
    };
    // Takes SQLite's write lock at the start, so no other connection can write a player between
    // the reads below and their updates.
    database.Execute("BEGIN IMMEDIATE");
    try {
        for (const Table& table :
             {Table{"users", "user_id"}, Table{"kept_players", "user_id"}, Table{"player_templates", "template_id"}}) {
            // The new texts are gathered first and written once the SELECT has run through, so
            // that no table is updated while it is being walked.
            std::vector<std::pair<std::string, std::string>> changed;
            auto stored = database.Prepare(fmt::format("SELECT {}, player FROM {}", table.key, table.name));
            while (stored.Step()) {
                const std::string player = stored.Text(1);
                // Most states hold no crusade at all: only those that name an old id are read whole.
                const bool named = std::ranges::any_of(kRenamedItems, [&](const RenamedItem& renamed) {
                    return player.find(renamed.was) != std::string::npos;
                });
                if (!named) {
                    continue;
                }
                try {
                    if (std::optional<std::string> renamed = Renamed(player)) {
                        changed.emplace_back(stored.Text(0), std::move(*renamed));
                    }
                } catch (const std::exception& fault) {
                    // Its reader refuses it as it did before; the others are not held up by it.
                    ZTLogger::LogWarning("The stored player {} of {} is not read for its renamed items: {}",
                                         stored.Text(0), table.name, fault.what());
                }
            }
            for (const auto& [key, player] : changed) {
                // Table and column names cannot be bound as parameters; these come from the fixed
                // list above, while the state and the key are bound.
                database.Prepare(fmt::format("UPDATE {} SET player = ? WHERE {} = ?", table.name, table.key))
                    .Bind(1, player)
                    .Bind(2, key)
                    .Step();
            }
        }
        // Recorded inside the same transaction: either the moves and the mark are both stored, or
        // a failure undoes both and the next call tries again.
        database.Prepare("INSERT OR REPLACE INTO server_settings (name, value) VALUES (?, ?)")
            .Bind(1, kRenamesSetting)
            .Bind(2, kRenamesDone)
            .Step();
        database.Execute("COMMIT");
    } catch (...) {
        database.Execute("ROLLBACK");
        throw;
    }
}

size_t PlayerStates::StoredSize(ServerDatabase& database, const std::string& userId) {
    // The cast makes `length` count bytes; on text it would count characters, which differ once a
    // name holds non-ASCII letters.
    auto query = database.Prepare("SELECT length(CAST(player AS BLOB)) FROM users WHERE user_id = ?");
    return query.Bind(1, userId).Step() ? static_cast<size_t>(query.Integer(0)) : 0;
}

struct PlayerStateCache::Kept {
    std::string text;
    PlayerStateDto player;
};

// Both are defined here, where `Kept` is complete, because destroying the map's unique_ptr values
// needs the full type.
PlayerStateCache::PlayerStateCache() = default;
PlayerStateCache::~PlayerStateCache() = default;

PlayerStateDto PlayerStateCache::Load(ServerDatabase& database, const std::string& userId) {
    auto query = database.Prepare("SELECT player FROM users WHERE user_id = ?");
    if (!query.Bind(1, userId).Step()) {
        kept.erase(userId);
        throw std::runtime_error(fmt::format("No player state is stored for {}", userId));
    }
    const std::string_view stored = query.TextView(0);
    if (const auto found = kept.find(userId); found != kept.end()) {
        if (found->second->text == stored) {
            return found->second->player;
        }
        kept.erase(found);
    }
    auto player = FromJson<PlayerStateDto>(stored, {.source = "stored player state"});
    PlayerStates::MakeWhole(player);
    // The text is kept as the database holds it, without what MakeWhole added to the state, or the
    // next comparison would fail.
    Keep(userId, std::string(stored), player);
    return player;
}

void PlayerStateCache::Keep(const std::string& userId, std::string text, PlayerStateDto player) {
    // Replacing a kept player needs no room. For a new one at the limit, `begin()` drops whichever
    // entry the unordered map lists first, which need not be the oldest.
    if (kept.size() >= kMostKept && !kept.contains(userId)) {
        kept.erase(kept.begin());
    }
    kept[userId] = std::make_unique<Kept>(Kept{.text = std::move(text), .player = std::move(player)});
}

}  // namespace grix
