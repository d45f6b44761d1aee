#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace httplib {
class Response;
}  // namespace httplib

namespace grix {

/// A status and its JSON body.
struct ServerAnswer {
    int status = 200;
    std::string body;
};

/// The envelopes of the back end's answers.
namespace ServerAnswers {

void Json(httplib::Response& response, std::string body, int status = 200);
/// A failing status with the JSON error body {errorCode, message} that the client reads.
void Error(httplib::Response& response, int status, std::string_view errorCode, std::string_view message);

/// A player event's envelope: "SUCCESS" with its answer record.
std::string PlayerSuccess(std::string responseJson);
/// A player event's envelope: a failure with its code and `failureData`.
std::string PlayerFailure(std::string_view failureType, std::string_view message);

/// Milliseconds since 1970 UTC by the device's clock, which tests and fast-running suites set.
int64_t NowMs();

}  // namespace ServerAnswers

}  // namespace grix
