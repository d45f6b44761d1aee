/*
 * Hands the projectile's tuning fields to an archive; a field missing from the list would keep its
 * in-class default whatever the template holds.
 */
#include "presentation/battle/attacks/ProjectileViewComponent.h"

#include "base/Archive.h"
#include "presentation/effects/Effects.h"

namespace grix {

void ProjectileViewComponent::Describe(Archive& archive) {
    GRIX_FIELDS(archive, projectileEffects, followProjectile, attackLocatorIndex, ignoreAttackLocators,
                triggerInstantImpact, inheritColorFromTarget, redirectDisappearToAttackLocator,
                scaleEffectRootWithMover, yOffset, skipStartInterpolation, combineImpactsToOne);
}

}  // namespace grix
