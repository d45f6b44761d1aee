/*
 * Checks that crash reports reach the disk, both from the reporter used directly and through the
 * static GrixCrashlytics front that CrashlyticsInit switches on. The tests set keys and log lines,
 * cause an exception or a signal, then read the report back from the reporter's folder and search
 * its text. The front and the signal handlers belong to the whole process, so the test that goes
 * through CrashlyticsInit puts both back at its end.
 */
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "core/logging/GrixCrashlytics.h"
#include "platform/crash/CrashlyticsInit.h"
#include "platform/crash/LocalCrashReporter.h"
#include "support/TestLog.h"

namespace grix {
namespace {

namespace fs = std::filesystem;

// The expectation on the count does not stop the test: with no match the text is empty, so the
// caller's searches fail too. The match is on the start of the name, so "fatal-" does not pick up
// a "nonfatal-" file.
std::string ReadOnlyReport(const fs::path& folder, std::string_view prefix) {
    std::string text;
    int count = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with(prefix)) {
            std::ifstream file(entry.path());
            std::stringstream buffer;
            buffer << file.rdbuf();
            text = buffer.str();
            ++count;
        }
    }
    EXPECT_EQ(count, 1) << prefix;
    return text;
}

TEST(LocalCrashReporter, ANonFatalReportHoldsTheKeysTheLinesTheUserAndTheStack) {
    LocalCrashReporter reporter;
    reporter.SetCustomKey("gameConfig", "v7");
    reporter.SetUserId("user1");
    reporter.Log("[12][Warning] No answer");

    reporter.LogException(std::runtime_error("UnknownUnit - fox"));

    const std::string report = ReadOnlyReport(reporter.Folder(), "nonfatal-");
    for (const char* part :
         {"User: user1", "gameConfig=v7", "[12][Warning] No answer", "UnknownUnit - fox", "-- Stack --"}) {
        EXPECT_NE(report.find(part), std::string::npos) << part << "\n" << report;
    }
}

TEST(LocalCrashReporter, WithCollectionOffNothingIsWritten) {
    LocalCrashReporter reporter;
    reporter.SetCollectionEnabled(false);
    reporter.LogException(std::runtime_error("kept to itself"));
    // is_empty throws for a path that does not exist, so the exists check has to come first. A
    // missing folder and an empty one both pass.
    EXPECT_FALSE(fs::exists(reporter.Folder()) && !fs::is_empty(reporter.Folder()));
}

TEST(LocalCrashReporterDeathTest, AFatalSignalWritesAReportBeforeTheProcessEnds) {
    // Forked, so that the child writes into this test's folder.
    GTEST_FLAG_SET(death_test_style, "fast");
    // Read before the fork, so parent and child agree on the path. The reporter and its handlers
    // exist in the child alone, and the test process keeps its own signal handling.
    const fs::path folder = LocalCrashReporter::DefaultFolder();
    EXPECT_EXIT(
        {
            LocalCrashReporter reporter(folder);
            reporter.InstallFatalSignalHandlers();
            reporter.SetCustomKey("build", "42");
            reporter.Log("[7] Entering the battle");
            std::raise(SIGSEGV);
        },
        testing::KilledBySignal(SIGSEGV), "");

    const std::string report = ReadOnlyReport(folder, "fatal-");
    for (const char* part : {"build=42", "[7] Entering the battle", "Fatal signal 11", "-- Stack --"}) {
        EXPECT_NE(report.find(part), std::string::npos) << part << "\n" << report;
    }
}

TEST(CrashlyticsInit, TheFrontIsEnabledOnTheFirstFrameAfterTheCheckAndFlushesWhatItHeld) {
    GrixCrashlytics::Reset();
    GrixCrashlytics::SetCustomKey("language", "en");
    GrixCrashlytics::CrashlyticsLog("early line");

    // The order matters: the key and the line above are held by the front until the check is done
    // and one Update has run. The held line then shows up with "Delayed: " before it.
    CrashlyticsInit::Init();
    CrashlyticsInit::WaitForCheck();
    CrashlyticsInit::Update();
    TestLog::ExpectError("std::runtime_error: Threaded AI error");
    GrixCrashlytics::TrackError("Threaded AI error");

    const std::string report = ReadOnlyReport(CrashlyticsInit::Reporter()->Folder(), "nonfatal-");
    EXPECT_NE(report.find("language=en"), std::string::npos) << report;
    EXPECT_NE(report.find("Delayed: early line"), std::string::npos) << report;
    CrashlyticsInit::Reporter()->UninstallFatalSignalHandlers();
    GrixCrashlytics::Reset();
}

}  // namespace
}  // namespace grix
