/*
 * Builds one logger with its appenders, installs it behind ZTLogger, and later ties it to the
 * settings. The constructor needs no settings, so logging works before they are loaded;
 * InitSettings then applies the stored switches and subscribes to their changes. Start-up and
 * later changes go through the same two setters and so have the same effect.
 */
#include "settings/LogManager.h"

#include "core/files/PathHelper.h"
#include "core/logging/ConsoleLogAppender.h"
#include "core/logging/FileLogAppender.h"
#include "core/logging/GrixCrashlytics.h"
#include "core/logging/LogFilter.h"
#include "core/logging/ZTLogger.h"
#include "engine/device/EditorMode.h"
#include "settings/Settings.h"

namespace grix {
namespace {

constexpr const char* kSettingsFilterName = "settings";

/// Two files beside the project that hold only this session's errors, and only its tracking events.
void AddEditorAppenders(Logger& logger) {
    auto onlyErrors = std::make_shared<LogFilter>();
    onlyErrors->SetAcceptedLogTypes(std::vector{ZTLogType::Error});
    logger.AddLogAppender(std::make_shared<SimpleFileLogAppender>("tools_output/errors.log", true), "errors")
        ->AddFilter(onlyErrors);

    logger.AddLogAppender(std::make_shared<SimpleFileLogAppender>("tools_output/tracking.log", true), "tracking")
        ->AddFilter(OnlyCategoryLogFilter::Create(CommonLogCategory::TrackingEvent));
}

}  // namespace

// Members are initialised in the order of their declaration, so `fileSizeLogAppender` must stay
// declared before `engineLogMessageHandler`, which is built from it.
LogManager::LogManager(bool logToEngine)
    : fileSizeLogAppender(std::make_shared<FileSizeLogAppender>(kLogFilenamePrefix, FilePaths::LogsPath())),
      engineLogMessageHandler(fileSizeLogAppender),
      settingsFilter(std::make_shared<LogFilter>()) {
    const auto logger = std::make_shared<Logger>();
    // Only one of the two is added. The message handler already holds the file appender, so adding
    // that here as well would bring the lines to the file by two ways.
    if (logToEngine || engine::EditorMode::IsEnabled()) {
        logAppender = logger->AddLogAppender(std::make_shared<EngineLogAppender>(), "engine");
    } else {
        logAppender = logger->AddLogAppender(fileSizeLogAppender, "file");
    }
    logAppender->AddFilter(std::make_shared<EngineBreadcrumbsFilter>(), "breadcrumbs");

    logger->AddLogAppender(std::make_shared<CrashlyticsAppender>(), "crashlytics");
    if (engine::EditorMode::IsEnabled()) {
        AddEditorAppenders(*logger);
    }
    // Installed last, so that no line passes through a logger that still lacks some of its
    // appenders.
    ZTLogger::SetLogger(logger);
}

void LogManager::InitSettings(Settings& settings) {
    // Covers the tags of all four enums, as categories and topics share one list of switched-off
    // names. Only those that are off need a rule in the filter.
    for (const EnumTable* tags : {&EnumTable::Of<LogCategory>(), &EnumTable::Of<CommonLogCategory>(),
                                  &EnumTable::Of<CommonLogTopic>(), &EnumTable::Of<LogTopic>()}) {
        for (const EnumTable::Entry& tag : tags->Entries()) {
            if (!settings.ShouldLogForCategory(tag.name)) {
                SetLogEnabledForCategory(tag.name, false);
            }
        }
    }
    // The filter hangs on the main appender alone, so the crash reporter and the editor's extra
    // files still get the lines it drops.
    logAppender->AddFilter(settingsFilter, kSettingsFilterName);
    settings.onSetLogEnabledForCategory.Subscribe(this, &LogManager::SetLogEnabledForCategory);

    SetShouldLogToDisk(settings.ShouldLogToDisk());
    settings.onSetShouldLogToDisk.Subscribe(this, &LogManager::SetShouldLogToDisk);
}

void LogManager::SetLogEnabledForCategory(std::string_view category, bool enabled) {
    const std::vector allButDebug = {ZTLogType::Warning, ZTLogType::Error, ZTLogType::Exception, ZTLogType::Assert};
    // The flag is inverted on purpose: switching a category off turns on a rule that lets through
    // just the four listed types, and switching it on lifts that rule.
    settingsFilter->SetCategoryEnabledForLogType(category, !enabled, allButDebug);
}

void LogManager::SetShouldLogToDisk(bool shouldLog) {
    // The appender is shared, so this stops the file whether lines reach it directly or through
    // the engine's message handler.
    fileSizeLogAppender->enabled = shouldLog;
}

}  // namespace grix
