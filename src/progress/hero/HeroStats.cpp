#include "progress/hero/HeroStats.h"

#include "base/Archive.h"

namespace grix {

void HeroStats::Describe(Archive& archive) {
    GRIX_FIELDS(archive, level, stats);
}

}  // namespace grix
