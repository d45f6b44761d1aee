#pragma once

#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "core/logging/Logger.h"

namespace grix {

/// What the game needs of a crash reporter. The calls come from any thread, but one at a time.
class ICrashReporter {
public:
    virtual ~ICrashReporter() = default;

    virtual void Log(std::string_view message) = 0;
    virtual void SetCustomKey(std::string_view key, std::string_view value) = 0;
    virtual void SetUserId(std::string_view userId) = 0;

    /// Records a failure that the game survived.
    virtual void LogException(const std::exception& exception) = 0;
};

/// The door to the crash reporter. That starts late, so log lines, keys and the user id are held back until Init.
///
///     GrixCrashlytics::TrackError("UnknownUnit", unitId);
namespace GrixCrashlytics {

/// Hands over what was held back. Only the first call counts.
void Init(std::shared_ptr<ICrashReporter> reporter);

/// Reports a state that should not happen. It is always logged as an error, even before Init.
void TrackError(std::string_view errorName);
void TrackError(std::string_view errorName, std::string_view errorReason);
void TrackException(const std::exception& exception);

void CrashlyticsLog(std::string_view message);
void SetCustomKey(std::string_view key, std::string_view value);
void SetUserId(std::string_view identifier);

/// Back to before Init, with nothing held back.
void Reset();

}  // namespace GrixCrashlytics

/// Gives the crash reporter every warning, error and breadcrumb: "[1520][Warning][Network] No answer".
class CrashlyticsAppender : public ILogAppender {
public:
    void Log(std::string_view message, std::string_view stackTrace, ZTLogType logType, std::string_view category,
             std::string_view topic) override;

private:
    const std::string breadcrumbsCategory = EnumName(CommonLogCategory::Breadcrumbs);
};

}  // namespace grix
