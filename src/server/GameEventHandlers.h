#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "sdk/events/PlayerEventDtos.h"

namespace grix {

class BattleRoad;
class GameConfig;
struct GameConfigDto;
struct GameConfigStateDto;
struct GameEvent;
struct PlayerStateDto;
class GameRounds;
class LiveEventCatalogue;
class ServerChannels;
class SharedRows;
struct GuildStateDto;
namespace ServerBots {
struct Turn;
}

/// What a handler makes of one game event: an answer record, or a refusal with its reason.
struct GameEventOutcome {
    /// The answer record as JSON.
    std::string responseData = "{}";
    std::optional<FailureDto> failure;

    static GameEventOutcome Success(std::string responseJson = "{}");
    /// Refused: nothing that the handler changed is kept.
    static GameEventOutcome Refuse(std::string failureType, std::string message);
};

/// Whom a guild's state is handed out to: the asking player, whose state a part may change (a reward that its
/// guild's season left it), and which is stored with the event.
struct GuildStateAsker {
    const std::string& userId;
    PlayerStateDto& player;
};

/// What a feature adds to a guild's state each time the back end hands it out (the guild boss's game mode, the
/// challenge's rewards): see `ServerGuilds::Whole` and `GameEventHandlers::AddGuildStatePart`.
using GuildStatePart = std::function<void(SharedRows& rows, const GameConfig* content, const GameConfigDto* config,
                                          const GuildStateAsker& asker, GuildStateDto& guild)>;

/// What a handler may read and change. The player state is a copy that is stored only when the event succeeds.
struct GameEventContext {
    const std::string& userId;
    PlayerStateDto& player;
    ServerChannels& channels;
    /// The game config that the server hands out; null when the package has none.
    const GameConfigDto* config = nullptr;
    /// The same config read into the client's content model, whose rules and calculators the handlers use; null
    /// when the package has none.
    const GameConfig* content = nullptr;
    /// The config that every player is given, as full states name it.
    const GameConfigStateDto* gameConfigState = nullptr;
    /// The battles that the player has started and not yet ended; kept only when the event succeeds.
    GameRounds* rounds = nullptr;
    /// Other players' states and the shared records (guilds, boards, links), changed in the event's one transaction
    /// and kept only when it succeeds.
    SharedRows* shared = nullptr;
    /// The live-event configs and their schedules; null when there are none.
    const LiveEventCatalogue* liveEvents = nullptr;
    /// Milliseconds since 1970 UTC when the batch arrived.
    int64_t nowMs = 0;
    /// The same moment on the machine's own clock, which the developers' time travel does not move: what the length of
    /// a battle is measured on.
    int64_t machineNowMs = 0;
    /// Whether this back end was started with cheats allowed; without it no cheat is honoured, whatever the event says.
    bool cheatsAllowed = false;
    /// The score-reward lanes whose claims this back end was started to refuse, to show what a failing lane does;
    /// null for none.
    const std::set<std::string>* refusedScoreLanes = nullptr;
    /// What the features add to a guild's state as its members see it; null for none.
    const std::vector<GuildStatePart>* guildStateParts = nullptr;
};

using GameEventHandler = std::function<GameEventOutcome(GameEventContext& context, const GameEvent& event)>;
using PlainGameEventHandler = GameEventOutcome (*)(GameEventContext& context, const GameEvent& event);

/// The game events that this back end serves, by type, one file per feature adding its own. An event of any other
/// type is refused with "not_served", which the client keeps as a warning rather than resending it. The events of a
/// battle go along the battle road, to the rules of the mode that owns the battle's location.
class GameEventHandlers {
public:
    static constexpr const char* kNotServed = "not_served";
    static constexpr const char* kBadRequest = "bad_request";
    static constexpr const char* kNotAllowed = "not_allowed";
    static constexpr const char* kNotEnough = "not_enough";
    static constexpr const char* kLocked = "locked";

    /// Serves the battle road, with no mode's rules on it yet.
    GameEventHandlers();

    /// The handlers of every feature that is served.
    static GameEventHandlers Standard();

    struct Entry {
        const char* gameEventType;
        PlainGameEventHandler handler;
    };

    void Add(const std::string& gameEventType, GameEventHandler handler);
    /// Handlers that read the content: each is refused with "not_served" while the package has no game config.
    void AddNeedingConfig(std::initializer_list<Entry> entries);
    /// Cheats: each is refused unless this back end allows cheats and it comes from a build with cheats on, and while
    /// there is no game config.
    void AddCheats(std::initializer_list<Entry> entries);
    bool Serves(const std::string& gameEventType) const { return handlers.contains(gameEventType); }
    /// Player events that a feature serves with the same context as its game events: the event's player (its
    /// session checked), the content, the shared rows and the back end's clock, in one transaction, its player's state
    /// stored when it succeeds. They have no id and are not stored, so an event sent again is applied again: only for
    /// what the client asks outright (a profile, a board's page) or changes to a value it names. Refused with
    /// "not_served" while the package has no game config.
    void AddPlayerEvents(std::initializer_list<Entry> entries);
    bool ServesPlayerEvent(const std::string& playerEventType) const { return playerEvents.contains(playerEventType); }
    /// Where each game mode gives the rules of its battles.
    BattleRoad& Road() { return *road; }

    /// What a feature does when a player leaves everything shared (a reset, a confirmed deletion), before the
    /// player's shared records go: see `SharedRows::RemovePlayer`.
    using Leaving = std::function<void(SharedRows& rows, const std::string& userId)>;
    void AddLeaving(Leaving leave) { leaving.push_back(std::move(leave)); }
    const std::vector<Leaving>& LeavingOfFeatures() const { return leaving; }

    /// What a feature's bots do in their turns on the clock, beside their chat, donations and arena rating: see
    /// `ServerBots`.
    using BotAction = std::function<void(SharedRows& rows, const ServerBots::Turn& turn)>;
    void AddBotAction(BotAction action) { botActions.push_back(std::move(action)); }
    const std::vector<BotAction>& BotActions() const { return botActions; }

    /// What a feature adds to a guild's state each time it is handed out: see `GuildStatePart`.
    void AddGuildStatePart(GuildStatePart part) { guildStateParts.push_back(std::move(part)); }
    const std::vector<GuildStatePart>& GuildStateParts() const { return guildStateParts; }

    /// Never throws: a handler that throws on a malformed request is a "bad_request" refusal.
    GameEventOutcome Handle(GameEventContext& context, const GameEvent& event) const;
    /// The same for a player event, whose type and body come as a game event's.
    GameEventOutcome HandlePlayerEvent(GameEventContext& context, const GameEvent& event) const;

private:
    std::map<std::string, GameEventHandler> handlers;
    std::map<std::string, GameEventHandler> playerEvents;
    /// Shared with the handlers of its events.
    std::shared_ptr<BattleRoad> road;
    std::vector<Leaving> leaving;
    std::vector<BotAction> botActions;
    std::vector<GuildStatePart> guildStateParts;
};

/// One per feature file.
void AddProfileHandlers(GameEventHandlers& handlers);
void AddLineupHandlers(GameEventHandlers& handlers);
void AddCheatHandlers(GameEventHandlers& handlers);
void AddUnitPowerCheatHandlers(GameEventHandlers& handlers);
void AddHeroHandlers(GameEventHandlers& handlers);
void AddArenaHandlers(GameEventHandlers& handlers);
/// The PvP tournament's runs, bouts and their duels on the battle road.
void AddTournamentHandlers(GameEventHandlers& handlers);
/// The campaign's battles on the battle road, its raids and the start state.
void AddEncounterHandlers(GameEventHandlers& handlers);
void AddUnitHandlers(GameEventHandlers& handlers);
void AddCraftingHandlers(GameEventHandlers& handlers);
void AddStoreHandlers(GameEventHandlers& handlers);
void AddQuestHandlers(GameEventHandlers& handlers);
void AddInboxHandlers(GameEventHandlers& handlers);
void AddRewardScheduleHandlers(GameEventHandlers& handlers);
void AddLiveEventHandlers(GameEventHandlers& handlers);
/// The battles of the boss arena, the festival, the rainbow event and the treasure hunts on the battle road.
void AddLiveEventBattleHandlers(GameEventHandlers& handlers);
/// The treasure hunts' battles: live-event battles that move the player's hunt up and down its tiers.
void AddTreasureHuntHandlers(GameEventHandlers& handlers);
void AddBountyHandlers(GameEventHandlers& handlers);
void AddTreasureCavesHandlers(GameEventHandlers& handlers);
void AddCrusadeHandlers(GameEventHandlers& handlers);
void AddDeveloperHandlers(GameEventHandlers& handlers);
/// Other players' profiles, the player's name and avatar, and who else is on the map.
void AddPlayerHandlers(GameEventHandlers& handlers);
/// The boards' pages, the player's standing on them and its claims.
void AddLeaderboardHandlers(GameEventHandlers& handlers);
/// The referral programme and its cheats.
void AddReferralHandlers(GameEventHandlers& handlers);
/// The guild boss raid: its battles on the battle road, bombs, claims, cheats and the bots that fight on the clock.
void AddGuildBossHandlers(GameEventHandlers& handlers);
/// Guilds: their search, membership, roles, chat, bulletin and donations.
void AddGuildHandlers(GameEventHandlers& handlers);
/// The guild challenge: matching, line-ups, its duels on the battle road, claims, cheats and the bots that attack.
void AddGuildChallengeHandlers(GameEventHandlers& handlers);

/// Refusals that several features share.
namespace GameEventRefusals {

/// Nothing when this back end allows cheats and the event came from a build with cheats on; else the refusal.
std::optional<GameEventOutcome> UnlessCheat(const GameEventContext& context, const GameEvent& event);
/// Nothing when this back end allows cheats; else the refusal. For the developer events that the client sends
/// without the cheat flag.
std::optional<GameEventOutcome> UnlessCheatsAllowed(const GameEventContext& context, const GameEvent& event);
/// Nothing when there is a config; else the refusal.
std::optional<GameEventOutcome> UnlessConfig(const GameEventContext& context);
/// The refusal of an event that the player cannot pay for.
GameEventOutcome NotEnough(std::string message);
/// The refusal of an event that the player has not unlocked.
GameEventOutcome Locked(std::string message);
GameEventOutcome BadRequest(std::string message);

}  // namespace GameEventRefusals

}  // namespace grix
