// Other players' profiles, the player's own name and avatar as others see them, and who else is on the map.

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "base/Json.h"
#include "content/GameConfig.h"
#include "content/world/LocationConfig.h"
#include "messages/requests/SocialRequests.h"
#include "messages/requests/events/AccountRequests.h"
#include "messages/responses/ProfileResponses.h"
#include "messages/state/PlayerStateDto.h"
#include "sdk/events/GameEvent.h"
#include "server/GameEventHandlers.h"
#include "server/PlayerStates.h"
#include "server/ServerDatabase.h"
#include "server/ServerPlayers.h"
#include "server/SharedRows.h"

namespace grix {
namespace {

/// The most profiles that one "GET_PLAYER_INFOS" is answered with; the client asks for the few names a screen shows.
constexpr size_t kMostProfiles = 200;
/// The most other players that stand on the player's map.
constexpr size_t kMostOnTheMap = 12;

/// The other player's state, or the event's own player's, to read; null for one unknown or deleted.
const PlayerStateDto* StateOf(GameEventContext& context, const std::string& userId) {
    const PlayerStateDto* player = userId == context.userId ? &context.player : context.shared->View(userId);
    const bool deleted = player != nullptr && player->hero->rtbf && player->hero->rtbf->state == "DELETION_CONFIRMED";
    return deleted ? nullptr : player;
}

GameEventOutcome GetPlayerInfo(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<PlayerInfoRequestDto>(event.eventData.text);
    const PlayerStateDto* player =
        request.requestedUserId.empty() ? nullptr : StateOf(context, request.requestedUserId);
    if (player == nullptr) {
        return GameEventRefusals::BadRequest(fmt::format("No player is called {}", request.requestedUserId));
    }
    return GameEventOutcome::Success(
        ToJson(ServerPlayers::Profile(*context.shared, *context.content, request.requestedUserId, *player)));
}

GameEventOutcome GetPlayerInfos(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<GetPlayerInfosRequestDto>(event.eventData.text);
    if (request.requestedPlayerIds.size() > kMostProfiles) {
        return GameEventRefusals::BadRequest(fmt::format("At most {} profiles are given at once, not {}", kMostProfiles,
                                                         request.requestedPlayerIds.size()));
    }
    GetPlayerInfosResponseDto answer;
    for (const std::string& userId : request.requestedPlayerIds) {
        // An id that no one has is left out, which the client keeps as asked for and unknown.
        if (const PlayerStateDto* player = userId.empty() ? nullptr : StateOf(context, userId)) {
            const HeroPlayerStateDto& hero = *player->hero;
            answer.heroInfos[userId] =
                PlayerInfoDto{.displayName = hero.name, .avatar = hero.avatar, .level = hero.level};
        }
    }
    return GameEventOutcome::Success(ToJson(answer));
}

/// The player's name and avatar as others see them: see `ServerPlayers::SetNameAndAvatar`.
GameEventOutcome SetPlayerData(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<SetPlayerDataRequestDto>(event.eventData.text);
    return ServerPlayers::SetNameAndAvatar(context, event, request.name, request.avatar,
                                           ServerPlayers::NameOrigin::Chosen);
}

BasicPlayerInfoDto OnTheMap(const GameConfig& content, const std::string& userId, const PlayerStateDto& player) {
    const HeroPlayerStateDto& hero = *player.hero;
    BasicPlayerInfoDto info{.userId = userId,
                            .lastCompletedLocation = ServerPlayers::LastCompletedLocation(content, player, false),
                            .playerLevel = hero.level,
                            .displayName = hero.name,
                            .avatarUnitId = hero.avatar};
    if (hero.equipment) {
        info.equipment = EquipmentDto{.equipmentItems = hero.equipment->equipmentItems,
                                      .totalEquipmentLevel = hero.equipment->totalEquipmentLevel};
    }
    return info;
}

/// Who else stands on the player's map: every other real player of this back end who has come some way, and a few
/// bots about as far along the story as the player, drawn anew each day.
GameEventOutcome ListCoPresence(GameEventContext& context, const GameEvent& /*event*/) {
    const GameConfig& content = *context.content;
    const std::vector<const LocationConfig*> story = ServerPlayers::Story(content, false);
    const auto placeOf = [&](const std::string& locationId) -> int {
        const auto found = std::ranges::find(story, locationId, &LocationConfig::id);
        return found == story.end() ? -1 : static_cast<int>(found - story.begin());
    };
    const int own = placeOf(ServerPlayers::LastCompletedLocation(content, context.player, false));

    ListCoPresenceResponseDto answer;
    auto others = context.shared->Database().Prepare(
        "SELECT user_id FROM users WHERE is_bot = 0 AND user_id <> ? ORDER BY rowid");
    others.Bind(1, context.userId);
    std::vector<std::string> real;
    while (others.Step()) {
        real.push_back(others.Text(0));
    }
    for (const std::string& userId : real) {
        const PlayerStateDto* player = StateOf(context, userId);
        if (player == nullptr) {
            continue;
        }
        BasicPlayerInfoDto info = OnTheMap(content, userId, *player);
        if (!info.lastCompletedLocation.empty()) {
            answer.content.push_back(std::move(info));
        }
    }

    const std::vector<std::string> bots = context.shared->Bots();
    const int64_t day = context.nowMs / (24LL * 60 * 60 * 1000);
    uint64_t draw = std::hash<std::string>{}(context.userId) ^ static_cast<uint64_t>(day) * 0x9e3779b97f4a7c15ULL;
    size_t placed = 0;
    for (int tries = 0; tries < 200 && placed < kMostOnTheMap && !bots.empty(); ++tries) {
        draw = draw * 6364136223846793005ULL + 1442695040888963407ULL;
        const std::string& botId = bots[static_cast<size_t>((draw >> 33) % bots.size())];
        if (std::ranges::any_of(answer.content,
                                [&](const BasicPlayerInfoDto& shown) { return shown.userId == botId; })) {
            continue;
        }
        const PlayerStateDto* bot = context.shared->View(botId);
        if (bot == nullptr) {
            continue;
        }
        BasicPlayerInfoDto info = OnTheMap(content, botId, *bot);
        const int place = placeOf(info.lastCompletedLocation);
        // Those who stand where the player has been or is going next.
        if (place >= 0 && place <= std::max(own, 0) + 2) {
            answer.content.push_back(std::move(info));
            ++placed;
        }
    }
    return GameEventOutcome::Success(ToJson(answer));
}

}  // namespace

void AddPlayerHandlers(GameEventHandlers& handlers) {
    handlers.AddPlayerEvents({
        {"GET_PLAYER_INFO", GetPlayerInfo},
        {"SET_PLAYER_DATA", SetPlayerData},
        {"LIST_CO_PRESENCE", ListCoPresence},
    });
    handlers.AddNeedingConfig({{"GET_PLAYER_INFOS", GetPlayerInfos}});
}

}  // namespace grix
