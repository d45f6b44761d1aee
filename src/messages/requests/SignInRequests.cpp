/*
 * Gives each sign-in, disconnect and account-merge request a Describe method that hands its
 * members to an archive. None of these methods tests a value first, so checking that the needed
 * members are filled in is up to the caller.
 */
#include "messages/requests/SignInRequests.h"

#include "base/Archive.h"

namespace grix {

void GoogleConnectRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, clientSecret, googleId, authCode, deviceData);
}

void GooglePlayDisconnectRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, clientSecret, googleId);
}

void GameCenterAuthenticationDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, publicKeyUrl, timestamp, signature, salt, playerId, displayName, bundleId);
}

void GameCenterConnectRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, clientSecret, authentication, deviceData);
}

void GameCenterDisconnectRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, clientSecret, gameCenterPlayerId);
}

void MergeUsersRequestDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, googleId);
}

}  // namespace grix
