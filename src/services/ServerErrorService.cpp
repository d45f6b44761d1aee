#include "services/ServerErrorService.h"

#include <charconv>
#include <exception>

#include <fmt/format.h>

#include "base/DateTime.h"
#include "core/files/SaveLoad.h"
#include "engine/device/DeviceClock.h"
#include "sdk/web/Error.h"

namespace grix::ServerErrorService {
namespace {

void WriteNote(const char* filename, const std::string& text) {
    try {
        SaveLoad::SaveCacheString(filename, text);
    } catch (const std::exception&) {
        // A developer note only: losing it harms nothing.
    }
}

/// The date-time of a timestamp in milliseconds, or nothing when the text holds no number.
std::string TimestampText(const std::string& timestamp) {
    int64_t milliseconds = 0;
    const char* end = timestamp.data() + timestamp.size();
    const auto [at, failure] = std::from_chars(timestamp.data(), end, milliseconds);
    if (timestamp.empty() || failure != std::errc{} || at != end) {
        return {};
    }
    return DateTime::FromUnixMilliseconds(milliseconds).ToString();
}

}  // namespace

void SetLastSyncWarning(const std::string& eventId, const Error& error, const std::string& gameEventType,
                        const std::string& gameEventTimestamp, const std::string& userId,
                        const std::string& environment) {
    WriteNote(
        lastSyncWarningFile,
        fmt::format("SUCCESS_WITH_WARNING: {} with EventId: {} gave {}. Event sent at: {} UTC ({}) UserId: {} env: {}",
                    gameEventType, eventId, error.GetErrorMessage(), TimestampText(gameEventTimestamp),
                    gameEventTimestamp, userId, environment));
}

void SetLastServerError(const Error& error, const std::string& userId, const std::string& environment) {
    const DateTime now = engine::DeviceClock::UtcNow();
    WriteNote(lastServerErrorFile,
              fmt::format("SERVER ERROR: {} at: {} UTC ({}) UserId: {} env: {}", error.GetErrorMessage(),
                          now.ToString(), now.ToUnixMilliseconds(), userId, environment));
}

std::optional<std::string> GetLastSyncWarning() {
    return SaveLoad::LoadCache(lastSyncWarningFile);
}

std::optional<std::string> GetLastServerError() {
    return SaveLoad::LoadCache(lastServerErrorFile);
}

}  // namespace grix::ServerErrorService
