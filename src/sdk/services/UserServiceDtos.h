#pragma once

#include <optional>
#include <string>

#include "base/Enum.h"
#include "sdk/DeviceDataDto.h"
#include "sdk/UserDataDto.h"

namespace grix {

class Archive;

/// "APP_START": the build and the device, before anything else.
struct AppStartRequest {
    std::string appId;
    std::string apiVersion;
    std::string os;
    std::string deviceType;
    std::string deviceName;
    std::string deviceId;
    std::string locale;
    std::string userId;
    std::string appVersion;
    std::string universeVersion;
    std::string installId;
    std::string platform;
    std::string store;
    std::string countryCode;

    void Describe(Archive& archive);
};

/// An asset-bundle manifest that the server offers.
GRIX_ENUM(ManifestUpgradeBehaviour, DONT_PROMPT, FORCE_UPGRADE_AFTER_DOWNLOAD, FORCE_UPGRADE_IMMEDIATELY);

struct AssetBundleManifestUpgradeDto {
    std::string toManifestVersion;
    /// The name of a ManifestUpgradeBehaviour.
    std::string upgradeBehaviour;
    std::string clientVersion;
    std::string store;

    /// Nothing for a name that this client does not know.
    std::optional<ManifestUpgradeBehaviour> UpgradeBehaviour() const {
        return ParseEnum<ManifestUpgradeBehaviour>(upgradeBehaviour);
    }

    void Describe(Archive& archive);
};

struct AppStartResponseDto {
    /// "ok", "recommend_client_update", "force_client_update", "user_banned", …
    std::string status;
    std::string customMessage;
    /// Milliseconds since 1970 as decimal text.
    std::string serverTime;
    bool uploadLogs = false;
    std::string latestGlobalGameConfigVersion;
    std::string latestClientGameConfigVersion;
    std::optional<AssetBundleManifestUpgradeDto> assetManifestUpgrade;

    void Describe(Archive& archive);
};

/// "CONNECT"
struct ConnectRequestDto {
    std::string userId;
    std::string clientSecret;
    std::string googleUserId;
    std::string gameCenterUserId;
    DeviceDataDto deviceData;

    void Describe(Archive& archive);
};

/// "ZT_CONNECT" and "ZT_REGISTER_USER"
struct ZtConnectRequestDto {
    std::string userId;
    std::string clientSecret;
    std::string ztUsername;
    std::string password;
    DeviceDataDto deviceData;

    void Describe(Archive& archive);
};

using ZtRegisterUserRequestDto = ZtConnectRequestDto;

/// "REGISTER_USER"
struct RegisterUserRequestDto {
    std::string clientSecret;
    DeviceDataDto deviceData;

    void Describe(Archive& archive);
};

/// The answer to every connect and register message.
struct ConnectResponseDto {
    UserDataDto userData;
    /// The server has detached the platform sign-in accounts from this user.
    bool disconnect = false;

    void Describe(Archive& archive);
};

}  // namespace grix
