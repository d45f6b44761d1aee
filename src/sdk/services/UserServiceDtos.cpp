/*
 * Tells the archive which fields each login message and answer has; a member added to a struct
 * takes no part until it is listed here as well.
 */
#include "sdk/services/UserServiceDtos.h"

#include "base/Archive.h"

namespace grix {

void AppStartRequest::Describe(Archive& archive) {
    GRIX_FIELDS(archive, appId, apiVersion, os, deviceType, deviceName, deviceId, locale, userId, appVersion,
                universeVersion, installId, platform, store, countryCode);
}

void AssetBundleManifestUpgradeDto::Describe(Archive& archive) {
    // The behaviour is handled as plain text, so an unknown name does no harm here and yields
    // nothing only when UpgradeBehaviour() parses it.
    GRIX_FIELDS(archive, toManifestVersion, upgradeBehaviour, clientVersion, store);
}

void AppStartResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, status, customMessage, serverTime, uploadLogs, latestGlobalGameConfigVersion,
                latestClientGameConfigVersion, assetManifestUpgrade);
}

void ConnectRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, userId, clientSecret, googleUserId, gameCenterUserId, deviceData);
}

void ZtConnectRequestDto::Describe(Archive& archive) {
    // Serves both ZT_CONNECT and ZT_REGISTER_USER, whose request types are aliases, so a change
    // here alters both.
    GRIX_FIELDS(archive, userId, clientSecret, ztUsername, password, deviceData);
}

void RegisterUserRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, clientSecret, deviceData);
}

void ConnectResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, userData, disconnect);
}

}  // namespace grix
