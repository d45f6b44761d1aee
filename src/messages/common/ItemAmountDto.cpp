/*
 * Lists the fields of one item amount for the archive.
 */
#include "messages/common/ItemAmountDto.h"

#include "base/Archive.h"

namespace grix {

void ItemAmountDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, itemId, amount, boosted, variants, itemNotIncluded);
}

}  // namespace grix
