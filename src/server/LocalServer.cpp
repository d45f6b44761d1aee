#include "server/LocalServer.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include <fmt/format.h>
#include <httplib.h>
#include <openssl/crypto.h>
#include <sys/socket.h>

#include "base/Json.h"
#include "base/Numbers.h"
#include "content/GameConfig.h"
#include "content/LogicTypes.h"
#include "content/catalogue/Universe.h"
#include "content/loading/ContentCheck.h"
#include "content/loading/GameConfigInitExtension.h"
#include "content/parser/GameConfigParser.h"
#include "core/assets/GrixAssets.h"
#include "core/files/ZTFileUtil.h"
#include "core/files/ZipUtil.h"
#include "core/logging/ZTLogger.h"
#include "engine/EngineTypes.h"
#include "engine/device/AppFolders.h"
#include "messages/config/GameConfigWrapperDto.h"
#include "progression/GlobalData.h"
#include "sdk/MultiConfigDataDto.h"
#include "sdk/events/GameEvent.h"
#include "server/Accounts.h"
#include "server/ConnectionPool.h"
#include "server/DataFolderLock.h"
#include "server/GameEventHandlers.h"
#include "server/LiveEventCatalogue.h"
#include "server/PlayerStates.h"
#include "server/RulesThread.h"
#include "server/ServerAnswers.h"
#include "server/ServerBots.h"
#include "server/ServerChannels.h"
#include "server/ServerClock.h"
#include "server/ServerDatabase.h"
#include "server/ServerPopulation.h"
#include "server/SharedRows.h"

namespace grix {
namespace {

constexpr const char* kHost = "127.0.0.1";

/// The error code of a failing status that no handler answered.
std::string_view CodeOfStatus(int status) {
    switch (status) {
        case 400:
            return GameEventHandlers::kBadRequest;
        case 404:
            return "not_found";
        case 411:
            return "length_required";
        case 413:
            return LocalServer::kTooLarge;
        default:
            return "server_error";
    }
}

/// The share of the memory for bodies that the request on this connection thread holds, from before its body is read
/// until its answer is written.
thread_local BodyBudget::Share bodyShare;

/// Whether the body is sent as a form, which the HTTP library reads only up to its own, smaller, limit.
bool IsFormBody(const httplib::Request& request) {
    return request.get_header_value("Content-Type").starts_with("application/x-www-form-urlencoded");
}

/// The largest body of the request's kind that is read.
size_t LargestBodyOf(const httplib::Request& request) {
    return IsFormBody(request) ? LocalServer::kLargestFormBody : LocalServer::kLargestBody;
}

/// The HTTP library's queue of the connections that it accepts, served by the back end's own pool.
class PooledConnections : public httplib::TaskQueue {
public:
    explicit PooledConnections(ConnectionPool& pool) : pool(pool) {}

    void enqueue(std::function<void()> work) override { pool.Enqueue(std::move(work)); }
    void shutdown() override { pool.Shutdown(); }

private:
    ConnectionPool& pool;
};

/// A thread of the back end's own; throws with the system's reason, and what the thread is for, when it cannot.
template <typename Work>
std::thread ThreadFor(std::string_view what, Work work) {
    try {
        return std::thread(std::move(work));
    } catch (const std::system_error& refused) {
        throw std::runtime_error(fmt::format("The system gives no thread for {}: {}", what, refused.what()));
    }
}

std::optional<GameConfigWrapperDto> LoadWrapper(const std::filesystem::path& packageFolder) {
    const auto file = packageFolder / LocalServer::kGameConfigFile;
    if (!std::filesystem::is_regular_file(file)) {
        ZTLogger::LogWarning("No game config at {}; the events that need one are refused", file.string());
        return std::nullopt;
    }
    auto wrapper = FromJson<GameConfigWrapperDto>(ZTFileUtil::ReadAllBytes(file), {.source = file.string()});
    if (!wrapper.clientGameConfig) {
        throw std::runtime_error(fmt::format("The game config {} is empty", file.string()));
    }
    return wrapper;
}

/// The client's own content model of the config, so that the handlers use its rules rather than copies of them.
std::unique_ptr<GameConfig> LoadContent(const std::optional<GameConfigWrapperDto>& wrapper) {
    if (!wrapper) {
        return nullptr;
    }
    auto content = std::make_unique<GameConfig>();
    // No real-money store: products are bought only with items here.
    GameConfigParser::Parse(*content, &*wrapper, "", ContentCheck::kAppId);
    content->Init(nullptr);
    // The units' stat tables are designed assets, which the power figures need: bound as the client binds them.
    engine::RegisterEngineTypes();
    RegisterLogicTypes();
    GrixAssets::InitHeadless();
    const GlobalData* globalData = GlobalDataProvider::GetGlobalData();
    const Universe* universe =
        globalData != nullptr && globalData->multiverse != nullptr ? globalData->multiverse->universe : nullptr;
    if (universe != nullptr) {
        GameConfigInitExtension::InitVisuals(*content, universe);
    } else {
        ZTLogger::LogWarning("The package has no catalogue of designed assets; unit powers cannot be computed");
    }
    return content;
}

/// The packaged config's version and the manifest's version, so that a client on the packaged config keeps it.
GameConfigStateDto LoadGameConfigState(const std::filesystem::path& packageFolder,
                                       const std::optional<GameConfigWrapperDto>& wrapper) {
    GameConfigStateDto state;
    if (wrapper) {
        state.gameConfigVersion = wrapper->clientGameConfigVersion;
    }
    const auto file = packageFolder / LocalServer::kMultiConfigFile;
    if (!std::filesystem::is_regular_file(file)) {
        ZTLogger::LogWarning("No config manifest at {}; full states name no multi-config version", file.string());
        return state;
    }
    state.multiHashVersion =
        FromJson<MultiConfigDataDto>(ZTFileUtil::ReadAllBytes(file), {.source = file.string()}).multiConfigHash;
    return state;
}

}  // namespace

LocalServer::Options LocalServer::DefaultOptions() {
    const auto setting = [](const char* name) {
        const char* value = std::getenv(name);
        return std::string(value != nullptr ? value : "");
    };
    return Options{
        .dataFolder = engine::AppFolders::Persistent(),
        .integrityText = GameEvent::IntegrityText(),
        .adminKey = setting("GRIX_ADMIN_AUTHENTICATION_KEY"),
        .bugTrackerUser = setting("GRIX_BUG_TRACKER_USER"),
        .bugTrackerToken = setting("GRIX_BUG_TRACKER_TOKEN"),
        .packageFolder = engine::AppFolders::Package(),
        .connectionThreads = kConnectionThreads,
    };
}

LocalServer::LocalServer(Options options)
    : options(std::move(options)),
      folderLock(std::make_unique<DataFolderLock>(this->options.dataFolder)),
      rules(std::make_unique<RulesThread>()),
      handlers(std::make_unique<GameEventHandlers>(GameEventHandlers::Standard())),
      config(nullptr),
      channels(std::make_unique<ServerChannels>()),
      http(std::make_unique<httplib::Server>()) {
    if (this->options.addHandlers) {
        this->options.addHandlers(*handlers);
    }
    std::optional<GameConfigWrapperDto> wrapper = LoadWrapper(this->options.packageFolder);
    content = LoadContent(wrapper);
    gameConfigState = LoadGameConfigState(this->options.packageFolder, wrapper);
    if (wrapper) {
        config = std::make_unique<const GameConfigDto>(std::move(*wrapper->clientGameConfig));
    }
    liveEvents = std::make_unique<const LiveEventCatalogue>(
        LiveEventCatalogue::Load(this->options.packageFolder / LiveEventCatalogue::kFolder));
    std::filesystem::create_directories(this->options.dataFolder);
    database =
        rules->Run([this] { return std::make_unique<ServerDatabase>(this->options.dataFolder / kDatabaseFile); });
    rules->Run([this] { PlayerStates::MoveRenamedItems(*database); });
    accounts = std::make_unique<Accounts>(*database);
    playerStates = std::make_unique<PlayerStateCache>();
    // The back end's own people, made once at its first start from the package's names and lines.
    const ServerPopulation::Material material = content != nullptr && this->options.bots > 0
                                                    ? ServerPopulation::Material::FromPackage()
                                                    : ServerPopulation::Material();
    rules->Run([&] {
        const auto started = std::chrono::steady_clock::now();
        const int made = ServerPopulation::SeedIfEmpty(
            *database, content.get(), material,
            ServerPopulation::Settings{.seed = this->options.populationSeed, .bots = this->options.bots},
            ServerClock::NowMs(*database, this->options.allowCheats));
        if (made > 0) {
            ZTLogger::LogDebug(
                "Made a population of {} bots in {} ms", made,
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started)
                    .count());
        }
    });
    // The channels go on from the numbers they had reached, with the events that clients may still ask for.
    rules->Run([this] { channels->Open(*database); });
    // From here on the requests that arrive together share one commit: one write to the disk for many clients.
    rules->Run([this] {
        rules->SetGroupCommit(
            [this] {
                if (database != nullptr) {
                    // A commit that failed may leave its transaction open; what it held was not kept either way.
                    if (database->InOpenTransaction()) {
                        database->Execute("ROLLBACK");
                    }
                    database->Execute("BEGIN IMMEDIATE");
                }
                channels->BeginGroup();
            },
            [this] {
                const bool kept = CommitGroup();
                channels->EndGroup(kept);
                return kept;
            });
    });
    Route();
}

LocalServer::~LocalServer() {
    Stop();
    // The database goes on the thread that used it, after the last request.
    rules->Run([this] {
        // What the last group holds is kept before the database closes.
        if (database->InOpenTransaction()) {
            database->Execute("COMMIT");
        }
        accounts.reset();
        playerStates.reset();
        database.reset();
    });
}

bool LocalServer::CommitGroup() {
    if (database == nullptr || !database->InOpenTransaction()) {
        return true;
    }
    try {
        database->Execute("COMMIT");
        return true;
    } catch (const std::exception& fault) {
        ZTLogger::LogError("The database could not keep a group of requests: {}", fault.what());
    }
    // Its requests are answered as failed, and the next group begins afresh.
    try {
        if (database->InOpenTransaction()) {
            database->Execute("ROLLBACK");
        }
    } catch (const std::exception& fault) {
        ZTLogger::LogError("The database could not take back a group of requests that it did not keep: {}",
                           fault.what());
    }
    return false;
}

void LocalServer::Route() {
    // The library owns its queue, which hands each connection to the pool that Start made.
    http->new_task_queue = [this] { return new PooledConnections(*connections); };
    http->set_payload_max_length(kLargestBody);
    // The library's default lets a second program listen on the same port beside this one, each taking some of its
    // clients; a port in use is refused instead.
    http->set_socket_options([this](int socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        listeningSocket = socket;
    });
    http->set_keep_alive_max_count(1000);
    // An answer goes out as it is written: held back for the client's acknowledgement of the last segment, each
    // answer of a kept connection would wait for the client's delayed acknowledgement, tens of milliseconds.
    http->set_tcp_nodelay(true);
    // The HTTP library would unpack a gzipped body before any handler sees it, with no bound on what it unpacks to.
    // The encoding is taken off here, before the body is read, and ReadBody unpacks it within the limit instead.
    // A body without a stated length is refused, since the library reads such a body without a limit.
    http->set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        if (request.has_header("Transfer-Encoding")) {
            ServerAnswers::Error(response, 411, "length_required", "A body must be sent with its length");
            return httplib::Server::HandlerResponse::Handled;
        }
        // Each body is bounded, but many at once could still take more memory than the machine has: the room that
        // the body takes is counted before it is read, and what it unpacks to as it unpacks.
        const size_t length = std::min<size_t>(
            TryParse<uint64_t>(request.get_header_value("Content-Length")).value_or(0), LargestBodyOf(request));
        bodyShare = bodies.Take(length * kRoomPerBodyByte);
        if (!bodyShare) {
            ServerAnswers::Error(response, 503, kBusy, "Too many large requests are in flight; try again shortly");
            return httplib::Server::HandlerResponse::Handled;
        }
        // The library's request is its own, not const, object: changing it here is what the hook is for.
        auto& headers = const_cast<httplib::Headers&>(request.headers);
        headers.erase("Content-Encoding");
        return httplib::Server::HandlerResponse::Unhandled;
    });

    auto bind = [this](void (LocalServer::*method)(const httplib::Request&, httplib::Response&)) {
        return [this, method](const httplib::Request& request, httplib::Response& response) {
            (this->*method)(request, response);
        };
    };
    http->Post(R"(/player2(/.*)?)", bind(&LocalServer::PlayerEvent));
    http->Post(R"(/game3/userId/([^/]+)/sessionId/([^/]+))", bind(&LocalServer::GameEventBatch));
    http->Post(R"(/lp/userId/([^/]+)/sessionId/([^/]+))", bind(&LocalServer::LongPoll));
    http->Post(R"(/tracking(?:/userId/([^/]+))?/?)", bind(&LocalServer::Tracking));
    http->Post(R"(/storeClientLog/userId/([^/]+))", bind(&LocalServer::StoreClientLog));
    http->Post(R"(/(saveGameReplay/userId|getGameReplay/replayId|deleteGameReplay/replayId)/([^/]+))",
               bind(&LocalServer::Replays));
    http->Post(R"(/(listAllGameReplays)())", bind(&LocalServer::Replays));
    http->Get(R"(/getHeroStateRaw/userId/([^/]+))", bind(&LocalServer::HeroStateRaw));
    http->Post(R"(/setPlayerState)", bind(&LocalServer::SetPlayerState));
    http->Post(R"(/addGuildChallengeTournament)", bind(&LocalServer::AddGuildChallengeTournament));
    http->Post(R"(/(listPlayerTemplates|savePlayerTemplate|loadPlayerTemplate))", bind(&LocalServer::PlayerTemplates));
    http->Get(R"(/deletePlayerTemplate/playerTemplateId/([^/]+))", bind(&LocalServer::DeletePlayerTemplate));
    http->Post(R"(/api/v1/cards/?)", bind(&LocalServer::BugReportCard));
    http->Post(R"(/api/v1/cards/([^/]+)/attachment)", bind(&LocalServer::BugReportAttachment));
    http->Post(R"(/dev/(keepPlayer|restorePlayer)/userId/([^/]+)/sessionId/([^/]+))", bind(&LocalServer::KeptPlayer));
    http->Get(R"(/config/game/([0-9A-Fa-f]+))", bind(&LocalServer::GameConfig));
    http->Get(R"(/bundles/([^/]+))", bind(&LocalServer::Bundle));
    http->Get(R"(/bundles/brevlen/translations/([^/]+))", bind(&LocalServer::Translation));
    http->Get(R"(/bundles/([^/]+)/(.+))", bind(&LocalServer::DownloadableBundle));

    http->set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr fault) {
        std::string what = "unknown";
        try {
            std::rethrow_exception(fault);
        } catch (const std::exception& error) {
            what = error.what();
        } catch (...) {
        }
        ServerAnswers::Error(response, 500, "server_error", what);
    });
    http->set_post_routing_handler(
        [](const httplib::Request&, httplib::Response&) { bodyShare = BodyBudget::Share(); });
    http->set_error_handler([](const httplib::Request& request, httplib::Response& response) {
        if (!response.body.empty()) {
            return;
        }
        if (response.status == 413) {
            ServerAnswers::Error(response, 413, kTooLarge,
                                 fmt::format("A body {}may hold at most {} bytes",
                                             IsFormBody(request) ? "sent as a form " : "", LargestBodyOf(request)));
        } else if (response.status == 404) {
            ServerAnswers::Error(response, 404, "not_found",
                                 fmt::format("Nothing is served at {} {}", request.method, request.path));
        } else {
            ServerAnswers::Error(response, response.status, CodeOfStatus(response.status),
                                 fmt::format("The request {} {} cannot be served", request.method, request.path));
        }
    });
}

int LocalServer::Start() {
    // The HTTP library writes to its sockets without asking to be spared SIGPIPE, so a client that hangs up while its
    // answer is being written would end the whole process; such a write fails with EPIPE instead.
    std::signal(SIGPIPE, SIG_IGN);
    if (options.port == 0) {
        port = http->bind_to_any_port(kHost);
        if (port < 0) {
            throw std::runtime_error("No free port on the loopback address can be bound");
        }
    } else if (http->bind_to_port(kHost, options.port)) {
        port = options.port;
    } else {
        throw std::runtime_error(fmt::format("The port {} on the loopback address cannot be bound", options.port));
    }
    // The library listens with a queue of five connections waiting to be accepted; many clients connecting at once,
    // as the members of a guild polling do, would find it full and wait seconds to connect again.
    if (listeningSocket >= 0) {
        ::listen(listeningSocket, SOMAXCONN);
    }
    // Every thread that serving needs from the start is made before the server tells anyone where it is: a system
    // that refuses one stops the start with its reason, where it would fail a client that was told to come.
    connections = std::make_unique<ConnectionPool>(ConnectionPool::Settings{
        .idle = std::min(options.idleConnectionThreads, options.connectionThreads), .most = options.connectionThreads});
    auto ended = std::make_shared<std::atomic<bool>>(false);
    listening = ThreadFor("listening", [this, ended] {
        http->listen_after_bind();
        *ended = true;
    });
    // Until it runs, a stop would find nothing to stop and the listening thread would then accept for ever.
    while (!http->is_running() && !*ended) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (options.botTick > std::chrono::milliseconds::zero() && options.bots > 0) {
        ticking = ThreadFor("the bots' tick", [this] {
            std::unique_lock lock(stopMutex);
            while (!stopped.wait_for(lock, options.botTick, [this] { return stopping; })) {
                lock.unlock();
                // No client waits for the bots: what fails them (a commit that the disk refused) is logged, and
                // their next tick tries again.
                try {
                    rules->Run([this] { LetBotsAct(); });
                } catch (const std::exception& fault) {
                    ZTLogger::LogError("The bots could not act on the clock: {}", fault.what());
                }
                lock.lock();
            }
        });
    }
    return port;
}

void LocalServer::Stop() {
    {
        const std::scoped_lock lock(stopMutex);
        stopping = true;
    }
    stopped.notify_all();
    channels->Stop();
    http->stop();
    Wait();
}

void LocalServer::Wait() {
    if (listening.joinable()) {
        listening.join();
    }
    if (ticking.joinable()) {
        ticking.join();
    }
}

void LocalServer::LetBotsAct() {
    if (content == nullptr) {
        return;
    }
    const int64_t nowMs = ServerClock::NowMs(*database, options.allowCheats);
    database->InTransaction([&] {
        SharedRows rows(*database, *channels, "", nowMs, &handlers->LeavingOfFeatures());
        ServerBots::CatchUp(rows, handlers->BotActions());
        rows.Commit();
    });
}

std::string LocalServer::Url() const {
    return fmt::format("http://{}:{}", kHost, port);
}

void LocalServer::RefuseCommits(bool refuse) {
    try {
        rules->Run([this, refuse] { database->RefuseCommits(refuse); });
    } catch (const std::runtime_error&) {
        // The group that sets the refusal is the first whose commit it refuses.
    }
}

void LocalServer::RefuseNext(const std::string& gameEventType, int count) {
    // The counts are read and counted down on the rules thread alone.
    rules->Run([this, &gameEventType, count] { options.refusals[gameEventType] = count; });
}

std::optional<std::string> LocalServer::ReadBody(const httplib::Request& request, httplib::Response& response) {
    if (!ZipUtil::SeemsToBeGzipContent(request.body)) {
        return request.body;
    }
    struct Spent {};
    const size_t asSent = bodyShare.Held();
    try {
        return ZipUtil::GzipDecompress(request.body, kLargestBody, [asSent](size_t room) {
            if (!bodyShare.GrowTo(asSent + room)) {
                throw Spent();
            }
        });
    } catch (const ZipUtil::TooLargeError& fault) {
        ServerAnswers::Error(response, 413, kTooLarge, fault.what());
    } catch (const Spent&) {
        ServerAnswers::Error(response, 503, kBusy, "Too many large requests are in flight; try again shortly");
    } catch (const std::exception& fault) {
        ServerAnswers::Error(response, 400, GameEventHandlers::kBadRequest, fault.what());
    }
    return std::nullopt;
}

bool LocalServer::IsLoggedIn(const std::string& userId) {
    return rules->Run([&] { return accounts->HasSession(userId); });
}

bool LocalServer::OpenPoll(const std::string& sessionId, httplib::Response& response) {
    const std::lock_guard lock(pollsMutex);
    // Three quarters of the connection threads that can be had at most, so that polls never leave none for the other
    // requests. A poll turned away closes its connection, whose thread would otherwise wait for that client's next
    // request; its client polls again after its wait for a failed poll.
    if (openPollsInAll >= connections->Room() * 3 / 4) {
        ServerAnswers::Error(
            response, 503, kTooManyPolls,
            fmt::format("Too many long polls are open ({}); try again in a few seconds", openPollsInAll));
        response.set_header("Retry-After", "5");
        response.set_header("Connection", "close");
        return false;
    }
    int& open = openPolls[sessionId];
    if (open >= kOpenPollsPerSession) {
        ServerAnswers::Error(response, 429, kTooManyPolls,
                             fmt::format("A session may hold at most {} long polls open", kOpenPollsPerSession));
        response.set_header("Connection", "close");
        return false;
    }
    ++open;
    ++openPollsInAll;
    return true;
}

void LocalServer::ClosePoll(const std::string& sessionId) {
    const std::lock_guard lock(pollsMutex);
    --openPollsInAll;
    if (--openPolls[sessionId] <= 0) {
        openPolls.erase(sessionId);
    }
}

bool LocalServer::IsAdmin(const httplib::Request& request, httplib::Response& response) const {
    if (options.adminKey.empty()) {
        ServerAnswers::Error(response, 403, "forbidden", "No admin key is set for the developer services");
        return false;
    }
    const std::string expected = "Basic " + options.adminKey;
    const std::string actual = request.get_header_value("Authorization");
    if (actual.size() != expected.size() || CRYPTO_memcmp(actual.data(), expected.data(), actual.size()) != 0) {
        ServerAnswers::Error(response, 401, "unauthorized", "The developer services need the admin key");
        return false;
    }
    return true;
}

}  // namespace grix
