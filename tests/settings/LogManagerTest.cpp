/*
 * Sends messages through GrixLogger and the engine's log, then reads the log file back to see what
 * LogManager let through. The first test marks its messages as hidden or shown, so one search for
 * "hidden" covers all that must stay out.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/files/PathHelper.h"
#include "core/files/ZTFileUtil.h"
#include "core/logging/GrixLogger.h"
#include "settings/LogManager.h"
#include "settings/Settings.h"
#include "support/TestLog.h"

namespace grix {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

std::string LogText() {
    return ZTFileUtil::ReadAllText(FilePaths::LogsPath() / "grixlog000000000000.log");
}

TEST(LogManager, TheSettingsDecideWhatReachesTheFile) {
    for (const bool logToEngine : {false, true}) {
        SCOPED_TRACE(logToEngine);
        // Without this, lines from the first pass could satisfy the checks of the second.
        std::filesystem::remove_all(FilePaths::LogsPath());
        Settings settings;
        LogManager logManager(logToEngine);
        logManager.InitSettings(settings);

        GrixLogger::LogDebug(LogCategory::Saving, "hidden: off by default");
        GrixLogger::LogWarning(LogCategory::Saving, "shown: a warning");
        GrixLogger::AddBreadcrumb(LogTopic::InGame, "hidden: battle breadcrumb");
        GrixLogger::AddBreadcrumb("shown: breadcrumb");
        // This engine warning is filtered out by its text, as the next one passes at the same
        // severity.
        engine::EngineLog::Warning("hidden: the mesh has no vertex colors.");
        engine::EngineLog::Warning("shown: engine");
        // Changing the settings after InitSettings affects the very next message, with no second
        // initialisation.
        settings.SetShouldLogToDisk(false);
        GrixLogger::LogWarning("hidden: not to disk");
        settings.SetShouldLogToDisk(true);
        settings.SetLogEnabledForCategory(LogCategory::Saving, true);
        GrixLogger::LogDebug(LogCategory::Saving, "shown: switched on");

        EXPECT_THAT(LogText(), Not(HasSubstr("hidden")));
        for (const char* line : {"[WARNING]: [Saving] shown: a warning", "shown: breadcrumb", "shown: engine",
                                 "[LOG]: [Saving] shown: switched on"}) {
            EXPECT_THAT(LogText(), HasSubstr(line));
        }
    }
}

// Both exceptions reach the engine's log, but onCrash fires for the first alone. The file also
// ends with the first message and its trace, so the second is not written after it.
TEST(LogManager, OnlyTheFirstEngineExceptionIsACrash) {
    TestLog::AllowErrors("boom");
    LogManager logManager(false);
    std::vector<std::string> crashes;
    logManager.EngineLogMessageHandler().onCrash.Subscribe(
        &logManager, [&](const std::string& message, const std::string&) { crashes.push_back(message); });

    engine::EngineLog::Write(engine::LogSeverity::Exception, "first boom", "trace");
    engine::EngineLog::Write(engine::LogSeverity::Exception, "second boom");

    EXPECT_THAT(crashes, ElementsAre("first boom"));
    EXPECT_TRUE(LogText().ends_with("[EXCEPTION]: first boom\ntrace\n"));
}

}  // namespace
}  // namespace grix
