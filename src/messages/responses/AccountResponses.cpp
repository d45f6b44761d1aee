/*
 * Names the members of the account answers for an Archive; the two connect answers list the same
 * four, so they can be handled alike.
 */
#include "messages/responses/AccountResponses.h"

#include "base/Archive.h"

namespace grix {

void GoogleConnectResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, status, newUserId, userData, player);
}

void GameCenterConnectResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, status, newUserId, userData, player);
}

void RegisterInstallReferrerResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, referringPlayer, rewardResult);
}

}  // namespace grix
