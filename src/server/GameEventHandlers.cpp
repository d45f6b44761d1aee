/*
 * Routes a game event or player event to the handler registered for its exact type and turns
 * whatever happens into an outcome, either an answer or a refusal. Registration comes first: the
 * constructor puts the battle road's steps in the table, Standard lets the features add theirs,
 * and the config and cheat variants wrap a handler in checks that run again at each event. Handle
 * and HandlePlayerEvent then look up the type, each in its own table, and convert standard
 * exceptions into refusals. The shared refusal helpers return an empty optional to mean "carry
 * on", so a caller returns early only when one holds a value.
 */
#include "server/GameEventHandlers.h"

#include <exception>

#include <fmt/format.h>

#include "sdk/events/GameEvent.h"
#include "server/BattleRoad.h"

namespace grix {

// Leaves the failure unset, which is what tells a success from a refusal.
GameEventOutcome GameEventOutcome::Success(std::string responseJson) {
    return GameEventOutcome{.responseData = std::move(responseJson)};
}

GameEventOutcome GameEventOutcome::Refuse(std::string failureType, std::string message) {
    // The type is copied here and moved only in the next statement, because the refusal carries it
    // twice: on the failure itself and inside its data.
    FailureDataDto data{.type = failureType, .message = std::move(message)};
    return GameEventOutcome{.responseData = {},
                            .failure = FailureDto{.failureType = std::move(failureType), .failureData = data}};
}

std::optional<GameEventOutcome> GameEventRefusals::UnlessCheatsAllowed(const GameEventContext& context,
                                                                       const GameEvent& event) {
    if (!context.cheatsAllowed) {
        return GameEventOutcome::Refuse(
            GameEventHandlers::kNotAllowed,
            fmt::format("{} is a cheat, and this back end was not started with cheats allowed", event.gameEventType));
    }
    return std::nullopt;
}

std::optional<GameEventOutcome> GameEventRefusals::UnlessCheat(const GameEventContext& context,
                                                               const GameEvent& event) {
    // The back end's own setting is asked first, so a cheat flag on the event cannot override it.
    if (auto refusal = UnlessCheatsAllowed(context, event)) {
        return refusal;
    }
    // An event without cheat data counts as one with cheats off.
    if (event.cheatData && event.cheatData->cheatEnabled) {
        return std::nullopt;
    }
    return GameEventOutcome::Refuse(
        GameEventHandlers::kNotAllowed,
        fmt::format("{} is a cheat, and cheats are off for this event", event.gameEventType));
}

// Both forms of the config must be there, since a handler may read either one without a null check
// of its own.
std::optional<GameEventOutcome> GameEventRefusals::UnlessConfig(const GameEventContext& context) {
    if (context.config != nullptr && context.content != nullptr) {
        return std::nullopt;
    }
    return GameEventOutcome::Refuse(GameEventHandlers::kNotServed,
                                    "The local back end has no game config to check it with");
}

namespace {

/// The feature that an event belongs to, for the refusal of one that is not served; empty for none known.
std::string_view FeatureOf(std::string_view type) {
    // Matches the part anywhere in the type, so the order of the tests below decides when several
    // fit: a type holding both GUILD and CHALLENGE is told as guilds, not as live events.
    const auto has = [type](std::string_view part) { return type.find(part) != std::string_view::npos; };
    if (has("GUILD")) {
        return "guilds";
    }
    if (has("PVP") || has("TOURNAMENT") || has("DEFENSIVE_LINEUP") || has("LEADERBOARD") || has("PERIOD_RESULT")) {
        return "PvP";
    }
    if (has("LIVE_EVENT") || has("BOUT") || has("CHALLENGE")) {
        return "live events";
    }
    if (has("CRUSADE") || has("BOUNT") || has("TREASURE")) {
        return "the other game modes";
    }
    return {};
}

}  // namespace

GameEventOutcome GameEventRefusals::NotEnough(std::string message) {
    return GameEventOutcome::Refuse(GameEventHandlers::kNotEnough, std::move(message));
}

GameEventOutcome GameEventRefusals::Locked(std::string message) {
    return GameEventOutcome::Refuse(GameEventHandlers::kLocked, std::move(message));
}

GameEventOutcome GameEventRefusals::BadRequest(std::string message) {
    return GameEventOutcome::Refuse(GameEventHandlers::kBadRequest, std::move(message));
}

GameEventHandlers::GameEventHandlers() : road(std::make_shared<BattleRoad>()) {
    for (const BattleRoad::Step step : EnumValues<BattleRoad::Step>()) {
        // The handler captures its own shared pointer to the road, not this object, so it still
        // works after the table is copied or moved, as when Standard returns it. Rules that a
        // feature puts on the road later are seen too, because the road is consulted only when an
        // event arrives.
        Add(BattleRoad::EventOf(step), [road = road, step](GameEventContext& context, const GameEvent& event) {
            if (auto refusal = GameEventRefusals::UnlessConfig(context)) {
                return *refusal;
            }
            return road->Handle(step, context, event);
        });
    }
}

GameEventHandlers GameEventHandlers::Standard() {
    GameEventHandlers handlers;
    AddProfileHandlers(handlers);
    AddLineupHandlers(handlers);
    AddCheatHandlers(handlers);
    AddUnitPowerCheatHandlers(handlers);
    AddHeroHandlers(handlers);
    AddArenaHandlers(handlers);
    AddTournamentHandlers(handlers);
    AddEncounterHandlers(handlers);
    AddUnitHandlers(handlers);
    AddCraftingHandlers(handlers);
    AddStoreHandlers(handlers);
    AddQuestHandlers(handlers);
    AddInboxHandlers(handlers);
    AddRewardScheduleHandlers(handlers);
    AddLiveEventHandlers(handlers);
    AddLiveEventBattleHandlers(handlers);
    AddTreasureHuntHandlers(handlers);
    AddBountyHandlers(handlers);
    AddTreasureCavesHandlers(handlers);
    AddCrusadeHandlers(handlers);
    AddDeveloperHandlers(handlers);
    AddPlayerHandlers(handlers);
    AddLeaderboardHandlers(handlers);
    AddReferralHandlers(handlers);
    AddGuildBossHandlers(handlers);
    AddGuildHandlers(handlers);
    AddGuildChallengeHandlers(handlers);
    return handlers;
}

// A type added twice keeps the later handler, so the order of the calls in Standard would matter
// if two features named the same type.
void GameEventHandlers::Add(const std::string& gameEventType, GameEventHandler handler) {
    handlers[gameEventType] = std::move(handler);
}

void GameEventHandlers::AddNeedingConfig(std::initializer_list<Entry> entries) {
    for (const Entry& entry : entries) {
        // The function pointer is copied into the wrapper, because the entries of the initializer
        // list do not outlive the registration.
        Add(entry.gameEventType, [handler = entry.handler](GameEventContext& context, const GameEvent& event) {
            if (auto refusal = GameEventRefusals::UnlessConfig(context)) {
                return *refusal;
            }
            return handler(context, event);
        });
    }
}

void GameEventHandlers::AddCheats(std::initializer_list<Entry> entries) {
    for (const Entry& entry : entries) {
        Add(entry.gameEventType, [handler = entry.handler](GameEventContext& context, const GameEvent& event) {
            // The cheat check comes before the config check: with cheats not allowed and no
            // config, the answer is "not_allowed" rather than "not_served".
            if (auto refusal = GameEventRefusals::UnlessCheat(context, event)) {
                return *refusal;
            }
            if (auto refusal = GameEventRefusals::UnlessConfig(context)) {
                return *refusal;
            }
            return handler(context, event);
        });
    }
}

void GameEventHandlers::AddPlayerEvents(std::initializer_list<Entry> entries) {
    for (const Entry& entry : entries) {
        // Kept in a table apart from the game events, so the same type name can stand in both
        // without one replacing the other.
        playerEvents[entry.gameEventType] = [handler = entry.handler](GameEventContext& context,
                                                                      const GameEvent& event) {
            if (auto refusal = GameEventRefusals::UnlessConfig(context)) {
                return *refusal;
            }
            return handler(context, event);
        };
    }
}

GameEventOutcome GameEventHandlers::HandlePlayerEvent(GameEventContext& context, const GameEvent& event) const {
    const auto found = playerEvents.find(event.gameEventType);
    if (found == playerEvents.end()) {
        return GameEventOutcome::Refuse(
            kNotServed, fmt::format("The local back end does not serve {} player events yet", event.gameEventType));
    }
    try {
        return found->second(context, event);
    } catch (const std::exception& fault) {
        return GameEventOutcome::Refuse(
            kBadRequest, fmt::format("The {} player event cannot be read: {}", event.gameEventType, fault.what()));
    }
}

GameEventOutcome GameEventHandlers::Handle(GameEventContext& context, const GameEvent& event) const {
    const auto found = handlers.find(event.gameEventType);
    if (found == handlers.end()) {
        // The feature only shapes the message; the failure type is "not_served" either way. An
        // unserved type containing CRUSADE is told that the other game modes are not served yet,
        // while one that matches no feature is named by its type alone.
        const std::string_view feature = FeatureOf(event.gameEventType);
        return GameEventOutcome::Refuse(
            kNotServed, feature.empty()
                            ? fmt::format("The local back end does not serve {} events yet", event.gameEventType)
                            : fmt::format("The local back end does not serve {} yet, so not {} events", feature,
                                          event.gameEventType));
    }
    try {
        return found->second(context, event);
    } catch (const std::exception& fault) {
        return GameEventOutcome::Refuse(
            kBadRequest, fmt::format("The {} event cannot be read: {}", event.gameEventType, fault.what()));
    }
}

}  // namespace grix
