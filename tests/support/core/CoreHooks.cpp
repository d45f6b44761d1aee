#include "core/engine/SceneLoader.h"
#include "core/logging/ConsoleLogAppender.h"
#include "core/logging/GrixCrashlytics.h"
#include "core/logging/PerformanceSnapshot.h"
#include "core/logging/ZTLogger.h"
#include "core/math/GlobalRandom.h"
#include "core/text/Localization.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/TimeManager.h"
#include "engine/device/EditorMode.h"
#include "support/ProjectFolders.h"
#include "support/TestHook.h"
#include "support/TestLog.h"

// Every test starts with the game's log going to TestLog, the shipped English texts, no clock offsets and the same
// random draws, whichever tests ran before it in its process.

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

/// The generators seed themselves from the clock, which would make a bot's moves or a battle's seed differ between
/// runs.
constexpr int kRandomSeed = 20261229;

void SetUp() {
    // Before the log is listened to: a fault in a term file is for one test to report, not for whichever runs first.
    ResetTexts();

    ZTLogger::SetLogger(std::make_shared<Logger>(std::make_shared<TestLogAppender>(), "test"));
    PerformanceSnapshots::Reset();
    GrixCrashlytics::Reset();
    TimeManager::Reset();
    SceneLoader::Reset();
    engine::EditorMode::SetEnabled(false);
    GlobalRandom::Initialize(kRandomSeed);
    SeedGenerator::Initialize(kRandomSeed);
}

void TearDown() {
    ZTLogger::SetLogger(nullptr);
}

const TestHook freshCore({.before = SetUp, .after = TearDown, .order = TestHook::kSurroundings});

}  // namespace
}  // namespace grix
