/*
 * Turns login calls into named player events and sends log uploads and the time-out test directly
 * through the web sender. The connect and registration methods differ only in event name, request
 * type and endpoint, and share one template that sends the event and logs a copy without
 * credentials. Answers go to the caller's callback, and no login state is kept here.
 */
#include "sdk/services/UserServiceClient.h"

#include "core/logging/ZTLogger.h"
#include "engine/net/HttpRequest.h"
#include "sdk/services/IServiceEndpointData.h"

namespace grix {
namespace {

using Endpoint = PlayerEventSender::PlayerEventEndpoint;

constexpr int kLogUploadTimeoutMs = 60000;
constexpr int kTestTimeoutMs = 3000;

/// What a login message looks like in the log: its credentials blanked.
template <class RequestT>
std::string LoggedForm(RequestT request) {
    // The request was taken by value, so clearing touches only this copy and the message sent
    // keeps its credentials.
    request.clientSecret.clear();
    // Decided at compile time, because the connect and new-user requests have no password member.
    // A credential under any other name would have to be cleared here too.
    if constexpr (requires { request.password; }) {
        request.password.clear();
    }
    return ToJson(request, {.omitDefaults = true});
}

}  // namespace

UserServiceClient::UserServiceClient(WebSender& webSender, const IServiceEndpointData& serviceEndpointData,
                                     PlayerEventSender& playerEventSender)
    : webSender(webSender), serviceEndpointData(serviceEndpointData), playerEventSender(playerEventSender) {}

void UserServiceClient::AppStart(const AppStartRequest& request, const PlayerEventVersions& versions,
                                 EventCallback<AppStartResponseDto> callback) {
    playerEventSender.SendTypedPlayerEvent<AppStartResponseDto>(
        "APP_START", request, std::move(callback), versions,
        {.requestLogLevel = RequestLogLevel::Full, .endpoint = Endpoint::Open});
}

template <class RequestT>
void UserServiceClient::SendLoginMessage(const std::string& type, const RequestT& request,
                                         const PlayerEventVersions& versions,
                                         EventCallback<ConnectResponseDto> callback, Endpoint endpoint) {
    // Only the URL log level is requested because the request holds a client secret and perhaps a
    // password; the line below logs the blanked form instead.
    playerEventSender.SendTypedPlayerEvent<ConnectResponseDto>(
        type, request, std::move(callback), versions, {.requestLogLevel = RequestLogLevel::Url, .endpoint = endpoint});
    ZTLogger::LogDebug("{}: {}", type, LoggedForm(request));
}

void UserServiceClient::AnonymousConnect(const ConnectRequestDto& request, const PlayerEventVersions& versions,
                                         EventCallback<ConnectResponseDto> callback) {
    SendLoginMessage("CONNECT", request, versions, std::move(callback), Endpoint::User);
}

void UserServiceClient::ZtConnect(const ZtConnectRequestDto& request, const PlayerEventVersions& versions,
                                  EventCallback<ConnectResponseDto> callback) {
    SendLoginMessage("ZT_CONNECT", request, versions, std::move(callback), Endpoint::User);
}

void UserServiceClient::ZtRegisterUser(const ZtRegisterUserRequestDto& request, const PlayerEventVersions& versions,
                                       EventCallback<ConnectResponseDto> callback) {
    SendLoginMessage("ZT_REGISTER_USER", request, versions, std::move(callback), Endpoint::User);
}

void UserServiceClient::RegisterNewUser(const RegisterUserRequestDto& request, const PlayerEventVersions& versions,
                                        EventCallback<ConnectResponseDto> callback) {
    // Uses the open endpoint, as the app start does: this request has no user id, unlike the ones
    // sent to the user endpoint.
    SendLoginMessage("REGISTER_USER", request, versions, std::move(callback), Endpoint::Open);
}

void UserServiceClient::UploadLogToServer(const std::string& text, const std::string& userId, WebCallback callback) {
    // The user id ends the path, for example "/storeClientLog/userId/42". Skipping the request log
    // keeps the uploaded text from being written to the log again.
    webSender.Post(serviceEndpointData.LogService() + "/storeClientLog/userId/" + userId, text, std::move(callback),
                   {
                       .timeoutMs = kLogUploadTimeoutMs,
                       .contentType = "text/plain",
                       .requestLogLevel = RequestLogLevel::Skip,
                       .responseLogLevel = ResponseLogLevel::Full,
                       .requestCompressionMode = RequestCompressionMode::GzipSendAndReceive,
                   });
}

void UserServiceClient::TestTimeout() {
    // The delay asked for, 5000 ms, must stay above the 3000 ms limit passed below, so that the
    // limit runs out about two seconds before the answer is due.
    const std::string url = serviceEndpointData.DebugService() + "/artificialDelay/delayInMs/" + "5000";
    webSender.CallWwwWithTimeout(
        WwwWebHelper::Get(url, "dummy_requestId", {}, RequestLogLevel::Full, CommonLogCategory::Network),
        [](const WwwResponse& response) {
            WwwWebHelper::LogResponse(response, "dummy_requestId", ResponseLogLevel::Full, false,
                                      CommonLogCategory::Network);
            // Tested before the error check, so that a time-out is reported as one even if it also
            // counts as an error. The callback captures nothing and so does not depend on this
            // client's lifetime.
            if (response.timeout) {
                ZTLogger::LogDebug("A TIMEOUT WAS HAD");
            } else if (!response.HasError()) {
                ZTLogger::LogDebug("LONG-CALL WAS RETURNED!!!");
            } else {
                ZTLogger::LogWarning("ANOTHER ERROR WAS HAD: {}: {}", response.error, response.body);
            }
        },
        kTestTimeoutMs, true, false);
}

void UserServiceClient::FacebookConnect(const std::string&, const std::string&, const std::string&,
                                        const std::string&) {
    ZTLogger::LogError("FACEBOOK CONNECT CURRENTLY NOT SUPPORTED. IT SHOULD BE FIXED!");
}

}  // namespace grix
