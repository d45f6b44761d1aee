#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "sdk/GameConfigStateDto.h"
#include "sdk/events/PlayerEventDtos.h"
#include "server/BodyBudget.h"
#include "server/ServerAnswers.h"

namespace httplib {
class Request;
class Response;
class Server;
}  // namespace httplib

namespace grix {

class Accounts;
class ConnectionPool;
class DataFolderLock;
class GameConfig;
struct GameConfigDto;
struct GameEvent;
struct GameEventOutcome;
class GameEventHandlers;
class LiveEventCatalogue;
class PlayerStateCache;
struct PlayerStateDto;
class RulesThread;
class ServerChannels;
class ServerDatabase;

/// A back end on this machine that speaks what the client's SDK speaks, for playing and testing without the real
/// one. It listens on loopback only and is not for production: see docs/server.md.
class LocalServer {
public:
    /// The database's file in the data folder.
    static constexpr const char* kDatabaseFile = "grix-server.sqlite";
    /// Where the packaged game config lies in the package.
    static constexpr const char* kGameConfigFile = "Resources/GameConfig/GameConfigs/GameConfig.json";
    /// Where the manifest of the packaged configs lies in the package.
    static constexpr const char* kMultiConfigFile = "Resources/GameConfig/MultiConfigManifest.json";

    /// The largest body taken, as sent and as unpacked; a larger one is answered 413 with kTooLarge.
    static constexpr size_t kLargestBody = 64 * 1024 * 1024;
    /// The largest body sent as a form ("application/x-www-form-urlencoded"), which the HTTP library reads only so
    /// far. No client of this back end sends forms.
    static constexpr size_t kLargestFormBody = 8192;
    /// The memory that the bodies of all requests in flight may take together, as read and as unpacked: each body
    /// alone is bounded by kLargestBody, and a request that would pass this is answered 503 with kBusy.
    static constexpr size_t kBodiesInFlight = 256 * 1024 * 1024;
    /// What a body takes of kBodiesInFlight for each byte of its length: the HTTP library reads it in small pieces
    /// into a string whose room doubles, which holds its old room and its new one while it moves, and the handlers
    /// read a copy of it.
    static constexpr size_t kRoomPerBodyByte = 3;
    /// The most game events taken in one batch (the client sends a few hundred at most); more are answered 413 with
    /// kTooManyEvents, so that one batch cannot hold the rules up for long.
    static constexpr size_t kLargestBatch = 500;
    /// The largest data of one game event, in bytes; the client's are a few kilobytes at most.
    static constexpr size_t kLargestEventData = 1024 * 1024;
    /// The longest text (or key) in a game event's data, in bytes: every name, property and message that a player
    /// stores passes through one.
    static constexpr size_t kLargestText = 16 * 1024;
    /// The largest state of a player, as stored; an event that would grow it past this is refused.
    static constexpr size_t kLargestPlayerState = 8 * 1024 * 1024;
    /// The largest answer to one game event, which is stored with it.
    static constexpr size_t kLargestEventAnswer = 4 * 1024 * 1024;
    /// The failure of a game event that passes one of the limits above: nothing of it is applied.
    static constexpr const char* kEventTooLarge = "too_large";
    /// How long the events of one batch hold the rules thread before another request may have its turn; one event at
    /// least is applied in each turn.
    static constexpr std::chrono::milliseconds kBatchTurn{20};
    /// The most connection threads of the program: enough for every member of many guilds to hold its poll open,
    /// with a quarter left for the other requests. They are made as connections need them.
    static constexpr int kConnectionThreads = 1024;
    /// The connection threads that wait from the start, and stay while the back end is idle.
    static constexpr int kIdleConnectionThreads = 8;
    /// The most long polls that one session may hold open; one more is answered 429 with kTooManyPolls.
    static constexpr int kOpenPollsPerSession = 4;
    /// The most client-log and tracking text kept for one player, in bytes of each; the oldest goes first.
    static constexpr int64_t kKeptPerPlayer = 16 * 1024 * 1024;

    static constexpr const char* kTooLarge = "request_too_large";
    static constexpr const char* kTooManyEvents = "too_many_events";
    static constexpr const char* kTooManyPolls = "too_many_polls";
    static constexpr const char* kBusy = "server_busy";
    /// The error code of a batch that this back end was told to fail.
    static constexpr const char* kInternalError = "internal_error";
    /// The error code of a kept player's restore when none was kept.
    static constexpr const char* kNothingKept = "nothing_kept";

    struct Options {
        /// Where the database is kept.
        std::filesystem::path dataFolder;
        /// 0 takes a free one.
        int port = 0;
        /// The shared start of every game event's digest.
        std::string integrityText;
        /// The key that the developer services (replays, player states and templates) ask for; empty refuses them.
        std::string adminKey;
        /// The credentials that the client's bug reporter sends, as a tracker's account and token; either empty
        /// refuses every report.
        std::string bugTrackerUser;
        std::string bugTrackerToken;
        /// Where the packaged game config and bundles are served from.
        std::filesystem::path packageFolder;
        /// How long a long poll with nothing to say is held; below the client's own limit.
        std::chrono::milliseconds pollLimit{25000};
        /// The largest state of a player, as stored: kLargestPlayerState, or less for tests of the limit.
        size_t largestPlayerState = kLargestPlayerState;
        /// The most threads for connections: each connection holds one while it is open, and so each open long
        /// poll. The program runs with kConnectionThreads; a test's back end in its own process needs fewer. They
        /// are made as connections arrive, beyond the idle ones, and end again once they have been idle a while.
        int connectionThreads = 256;
        int idleConnectionThreads = kIdleConnectionThreads;
        /// Whether cheat events are honoured at all. The cheat flag of an event is only the client's word, so a
        /// back end that was not started for development refuses every cheat.
        bool allowCheats = false;
        /// How many times as fast as the device's time the machine's own clock runs, which times a battle's turns:
        /// for a developer's tool that plays its battles that much faster than a device draws them, so that the turns
        /// are still bounded by the time since each battle began. Only with `allowCheats`; 1 otherwise.
        int machineClockRate = 1;
        /// Whether a player's client may have the player's record kept and later put back as it was kept: the
        /// developers' request that starts each screen sample from one known player. Only for a back end started for
        /// the samples; one started for development (`allowCheats`) serves it too, and any other refuses it.
        bool keepPlayers = false;
        /// How long the answer to a batch holding a game event of that type is held back after the event is applied,
        /// as a slow network would: for testing what the client does while it waits. kNeverAnswer holds it until the
        /// server stops.
        std::map<std::string, std::chrono::milliseconds> answerDelays;
        /// How many of the next game events of that type are refused with "not_allowed" without being handled, as a
        /// back end that turns the player down would: for testing what the client does with a refusal. Each refusal
        /// counts one down; kRefuseAlways never runs out.
        std::map<std::string, int> refusals;
        /// How many of the next batches holding a game event of that type are answered HTTP 500 with kInternalError
        /// before any of their events is applied, as a back end that fails would. Each such batch counts one down;
        /// kRefuseAlways never runs out.
        std::map<std::string, int> failedBatches;
        /// The same, but the batch is applied first, as a back end that fails while it answers would.
        std::map<std::string, int> failedAfterApplying;
        /// How many of the next batches holding a game event of that type are applied and then lose their answer: the
        /// connection closes before the answer's body, as a network that drops it would. Counted as above.
        std::map<std::string, int> lostAnswers;
        /// The score-reward lanes (a battle pass's free or VIP lane) whose claims are refused, to test what the
        /// client does when one lane of several fails.
        std::set<std::string> refusedScoreLanes;
        /// Told of each game event that is applied, once, however often it is sent, on the thread of its connection:
        /// for tests that count what reached the back end.
        std::function<void(const std::string& userId, const GameEvent& event)> onEventApplied;
        /// The bots that the back end makes at its first start, and the seed they are made from: the same seed makes
        /// the same people (see `ServerPopulation`). 0 makes none.
        int bots = 500;
        uint64_t populationSeed = 0x6772697870656f70ULL;
        /// How often the back end's own tick lets the bots act on the clock, beside the requests that reach them;
        /// zero for no tick.
        std::chrono::milliseconds botTick{5000};
        /// Adds handlers after the standard ones, as a feature's file adds its own: for tests of the battle road with
        /// a game mode of their own.
        std::function<void(GameEventHandlers& handlers)> addHandlers;
    };

    static constexpr std::chrono::milliseconds kNeverAnswer = std::chrono::milliseconds::max();
    /// The developers' network test asks for an answer of a size after a delay; it waits no longer than this.
    static constexpr std::chrono::milliseconds kLongestFakeDelay = std::chrono::seconds(60);
    static constexpr const char* kThrowException = "CHEAT__THROW_EXCEPTION";
    static constexpr const char* kCreateFakeData = "CHEAT__CREATE_FAKE_DATA";
    static constexpr int kRefuseAlways = -1;

    /// The options of a server run by a program: the data folder and package of this program, the default digest
    /// start, and the admin key from the environment.
    static Options DefaultOptions();

    /// Throws when another back end serves the same data folder: two would each take the other's players for their own.
    explicit LocalServer(Options options);
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;
    ~LocalServer();

    /// Binds 127.0.0.1 and serves on a thread of its own, with the threads for connections that wait from the start
    /// already made. Returns the port; throws with the reason when it cannot bind, as when another program listens on
    /// the port, or when the system gives none of those threads.
    int Start();
    /// Ends the long polls and stops serving.
    void Stop();
    /// Blocks until the server stops.
    void Wait();

    /// "http://127.0.0.1:PORT"
    std::string Url() const;

    /// From now on every commit of the database fails, as on a full disk, until told otherwise: for testing what the
    /// back end does when it cannot keep what it wrote.
    void RefuseCommits(bool refuse);

    /// From now on refuses the next `count` game events of the type, as `Options::refusals` does from the start: for
    /// a test whose refusal must reach one event of a type that the client also sends before it (a purchase).
    void RefuseNext(const std::string& gameEventType, int count);

private:
    void Route();
    void PlayerEvent(const httplib::Request& request, httplib::Response& response);
    ServerAnswer AnswerPlayerEvent(const std::string& type, const std::string& data, const std::string& userId,
                                   const std::string& sessionId, const std::optional<CheatData>& cheatData);
    ServerAnswer ConnectPlatform(const std::string& type, const std::string& data, const std::string& userId);
    ServerAnswer DisconnectPlatform(const std::string& type, const std::string& data, const std::string& userId);
    void GameEventBatch(const httplib::Request& request, httplib::Response& response);
    /// The answer refusing a request that names no user, or a session that is not the user's current one; none when
    /// both hold. On the rules thread.
    std::optional<ServerAnswer> RefuseUnlessSession(const std::string& userId, const std::string& sessionId);
    EventResultDto ApplyGameEvent(const std::string& userId, const GameEvent& event);
    /// Runs the handler of a game event, or of a player event, for the player with the context that handlers get,
    /// inside the caller's transaction: the player's state, its open battles and the shared rows are kept when it
    /// succeeds, and none of them when it is refused.
    GameEventOutcome HandleForPlayer(const std::string& userId, const GameEvent& event, bool playerEvent);
    /// The outcome of a handler, or its refusal when its answer or the player's state it leaves passes its limit.
    GameEventOutcome WithinTheLimits(GameEventOutcome outcome, const GameEvent& event, const std::string& userId,
                                     size_t stateSize);
    /// The player's state as a game event of its batch starts: as the turn's last applied event left it, else as
    /// stored.
    PlayerStateDto StateForEvent(const std::string& userId);
    /// Stores the state that the turn's applied events left, if any. On the rules thread, before the turn ends.
    void WriteHeldState();
    /// The player's whole state as of now, as a full state gives it: the live events, quests and reward schedules of
    /// the moment, the time and the config every player is given. On the rules thread.
    PlayerStateDto PlayerStateNow(const std::string& userId);
    void LongPoll(const httplib::Request& request, httplib::Response& response);
    void Tracking(const httplib::Request& request, httplib::Response& response);
    void StoreClientLog(const httplib::Request& request, httplib::Response& response);
    void Replays(const httplib::Request& request, httplib::Response& response);
    /// Keeps the player's record, or puts the kept one back: see `Options::keepPlayers`.
    void KeptPlayer(const httplib::Request& request, httplib::Response& response);
    void GameConfig(const httplib::Request& request, httplib::Response& response);
    void Bundle(const httplib::Request& request, httplib::Response& response);
    void DownloadableBundle(const httplib::Request& request, httplib::Response& response);
    void Translation(const httplib::Request& request, httplib::Response& response);
    bool IsAdmin(const httplib::Request& request, httplib::Response& response) const;
    /// The admin key on a back end started with cheats allowed: what the routes that read or replace a player's
    /// record ask for.
    bool IsDeveloperAdmin(const httplib::Request& request, httplib::Response& response) const;
    void HeroStateRaw(const httplib::Request& request, httplib::Response& response);
    void SetPlayerState(const httplib::Request& request, httplib::Response& response);
    /// A developer's guild challenge between two guilds, from now or the start sent.
    void AddGuildChallengeTournament(const httplib::Request& request, httplib::Response& response);
    /// Lists, saves or loads a player template.
    void PlayerTemplates(const httplib::Request& request, httplib::Response& response);
    void DeletePlayerTemplate(const httplib::Request& request, httplib::Response& response);
    bool IsBugReporter(const httplib::Request& request, httplib::Response& response) const;
    void BugReportCard(const httplib::Request& request, httplib::Response& response);
    void BugReportAttachment(const httplib::Request& request, httplib::Response& response);
    /// The body as sent, unpacked when it is gzip, within kLargestBody and what is left of kBodiesInFlight; none after
    /// answering a body that is too large, cannot be unpacked or finds the memory for bodies spent.
    static std::optional<std::string> ReadBody(const httplib::Request& request, httplib::Response& response);
    /// Whether the user has logged in and not been replaced by a newer login since: what client logs and tracking
    /// need, whose addresses name no session.
    bool IsLoggedIn(const std::string& userId);
    /// Counts a long poll of the session in, or answers it when the session or the server holds too many already.
    bool OpenPoll(const std::string& sessionId, httplib::Response& response);
    /// Commits the transaction that a group of requests shared; whether what it held was kept. On the rules thread.
    bool CommitGroup();
    void ClosePoll(const std::string& sessionId);

    Options options;
    std::unique_ptr<DataFolderLock> folderLock;
    std::unique_ptr<RulesThread> rules;
    std::unique_ptr<ServerDatabase> database;
    std::unique_ptr<Accounts> accounts;
    /// The states of the players whose game events were applied last, on the rules thread.
    std::unique_ptr<PlayerStateCache> playerStates;
    /// A player's state as the events of a batch leave it, held for the rest of the turn and stored once as it ends
    /// (with its JSON, which each event writes anyway to check its size): a batch of several events stores the
    /// player's state once, in the same shared transaction as their results. An event's state is `staged` while its
    /// transaction runs and is held only once that has succeeded.
    struct HeldState {
        std::string userId;
        std::string text;
        std::shared_ptr<PlayerStateDto> player;
    };
    std::optional<HeldState> staged;
    std::optional<HeldState> held;
    std::unique_ptr<GameEventHandlers> handlers;
    /// The packaged game config, which handlers check requests against; null when there is none.
    std::unique_ptr<const GameConfigDto> config;
    /// The same config in the client's content model; null when there is none.
    std::unique_ptr<grix::GameConfig> content;
    /// The config that every player is given: the packaged one, with no variations. Full states carry it, since the
    /// client takes a state without it for a fault.
    GameConfigStateDto gameConfigState;
    /// The packaged live-event configs and their schedules; empty when the package has none.
    std::unique_ptr<const LiveEventCatalogue> liveEvents;
    std::unique_ptr<ServerChannels> channels;
    /// Shared by every request in flight; a request's share is held from before its body is read until its answer.
    BodyBudget bodies{kBodiesInFlight};
    /// Made by Start; outlives the HTTP server, whose queue hands it the connections.
    std::unique_ptr<ConnectionPool> connections;
    std::unique_ptr<httplib::Server> http;
    std::thread listening;
    /// The back end's own tick, which lets the bots act while no request reaches them.
    std::thread ticking;
    int port = 0;
    /// The socket that connections arrive on, once it is bound.
    int listeningSocket = -1;

    /// Holds an answer back for the longest delay of the batch's event types, or until the server stops.
    void HoldAnswer(const std::vector<std::string>& eventTypes);
    /// The bots' turns on the clock up to now, in a transaction of their own. On the rules thread.
    void LetBotsAct();
    /// Holds an answer back that long (kNeverAnswer: until the server stops), on the connection's own thread.
    void HoldFor(std::chrono::milliseconds delay);
    /// With cheats allowed, the failure of a batch that holds the developers' "throw an exception" cheat, before any
    /// of its events is applied; none otherwise.
    std::optional<ServerAnswer> ThrowOnRequest(const std::vector<GameEvent>& events) const;
    /// How long the made-up data that a batch's answer carries was asked to wait, within kLongestFakeDelay.
    static std::chrono::milliseconds FakeDataDelay(const std::vector<GameEvent>& events, const std::string& answerBody);
    /// Whether a batch of these event types is to suffer one of the faults left in `faults`, which it then counts
    /// down. Only on the rules thread, so the counts need no lock.
    static bool TakeFault(std::map<std::string, int>& faults, const std::vector<std::string>& eventTypes);

    std::mutex stopMutex;
    std::condition_variable stopped;
    bool stopping = false;

    std::mutex pollsMutex;
    /// Open long polls by session.
    std::map<std::string, int> openPolls;
    int openPollsInAll = 0;
};

}  // namespace grix
