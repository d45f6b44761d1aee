#include "messages/requests/ClaimInboxItemDataDto.h"

#include "base/Archive.h"

namespace grix {

void ClaimInboxItemDataDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, inboxItemId, draftChoices);
}

}  // namespace grix
