/*
 * Owns the suites and turns frames into finished test steps. A wait only stores its callback, in
 * the timed list or on an event, and returns; Update later finds the timed ones due and raises the
 * queue and frame events, so those waits stand still unless it is called regularly. A step can
 * fail through its own callback, through a server refusal that reaches OnSyncWarningReceived, or
 * through the stall check at the end of Update. The run that follows a connect is held back on the
 * live environment, both at construction and when the connect completes.
 */
#include "tools/integration/PlatformIntegrationTest.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/Bind.h"
#include "battle/modes/GameEndData.h"
#include "core/events/GlobalEvents.h"
#include "core/logging/GrixLogger.h"
#include "core/math/GlobalRandom.h"
#include "engine/device/DeviceClock.h"
#include "features/encounters/logic/EncounterProgression.h"
#include "platform/crash/LogUploadManager.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/CompleteEncounterResponse.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/StartEncounterResponse.h"
#include "progress/hero/HeroProgressionData.h"
#include "progression/UserProgression.h"
#include "sdk/IClientAPI.h"
#include "sdk/tracking/TrackingQueue.h"
#include "services/GameServices.h"
#include "settings/Settings.h"
#include "tools/integration/CrusadeIntegrationTest.h"
#include "tools/integration/FestivalEventIntegrationTest.h"
#include "tools/integration/FullSyncIntegrationTest.h"
#include "tools/integration/LootIntegrationTest.h"
#include "tools/integration/PlayedBattle.h"
#include "tools/integration/TreasureCavesIntegrationTest.h"
#include "tools/integration/TreasureHuntIntegrationTest.h"
#include "tools/integration/UnitPowerIntegrationTest.h"

namespace grix {
namespace {

constexpr const char* kLiveRefusal = "Integration tests can't run on LIVE!";
/// Sent to be refused.
constexpr std::string_view kUnknownEvent = "TEST__UNKNOWN_EVENT";

/// The one handler of a wait: it completes its callback once and then leaves the event.
struct OneShotWait : Tracked {
    TestCallback callback;
    std::string endLine;
    bool fired = false;
};

// Logs the start line at once but stores the end line as its own string, because that one is
// needed only when the event fires. The event is captured by reference and must outlive the wait.
void ArmOneShot(Event<>& event, std::string_view startLine, std::string endLine, TestCallback callback) {
    GrixLogger::LogDebug(startLine);
    auto wait = std::make_shared<OneShotWait>();
    wait->callback = std::move(callback);
    wait->endLine = std::move(endLine);
    // The handler's captured pointer keeps the wait alive after this function returns. Its address
    // is the subscription key, so several waits can be armed on one event and each removes only
    // itself.
    event.Subscribe(wait.get(), [wait, &event] {
        if (wait->fired) {
            return;
        }
        // Set before the callback runs, because the handler is still subscribed at that moment: if
        // the callback raises the same event again, the step must not complete twice.
        wait->fired = true;
        GrixLogger::LogDebug(wait->endLine);
        CallOnce(wait->callback, std::nullopt);
        event.Unsubscribe(wait.get());
    });
}

}  // namespace

PlatformIntegrationTest::PlatformIntegrationTest(GameConfig& gameConfig, const Universe& universe,
                                                 UserProgression& userProgression, Settings& settings,
                                                 const BuildSettings& buildSettings)
    : gameConfig(gameConfig),
      universe(universe),
      userProgression(userProgression),
      userProgressionData(userProgression.userProgressionData),
      random(SeedGenerator::GetSeed()),
      settings(settings),
      buildSettings(buildSettings),
      gameServices(userProgression.gameServices),
      clientApi(userProgression.clientApi) {
    // The suites receive this object while its constructor is still running, so their constructors
    // should do no more than keep the reference. The reference members are already set by now.
    lootIntegrationTest = std::make_unique<LootIntegrationTest>(*this, gameConfig, userProgression);
    crusadeIntegrationTest = std::make_unique<CrusadeIntegrationTest>(*this, gameConfig, userProgression, universe);
    treasureHuntIntegrationTest =
        std::make_unique<TreasureHuntIntegrationTest>(*this, userProgression, userProgressionData, gameConfig);
    unitPowerIntegrationTest = std::make_unique<UnitPowerIntegrationTest>(*this, gameConfig, userProgression);
    festivalEventIntegrationTest = std::make_unique<FestivalEventIntegrationTest>(*this, userProgression, gameConfig);
    fullSyncIntegrationTest = std::make_unique<FullSyncIntegrationTest>(*this, gameConfig, userProgression);

    LogAutoUploadManager::shouldUploadLogs = false;
    gameServices.onSyncWarningReceived.Subscribe(this, &PlatformIntegrationTest::OnSyncWarningReceived);
    // On the live environment the connect handler is not subscribed at all, so a connect cannot
    // start the run.
    if (IsLiveRefused()) {
        return;
    }
    gameServices.onConnectCompleted.Subscribe(this, &PlatformIntegrationTest::OnConnectCompleted);
}

// Defined here because the header only forward-declares the suites, and destroying a unique_ptr
// needs the complete type.
PlatformIntegrationTest::~PlatformIntegrationTest() = default;

bool PlatformIntegrationTest::IsLiveRefused() const {
    if (!settings.IsLiveEnvironment(&buildSettings)) {
        return false;
    }
    GrixLogger::LogError(kLiveRefusal);
    return true;
}

void PlatformIntegrationTest::OnConnectCompleted(const MaybeError& error) {
    // The status check keeps a later connect from starting a second run. The live check comes
    // last, since it logs an error, and is repeated here because the settings are read anew on
    // each call.
    if (error || status != Status::WaitForConnect || IsLiveRefused()) {
        return;
    }
    RunAllTests();
}

void PlatformIntegrationTest::OnSyncWarningReceived(const std::string& /*eventId*/, const Error& error,
                                                    const std::string& gameEventType,
                                                    const std::string& /*gameEventTimestamp*/, bool /*skipLogUpload*/) {
    // Many steps act at once and let the game send its events; a refusal that arrives later still fails the run, in
    // whichever step runs by then.
    if (gameEventType == kUnknownEvent) {
        return;
    }
    IntegrationTestRunner::FailRunningStep(
        Error(error.ErrorCode(), fmt::format("The server refused {}: {}", gameEventType, error.Message())));
}

void PlatformIntegrationTest::Update() {
    const DateTime now = engine::DeviceClock::UtcNow();
    // Picks the first due wait in the order they were added, not the one due earliest, and at most
    // one per frame: of two waits due together, the second completes in the next frame.
    const auto due = std::ranges::find_if(waits, [now](const WaitCallback& wait) { return wait.triggerTime < now; });
    if (due != waits.end()) {
        // The callback is moved out and its entry erased before the call, because the callback may
        // add another wait, which can reallocate the list and invalidate the iterator.
        TestCallback callback = std::move(due->callback);
        waits.erase(due);
        CallIfSet(callback, std::nullopt);
    }

    // The constructor leaves this suite and the next one unset, hence the null checks.
    if (testCampaign) {
        testCampaign->OnUpdate();
    }
    if (testTreasureCaves) {
        testTreasureCaves->OnUpdate();
    }
    crusadeIntegrationTest->OnUpdate();

    NoteQueueProgress();
    // Raised in each frame in which the queue is empty, not just when it becomes empty, so a wait
    // armed on an already empty queue still completes.
    if (gameServices.GetGameEventQueueSize() == 0) {
        onEmptyQueue();
    }
    if (gameServices.trackingQueue.GetNumEvents() == 0) {
        onEmptyTrackingQueue();
    }
    onUpdate();

    // Comes last, so that progress reported by the callbacks and queues of this frame counts
    // before the step is judged as stalled.
    IntegrationTestRunner::FailStalledStep(stallLimit);
}

void PlatformIntegrationTest::NoteQueueProgress() {
    // A queue that drains is progress, however long the step that waits on it takes.
    const int gameEvents = gameServices.GetGameEventQueueSize();
    const int trackingEvents = gameServices.trackingQueue.GetNumEvents();
    // A change in either direction counts, growth as well as draining. The remembered sizes start
    // at -1, which no queue can have, so the first frame reports progress too.
    if (gameEvents != lastGameEventQueueSize || trackingEvents != lastTrackingQueueSize) {
        IntegrationTestRunner::ReportProgress();
    }
    lastGameEventQueueSize = gameEvents;
    lastTrackingQueueSize = trackingEvents;
}

std::string PlatformIntegrationTest::GetDisplay() const {
    return lootIntegrationTest->GetDisplay();
}

void PlatformIntegrationTest::WaitForEmptyGameEventQueue(TestCallback callback) {
    ArmOneShot(onEmptyQueue, "TESTS - WAIT FOR EMPTY QUEUE", "TESTS - WAIT FOR EMPTY QUEUE COMPLETE",
               std::move(callback));
}

void PlatformIntegrationTest::WaitForEmptyTrackingQueue(TestCallback callback) {
    ArmOneShot(onEmptyTrackingQueue, "TESTS - WAIT FOR EMPTY TRACKING QUEUE",
               "TESTS - WAIT FOR EMPTY TRACKING QUEUE COMPLETE", std::move(callback));
}

// Completes on the first sync event raised after arming. That event does not come from Update, so
// if none arrives it is left to the stall check to end the step.
void PlatformIntegrationTest::WaitForFullSync(TestCallback callback) {
    ArmOneShot(GlobalEvents::onGameStateSynced, "TESTS - WAIT FOR FULL SYNC", "TESTS - WAIT FOR FULL SYNC COMPLETE",
               std::move(callback));
}

void PlatformIntegrationTest::WaitForNextUpdate(TestCallback callback) {
    ArmOneShot(onUpdate, "TESTS - WAIT FOR NEXT UPDATE", "TESTS - WAIT FOR NEXT UPDATE COMPLETE", std::move(callback));
}

// The callback does not run inside this call, even for zero seconds, but from an Update whose
// clock has passed the trigger time. Waiting reports no progress by itself, so keep the duration
// below stallLimit.
void PlatformIntegrationTest::Wait(TestCallback callback, double seconds) {
    GrixLogger::LogDebug("Waiting for {}s", seconds);
    waits.push_back({engine::DeviceClock::UtcNow() + TimeSpan::FromSeconds(seconds), std::move(callback)});
}

// Works in three stages: the start is requested, the battle is computed in one go from the
// response, and the report is sent after a wait as long as the battle would have taken. The
// lambdas hold copies of the encounter and the callback, since both are needed long after this
// function has returned.
void PlatformIntegrationTest::StartAndPlay(const std::shared_ptr<Encounter>& encounter, TestCallback callback,
                                           std::shared_ptr<const Product> startProduct) {
    const auto started = [this, encounter, callback](std::optional<StartEncounterResponse> response, MaybeError error) {
        if (error || !response) {
            // A missing response without an error still has to fail, and an empty error would
            // count as a pass, so a substitute error is passed on.
            Complete(callback, error ? error : Error::FakeError());
            return;
        }
        const PlayedBattle played =
            PlayedBattle::Play(gameConfig, encounter, *response, userProgressionData.hero.level);
        // No end means that the battle could not be played out. A lost battle does have an end and
        // is reported like a won one.
        if (played.end == nullptr) {
            Complete(callback, Error("VALIDATION_ERROR", played.failure));
            return;
        }
        GrixLogger::LogDebug("TESTS - the bot {} {} in {} turns, reported in {:.1f}s",
                             played.end->IsVictory() ? "won" : "lost", played.playData.levelId,
                             played.end->numberOfRoundsPlayed, played.secondsToWait);
        Wait(Bind(this,
                  [this, encounter, played, callback](const MaybeError&) {
                      const auto answered = [callback](MaybeError completed, std::optional<CompleteEncounterResponse>) {
                          Complete(callback, completed);
                      };
                      // The play data is passed by address from the copy held in this lambda,
                      // which is why the battle is captured by value.
                      userProgression.encounterProgression->CompleteEncounter(encounter, &played.playData,
                                                                              played.endData, answered, answered);
                  }),
             played.secondsToWait);
    };
    userProgression.encounterProgression->StartEncounter(encounter, Bind(this, started), std::move(startProduct), false,
                                                         false, false);
}

// Completes as soon as the sync is requested; WaitForFullSync is the step that waits for its
// result.
void PlatformIntegrationTest::DoFullSync(TestCallback callback) {
    gameServices.SyncGameState();
    Complete(callback, std::nullopt);
}

// Clears the queued events, whereas WaitForEmptyGameEventQueue lets them drain.
void PlatformIntegrationTest::EmptyGameEventQueue(TestCallback callback) {
    clientApi.Debug_ClearGameEventQueue();
    Complete(callback, std::nullopt);
}

// Ties a member function to this object so that it fits the runner's list, also for other suites,
// as LootIntegrationTest::GetTests does. The static waits need no object and can be listed
// directly.
NamedTestMethod PlatformIntegrationTest::Step(std::string name,
                                              void (PlatformIntegrationTest::*method)(TestCallback callback)) {
    return {std::move(name),
            Bind(this, [this, method](TestCallback callback) { (this->*method)(std::move(callback)); })};
}

}  // namespace grix
