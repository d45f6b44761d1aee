#include "core/engine/SceneLoader.h"
#include "core/logging/ConsoleLogAppender.h"
#include "core/logging/GrixCrashlytics.h"
#include "core/logging/PerformanceSnapshot.h"
#include "core/logging/ZTLogger.h"
#include "core/text/Localization.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/TimeManager.h"
#include "engine/device/EditorMode.h"
#include "support/ProjectFolders.h"
#include "support/TestHook.h"
#include "support/TestLog.h"

// Every test starts with the game's log going to TestLog, the shipped English texts and no clock offsets.

namespace grix {
namespace {

class TestLogAppender : public ILogAppender {
public:
    void Log(std::string_view message, std::string_view, ZTLogType logType, std::string_view category,
             std::string_view topic) override {
        TestLog::Level level = TestLog::Level::Error;
        if (logType == ZTLogType::Log) {
            level = TestLog::Level::Info;
        } else if (logType == ZTLogType::Warning) {
            level = TestLog::Level::Warning;
        }
        TestLog::Record(level, EngineLogAppender::Format(message, category, topic));
    }
};

void ResetTexts() {
    const std::filesystem::path shipped = ProjectFolders::Source() / "assets/localization";
    if (Localization::LoadedFolder() != shipped) {
        Localization::Load(shipped);
    }
    Localization::SetCurrentLanguage(Localization::kEnglish);
    Localization::DynamicTerms().Clear();
    Localization::switches = {};
    LocalizationUtil::globalLocalizationParameters.clear();
}

void SetUp() {
    // Before the log is listened to: a fault in a term file is for one test to report, not for whichever runs first.
    ResetTexts();

    ZTLogger::SetLogger(std::make_shared<Logger>(std::make_shared<TestLogAppender>(), "test"));
    PerformanceSnapshots::Reset();
    GrixCrashlytics::Reset();
    TimeManager::Reset();
    SceneLoader::Reset();
    engine::EditorMode::SetEnabled(false);
}

void TearDown() {
    ZTLogger::SetLogger(nullptr);
}

const TestHook freshCore({.before = SetUp, .after = TearDown, .order = TestHook::kSurroundings});

}  // namespace
}  // namespace grix
