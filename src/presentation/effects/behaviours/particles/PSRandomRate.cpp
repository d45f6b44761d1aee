#include "presentation/effects/behaviours/particles/PSRandomRate.h"

#include "base/Archive.h"
#include "engine/render/effects/ParticleSystem.h"

namespace grix {

void PSRandomRate::Describe(Archive& archive) {
    GRIX_FIELDS(archive, minRate, maxRate);
}

void PSRandomRate::OnStart() {
    ps = GetComponent<engine::ParticleSystem>();
    if (ps) {
        // Random between the two constants: the system draws a rate anew whenever it emits.
        ps->rate = engine::RandomRange(minRate, maxRate);
    }
}

}  // namespace grix
