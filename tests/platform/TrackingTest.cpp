/*
 * Checks what the tracking and analytics services send, by putting recorders where the real
 * senders would be. Tracking events pass through a typed service that turns them into a type and a
 * JSON text, which the tests compare literally. Analytics events go through a process-wide wrapper
 * to whatever service was last set. Time comes from the device clock, which a test sets and
 * advances by hand, and player or item state comes from a TestPlayer.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/files/SaveLoad.h"
#include "engine/device/DeviceClock.h"
#include "platform/tracking/AnalyticsService.h"
#include "platform/tracking/FirebaseVirtualCurrencyTracker.h"
#include "platform/tracking/FtueTrackingService.h"
#include "platform/tracking/Trackers.h"
#include "platform/tracking/TrackingEventService.h"
#include "platform/tracking/UserAcquisitionAlgorithmsTrackingService.h"
#include "progress/items/ItemProgressionData.h"
#include "sdk/login/DeviceData.h"
#include "sdk/tracking/CommonTrackingEventsService.h"
#include "sdk/tracking/TrackingService.h"
#include "settings/BuildSettings.h"
#include "support/TestLog.h"
#include "support/logic/TestPlayer.h"

namespace grix {
namespace {

/// Keeps what the SDK's tracking service would queue: the type and the record's JSON.
class RecordingTracking : public ITrackingService {
public:
    void TrackString(const std::string& eventType, const std::string& eventDataJson) override {
        events.emplace_back(eventType, eventDataJson);
    }

    std::vector<std::pair<std::string, std::string>> events;
};

class RecordingAnalytics : public IAnalyticsService {
public:
    void LogEvent(std::string_view eventName, const std::vector<AnalyticsParameter>& parameters) override {
        events.emplace_back(eventName);
        // Replaced at each event, so only the parameters of the latest one can be checked.
        lastParameters = parameters;
    }
    void SetAnalyticsStorageConsent(bool granted) override { consent = granted; }

    std::vector<std::string> events;
    std::vector<AnalyticsParameter> lastParameters;
    bool consent = true;
};

// The members depend on one another in declaration order: the common service takes the recorder
// and the device data, and the event service takes the recorder and the common service. Reordering
// them would hand out references to objects not yet constructed.
class Tracking : public testing::Test {
protected:
    RecordingTracking tracking;
    DeviceData deviceData{"1.0.0.1", Store::Google, "grix", "1", "com.grix.test", "test", "main"};
    CommonTrackingEventsService common{tracking, deviceData};
    TrackingEventService service{tracking, common};
};

TEST_F(Tracking, RecordsGoOutUnderTheirTypeWithoutDefaultFields) {
    service.TrackAdClosed("offer_1", TrackingEventService::AdClosedResult::Skipped);
    service.TrackAdStarted("offer_1");
    // The error type goes out under its enumerator's spelling, while the ad result above becomes
    // the lower-case "skipped".
    service.TrackError(TrackingEventService::ErrorType::SYNC_ERROR, "FAILURE", "CLAIM_QUEST", "event7");

    ASSERT_EQ(tracking.events.size(), 3U);
    EXPECT_EQ(tracking.events[0].first, "AdClosed");
    EXPECT_EQ(tracking.events[0].second, R"({"productId":"offer_1","result":"skipped"})");
    EXPECT_EQ(tracking.events[1].second, R"({"productId":"offer_1"})");
    EXPECT_EQ(tracking.events[2].second,
              R"({"type":"SYNC_ERROR","message":"FAILURE","context":"CLAIM_QUEST","gameEventId":"event7"})");
}

TEST_F(Tracking, AProfileViewWithoutAUserIsAnErrorAndNotSent) {
    // Announced before the call that logs it. The empty user id is what makes the record invalid.
    TestLog::ExpectError("Failed to TrackViewPlayerProfile for guild missing inspectedUserId");
    service.TrackViewPlayerProfile(false, "", "avatar", "guild");
    EXPECT_TRUE(tracking.events.empty());
}

// The encounter's number shapes the step's name: 0 adds nothing, 1 adds "_heroic" and 2 adds "_2".
// The pre-game show has no such special case, so its 1 stays "_1". A bool is written as "True",
// with a capital.
TEST_F(Tracking, FunnelStepsAreNamedAndTimedFromThePreviousStep) {
    TestPlayer test;
    test.Bind();
    FtueTrackingService ftue(service, test.player);

    ftue.TrackStartEncounter("forest", 0);
    ftue.TrackStartEncounter("forest", 1);
    ftue.TrackStartEncounter("forest", 2);
    ftue.TrackPreGameShow("forest", 1);
    ftue.TrackAutoBattle(true);
    ftue.TrackWorldChestDialogClosed("q1", true);

    std::vector<std::string> steps;
    for (const auto& [type, json] : tracking.events) {
        EXPECT_EQ(type, "Ftue");
        // Keeps the text before the first comma, which is the step id, and drops the fields after
        // it, such as the time since the previous step. The expected texts therefore have no
        // closing brace.
        steps.push_back(json.substr(0, json.find(',')));
    }
    EXPECT_EQ(steps, (std::vector<std::string>{
                         R"({"stepId":"location_start_forest")", R"({"stepId":"location_start_forest_heroic")",
                         R"({"stepId":"location_start_forest_2")", R"({"stepId":"pregame_show_forest_1")",
                         R"({"stepId":"autobattle_True")", R"({"stepId":"close_map_chest_q1_claiming")"}));
}

TEST_F(Tracking, TheFirstLoadingStepIsSentOncePerPlayerRecord) {
    TestPlayer test;
    test.Bind();
    FtueTrackingService ftue(service, test.player);

    ftue.TrackFirstAppStartLoading();
    ftue.TrackFirstAppStartLoading();
    // A new service over the same player stands for a restart. It still sends nothing, since the
    // mark is kept in the player record and not in the service.
    FtueTrackingService afterRestart(service, test.player);
    afterRestart.TrackFirstAppStartLoading();

    ASSERT_EQ(tracking.events.size(), 1U);
    EXPECT_TRUE(test.player.appStarted);
}

// Seven calls give four events. Showing "world" again is silent, and the two popup calls and two
// hides for "energy" give one event in each direction. The memory warning goes out without a
// previous screen and leaves the current screen as it was.
TEST_F(Tracking, ScreenChangesArePairedWithThePreviousScreenAndPopupsReturn) {
    UiTracker ui(service);

    ui.Show("world", false, false);
    ui.Show("world", true, false);
    ui.ShowPopup("energy", false, false);
    ui.ShowPopup("energy", false, false);
    ui.HideLastPopup();
    ui.HideLastPopup();
    ui.MemoryWarning();

    std::vector<std::string> sent;
    for (const auto& [type, json] : tracking.events) {
        sent.push_back(json);
    }
    EXPECT_EQ(sent, (std::vector<std::string>{
                        R"({"screenId":"world"})", R"({"screenId":"energy","previousScreenId":"world"})",
                        R"({"screenId":"world","previousScreenId":"energy"})", R"({"screenId":"memory warning"})"}));
    EXPECT_EQ(ui.GetCurrentScreen(), "world");
}

// Asks for a sample every 60 seconds and no garbage collection before it, so the sample count
// depends on the clock alone.
class FixedPerformanceSettings : public PerformanceTracker::ISettings {
public:
    bool DoGcBeforeTracking() const override { return false; }
    std::string GetContext() const override { return "menus"; }
    int GetTrackingRefreshRateSeconds() const override { return 60; }
};

TEST_F(Tracking, PerformanceSamplesCountAtMostFiveSecondsAPauseAndStartAtOnce) {
    engine::DeviceClock::Set(DateTime(2030, 1, 1, 12, 0, 0));
    FixedPerformanceSettings settings;
    PerformanceTracker tracker(common, settings);

    // The tracker makes one attempt in this many updates, so the loop amounts to a single attempt.
    for (int frame = 0; frame < PerformanceTracker::tryTrackFrameFrequency; ++frame) {
        tracker.Update();
    }
    EXPECT_EQ(tracker.SampleIndex(), 1) << "the first attempt sends at once";

    // Half an hour in the background adds one clamped step; eleven more attempts of 5 s make the next minute.
    engine::DeviceClock::Advance(TimeSpan::FromMinutes(30));
    // The first attempt sees the half hour and counts 5 s for it; the other eleven see 5 s each,
    // so 5 + 11 * 5 = 60 s, just the refresh rate. The clock moves after each attempt, so the last
    // advance is not counted.
    for (int attempt = 0; attempt < 12; ++attempt) {
        for (int frame = 0; frame < PerformanceTracker::tryTrackFrameFrequency; ++frame) {
            tracker.Update();
        }
        engine::DeviceClock::Advance(TimeSpan::FromSeconds(5));
    }

    ASSERT_EQ(tracker.SampleIndex(), 2);
    const std::string& sample = tracking.events.back().second;
    EXPECT_EQ(tracking.events.back().first, "Performance");
    // The index in the record counts from zero: the second sample carries 1, while SampleIndex()
    // already stands at 2.
    EXPECT_NE(sample.find(R"("sampleIndex":1)"), std::string::npos) << sample;
    EXPECT_NE(sample.find(R"("secondsPlayed":60)"), std::string::npos) << sample;
}

TEST(AcquisitionTracking, TheBuildSwitchStopsAcquisitionEventsButNotHardCurrency) {
    auto analytics = std::make_shared<RecordingAnalytics>();
    // The wrapper is shared by the whole process, so both services below report to this recorder
    // without being given it.
    FirebaseAnalyticsWrapper::SetService(analytics);
    TestPlayer test;
    test.Bind();
    // Makes gems the hard currency. Gold is left as an ordinary item, so its gain below must not
    // be reported.
    test.content.standardItems.hcItem = &test.gems;
    BuildSettings buildSettings;
    buildSettings.tracking = false;
    UserAcquisitionAlgorithmsTrackingService acquisition(test.player, test.content, buildSettings, test.settings);
    FirebaseVirtualCurrencyTracker currency(test.content);

    acquisition.TrackGoogleConnect();
    acquisition.TrackOfferInspected("offer");
    // Four changes give two events. The two gem gains, which differ in amount and in the third
    // argument, yield one earn event, the gold yields none, and the consumed gems yield the spend
    // event.
    ItemProgressionData::onItemAdded(&test.gems, 5, false, DateTime());
    ItemProgressionData::onItemAdded(&test.gems, 500, true, DateTime());
    ItemProgressionData::onItemAdded(&test.gold, 5, false, DateTime());
    ItemProgressionData::onItemConsumed(&test.gems, 3, DateTime());

    EXPECT_EQ(analytics->events, (std::vector<std::string>{AnalyticsNames::eventEarnVirtualCurrency,
                                                           AnalyticsNames::eventSpendVirtualCurrency}));
    ASSERT_EQ(analytics->lastParameters.size(), 2U);
    // The last event is the spending of 3 gems. std::get throws if the value was stored as another
    // type than int64_t.
    EXPECT_EQ(std::get<int64_t>(analytics->lastParameters[1].value), 3);

    // Changed on the same object that the service was built with: the switch is read when an event
    // is tracked, not once at construction.
    buildSettings.tracking = true;
    acquisition.TrackOfferShown("offer", "store");
    acquisition.TrackOfferInspected("offer");
    EXPECT_EQ(analytics->events.back(), AnalyticsNames::eventSelectPromotion);
    // Two currency events and the inspected offer make three, so TrackOfferShown has added none.
    EXPECT_EQ(analytics->events.size(), 3U) << "offer impressions wait for the content's switch";
}

TEST(AcquisitionTracking, TheDesktopServiceWritesALinePerEventWhileStorageIsGranted) {
    LocalAnalyticsService analytics;
    // The quotes inside the text check that string values are escaped in the JSON, while the
    // number must come out bare.
    analytics.LogEvent("level_up", {{"level", int64_t{3}}, {"character", std::string("hero \"A\"")}});
    // Withdrawing consent stops later lines but keeps what is already written, as the two checks
    // on the file show.
    analytics.SetAnalyticsStorageConsent(false);
    analytics.LogEvent("dropped", {});

    const std::optional<std::string> text = SaveLoad::LoadCache(LocalAnalyticsService::fileName);
    ASSERT_TRUE(text);
    EXPECT_NE(text->find(R"("event":"level_up","parameters":{"level":3,"character":"hero \"A\""})"), std::string::npos)
        << *text;
    EXPECT_EQ(text->find("dropped"), std::string::npos);
}

}  // namespace
}  // namespace grix
