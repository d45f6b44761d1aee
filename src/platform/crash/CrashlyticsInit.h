#pragma once

#include <exception>
#include <memory>
#include <string_view>

namespace grix {

class LocalCrashReporter;

/// Starts the crash reporter: its dependency check runs once on a worker thread, and the first frame after it
/// succeeded enables the crash front, which then hands over what it held back.
namespace CrashlyticsInit {

/// Called by the loader before logging is set up; later calls do nothing. Skipped in the editor.
void Init();
/// Every frame, from the composition root.
void Update();

/// The reporter of the run.
std::shared_ptr<LocalCrashReporter> Reporter();
/// For tests: waits until a started check has finished.
void WaitForCheck();
/// Back to before Init, with a new reporter; the crash front is not touched.
void Reset();

}  // namespace CrashlyticsInit

/// Straight to the crash reporter, with nothing held back. Only the collection switch is used, by the consent.
namespace CrashlyticsWrapper {

void IsCrashlyticsCollectionEnabled(bool enabled);
void LogException(const std::exception& exception);
/// Nothing in the editor.
void Log(std::string_view message);
void SetCustomKey(std::string_view key, std::string_view value);
void SetUserId(std::string_view userId);

}  // namespace CrashlyticsWrapper
}  // namespace grix
