#pragma once

#include <optional>
#include <string>

namespace grix {

class Error;

/// Developer notes of the last server error and of the last game event that succeeded with a warning, each one file in
/// the cache folder that every new note replaces. Best effort: a failed write is not reported.
namespace ServerErrorService {

inline constexpr const char* lastSyncWarningFile = "last_sync_warning.txt";
inline constexpr const char* lastServerErrorFile = "last_server_error.txt";

/// `gameEventTimestamp` is milliseconds since 1970 UTC in decimal, or empty.
void SetLastSyncWarning(const std::string& eventId, const Error& error, const std::string& gameEventType,
                        const std::string& gameEventTimestamp, const std::string& userId,
                        const std::string& environment);
void SetLastServerError(const Error& error, const std::string& userId, const std::string& environment);

std::optional<std::string> GetLastSyncWarning();
std::optional<std::string> GetLastServerError();

}  // namespace ServerErrorService
}  // namespace grix
