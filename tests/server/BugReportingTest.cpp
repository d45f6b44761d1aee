/*
 * Runs the bug reporter against a LocalServer on the loopback address and checks both the answer
 * it gets and the cards that end up stored. FileReport initialises the static ReportingTool, files
 * one report, steps until the callback has answered and resets the tool. Two tests then open the
 * server's database file, after the server has gone, and differ in whether the token matches the
 * server's. The last test has no server and expects a refusal straight from the call.
 */
#include <map>
#include <optional>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/TemporaryFolder.h"
#include "core/engine/IRoutineStarter.h"
#include "features/debug/logic/ReportingTool.h"
#include "sdk/services/IServiceEndpointData.h"
#include "server/BugReports.h"
#include "server/LocalServer.h"
#include "server/ServerDatabase.h"
#include "server/ServerTestClient.h"
#include "settings/BuildSettings.h"
#include "settings/Settings.h"
#include "support/logic/TestSdkClient.h"

namespace grix {
namespace {

struct Outcome {
    bool success = false;
    std::string text;
};

/// The reporter of a developer build that files one report against the back end at `url` and waits for its answer.
std::optional<Outcome> FileReport(const std::string& url, const std::string& token, bool screenshot) {
    // The caller's token is the only credential that varies. The user has to equal the
    // bugTrackerUser that the tests give the server, and the column comes back as the card's
    // columnId.
    BuildSettings build;
    build.buildType = BuildType::Qa;
    build.favroCredentials = {.favroUser = "tester",
                              .favroToken = token,
                              .favroWidget = "board",
                              .favroColumns = {"inbox"},
                              .favroOrganisation = "grix"};
    const SingleServerEndpointData backEnd(url);
    ReportingTool::Init(build, nullptr, nullptr, RoutineStarter::Shared(), backEnd);
    if (screenshot) {
        // The length 6 counts two raw bytes and four letters. The j is no hex digit, so it ends
        // the escape before it.
        InMemoryScreenCapture::SetScreenshot(std::string("\xFF\xD8jpeg", 6));
    }
    Settings settings;
    std::optional<Outcome> outcome;
    ReportingTool::ReportBug(
        {.reporterName = "Ann", .severity = BugSeverity::MAJOR, .title = "Map freezes", .description = "On tap"}, 0,
        true, screenshot, settings, [&](bool success, const std::string& text) { outcome = Outcome{success, text}; });
    // Without an answer within the limit the outcome stays empty, which callers can tell from a
    // refusal: that is an Outcome with success false.
    TestSdkClient::StepUntil([&] { return outcome.has_value(); }, 30);
    // The attachments are not waited for by the reporter; the test gives them their moment.
    TestSdkClient::StepSeconds(1);
    // The tool and the screen capture are static, so both are put back here, before the locals
    // given to Init go out of scope.
    ReportingTool::Reset();
    InMemoryScreenCapture::Clear();
    return outcome;
}

TEST(BugReporting, AReportIsFiledWithItsScreenshotAndTheBackEndListsIt) {
    TempFolder folder;
    LocalServer::Options options = servertest::TestOptions(folder);
    options.bugTrackerUser = "tester";
    options.bugTrackerToken = "token";
    {
        LocalServer server(options);
        const int port = server.Start();

        const std::optional<Outcome> outcome = FileReport(fmt::format("http://127.0.0.1:{}", port), "token", true);

        ASSERT_TRUE(outcome.has_value());
        EXPECT_TRUE(outcome->success) << outcome->text;
    }
    // The inner block has ended the server by now, so the file is read with no server still
    // running on it.
    ServerDatabase database(folder.Path() / LocalServer::kDatabaseFile);
    const std::vector<BugReports::Card> cards = BugReports::List(database);
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0].name, "Map freezes");
    EXPECT_EQ(cards[0].columnId, "inbox");
    EXPECT_EQ(cards[0].tags, (std::vector<std::string>{"From Device", "Bug"}));
    // An rfind from position 0 that returns 0 is a prefix test. The environment's value comes next
    // and is left unchecked.
    EXPECT_EQ(cards[0].description.rfind("Reporter: Ann\nBuild: Qa\nEnvironment: ", 0), 0u) << cards[0].description;
    EXPECT_NE(cards[0].description.find("\nSeverity: MAJOR\n\nDescription: \nOn tap"), std::string::npos);
    // The two attachments are sent side by side, so the back end may keep them in either order.
    std::map<std::string, std::string> attachments;
    for (const auto& attachment : cards[0].attachments) {
        attachments[attachment.fileName] = attachment.contentType;
    }
    // Counted on the list and not on the map, where two attachments of the same name would fall
    // together into one entry.
    EXPECT_EQ(cards[0].attachments.size(), 2u);
    EXPECT_EQ(attachments["screenshot.jpg"], "img/jpeg");
    EXPECT_TRUE(attachments.contains("debug-data-" + cards[0].cardId + ".txt"));
}

TEST(BugReporting, ARefusedReportIsToldAndAttachesNothing) {
    TempFolder folder;
    LocalServer::Options options = servertest::TestOptions(folder);
    options.bugTrackerUser = "tester";
    options.bugTrackerToken = "token";
    {
        LocalServer server(options);
        const int port = server.Start();

        // The screenshot is asked for here too, so that there is something that could wrongly be
        // attached.
        const std::optional<Outcome> outcome = FileReport(fmt::format("http://127.0.0.1:{}", port), "wrong", true);

        ASSERT_TRUE(outcome.has_value());
        EXPECT_FALSE(outcome->success);
        EXPECT_NE(outcome->text.find("not filed"), std::string::npos) << outcome->text;
    }
    ServerDatabase database(folder.Path() / LocalServer::kDatabaseFile);
    EXPECT_TRUE(BugReports::List(database).empty());
}

TEST(BugReporting, WithoutTrackerCredentialsTheReporterSaysWhatToSet) {
    BuildSettings build;
    const SingleServerEndpointData backEnd("http://127.0.0.1:1");
    ReportingTool::Init(build, nullptr, nullptr, RoutineStarter::Shared(), backEnd);
    Settings settings;
    std::optional<Outcome> outcome;
    ReportingTool::ReportBug({.title = "Anything"}, 0, true, false, settings,
                             [&](bool success, const std::string& text) { outcome = Outcome{success, text}; });
    // Nothing is stepped between the report and this reset, so the callback has to have run by
    // now. Resetting before the assertions also leaves no reporter behind when one of them ends
    // the test.
    ReportingTool::Reset();

    ASSERT_TRUE(outcome.has_value()) << "told at once, without a request";
    EXPECT_FALSE(outcome->success);
    EXPECT_NE(outcome->text.find("GRIX_BUG_TRACKER_TOKEN"), std::string::npos);
}

}  // namespace
}  // namespace grix
