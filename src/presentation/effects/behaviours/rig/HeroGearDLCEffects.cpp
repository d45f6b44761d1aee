/*
 * Sizes particle emitters from a bone length measured on the live skeleton. OnCreate keeps only
 * the name of the assigned child node; OnStart then looks that name up below the parent
 * constraint's first source and measures the distance between the two. The name must therefore be
 * taken before OnStart replaces the reference.
 */
#include "presentation/effects/behaviours/rig/HeroGearDLCEffects.h"

#include "base/Archive.h"
#include "base/Strings.h"
#include "engine/animation/ParentConstraint.h"
#include "engine/render/effects/ParticleSystem.h"

namespace grix {
namespace {

constexpr std::string_view kRightSideMark = "_r_";
const Vector3 kHalfTurn{0, 180, 0};

}  // namespace

void HeroGearDLCEffects::Describe(Archive& archive) {
    GRIX_FIELDS(archive, pc, pss, lengthOverride, psLengthMul, psEmissionRateMul, sourceChild);
}

void HeroGearDLCEffects::OnCreate() {
    if (sourceChild) {
        childName = sourceChild->Name();
    }
}

void HeroGearDLCEffects::OnStart() {
    if (!pc || pss.empty()) {
        return;
    }
    t = pc->GetSource(0).sourceTransform;
    if (!t) {
        return;
    }
    // Lowering the name first lets "_R_" match too.
    if (ToLower(t->Name()).find(kRightSideMark) != std::string::npos) {
        pc->SetRotationOffset(0, kHalfTurn);
    }

    float length = lengthOverride;
    if (!childName.empty()) {
        sourceChild = t->Find(childName);
        if (!sourceChild) {
            sourceChild = t->FindDescendant(childName);
        }
        // A name that no bone below carries leaves the override as the length.
        if (sourceChild) {
            length = glm::distance(t->Position(), sourceChild->Position());
        }
    }
    for (engine::ParticleSystem* system : pss) {
        system->emitter.length = length * psLengthMul;
        // A bone of length 2 with the default factors gives an emitter length of 0.7 and a rate of
        // 3.5.
        system->rate = length * psLengthMul * static_cast<float>(psEmissionRateMul);
    }
}

}  // namespace grix
