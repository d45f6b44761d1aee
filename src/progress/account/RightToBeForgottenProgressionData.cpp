/*
 * Passes both fields of an account deletion request through an archive.
 */
#include "progress/account/RightToBeForgottenProgressionData.h"

#include "base/Archive.h"

namespace grix {

void RightToBeForgottenProgressionData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, confirmedByPlayer, state);
}

}  // namespace grix
