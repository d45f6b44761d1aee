#pragma once

#include <functional>
#include <string>

#include "base/Event.h"
#include "sdk/events/PlayerEventSender.h"

namespace grix {

class DeviceData;
class IClientSaveData;
class IGameStateSynchronizer;
class UserServiceClient;

/// The end of one login attempt: the user id, or the error.
using ConnectCompleted = Event<const std::string&, const MaybeError&>;

/// Logs a known user in with its client secret. On success it stores the session and the user's id and type, and
/// saves the user data, before it reports.
class AnonymousConnector : public Tracked {
public:
    AnonymousConnector(UserServiceClient& userServiceClient, IClientSaveData& clientSaveData,
                       const DeviceData& deviceData);

    void Connect(const PlayerEventVersions& versions);

    ConnectCompleted onConnectCompleted;

private:
    UserServiceClient& userServiceClient;
    IClientSaveData& clientSaveData;
    const DeviceData& deviceData;
};

/// Logs a user in with the maker's account: user name and password.
class ZtConnector : public Tracked {
public:
    ZtConnector(UserServiceClient& userServiceClient, IClientSaveData& clientSaveData, const DeviceData& deviceData);

    void Connect(const PlayerEventVersions& versions);

    ConnectCompleted onConnectCompleted;

private:
    UserServiceClient& userServiceClient;
    IClientSaveData& clientSaveData;
    const DeviceData& deviceData;
};

/// Stands for the social-network login that this game does not support: it never answers.
class FacebookConnector : public Tracked {
public:
    FacebookConnector(UserServiceClient& userServiceClient, IClientSaveData& clientSaveData,
                      IGameStateSynchronizer& gameStateSynchronizer);

    void Connect();

    ConnectCompleted onConnectCompleted;

private:
    UserServiceClient& userServiceClient;
    IClientSaveData& clientSaveData;
    // Kept for a social login that would replace the local progress.
    [[maybe_unused]] IGameStateSynchronizer& gameStateSynchronizer;
};

}  // namespace grix
