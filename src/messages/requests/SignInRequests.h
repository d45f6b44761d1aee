#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sdk/DeviceDataDto.h"

namespace grix {

class Archive;

/// Links the user to a platform account. The server verifies `authCode` with the platform.
struct GoogleConnectRequestDto {
    std::string clientSecret;
    std::string googleId;
    std::string authCode;
    std::optional<DeviceDataDto> deviceData;

    void Describe(Archive& archive);
};

struct GooglePlayDisconnectRequestDto {
    std::string clientSecret;
    std::string googleId;

    void Describe(Archive& archive);
};

/// The platform's proof of who has signed in, passed on unchanged.
struct GameCenterAuthenticationDto {
    std::string publicKeyUrl;
    uint64_t timestamp = 0;
    std::string signature;
    std::string salt;
    std::string playerId;
    std::string displayName;
    std::string bundleId;

    void Describe(Archive& archive);
};

struct GameCenterConnectRequestDto {
    std::string clientSecret;
    std::optional<GameCenterAuthenticationDto> authentication;
    std::optional<DeviceDataDto> deviceData;

    void Describe(Archive& archive);
};

struct GameCenterDisconnectRequestDto {
    std::string clientSecret;
    std::string gameCenterPlayerId;

    void Describe(Archive& archive);
};

struct MergeUsersRequestDto {
    std::string googleId;

    void Describe(Archive& archive);
};

}  // namespace grix
