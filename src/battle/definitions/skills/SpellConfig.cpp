#include "battle/definitions/skills/SpellConfig.h"

#include "base/Archive.h"

namespace grix {

void SpellConfig::Describe(Archive& archive) {
    GRIX_FIELDS(archive, spellItemId, level, charges);
}

}  // namespace grix
