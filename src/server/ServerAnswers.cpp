/*
 * Builds the back end's JSON answers in two forms: Json and Error fill in an HTTP response, while
 * PlayerSuccess and PlayerFailure return an envelope as text and leave sending it to the caller.
 */
#include "server/ServerAnswers.h"

#include <httplib.h>

#include "base/Json.h"
#include "engine/device/DeviceClock.h"
#include "sdk/events/PlayerEventDtos.h"

namespace grix {

void ServerAnswers::Json(httplib::Response& response, std::string body, int status) {
    response.status = status;
    response.set_content(std::move(body), "application/json");
}

void ServerAnswers::Error(httplib::Response& response, int status, std::string_view errorCode,
                          std::string_view message) {
    Json(response, ToJson(ErrorResponse{.errorCode = std::string(errorCode), .message = std::string(message)}), status);
}

std::string ServerAnswers::PlayerSuccess(std::string responseJson) {
    PlayerEventResultWrapper wrapper;
    wrapper.eventResult.emplace();
    wrapper.eventResult->eventResultType = "SUCCESS";
    // The answer arrives already serialized, so it goes in as RawJson and not as a plain string.
    wrapper.eventResult->eventResponseData = RawJson{std::move(responseJson)};
    return ToJson(wrapper);
}

// Sets no HTTP status: the failure is told by the envelope alone, with the same type in the
// failure and in its data.
std::string ServerAnswers::PlayerFailure(std::string_view failureType, std::string_view message) {
    PlayerEventResultWrapper wrapper;
    wrapper.eventResult.emplace();
    wrapper.eventResult->eventResultType = "FAILURE";
    wrapper.eventResult->failure = FailureDto{
        .failureType = std::string(failureType),
        .failureData = FailureDataDto{.type = std::string(failureType), .message = std::string(message)},
    };
    return ToJson(wrapper);
}

int64_t ServerAnswers::NowMs() {
    return engine::DeviceClock::UtcNow().ToUnixMilliseconds();
}

}  // namespace grix
