/*
 * Checks the path of a log message from GrixLogger through its tags, the filter that accepts or
 * drops it, and the crash reporter that receives part of it. TestLog captures the lines, and
 * errors that a test provokes are announced with ExpectError. The device clock is set by hand
 * where durations are printed. GrixCrashlytics is called through static functions and keeps what
 * it is given until Init supplies a reporter.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/logging/GrixCrashlytics.h"
#include "core/logging/GrixLogger.h"
#include "core/logging/LogFilter.h"
#include "engine/device/DeviceClock.h"
#include "support/TestLog.h"

namespace grix {
namespace {

using testing::ElementsAre;
using testing::MatchesRegex;

TEST(GrixLogger, FormatsMessagesUnderTheirTags) {
    GrixLogger::LogDebug("braces {} stay without arguments");
    GrixLogger::LogDebug(LogCategory::Saving, "{} bytes", 12);
    GrixLogger::LogDebug({CommonLogCategory::Network, LogTopic::Guild}, std::string("no answer"));
    GrixLogger::AddBreadcrumb("turn {}", 3);
    // Without a logger the next message vanishes instead of failing.
    ZTLogger::SetLogger(nullptr);
    GrixLogger::LogError("dropped without a logger");

    EXPECT_THAT(TestLog::Lines(TestLog::Level::Info),
                ElementsAre("braces {} stay without arguments", "[Saving] 12 bytes", "[Network] [Guild] no answer",
                            "[Breadcrumbs] [General] turn 3"));
}

TEST(GrixLogger, TimesNestedSections) {
    engine::DeviceClock::Set(DateTime(2024, 1, 1));
    GrixLogger::BeginLoad("outer");
    GrixLogger::BeginLoad("inner");
    engine::DeviceClock::Advance(TimeSpan::FromMilliseconds(25));
    // No section of this name was begun, so the line has no duration.
    GrixLogger::EndLoad("other");
    // Ending outer while inner is still open is allowed, and the 25 ms are counted from the start
    // of outer.
    GrixLogger::EndLoad("outer");

    EXPECT_THAT(TestLog::Lines(TestLog::Level::Info),
                ElementsAre("[Performance] other - done", MatchesRegex(R"(.*B\]\[(-|\+.*B)\] outer - done in 25ms)")));

    TestLog::ExpectError("Failed to add Begin snapshot 33");
    // Sections 1 to 32 can be open together, and number 33 is refused with an error.
    for (int depth = 1; depth <= 33; ++depth) {
        GrixLogger::BeginLoad(std::to_string(depth));
    }
}

TEST(LogFilter, AMatchingRuleOverridesTheGeneralTypes) {
    LogFilter filter;
    filter.SetAcceptedLogTypes(std::vector{ZTLogType::Error});
    filter.SetAcceptedLogTypesForCategory("Network", std::vector{ZTLogType::Warning}, true);
    filter.IgnoreLogsForCategory(std::vector<std::string>{"InGame", "Ads"});

    EXPECT_TRUE(filter.ShouldLog("", ZTLogType::Warning, "Network", ""));
    // The Network rule replaces the general types instead of adding to them, so an error is
    // dropped although errors are accepted elsewhere.
    EXPECT_FALSE(filter.ShouldLog("", ZTLogType::Error, "Network", ""));
    EXPECT_TRUE(filter.ShouldLog("", ZTLogType::Error, "Saving", ""));
    // An ignored name also counts when it is the second tag of a message.
    EXPECT_FALSE(filter.ShouldLog("", ZTLogType::Error, "Saving", "InGame"));
    EXPECT_FALSE(filter.GetCategoryFilter("InGame"));
}

TEST(LogFilter, TogglesACategory) {
    LogFilter filter;
    filter.SetCategoryEnabled("Ads", true);
    EXPECT_FALSE(filter.GetCategoryFilter("Ads"));

    // The toggle returns the new state. A category without a rule counts as enabled, so the first
    // toggle switches it off.
    EXPECT_FALSE(filter.ToggleCategoryEnabled("Ads"));
    EXPECT_FALSE(filter.ShouldLog("", ZTLogType::Error, "Ads", ""));
    EXPECT_TRUE(filter.ToggleCategoryEnabled("Ads"));
    EXPECT_TRUE(filter.ShouldLog("", ZTLogType::Log, "Ads", ""));
}

// Writes every kind of call into one list, so that the order between log lines, keys, the user and
// exceptions can be compared.
struct RecordingReporter : ICrashReporter {
    void Log(std::string_view message) override { calls.emplace_back(message); }
    void SetUserId(std::string_view userId) override { calls.push_back(fmt::format("user {}", userId)); }
    void LogException(const std::exception& error) override { calls.push_back(fmt::format("report {}", error.what())); }

    void SetCustomKey(std::string_view key, std::string_view value) override {
        calls.push_back(fmt::format("{}={}", key, value));
    }

    std::vector<std::string> calls;
};

TEST(GrixCrashlytics, HoldsBackUntilTheReporterStarts) {
    TestLog::ExpectError("std::runtime_error: Early - reason");
    TestLog::ExpectError("Late");
    CrashlyticsAppender appender;
    const auto reporter = std::make_shared<RecordingReporter>();

    GrixCrashlytics::SetUserId("7");
    GrixCrashlytics::SetCustomKey("build", "1");
    GrixCrashlytics::SetCustomKey("build", "2");
    GrixCrashlytics::TrackError("Early", "reason");
    appender.Log("slow", "", ZTLogType::Warning, "Network", "Ads");
    appender.Log("chatter", "", ZTLogType::Log, "Network", "");
    GrixCrashlytics::Init(reporter);
    appender.Log("step", "", ZTLogType::Log, "Breadcrumbs", "Ads");
    GrixCrashlytics::TrackError("Late");

    // Init hands over the held lines first, then the keys, then the user. Of the two values for
    // build just the last is sent. The early error does not arrive as an exception, and "chatter"
    // is dropped because a plain log line is passed on only as a breadcrumb.
    EXPECT_THAT(reporter->calls, ElementsAre("Delayed: [0][Warning][Network][Ads] slow", "build=2", "user 7",
                                             "[0][Ads] step", "report Late"));
}

TEST(GrixCrashlytics, HoldsBackOnlyTheNewestLines) {
    for (int line = 0; line < 5000; ++line) {
        GrixCrashlytics::CrashlyticsLog(std::to_string(line));
    }
    const auto reporter = std::make_shared<RecordingReporter>();
    GrixCrashlytics::Init(reporter);

    ASSERT_EQ(reporter->calls.size(), 1000u);
    EXPECT_EQ(reporter->calls.back(), "Delayed: 4999");
}

}  // namespace
}  // namespace grix
