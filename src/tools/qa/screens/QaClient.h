#pragma once

#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "engine/math/Vector.h"
#include "settings/SettingsData.h"

namespace grix {

class Globals;
class MenuSystems;
class ServerProcess;
class UserProgression;
struct ScreenSampleContext;

/// While it lives, the console lines of whatever runs go nowhere; `Output` still reaches the standard output, and a
/// sanitizer's report the standard error.
class ConsoleSilence {
public:
    ConsoleSilence();
    ~ConsoleSilence();
    ConsoleSilence(const ConsoleSilence&) = delete;
    ConsoleSilence& operator=(const ConsoleSilence&) = delete;

    FILE* Output() const { return out; }

private:
    FILE* out = nullptr;
    int savedOutput = -1;
    int savedError = -1;
    /// Where a sanitizer reports meanwhile, in builds with one.
    int sanitizerReports = -1;
};

/// The whole client with its views, as the game builds it, drawing off the screen. It logs in to a local back end of
/// its own, in the data folder, or to the one given, and counts what anything logs as an error.
class QaClient {
public:
    struct Options {
        /// The back end, as http://HOST:PORT; empty starts a grix-server beside this program.
        std::string server;
        /// Without a back end at all: the client stays offline, as on a device without a network.
        bool offline = false;
        /// The game from its first scene, as a player starts it, rather than the bare composition root.
        bool startGame = false;
        /// With `startGame`: a new player is taken past the intro and the first battles by the developers' cheat as
        /// soon as the back end's state is in, so that the game opens on the map.
        bool skipFirstBattles = false;
        /// The back end of its own is started for the screen samples: it keeps the player's record and puts it back on
        /// request (`KeepThePlayer`, `RestoreTheKeptPlayer`).
        bool forSamples = false;
        /// The back end of its own runs the clock that times battles' turns this many times as fast as the machine's,
        /// for a tool that plays its battles that much faster than a device draws them.
        int machineClockRate = 1;
        /// The back end of its own takes the developers' cheats, which the tools' set-ups ask for; without them it
        /// refuses every cheat, as the back end of the players does.
        bool cheats = true;
        /// Prints every line that the client logs, rather than only its errors.
        bool verbose = false;
        /// Leaves the console alone, for a program that silences it only while the client runs.
        bool keepConsole = false;
        /// What the desktop's rewarded videos do: by default each plays through and rewards, so that the store's
        /// ad products can be bought.
        SimulatedPlatformServices ads = SimulatedPlatformServices::Succeed;
        /// The device's screen in pixels, as a phone's or a tablet's, from the client's building until it goes, when
        /// the size before it is put back; none plays at the size that stands.
        std::optional<glm::ivec2> screenSize;
    };

    explicit QaClient(Options options);
    ~QaClient();
    QaClient(const QaClient&) = delete;
    QaClient& operator=(const QaClient&) = delete;

    /// Runs until the client is logged in and has the back end's state, or offline until its root is built; false,
    /// with the reason printed, after a minute of real time.
    bool Start();

    /// With `startGame`: runs until the world scene is up and no battle runs; false, with the reason printed, after
    /// a minute of real time.
    bool WaitForTheMap();
    /// Answers what the map shows as the game arrives on it, as a player does before going on: the message that
    /// rewards arrived while away is confirmed, the loot that follows is tapped through, a first-time guide that
    /// cannot be closed gets the tap where it points, and what stays is left by the back key, the day's login reward
    /// among them, until only the map's own screens show for a moment; false, with what stays printed, after a minute
    /// of game time.
    bool AnswerArrival();
    /// The classes of the screens that the game showed by itself and that `AnswerArrival` answered.
    const std::set<std::string>& ScreensShownByThemselves() const { return shownByThemselves; }
    /// The developers' requests of a local back end started for the samples (or for development): the back end's
    /// record of the player, with its open battles, is kept as it stands, or the kept one is put back in its place.
    /// The device is not told: a full state brings it the record. Each answers once the back end has; empty when it
    /// was done, else why not. The restore is refused while the client holds game events that the back end has not
    /// answered, which would land on the player put back.
    std::string KeepThePlayer() const;
    std::string RestoreTheKeptPlayer() const;

    /// The package's build settings made the developers' build, whose cheats the back end accepts, with the client's
    /// log going to the engine's; before a client is built. A second client of the same process reads the settings
    /// that the first made, which already name the log.
    static void UseDeveloperBuild();

    /// A world map is shown and no battle scene is loaded.
    static bool IsOnTheMap();
    /// Answers the first start's consent and terms popups as a new player would.
    static void AnswerStartUpQuestions();

    Globals& Root() const;
    MenuSystems& Menus() const;
    UserProgression& Progression() const;
    ScreenSampleContext Context() const;

    /// One frame, which waits a moment for the back end's answers so that frames outrun real time.
    static void Frame();
    /// Frames of game time, at 60 a second.
    static void StepSeconds(float seconds);
    /// Frames until the condition holds; false once that many seconds have passed both of real time and of frames
    /// (60 a second), whichever comes later.
    static bool StepUntil(const std::function<bool()>& condition, float limitSeconds);
    /// Frames until the condition holds, none ahead of real time, as a player's device draws them: for what a back end
    /// times on its own clock, such as a battle's turns. False once that many seconds of real time have passed. At a
    /// `rate` above 1, the frames come that many times as fast, for a back end whose clock runs as much faster.
    static bool StepUntilInRealTime(const std::function<bool()>& condition, float limitSeconds, int rate = 1);

    /// Where the tools print: the standard output. The client's own console lines go nowhere unless `verbose`.
    FILE* Output() const { return out; }
    template <class... Args>
    void Print(fmt::format_string<Args...> format, Args&&... args) const {
        fmt::print(out, format, std::forward<Args>(args)...);
        std::fflush(out);
    }

    /// The error lines logged so far; the log may write from any thread.
    int ErrorCount() const { return errorCount; }
    std::vector<std::string> ErrorsSince(int count) const;
    /// The error lines since `count` that are faults. An outage of the back end that the client rides out is none:
    /// the tracking queue's sends that found no back end to answer them are left out once the queue has sent again,
    /// which this waits for, frame by frame, as long as the longest wait between the queue's tries and one try more.
    std::vector<std::string> FaultsSince(int count);

private:
    /// Asks the back end for what the player's current session may ask of its kept record.
    std::string AskForTheKeptPlayer(std::string_view request) const;

    Options options;
    /// The screen's size before the client's own.
    std::optional<glm::ivec2> sizeBefore;
    std::set<std::string> shownByThemselves;
    std::unique_ptr<ServerProcess> server;
    int sink = 0;
    std::unique_ptr<ConsoleSilence> silence;
    FILE* out = stdout;
    std::atomic<int> errorCount = 0;
    mutable std::mutex errorsMutex;
    std::vector<std::string> errors;
    bool started = false;
};

}  // namespace grix
