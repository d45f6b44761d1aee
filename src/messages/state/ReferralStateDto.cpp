/*
 * Names the fields of the referral state for an Archive; the player's state describes its nested
 * players through their own Describe.
 */
#include "messages/state/ReferralStateDto.h"

#include "base/Archive.h"

namespace grix {

void ReferralPlayerInfoDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, userId, referredOn);
}

void ReferralStateDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, referralCode, referringPlayer, referredPlayers);
}

}  // namespace grix
