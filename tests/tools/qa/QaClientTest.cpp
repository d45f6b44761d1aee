#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/Require.h"
#include "base/Tracked.h"
#include "content/GameConfig.h"
#include "content/world/LocationConfig.h"
#include "core/events/GlobalEvents.h"
#include "engine/render/Screen.h"
#include "engine/scene/Time.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/inbox/logic/InboxProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/locations/LocationStateResolver.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/quests/QuestsProgressionData.h"
#include "progress/small/DebugProgressionData.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "sdk/ClientAPI.h"
#include "sdk/events/GameEvent.h"
#include "sdk/tracking/TrackingEventSender.h"
#include "sdk/tracking/TrackingQueue.h"
#include "server/LocalServer.h"
#include "services/GameServices.h"
#include "services/PlayerProfileService.h"
#include "services/events/GameEventService.h"
#include "settings/ActiveBuildSettings.h"
#include "settings/BuildSettings.h"
#include "settings/GlobalGameData.h"
#include "settings/Settings.h"
#include "support/ProjectFolders.h"
#include "support/TempFolder.h"
#include "support/TestLog.h"
#include "support/tools/TestGrixServer.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "tools/qa/screens/ScreenShots.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/NotificationView.h"

namespace grix {
namespace {

// The samples' player is put back on the back end before each sample. An event of the sample before that the client
// still holds would reach the back end after it and change the player of the next sample: the restore waits for
// none, or is refused, naming what waits.
TEST(QaClient, TheKeptPlayerIsPutBackOnlyWhenTheClientHoldsNoEventUnanswered) {
    TestGrixServer backEnd([](LocalServer::Options& options) { options.keepPlayers = true; });
    // What is found is looked at once the client is gone, which has the console to itself while it runs.
    bool started = false;
    std::string kept = "not asked";
    std::string refused;
    std::string restored = "not asked";
    {
        QaClient client({.server = backEnd.Url()});
        const auto sent = [&] {
            return QaClient::StepUntil([&] { return client.Root().clientApi->GetGameEventQueueSize() == 0; }, 20);
        };
        started = client.Start() && sent();
        if (started) {
            kept = client.KeepThePlayer();
            client.Progression().inboxProgression->Cheat_AddGift();
            refused = client.RestoreTheKeptPlayer();
            if (sent()) {
                restored = client.RestoreTheKeptPlayer();
            }
        }
    }
    ASSERT_TRUE(started);
    EXPECT_EQ(kept, "");
    EXPECT_THAT(refused, testing::AllOf(testing::HasSubstr("1 game event that the back end has not answered yet"),
                                        testing::HasSubstr("CHEAT__ADD_GIFT")));
    EXPECT_EQ(restored, "");
}

// Each sample sets the player's clock ahead by the developers' time travel; the run leaves it where it found it, on
// the device and on the back end, for whatever plays the player next.
// The packaged build settings that a test before loaded in the same process stay loaded as the next test starts: the
// QA client's own, a developer build whose battles take the developers' keys, are the ones that it runs with all the
// same.
TEST(QaClient, RunsAsADeveloperBuildAfterTheBuildSettingsOfThePackageWereLoaded) {
    ASSERT_NE(ActiveBuildSettings::Load().buildSettings->buildType, BuildType::Dev);
    TestGrixServer backEnd;
    bool started = false;
    std::optional<BuildType> buildType;
    {
        QaClient client({.server = backEnd.Url()});
        started = client.Start();
        if (started && client.Root().buildSettings() != nullptr) {
            buildType = client.Root().buildSettings()->buildType;
        }
    }
    ASSERT_TRUE(started);
    EXPECT_EQ(buildType, BuildType::Dev);
}

// A client for a tablet's screen plays at that size, from its start on, and the tests after it find the size that stood
// before it.
TEST(QaClient, PlaysOnTheScreenOfItsSizeAndPutsTheSizeBeforeBack) {
    engine::Screen::SetSize(540, 960);
    std::optional<glm::ivec2> played;
    {
        QaClient client({.offline = true, .screenSize = glm::ivec2(768, 1024)});
        if (client.Start()) {
            QaClient::StepSeconds(0.2f);
            played = glm::ivec2(engine::Screen::Width(), engine::Screen::Height());
        }
    }
    EXPECT_EQ(played, glm::ivec2(768, 1024));
    EXPECT_EQ(glm::ivec2(engine::Screen::Width(), engine::Screen::Height()), glm::ivec2(540, 960));
}

// A wait may be for the client's frames or for a back end at the machine's pace, and a loaded machine slows either:
// neither runs out before it has had its time, of real time and of frames alike.
TEST(QaClient, AWaitIsGivenItsSecondsBothOfFramesAndOfRealTime) {
    using Clock = std::chrono::steady_clock;
    constexpr float kLimitSeconds = 0.5f;
    const struct {
        const char* what;
        std::chrono::milliseconds eachFrame;
        std::function<bool(std::int64_t frames, Clock::duration waited)> holds;
    } cases[] = {
        // Slow frames: 20 of 30 take longer than the limit of real time.
        {"frames drawn slowly", std::chrono::milliseconds(40),
         [](std::int64_t frames, Clock::duration) { return frames >= 20; }},
        // Fast frames: far more than 30 come before the answer.
        {"an answer that comes slowly", std::chrono::milliseconds(0),
         [](std::int64_t, Clock::duration waited) { return waited >= std::chrono::milliseconds(300); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::int64_t firstFrame = engine::Time::FrameCount();
        const Clock::time_point start = Clock::now();
        EXPECT_TRUE(QaClient::StepUntil(
            [&] {
                std::this_thread::sleep_for(c.eachFrame);
                return c.holds(engine::Time::FrameCount() - firstFrame, Clock::now() - start);
            },
            kLimitSeconds));
    }
}

// What a back end times on its own clock, such as a battle's turns, is played at a device's pace: no frame comes before
// its sixtieth of a second, where the frames of a plain wait outrun real time many times over. At a rate, for a back
// end whose clock runs that much faster, the frames come as much faster, and no faster.
TEST(QaClient, AWaitInRealTimeDrawsNoFrameAheadOfItsMoment) {
    using Clock = std::chrono::steady_clock;
    constexpr std::int64_t kFrames = 30;
    for (const int rate : {1, 4}) {
        SCOPED_TRACE(fmt::format("at a rate of {}", rate));
        const std::int64_t firstFrame = engine::Time::FrameCount();
        const Clock::time_point start = Clock::now();
        std::int64_t ahead = 0;
        EXPECT_TRUE(QaClient::StepUntilInRealTime(
            [&] {
                const std::int64_t frames = engine::Time::FrameCount() - firstFrame;
                const double allowed = std::chrono::duration<double>(Clock::now() - start).count() * 60 * rate + 1;
                ahead = std::max(ahead, frames - static_cast<std::int64_t>(allowed));
                return frames >= kFrames * rate;
            },
            10, rate));
        EXPECT_LE(ahead, 0) << "frames drawn ahead of real time";
        EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(kFrames * 1000 / 60 - 20));
    }

    // Its limit is of real time.
    const Clock::time_point limited = Clock::now();
    EXPECT_FALSE(QaClient::StepUntilInRealTime([] { return false; }, 0.2f));
    EXPECT_GE(Clock::now() - limited, std::chrono::milliseconds(200));
}

TEST(QaClient, TheScreenSamplesPutThePlayersClockBackAfterTheRun) {
    TestGrixServer backEnd([](LocalServer::Options& options) { options.keepPlayers = true; });
    bool started = false;
    int failed = -1;
    int64_t onTheDevice = -1;
    int64_t onTheBackEnd = -1;
    {
        QaClient client({.server = backEnd.Url()});
        started = client.Start();
        if (started) {
            failed =
                ScreenShots(client,
                            {.outFolder = backEnd.Folder() / "shots", .sizes = {{540, 960}}, .only = "LootNodePopup"})
                    .Run();
            onTheDevice = client.Progression().userProgressionData.debug.offsetBySeconds;
            // The back end's state says what it holds.
            bool synced = false;
            Tracked listener;
            GlobalEvents::onGameStateSynced.Subscribe(&listener, [&synced] { synced = true; });
            client.Root().gameServices->SyncGameState();
            if (QaClient::StepUntil([&synced] { return synced; }, 20)) {
                onTheBackEnd = client.Progression().userProgressionData.debug.offsetBySeconds;
            }
            GlobalEvents::onGameStateSynced.Unsubscribe(&listener);
        }
    }
    ASSERT_TRUE(started);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(onTheDevice, 0);
    EXPECT_EQ(onTheBackEnd, 0);
}

// A sample's choice that the device keeps, as the guild's activity widened, is no part of the next sample's player,
// nor of whatever plays after the run.
TEST(QaClient, TheScreenSamplesPutTheDevicesSettingsBack) {
    TestGrixServer backEnd([](LocalServer::Options& options) { options.keepPlayers = true; });
    bool started = false;
    int failed = -1;
    bool widened = true;
    {
        QaClient client({.server = backEnd.Url()});
        started = client.Start();
        if (started) {
            failed = ScreenShots(client, {.outFolder = backEnd.Folder() / "shots",
                                          .sizes = {{540, 960}},
                                          .only = "GuildChatSlideUp.WideFeed"})
                         .Run();
            widened = Required(client.Root().settings).IsExpandGuildActivity();
        }
    }
    ASSERT_TRUE(started);
    EXPECT_EQ(failed, 0);
    EXPECT_FALSE(widened);
}

/// What one sample's device leaves and the next finds: the place played last, a place's state kept from before a
/// battle for the map, the marks of a battle just started and won, a closed lesson of a campaign place, a quest seen.
struct DevicesState {
    std::string latestPlayed;
    bool keepsAnEarlierState = false;
    bool startedLatest = false;
    bool justCompleted = false;
    std::vector<int> viewedLessons;
    std::vector<std::string> seenQuests;
    /// The players that the map shows around, each as its id and place.
    std::vector<std::string> playersAround;
};
DevicesState devicesStateFound;

std::vector<std::string> PlayersAroundOf(ScreenSampleContext& context) {
    std::vector<std::string> around;
    for (const BasicPlayerProfile& profile :
         Required(context.client.gameServices->playerProfileService.get()).GetPlayers()) {
        around.push_back(profile.socialUser.userId + "@" + (profile.location != nullptr ? profile.location->id : ""));
    }
    return around;
}

DevicesState DevicesStateOf(ScreenSampleContext& context, const LocationConfig& place) {
    UserProgressionData& player = context.progression.userProgressionData;
    return {.latestPlayed = player.locations.latestPlayedMainStoryLocation,
            .keepsAnEarlierState = player.locationStateResolver.GetLocationState(&place) !=
                                   player.locationStateResolver.GetLocationState(place.id),
            .startedLatest = GlobalGameData::startedLatestLocation,
            .justCompleted = GlobalGameData::levelWasJustCompleted,
            .viewedLessons = WorldFtueTutorialManager::viewedLocationTutorials,
            .seenQuests = {player.quests.SeenQuests().begin(), player.quests.SeenQuests().end()},
            .playersAround = PlayersAroundOf(context)};
}

IMenuView& AnyScreen(ScreenSampleContext& context) {
    MessagePopup& popup = *context.menus.GetMessagePopup();
    popup.Show("", true, {}, {});
    return popup;
}

// A place past the campaign's first two steps, whose state no battle of the game keeps: the put-back is not the
// first steps' alone.
constexpr const char* kDevicesStatePlace = "world1_ms_0030";

const ScreenSampleRegistration leavesTheDevicesState(
    {.name = "QaClientTest.DevicesState.1Leaves", .show = [](ScreenSampleContext& context) -> IMenuView& {
         UserProgressionData& player = context.progression.userProgressionData;
         const LocationConfig& place = Required(context.content.GetLocation(kDevicesStatePlace, true));
         player.locations.SetLatestPlayedLocation(&place);
         player.locationStateResolver.SaveStateForLocation(&place);
         GlobalGameData::startedLatestLocation = !GlobalGameData::startedLatestLocation;
         GlobalGameData::levelWasJustCompleted = true;
         WorldFtueTutorialManager::viewedLocationTutorials.push_back(0);
         OrderedSet<std::string> seen = player.quests.SeenQuests();
         seen.insert("quest_seen_by_the_sample");
         player.quests.SetSeenQuests(std::move(seen));
         // Further on and days later, once the half hour that the map keeps its players around has passed, as in a
         // long run: the back end lists others around this sample's player.
         SampleData::WinPlaces(context, {context.content.GetLocation("world1_ms_0010", true),
                                         context.content.GetLocation("world1_ms_0020", true), &place});
         player.debug.offsetBySeconds += 3 * 24 * 60 * 60;
         player.debug.UpdateTimeTravel();
         context.progression.gameEventService.Cheat_SetDebugData(
             player.debug.offsetBySeconds, player.debug.noLiveEvents, player.debug.noOffers,
             player.debug.timeScaleStartOn, player.debug.timeScale, player.debug.autoMigrateOffers);
         PlayerProfileService& profiles = Required(context.client.gameServices->playerProfileService.get());
         profiles.ForgetPlayersAround();
         profiles.UpdatePlayers();
         QaClient::StepUntil([&profiles] { return !profiles.IsListingPlayersAround(); }, 10);
         return AnyScreen(context);
     }});

const ScreenSampleRegistration findsTheDevicesState(
    {.name = "QaClientTest.DevicesState.2Finds", .show = [](ScreenSampleContext& context) -> IMenuView& {
         devicesStateFound = DevicesStateOf(context, Required(context.content.GetLocation(kDevicesStatePlace, true)));
         return AnyScreen(context);
     }});

// What a sample leaves on the device beside the player that the back end puts back is no part of the next sample's
// player: the next one finds what the run started with, as alone.
TEST(QaClient, TheScreenSamplesPutTheDevicesOwnStateBack) {
    TestGrixServer backEnd([](LocalServer::Options& options) { options.keepPlayers = true; });
    bool started = false;
    int failed = -1;
    DevicesState atTheStart;
    {
        QaClient client({.server = backEnd.Url()});
        started = client.Start();
        if (started) {
            ScreenSampleContext context = client.Context();
            atTheStart = DevicesStateOf(context, Required(context.content.GetLocation(kDevicesStatePlace, true)));
            failed = ScreenShots(client, {.outFolder = backEnd.Folder() / "shots",
                                          .sizes = {{540, 960}},
                                          .only = "QaClientTest.DevicesState."})
                         .Run();
        }
    }
    ASSERT_TRUE(started);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(devicesStateFound.latestPlayed, atTheStart.latestPlayed);
    EXPECT_FALSE(devicesStateFound.keepsAnEarlierState);
    EXPECT_EQ(devicesStateFound.startedLatest, atTheStart.startedLatest);
    EXPECT_FALSE(devicesStateFound.justCompleted);
    EXPECT_EQ(devicesStateFound.viewedLessons, atTheStart.viewedLessons);
    EXPECT_EQ(devicesStateFound.seenQuests, atTheStart.seenQuests);
    EXPECT_EQ(devicesStateFound.playersAround, atTheStart.playersAround);
}

// A developers' toast that a sample's state raises, as the arena's warning of a line-up without every colour, goes
// with that sample, where it stood over the next sample's picture.
TEST(QaClient, TheScreenSamplesLeaveNoToastForTheNext) {
    TestGrixServer backEnd([](LocalServer::Options& options) { options.keepPlayers = true; });
    bool started = false;
    int failed = -1;
    std::vector<int> left;
    {
        QaClient client({.server = backEnd.Url()});
        started = client.Start();
        if (started) {
            failed = ScreenShots(
                         client,
                         {.outFolder = backEnd.Folder() / "shots", .sizes = {{540, 960}}, .only = "PvpMenu.NoLineup"})
                         .Run();
            for (const Ref<ANotificationElement>& toast :
                 Required(client.Menus().NotificationView()).ActiveNotifications()) {
                if (toast.Get() != nullptr) {
                    left.push_back(toast->GetNotificationId());
                }
            }
        }
    }
    ASSERT_TRUE(started);
    EXPECT_EQ(failed, 0);
    EXPECT_THAT(left, testing::IsEmpty());
}

// The back end gone for a moment, as a walk's restart makes it: the tracking queue's send meanwhile finds nobody to
// answer, is logged, and goes out again once the back end is back. The walk that the client rode out has no fault.
TEST(QaClient, AnOutageOfTheBackEndThatTheClientRidesOutIsNoFault) {
    TestLog::AllowErrors("Got error when sending ct events");
    TempFolder folder;
    const LocalServer::Options options{.dataFolder = folder.Path(),
                                       .integrityText = GameEvent::IntegrityText(),
                                       .packageFolder = ProjectFolders::Build() / "package",
                                       .pollLimit = std::chrono::seconds(2),
                                       .allowCheats = true};
    auto server = std::make_unique<LocalServer>(options);
    const int port = server->Start();
    bool started = false;
    bool failedToSend = false;
    std::vector<std::string> errors;
    std::vector<std::string> faults;
    {
        QaClient client({.server = server->Url()});
        started = client.Start();
        const TrackingEventSender* tracking = started ? client.Root().clientApi->GetTrackingEventSender() : nullptr;
        if (tracking != nullptr) {
            const int errorsBefore = client.ErrorCount();
            server->Stop();
            server.reset();
            client.Root().trackingQueue->AddTrackingEvent("Outage", R"({"during":true})");
            failedToSend =
                QaClient::StepUntil([tracking] { return tracking->GetRetryTracker().GetRetryCount() > 0; }, 20);
            errors = client.ErrorsSince(errorsBefore);

            LocalServer::Options again = options;
            again.port = port;
            server = std::make_unique<LocalServer>(again);
            server->Start();
            faults = client.FaultsSince(errorsBefore);
        }
    }
    ASSERT_TRUE(started);
    ASSERT_TRUE(failedToSend) << "the tracking queue sent with no back end";
    EXPECT_THAT(errors, testing::Contains(testing::HasSubstr("Got error when sending ct events")));
    EXPECT_THAT(faults, testing::IsEmpty());
    server->Stop();
}

}  // namespace
}  // namespace grix
