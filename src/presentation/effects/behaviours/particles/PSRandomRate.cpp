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
        ps->rate = engine::RandomRange(minRate, maxRate).Draw();
    }
}

}  // namespace grix
