#include "server/PlayerStates.h"

#include <stdexcept>

#include <fmt/format.h>

#include "base/Json.h"
#include "messages/state/PlayerStateDto.h"
#include "server/PlayerChanges.h"
#include "server/ServerAnswers.h"
#include "server/ServerDatabase.h"

namespace grix {
namespace {

template <typename T>
void Ensure(std::optional<T>& section) {
    if (!section) {
        section.emplace();
    }
}

}  // namespace

PlayerStateDto PlayerStates::NewPlayer() {
    PlayerStateDto player;
    player.hero.emplace();
    player.hero->level = 1;
    MakeWhole(player);
    return player;
}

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

void PlayerStates::SaveText(ServerDatabase& database, const std::string& userId, const std::string& player) {
    database.Prepare("UPDATE users SET player = ? WHERE user_id = ?").Bind(1, player).Bind(2, userId).Step();
}

size_t PlayerStates::StoredSize(ServerDatabase& database, const std::string& userId) {
    auto query = database.Prepare("SELECT length(CAST(player AS BLOB)) FROM users WHERE user_id = ?");
    return query.Bind(1, userId).Step() ? static_cast<size_t>(query.Integer(0)) : 0;
}

struct PlayerStateCache::Kept {
    std::string text;
    PlayerStateDto player;
};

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
    Keep(userId, std::string(stored), player);
    return player;
}

void PlayerStateCache::Keep(const std::string& userId, std::string text, PlayerStateDto player) {
    if (kept.size() >= kMostKept && !kept.contains(userId)) {
        kept.erase(kept.begin());
    }
    kept[userId] = std::make_unique<Kept>(Kept{.text = std::move(text), .player = std::move(player)});
}

}  // namespace grix
