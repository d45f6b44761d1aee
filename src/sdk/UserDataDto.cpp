#include "sdk/UserDataDto.h"

#include "base/Archive.h"

namespace grix {

void UserDataDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, sessionId, userId);
}

}  // namespace grix
