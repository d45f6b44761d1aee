/*
 * Brings up and takes down what a headless command needs around its play. The constructor installs
 * the logger and the engine-log sink, then loads assets, types, globals and texts, so errors
 * during that set-up count too. Both routes add to the one counter in the shared log, and the
 * destructor undoes the installation.
 */
#include "HeadlessRun.h"

#include <fmt/format.h>

#include "content/LogicTypes.h"
#include "core/assets/GrixAssets.h"
#include "core/logging/ZTLogger.h"
#include "core/text/Localization.h"
#include "engine/EngineTypes.h"
#include "engine/assets/Assets.h"
#include "engine/device/AppFolders.h"
#include "engine/scene/EngineLog.h"
#include "progression/HeadlessGlobals.h"
#include "settings/Settings.h"

namespace grix {

void HeadlessLog::Log(std::string_view message, std::string_view stackTrace, ZTLogType logType,
                      std::string_view category, std::string_view topic) {
    if (logType == ZTLogType::Error || logType == ZTLogType::Assert || logType == ZTLogType::Exception) {
        ++errors;
        console.Log(message, stackTrace, logType, category, topic);
    } else if (logType == ZTLogType::Warning) {
        console.Log(message, stackTrace, logType, category, topic);
    }
}

HeadlessRun::HeadlessRun(const char* name) {
    ZTLogger::SetLogger(std::make_shared<Logger>(log, name));
    // Captures a copy of the shared pointer, so the log lives as long as the sink does. Engine
    // errors are only counted here, not printed.
    sink = engine::EngineLog::AddSink([log = log](const engine::LogMessage& message) {
        log->errors += message.severity >= engine::LogSeverity::Error;
    });
    engine::Assets::Mount(engine::AppFolders::Package());
    engine::RegisterEngineTypes();
    RegisterLogicTypes();
    GrixAssets::InitHeadless();
    Localization::LoadBuiltIn();
}

HeadlessRun::~HeadlessRun() {
    // Reset goes first, while the logger and the sink are still installed to receive what it logs.
    HeadlessGlobals::Reset();
    engine::EngineLog::RemoveSink(sink);
    ZTLogger::SetLogger(nullptr);
}

bool HeadlessRun::HasContent() const {
    const HeadlessGlobals& globals = HeadlessGlobals::GetHeadless();
    if (globals.gameLogicConfig() == nullptr || globals.gameConfig == nullptr || globals.universe == nullptr ||
        globals.settings == nullptr) {
        fmt::print(stderr, "the package has no global data and content to play with\n");
        return false;
    }
    return true;
}

}  // namespace grix
