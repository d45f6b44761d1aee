#pragma once

#include <optional>
#include <string>

namespace grix {

struct FailureDto;

/// What went wrong with a call to the back end, as every completion callback of the SDK and of the game's services
/// receives it. A callback that succeeded gets none.
class Error {
public:
    Error() = default;
    Error(std::string errorCode, std::string message, std::optional<std::string> debugMessage = std::nullopt);

    const std::string& ErrorCode() const { return errorCode; }
    const std::string& Message() const { return message; }
    const std::optional<std::string>& DebugMessage() const { return debugMessage; }

    /// The code, and the message after ": " when there is one.
    std::string GetErrorMessage() const;
    std::string ToString() const;

    /// For developer tools.
    static Error FakeError();

    bool operator==(const Error&) const = default;

private:
    std::string errorCode;
    std::string message;
    std::optional<std::string> debugMessage;
};

/// None on success.
using MaybeError = std::optional<Error>;

/// The error codes that the SDK and its callers compare against.
namespace ErrorCodes {
inline constexpr const char* no_such_user = "no_such_user";
inline constexpr const char* invalid_session = "invalid_session";
inline constexpr const char* client_timeout = "client_timeout";
inline constexpr const char* version_not_yet_on_server = "version_not_yet_on_server";
inline constexpr const char* missing_universe_version = "missing_universe_version";
inline constexpr const char* aged_message = "AGED_MESSAGE";
inline constexpr const char* unreadable_error = "unreadable_error";
/// The server refused the saved client secret of the user: this device can no longer log in as that user.
inline constexpr const char* invalid_secret = "invalid_secret";
/// The saved user data could not be read and its user id is unknown: nothing is registered until the player knows.
inline constexpr const char* user_data_unreadable = "user_data_unreadable";
}  // namespace ErrorCodes

/// The errors that the transport makes itself, and those read from a failure envelope.
namespace WebError {
Error Timeout();
Error FromFailure(const std::optional<FailureDto>& failure);
}  // namespace WebError

namespace WebErrorExtension {
/// Whether the server was not reached, or failed as a whole (a time-out or one of the statuses 400, 403, 500, 502, 503
/// and 504), so that trying again later makes sense; false for every answer that the server meant.
bool FailedToGetResponse(const Error& error);
}  // namespace WebErrorExtension

}  // namespace grix
