#include "tools/qa/screens/QaClient.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define GRIX_QA_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define GRIX_QA_SANITIZED 1
#endif
#endif
#ifdef GRIX_QA_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <unistd.h>

#include "app/AppTypes.h"
#include "base/Guid.h"
#include "base/Require.h"
#include "base/Tracked.h"
#include "core/engine/SceneLoader.h"
#include "core/events/GlobalEvents.h"
#include "engine/assets/Assets.h"
#include "engine/device/AppFolders.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/Network.h"
#include "engine/render/Display.h"
#include "engine/render/Screen.h"
#include "engine/scene/EngineLog.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/controls/Button.h"
#include "features/debug/screens/DebugOverlay.h"
#include "features/settings/screens/ConsentPopup.h"
#include "features/settings/screens/KtfcPopup.h"
#include "features/settings/screens/UpdatedTerms.h"
#include "features/worldmap/screens/WorldMap.h"
#include "presentation/tutorial/TutorialPopup.h"
#include "progress/UserProgressionData.h"
#include "progression/Globals.h"
#include "progression/Loader.h"
#include "progression/UserProgression.h"
#include "sdk/ClientAPI.h"
#include "sdk/events/GameEvent.h"
#include "sdk/events/GameEventQueueProcesser.h"
#include "sdk/login/SessionHandler.h"
#include "sdk/tracking/TrackingEventSender.h"
#include "settings/GlobalGameData.h"
#include "settings/Settings.h"
#include "tools/headless/GameTester.h"
#include "tools/headless/ReplayFileCheck.h"
#include "tools/integration/ServerProcess.h"
#include "tools/qa/screens/FirstTimeTour.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "tools/qa/screens/ScreenTour.h"
#include "ui/framework/AModal.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

constexpr float kStartLimitSeconds = 60;
constexpr float kMapSettleSeconds = 5;
/// The screens that stand on the map itself.
constexpr std::array<std::string_view, 2> kMapScreens{"WorldMenu", "TopBar"};
constexpr float kArrivalLimitSeconds = 60;
constexpr float kArrivalTapSeconds = 0.5f;
/// Back keys that a popup on arrival may ignore before its main action is tapped.
constexpr int kBackPressesBeforeAction = 2;
constexpr float kArrivalQuietSeconds = 2;
constexpr int kBattleStandsFrames = 180;
constexpr TimeSpan kTrafficWait = TimeSpan::FromMilliseconds(1);
constexpr TimeSpan kKeptPlayerLimit = TimeSpan::FromSeconds(10);
/// Beyond the tracking queue's longest wait between two tries, its try's time limit and its poll.
constexpr float kTrackingSpareSeconds = 5;

std::filesystem::path ServerProgram() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "grix-server";
}

}  // namespace

ConsoleSilence::ConsoleSilence() {
    std::fflush(stdout);
    std::fflush(stderr);
    savedOutput = dup(STDOUT_FILENO);
    savedError = dup(STDERR_FILENO);
    out = fdopen(dup(STDOUT_FILENO), "w");
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    dup2(nowhere, STDOUT_FILENO);
    dup2(nowhere, STDERR_FILENO);
    close(nowhere);
#ifdef GRIX_QA_SANITIZED
    // A sanitizer's report ends the program with a failure, and so must reach the console, or the run would fail
    // without a word of why.
    sanitizerReports = dup(savedError);
    __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<intptr_t>(sanitizerReports)));
#endif
}

ConsoleSilence::~ConsoleSilence() {
    std::fflush(stdout);
    std::fflush(stderr);
    dup2(savedOutput, STDOUT_FILENO);
    dup2(savedError, STDERR_FILENO);
    close(savedOutput);
    close(savedError);
    std::fclose(out);
#ifdef GRIX_QA_SANITIZED
    __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<intptr_t>(STDERR_FILENO)));
#endif
    if (sanitizerReports >= 0) {
        close(sanitizerReports);
    }
}

QaClient::QaClient(Options clientOptions) : options(std::move(clientOptions)) {
    if (options.screenSize) {
        sizeBefore = glm::ivec2(engine::Screen::Width(), engine::Screen::Height());
        engine::Screen::SetSize(options.screenSize->x, options.screenSize->y);
    }
    if (!options.verbose && !options.keepConsole) {
        silence = std::make_unique<ConsoleSilence>();
        out = silence->Output();
    }
    sink = engine::EngineLog::AddSink([this](const engine::LogMessage& message) {
        const bool error = message.severity >= engine::LogSeverity::Error;
        if (options.verbose || error) {
            Print("{}{}\n", error ? "error: " : "", message.text);
        }
        if (error) {
            const std::scoped_lock lock(errorsMutex);
            errors.push_back(message.text);
            ++errorCount;
        }
    });
}

QaClient::~QaClient() {
    if (started) {
        engine::Application::NotifyQuit();
    }
    Globals::Reset();
    engine::FrameLoop::Reset();
    engine::Network::OverrideReachability(std::nullopt);
    engine::EngineLog::RemoveSink(sink);
    if (sizeBefore) {
        engine::Screen::SetSize(sizeBefore->x, sizeBefore->y);
    }
}

void QaClient::UseDeveloperBuild() {
    const std::string path = engine::Resources::PathOf("ActiveBuildSettings");
    const std::optional<std::string> text = engine::Resources::ReadText("ActiveBuildSettings");
    if (path.empty() || !text) {
        throw std::runtime_error("the package has no build settings");
    }
    // The settings that a client before this one made name the log already.
    const std::regex buildType(R"("buildType"\s*:\s*"[A-Za-z]+"(\s*,\s*"logToEngine"\s*:\s*(true|false))?)");
    engine::Assets::AddFile(path, std::regex_replace(*text, buildType, R"("buildType": "Dev", "logToEngine": true)"));
}

bool QaClient::Start() {
    started = true;
    RegisterClientTypes();
    engine::Assets::Mount(engine::AppFolders::Package(), engine::Assets::Reach::IncludingDownloadable);
    UseDeveloperBuild();
    Globals::SetCampaignBot([] { GameTester::RunCampaignBot(); });
    Globals::SetReplayValidation([](std::shared_ptr<ReplayData> replay) {
        return ReplayFileCheck::Run(std::move(replay), "replay").Describe();
    });
    if (options.offline) {
        engine::Network::OverrideReachability(engine::NetworkReachability::NotReachable);
    } else {
        if (options.server.empty()) {
            // The run's own back end and client share an admin key made for the run, unless one is set.
            if (std::getenv("GRIX_ADMIN_AUTHENTICATION_KEY") == nullptr) {
                setenv("GRIX_ADMIN_AUTHENTICATION_KEY", NewGuid().c_str(), 0);
            }
            const std::filesystem::path data = engine::AppFolders::Persistent() / "qa-server";
            std::filesystem::create_directories(data);
            std::vector<std::string> arguments{"--port", "0", "--data-dir", data.string(), "--poll-seconds", "2"};
            if (options.cheats) {
                arguments.emplace_back("--allow-cheats");
            }
            if (options.forSamples) {
                arguments.emplace_back("--samples");
            }
            if (options.machineClockRate > 1) {
                arguments.insert(arguments.end(), {"--machine-clock-rate", std::to_string(options.machineClockRate)});
            }
            server = std::make_unique<ServerProcess>(ServerProgram(), arguments);
            options.server = server->Url();
        }
        Globals::SetServerAddress(options.server);
        // The screens are pictured as players see them, without the developers' overlay.
        DebugOverlay::shownAtStart = false;
        engine::Network::OverrideReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    if (!engine::Display::IsOpen()) {
        engine::Display::OpenOffscreen();
    }

    bool synced = false;
    Tracked listener;
    GlobalEvents::onGameStateSynced.Subscribe(&listener, [this, &synced] {
        if (!synced && options.skipFirstBattles) {
            Progression().Cheat_Ftue();
        }
        synced = true;
    });
    if (options.startGame) {
        SceneLoader::LoadScene("Splash", "loader");
    } else if (Globals::Get(true, false) == nullptr) {
        Print("error: the client could not be built\n");
        return false;
    }
    const auto ready = [this, &synced] {
        AnswerStartUpQuestions();
        const Globals* root = Globals::GetDontCreate();
        if (root == nullptr || root->userProgression == nullptr || root->menuSystems == nullptr) {
            return false;
        }
        if (root->settings != nullptr && root->settings->GetSimulatedPlatformServices() != options.ads) {
            root->settings->SetSimulatedPlatformServices(options.ads);
        }
        return options.offline || (root->clientApi->IsConnected() && synced);
    };
    const bool ok = StepUntil(ready, kStartLimitSeconds);
    GlobalEvents::onGameStateSynced.Unsubscribe(&listener);
    if (!ok) {
        Print("error: the client did not {}\n",
              options.offline ? "build its menus" : fmt::format("log in to {} and get its state", options.server));
    }
    return ok;
}

bool QaClient::WaitForTheMap() {
    bool leftTheBattle = false;
    int framesInTheBattle = 0;
    const bool onTheMap = StepUntil(
        [this, &leftTheBattle, &framesInTheBattle] {
            AnswerStartUpQuestions();
            // A new player's game starts with the intro and the first battle, which the cheat has won meanwhile: the
            // battle is left once it stands.
            framesInTheBattle = GlobalGameData::isInGame ? framesInTheBattle + 1 : 0;
            if (options.skipFirstBattles && framesInTheBattle > kBattleStandsFrames && !leftTheBattle) {
                leftTheBattle = true;
                Loader::LoadWorld();
            }
            return IsOnTheMap();
        },
        kStartLimitSeconds);
    if (!onTheMap) {
        std::string scenes;
        for (const engine::Scene* scene : engine::Scene::Loaded()) {
            scenes += fmt::format("{}{}", scenes.empty() ? "" : ", ", scene->Name());
        }
        Print("error: the game did not open the map; {}, with the scenes {}\n",
              GlobalGameData::isInGame ? "in a battle" : "in no battle", scenes.empty() ? "none" : scenes);
        return false;
    }
    if (leftTheBattle) {
        // The intro, left before its end, still holds its recorded battle, which it lets go of as it hands over to
        // the first battle: the next battle would otherwise play that recording.
        GlobalGameData::activeReplay.reset();
    }
    // The map's own opening: its camera's flight, its popups' first tries.
    StepSeconds(kMapSettleSeconds);
    return AnswerArrival();
}

namespace {

/// Where a first-time guide that the player cannot close points, on the screen; none for any other screen.
std::optional<Vector2> GuidedSpot(const AModal& screen) {
    if (screen.TypeName() != "BasicPopup") {
        return std::nullopt;
    }
    const TutorialPopup* guide = FirstTimeTour::TopTutorialPopup();
    if (guide == nullptr || !guide->GetNode().IsChildOf(screen.GetNode())) {
        return std::nullopt;
    }
    for (const engine::Button* button : guide->GetNode().GetComponentsInChildren<engine::Button>()) {
        if (button->GetNode().Name() == "CloseButton" && button->GetNode().IsActiveInHierarchy()) {
            return std::nullopt;
        }
    }
    return FirstTimeTour::HighlightedSpot(*guide);
}

}  // namespace

bool QaClient::AnswerArrival() {
    const auto waiting = [this]() -> AModal* {
        AModal* found = nullptr;
        for (const ModalManager::LayerStack& entry : Menus().modalManager.Stack()) {
            AModal* modal = entry.modal.Get();
            if (modal != nullptr && modal->IsOpen(false) &&
                std::ranges::find(kMapScreens, modal->TypeName()) == kMapScreens.end()) {
                found = modal;
            }
        }
        return found;
    };
    const AModal* told = nullptr;
    int backPresses = 0;
    for (float waited = 0; waited < kArrivalLimitSeconds; waited += kArrivalTapSeconds) {
        AModal* screen = waiting();
        if (screen == nullptr) {
            // The map opens its screens one after the other, the day's login reward once the others have gone: it
            // has arrived when nothing more opens for a moment.
            StepSeconds(kArrivalQuietSeconds);
            if (waiting() == nullptr) {
                return true;
            }
            continue;
        }
        if (screen != told) {
            Print("  the map shows {} on arrival\n", ScreenTour::ScreenName(*screen));
            shownByThemselves.insert(ScreenTour::ScreenName(*screen));
            told = screen;
            backPresses = 0;
        }
        // A popup that stays for the back key, as a claim does until it is claimed, is left by its main action.
        const TourStep* step = ScreenSamples::FindTourStep(ScreenTour::ScreenName(*screen));
        const Node* action = step != nullptr && !step->mainAction.empty() && backPresses >= kBackPressesBeforeAction
                                 ? screen->GetNode().FindDescendant(step->mainAction)
                                 : nullptr;
        const std::optional<Vector2> actionPoint =
            action != nullptr && action->IsActiveInHierarchy() ? ScreenTour::ScreenPointOf(*action) : std::nullopt;
        const Node* ok = screen->TypeName() == "MessagePopup" ? screen->GetNode().FindDescendant("OkButton") : nullptr;
        const std::optional<Vector2> okPoint = ok != nullptr ? ScreenTour::ScreenPointOf(*ok) : std::nullopt;
        const std::optional<Vector2> guided = GuidedSpot(*screen);
        if (okPoint) {
            ScreenTour::Tap(*okPoint);
        } else if (guided) {
            // A guide that cannot be closed waits for the tap where it points.
            ScreenTour::Tap(*guided);
        } else if (actionPoint) {
            ScreenTour::Tap(*actionPoint);
            backPresses = 0;
        } else if (screen->TypeName() == "LootOpeningMenu") {
            // Taps reveal the loot and go on past it.
            if (const std::optional<Vector2> point = ScreenTour::ScreenPointOf(screen->GetNode())) {
                ScreenTour::Tap(*point);
            }
        } else {
            engine::Input::Inject(engine::KeyEvent{.key = engine::KeyCode::Escape, .down = true});
            Frame();
            engine::Input::Inject(engine::KeyEvent{.key = engine::KeyCode::Escape, .down = false});
            ++backPresses;
        }
        StepSeconds(kArrivalTapSeconds);
    }
    Print("error: what the map showed on arrival does not leave: {}\n", ScreenTour::ScreenName(*waiting()));
    return false;
}

void QaClient::AnswerStartUpQuestions() {
    // As a new player does: accept, tick and agree.
    for (ConsentPopup* popup : engine::Scene::FindComponents<ConsentPopup>()) {
        if (popup->GetNode().IsActiveInHierarchy()) {
            popup->OnAcceptButton();
        }
    }
    for (KtfcPopup* popup : engine::Scene::FindComponents<KtfcPopup>()) {
        if (popup->GetNode().IsActiveInHierarchy()) {
            if (!popup->IsAccepted()) {
                popup->OnAcceptToggleButton();
            }
            popup->OnAgreeButton();
        }
    }
    for (UpdatedTerms* popup : engine::Scene::FindComponents<UpdatedTerms>()) {
        if (popup->GetNode().IsActiveInHierarchy()) {
            popup->OnAgreeButton();
        }
    }
}

std::string QaClient::KeepThePlayer() const {
    return AskForTheKeptPlayer("keepPlayer");
}

std::string QaClient::RestoreTheKeptPlayer() const {
    // An event still queued would reach the back end after the restore, and change the player put back.
    const std::vector<GameEvent>& queued = Root().clientApi->GetGameEventQueueProcessor().QueuedEvents();
    if (!queued.empty()) {
        std::vector<std::string> types;
        for (const GameEvent& event : queued) {
            types.push_back(event.gameEventType);
        }
        return fmt::format(
            "the client holds {} game event{} that the back end has not answered yet ({}), which would "
            "land on the player put back",
            queued.size(), queued.size() == 1 ? "" : "s", fmt::join(types, ", "));
    }
    return AskForTheKeptPlayer("restorePlayer");
}

std::string QaClient::AskForTheKeptPlayer(std::string_view request) const {
    const std::string& userId = Root().clientApi->GetLoginUser().userId;
    const std::string& sessionId = SessionHandler::SessionId();
    if (options.server.empty() || userId.empty() || sessionId.empty()) {
        return "the client is not logged in to a back end";
    }
    // A short exchange with the back end's rules, waited for at once: no frame runs meanwhile, so nothing that the
    // client sends can come between it and what follows.
    engine::HttpRequest asked = engine::HttpRequest::Post(
        fmt::format("{}/dev/{}/userId/{}/sessionId/{}", options.server, request, userId, sessionId), "",
        {{"Content-Type", "application/json"}});
    if (!asked.WaitUntilDone(kKeptPlayerLimit)) {
        return fmt::format("the back end did not answer within {} s", kKeptPlayerLimit.TotalSeconds());
    }
    if (asked.Status() != 200) {
        return fmt::format("the back end answered {}: {}", asked.Status(),
                           asked.Body().empty() ? asked.Error() : asked.Body());
    }
    return {};
}

bool QaClient::IsOnTheMap() {
    const std::vector<engine::Scene*> scenes = engine::Scene::Loaded();
    const bool inBattle = std::ranges::any_of(
        scenes, [](const engine::Scene* scene) { return scene->Name().starts_with("Battle") && scene->IsLoaded(); });
    const bool map = std::ranges::any_of(engine::Scene::FindComponents<WorldMap>(),
                                         [](const WorldMap* shown) { return shown->GetNode().IsActiveInHierarchy(); });
    return map && !inBattle;
}

Globals& QaClient::Root() const {
    return Required(Globals::GetDontCreate());
}

MenuSystems& QaClient::Menus() const {
    return Required(Root().menuSystems.get());
}

UserProgression& QaClient::Progression() const {
    return Required(Root().userProgression.get());
}

ScreenSampleContext QaClient::Context() const {
    return {.client = Root(), .menus = Menus(), .progression = Progression(), .content = *Root().gameConfig};
}

void QaClient::Frame() {
    engine::FrameLoop::Step();
    if (engine::HttpRequest::RunningCount() > 0) {
        engine::HttpRequest::WaitForTraffic(kTrafficWait);
    }
}

void QaClient::StepSeconds(float seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
        Frame();
    }
}

bool QaClient::StepUntil(const std::function<bool()>& condition, float limitSeconds) {
    // What is waited for may be the client's (a screen's animation, counted in frames) or the back end's (an answer,
    // at the machine's pace), and a loaded machine slows either many times over: each is given its time.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<float>(limitSeconds);
    // Counted by the frame loop, since a condition may step frames of its own.
    const std::int64_t frames = engine::Time::FrameCount() + static_cast<std::int64_t>(limitSeconds * 60);
    while (!condition()) {
        if (engine::Time::FrameCount() >= frames && std::chrono::steady_clock::now() > until) {
            return false;
        }
        Frame();
    }
    return true;
}

bool QaClient::StepUntilInRealTime(const std::function<bool()>& condition, float limitSeconds, int rate) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const auto until = start + std::chrono::duration<float>(limitSeconds);
    const std::int64_t firstFrame = engine::Time::FrameCount();
    while (!condition()) {
        if (Clock::now() > until) {
            return false;
        }
        Frame();
        // Each frame is a sixtieth of a second of the game's time, and none is drawn before its moment.
        const double frames = static_cast<double>(engine::Time::FrameCount() - firstFrame);
        std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(
                                                  std::chrono::duration<double>(frames / (60.0 * std::max(1, rate)))));
    }
    return true;
}

std::vector<std::string> QaClient::ErrorsSince(int count) const {
    const std::scoped_lock lock(errorsMutex);
    return {errors.begin() + std::min<std::ptrdiff_t>(count, std::ssize(errors)), errors.end()};
}

namespace {

/// The tracking queue's send that got no answer that could be read: the back end was not there to give one. The queue
/// keeps its events and tries again later.
bool IsTrackingSendWithoutAnswer(std::string_view line) {
    return line.find("Got error when sending ct events.") != std::string_view::npos &&
           line.find("Failed to parse error from response:") != std::string_view::npos;
}

}  // namespace

std::vector<std::string> QaClient::FaultsSince(int count) {
    std::vector<std::string> faults = ErrorsSince(count);
    if (std::ranges::none_of(faults, IsTrackingSendWithoutAnswer)) {
        return faults;
    }
    const TrackingEventSender* tracking = Root().clientApi->GetTrackingEventSender();
    if (tracking == nullptr) {
        return faults;
    }
    const float longestTry =
        static_cast<float>(RetryTracker::defaultRetryIntervalSeconds.back()) +
        static_cast<float>(TrackingEventSender::kTimeoutMs + TrackingEventSender::queuePollTimeMillis) / 1000.0f;
    const auto sentAgain = [tracking] { return tracking->GetRetryTracker().GetRetryCount() == 0; };
    if (!StepUntil(sentAgain, longestTry + kTrackingSpareSeconds)) {
        return faults;
    }
    std::erase_if(faults, IsTrackingSendWithoutAnswer);
    return faults;
}

}  // namespace grix
