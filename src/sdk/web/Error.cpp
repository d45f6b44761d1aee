/*
 * Builds the errors that callbacks receive, formats them as text and sorts them by code. WebError
 * makes them from a time-out or from a failure envelope, and FailedToGetResponse tells the
 * failures worth a later try from the rest.
 */
#include "sdk/web/Error.h"

#include <array>
#include <string_view>

#include <fmt/format.h>

#include "sdk/events/PlayerEventDtos.h"

namespace grix {

Error::Error(std::string errorCode, std::string message, std::optional<std::string> debugMessage)
    : errorCode(std::move(errorCode)), message(std::move(message)), debugMessage(std::move(debugMessage)) {}

std::string Error::GetErrorMessage() const {
    // Avoids a trailing ": ". The error from Timeout has no message, so its text is just
    // client_timeout.
    if (message.empty()) {
        return errorCode;
    }
    return errorCode + ": " + message;
}

std::string Error::ToString() const {
    return fmt::format("[Brastovel.ClientSdk.Error, ErrorCode: {}, Message: {}, Debug Message: {}]", errorCode, message,
                       debugMessage.value_or(""));
}

Error Error::FakeError() {
    return Error("fake_error", "A fake error.");
}

namespace WebError {

Error Timeout() {
    return Error(ErrorCodes::client_timeout, "");
}

Error FromFailure(const std::optional<FailureDto>& failure) {
    // Without failure data there is no message to quote, so the code is unreadable_error and the
    // failure type, if there is one, survives only in the debug message.
    if (!failure || !failure->failureData) {
        std::string debugMessage = "Original failureType: ";
        if (failure) {
            debugMessage += failure->failureType;
        }
        return Error(ErrorCodes::unreadable_error, "", debugMessage);
    }
    const FailureDataDto& data = *failure->failureData;
    // The failure type becomes the code that callers compare. Failure type F with data type T and
    // message M gives the message "T: M", and GetErrorMessage returns "F: T: M".
    return Error(failure->failureType, data.type + ": " + data.message, data.debugMessage);
}

}  // namespace WebError

namespace WebErrorExtension {

bool FailedToGetResponse(const Error& error) {
    // Keep the size equal to the number of codes: a surplus slot would be an empty string and
    // match an error whose code is empty.
    static constexpr std::array<std::string_view, 13> kNoAnswer = {
        "BadRequest",
        "Forbidden",
        "InternalServerError",
        "BadGateway",
        "ServiceUnavailable",
        "GatewayTimeout",
        "400",
        "403",
        "500",
        "502",
        "503",
        "504",
        ErrorCodes::client_timeout,
    };
    for (std::string_view code : kNoAnswer) {
        // An exact, case-sensitive match on the code; the message plays no part.
        if (error.ErrorCode() == code) {
            return true;
        }
    }
    return false;
}

}  // namespace WebErrorExtension
}  // namespace grix
