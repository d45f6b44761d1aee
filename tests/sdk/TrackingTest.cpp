/*
 * Runs tracking events through their whole path: a service wraps each one in a JSON envelope and
 * queues it, the queue mirrors itself to a file, and a sender posts batches to a local HTTP
 * server. The tests share one fixture whose save data supplies the user id, both to the envelope
 * and as the sender's condition for posting. Restarts are imitated by constructing another queue,
 * which reads back what the first one stored. Time moves only as far as the tests need, from a
 * fixed starting moment.
 */
#include <fstream>
#include <string>

#include <gmock/gmock.h>

#include "base/JsonValue.h"
#include "base/Strings.h"
#include "core/engine/IRoutineStarter.h"
#include "core/files/SaveLoad.h"
#include "engine/device/DeviceClock.h"
#include "sdk/login/ClientSaveData.h"
#include "sdk/login/EnvironmentData.h"
#include "sdk/login/UserData.h"
#include "sdk/services/TrackingServiceClient.h"
#include "sdk/tracking/CommonTrackingEventsService.h"
#include "sdk/tracking/TrackingEventSender.h"
#include "sdk/tracking/TrackingQueue.h"
#include "sdk/web/Base64.h"
#include "sdk/web/WebSender.h"
#include "support/TestLog.h"
#include "support/engine/LoopbackServer.h"
#include "support/logic/TestBackEnd.h"
#include "support/logic/TestSdkClient.h"

namespace grix {
namespace {

class TrackingTest : public testing::Test {
protected:
    // The fixed moment makes timestamps exact: noon on 1 May 2030 is 1903867200 seconds after the
    // Unix epoch, hence the 1903867200000 milliseconds expected in the envelope.
    void SetUp() override { engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0)); }

    EnvironmentData environment{"test", ""};
    // Built from environment, which must stay declared above it because members are initialised in
    // declaration order.
    ClientSaveData saveData{environment};
    DeviceData deviceData{"1.0.0.1", Store::Google, "grix", "1", "com.grix.test", "test", "main"};
    TrackingQueue queue;
};

TEST_F(TrackingTest, AnEventIsWrappedInItsEnvelopeAndQueuedOnlyWhenTrackingIsOn) {
    TrackingService off(saveData, queue, Store::Google, "1.0.0.1", false);
    Tracked listener;
    int raised = 0;
    off.onTrackingEvent.Subscribe(&listener, [&](const std::string&, const std::string&) { raised++; });
    CommonTrackingEventsService(off, deviceData).TrackAppQuit();
    EXPECT_EQ(queue.GetNumEvents(), 0);
    EXPECT_EQ(raised, 0);

    // Set before any event is tracked, since the envelope carries the user id.
    saveData.GetUserData().userId = "user7";
    TrackingService on(saveData, queue, Store::Google, "1.0.0.1", true);
    std::vector<std::string> types;
    on.onTrackingEvent.Subscribe(&listener,
                                 [&](const std::string& type, const std::string&) { types.push_back(type); });
    CommonTrackingEventsService events(on, deviceData);
    events.TrackFps(58, 30, "World");
    events.TrackAppFocus(false);
    on.TrackString("Custom", "{}");
    EXPECT_THAT(types, testing::ElementsAre("Fps", "AppLostFocus", "Custom"));

    // The argument is an upper bound: asking for 10 returns the 3 entries held, and peeking leaves
    // them queued.
    const std::vector<std::string> entries = queue.PeekFromQueue(10);
    ASSERT_EQ(entries.size(), 3u);
    const JsonValue fps = JsonValue::Parse(entries[0]);
    EXPECT_EQ(fps.Find("type")->AsText(), "Fps");
    EXPECT_FALSE(fps.Find("id")->AsText().empty());
    const JsonValue& envelope = *fps.Find("event");
    EXPECT_EQ(envelope.Find("userId")->AsText(), "user7");
    EXPECT_EQ(envelope.Find("clientVersion")->AsText(), "1.0.0.1");
    EXPECT_EQ(envelope.Find("store")->AsText(), "Google");
    EXPECT_EQ(envelope.Find("clientTimestamp")->AsInteger(), 1903867200000);
    EXPECT_EQ(envelope.Find("data")->Find("fps")->AsInteger(), 58);
    EXPECT_EQ(envelope.Find("data")->Find("context")->AsText(), "World");
    EXPECT_EQ(envelope.Find("gameConfigVersion"), nullptr);
    // Empty data, and data that is an empty record, leave the key out.
    EXPECT_EQ(JsonValue::Parse(entries[1]).Find("event")->Find("data"), nullptr);
    EXPECT_EQ(JsonValue::Parse(entries[2]).Find("event")->Find("data"), nullptr);
    EXPECT_NE(fps.Find("id")->AsText(), JsonValue::Parse(entries[1]).Find("id")->AsText());
}

TEST_F(TrackingTest, TheQueueSurvivesARestartKeepsLineBreaksAndDropsWhatIsOverItsLimit) {
    queue.SetMaxEventsInQueue(3);
    queue.AddTrackingEvent("A", R"({"text":"one"})");
    queue.AddTrackingEvent("B", "{\"text\":\n\"two\"}");
    queue.AddTrackingEvent("", R"({"x":1})");
    queue.AddTrackingEvent("C", R"({"text":"three"})");
    queue.AddTrackingEvent("D", R"({"text":"four"})");
    ASSERT_EQ(queue.GetNumEvents(), 3);

    // The file keeps one event per line, so an encoded event may contain neither a carriage return
    // nor a line feed, and decoding must restore both.
    const std::string line = TrackingQueueFileStorage::EncodeEvent("a\r\nb");
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(TrackingQueueFileStorage::DecodeEvent(line), "a\r\nb");
    // A queue written by an earlier version still reads.
    EXPECT_EQ(TrackingQueueFileStorage::DecodeEvent("BASE64" + Base64::Encode("c\nd")), "c\nd");
    EXPECT_EQ(TrackingQueueFileStorage::DecodeEvent(R"({"plain":1})"), R"({"plain":1})");

    // A second queue stands for the next launch: it shares nothing with the first but the stored
    // file.
    TrackingQueue restarted;
    EXPECT_EQ(restarted.PeekFromQueue(10), queue.PeekFromQueue(10));
    // B holds the only line break, so finding it second shows that a full queue turns away later
    // events instead of pushing out the oldest.
    EXPECT_THAT(restarted.PeekFromQueue(10)[1], testing::HasSubstr("\n"));
    restarted.RemoveFromQueue(1);
    // A fresh queue already sees 3 - 1 = 2 events, so a removal must reach the file at once.
    EXPECT_EQ(TrackingQueue().GetNumEvents(), 2);

    TestLog::ExpectError("Trying to remove 5 ct events, but only 2 exists. THIS IS VERY UNEXPECTED.");
    // Asking for more than is held logs the error and empties the queue, instead of leaving the 2
    // events in place.
    restarted.RemoveFromQueue(5);
    EXPECT_EQ(TrackingQueue().GetNumEvents(), 0);
}

TEST_F(TrackingTest, TheQueueFileHoldsNoSessionOrAdvertisingIdInTheClearAndDropsWhatItCannotOpen) {
    queue.AddTrackingEvent("Advertising", R"({"sessionId":"session-7f3a","advertisingId":"ad-91c2"})");
    const std::string file = SaveLoad::Load("ct.json").value_or("");
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(file.find("session-7f3a"), std::string::npos);
    EXPECT_EQ(file.find("ad-91c2"), std::string::npos);
    EXPECT_THAT(TrackingQueue().PeekFromQueue(1).at(0), testing::HasSubstr("ad-91c2")) << "a restart reads it back";

    // A line changed on disk, or sealed by another install, is not sent.
    std::string changed = file.substr(0, file.find('\n'));
    // Swaps one character in the middle for a different one: an A becomes B, anything else becomes
    // A, so the line is sure to change.
    changed[changed.size() / 2] = changed[changed.size() / 2] == 'A' ? 'B' : 'A';
    EXPECT_EQ(TrackingQueueFileStorage::DecodeEvent(changed), "");
}

TEST_F(TrackingTest, TheTimeZoneReadsAsAnOffsetFromGmt) {
    EXPECT_EQ(CommonTrackingEventsService::TimeZoneText(TimeSpan::Zero()), "(GMT+00:00)");
    // 330 minutes are 5 hours and 30 minutes; the sign is written once, before the hours.
    EXPECT_EQ(CommonTrackingEventsService::TimeZoneText(-TimeSpan::FromMinutes(330)), "(GMT-05:30)");
    EXPECT_EQ(CommonTrackingEventsService::TimeZoneText(TimeSpan::FromHours(9)), "(GMT+09:00)");
    EXPECT_EQ(CommonTrackingEventsService::TimeZoneText(), "(GMT+00:00)");
}

TEST_F(TrackingTest, TheSenderPostsBatchesOfTwentyInOrderAndKeepsThemThroughFailures) {
    // Atomic so that the handler can count down on whichever thread the server calls it.
    std::atomic<int> failuresLeft = 2;
    LoopbackServer server([&](const LoopbackServer::Request&) {
        if (failuresLeft > 0) {
            failuresLeft--;
            return LoopbackServer::Response{.status = 500, .body = "down"};
        }
        // An answer that lists errors still counts as delivered: the errors are logged and the
        // batch leaves the queue.
        return LoopbackServer::Response{.body = R"({"errors":["bad event"]})"};
    });
    MovableEndpointData endpoints(server.Url());
    WebSender webSender(RoutineStarter::Shared());
    TrackingServiceClient client(webSender, endpoints);
    for (int i = 0; i < 25; i++) {
        // Doubled braces are literal ones to fmt, so 7 gives {"n":7}.
        queue.AddTrackingEvent("E", fmt::format(R"({{"n":{}}})", i));
    }
    // Copied before the sender exists, because sending empties the queue.
    const std::vector<std::string> all = queue.PeekFromQueue(25);

    TestLog::AllowErrors("Got error when sending ct events.");
    TestLog::ExpectError("bad event");
    TrackingEventSender sender(queue, saveData, client, RoutineStarter::Shared());
    TestSdkClient::StepSeconds(3);
    EXPECT_TRUE(server.Requests().empty()) << "nothing goes without a user id";

    // The running sender picks up the id from the shared save data, without being built again.
    saveData.GetUserData().userId = "user7";
    ASSERT_TRUE(TestSdkClient::StepUntil([&] { return queue.GetNumEvents() == 0; }));
    const std::vector<LoopbackServer::Request> requests = server.Requests();
    // Two refused posts, then 20 events, then the remaining 5, make four requests.
    ASSERT_EQ(requests.size(), 4u);
    // A failed batch stays at the head of the queue and is sent again unchanged.
    EXPECT_EQ(requests[0].body, requests[2].body);
    // The body is a JSON array made by joining the queued texts as they stand, so each entry must
    // already be valid JSON.
    EXPECT_EQ(requests[2].body, "[" + Join(std::vector(all.begin(), all.begin() + 20), ",") + "]");
    EXPECT_EQ(requests[3].body, "[" + Join(std::vector(all.begin() + 20, all.end()), ",") + "]");
    // Success clears the retries counted during the two failures.
    EXPECT_EQ(sender.GetRetryTracker().GetRetryCount(), 0);
}

}  // namespace
}  // namespace grix
