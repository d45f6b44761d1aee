#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/Enum.h"
#include "base/Tracked.h"
#include "platform/signin/SignInPlatform.h"
#include "platform/tracking/Trackers.h"
#include "sdk/web/Error.h"

namespace grix {

class ClientSaveData;
class DeviceData;
class GameConfig;
class GameServices;
class GameStateSynchronizer;
class PlayerEventService;
struct GoogleConnectResponseDto;

GRIX_ENUM(GooglePlayAuthenticateResult, Failed, Success, ChoseOldData, Connected);
GRIX_ENUM(GooglePlayInstallationStatus, Success, ServiceMissing, UpdateRequired, ServiceDisabled, ServiceUpdating,
          ServiceInvalid, UnknownError = 10000);

/// Links the server account with the player's Google Play Games identity through one-time server auth codes. When
/// another account owns the identity, the player may switch to it, which replaces the local progress and quits.
/// Built by GameServices; the link lives in the SDK's saved user data.
class GooglePlayService : public Tracked {
public:
    using AuthenticateCallback = std::function<void(GooglePlayAuthenticateResult)>;
    using DisconnectCallback = std::function<void(const MaybeError&)>;

    GooglePlayService(GameServices& gameServices, PlayerEventService& playerEventService,
                      ClientSaveData& clientSaveData, GameStateSynchronizer& gameStateSynchronizer,
                      const DeviceData& deviceData, const GameConfig& gameConfig,
                      std::unique_ptr<IGooglePlayGames> platform = nullptr);
    ~GooglePlayService();

    /// Sets the platform up to hand out server auth codes. Once, before the player record loads.
    static void Init();

    /// `callback` may be empty.
    void Authenticate(AuthenticateCallback callback);
    void GoogleConnect(const std::string& googleUserId, const std::string& googleUsername,
                       const std::string& serverAuthToken, AuthenticateCallback callback, bool cheat);
    /// Does nothing, and never calls back, while a connect or disconnect runs.
    void Disconnect(DisconnectCallback callback);

    bool IsConnected();
    bool HasTriedToGoogleConnect();
    bool IsConnecting() const { return connecting; }
    bool IsDisconnecting() const { return disconnecting; }
    std::string GetGoogleUsername();

    GooglePlayInstallationStatus GetPlayServicesStatus() const;
    void OnGetGooglePlayInstallationStatus(GooglePlayInstallationStatus status);

    SignInPrompts prompts;

private:
    void OnAuthenticated(bool success, const std::string& result, AuthenticateCallback callback);
    void ConnectWithAuthCode(const std::string& googleUserId, const std::string& googleUsername,
                             const std::string& serverAuthCode, AuthenticateCallback callback);
    void OnGoogleConnect(const std::optional<GoogleConnectResponseDto>& response, const MaybeError& error,
                         const std::string& googleUserId, const std::string& googleUsername,
                         AuthenticateCallback callback);
    void LocalAccountSwitch(const GoogleConnectResponseDto& response, const std::string& googleUsername,
                            const std::string& googleUserId, AuthenticateCallback callback);
    void ShowToast(const std::string& term, const std::string& result, float seconds);
    void Track(GraphTrackingEvent graphTrackingEvent, const std::string& playerId);

    GameServices& gameServices;
    PlayerEventService& playerEventService;
    ClientSaveData& clientSaveData;
    GameStateSynchronizer& gameStateSynchronizer;
    const DeviceData& deviceData;
    const GameConfig& gameConfig;
    std::unique_ptr<IGooglePlayGames> platform;
    bool connecting = false;
    bool disconnecting = false;
    bool didAlreadyGoogleConnectToZtServer = false;
};

}  // namespace grix
