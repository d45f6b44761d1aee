#pragma once

#include <string>

#include "base/Tracked.h"
#include "sdk/events/PlayerEventSender.h"
#include "sdk/services/UserServiceDtos.h"

namespace grix {

class IServiceEndpointData;
class WebSender;

/// Sends the login messages (app start, connect, registration) and uploads client logs. Nothing is retried here: the
/// login state machine retries.
class UserServiceClient : public Tracked {
public:
    UserServiceClient(WebSender& webSender, const IServiceEndpointData& serviceEndpointData,
                      PlayerEventSender& playerEventSender);

    void AppStart(const AppStartRequest& request, const PlayerEventVersions& versions,
                  EventCallback<AppStartResponseDto> callback);
    void AnonymousConnect(const ConnectRequestDto& request, const PlayerEventVersions& versions,
                          EventCallback<ConnectResponseDto> callback);
    void ZtConnect(const ZtConnectRequestDto& request, const PlayerEventVersions& versions,
                   EventCallback<ConnectResponseDto> callback);
    void ZtRegisterUser(const ZtRegisterUserRequestDto& request, const PlayerEventVersions& versions,
                        EventCallback<ConnectResponseDto> callback);
    void RegisterNewUser(const RegisterUserRequestDto& request, const PlayerEventVersions& versions,
                         EventCallback<ConnectResponseDto> callback);

    /// Gzipped plain text, with a time limit of a minute.
    void UploadLogToServer(const std::string& text, const std::string& userId, WebCallback callback);

    /// The developers' check that a slow answer ends as a time-out.
    void TestTimeout();

    /// Not supported: logs an error, sends nothing and never answers.
    void FacebookConnect(const std::string& userId, const std::string& clientSecret, const std::string& fbUserId,
                         const std::string& fbAccessToken);

private:
    template <class RequestT>
    void SendLoginMessage(const std::string& type, const RequestT& request, const PlayerEventVersions& versions,
                          EventCallback<ConnectResponseDto> callback, PlayerEventSender::PlayerEventEndpoint endpoint);

    WebSender& webSender;
    const IServiceEndpointData& serviceEndpointData;
    PlayerEventSender& playerEventSender;
};

}  // namespace grix
