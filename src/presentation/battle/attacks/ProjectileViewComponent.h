#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

class Effects;

/// Inside projectile effect templates: tells the projectile's view how to start, fly, tint and hit.
class ProjectileViewComponent : public Component {
public:
    void Describe(Archive& archive) override;

    /// Where every named projectile effect plays; without it none does.
    OptionalRef<Effects> projectileEffects;
    /// Moved along the path and turned to the flight direction.
    OptionalRef<Node> followProjectile;
    int attackLocatorIndex = 0;
    bool ignoreAttackLocators = false;
    bool triggerInstantImpact = false;
    bool inheritColorFromTarget = false;
    bool redirectDisappearToAttackLocator = false;
    bool scaleEffectRootWithMover = true;
    float yOffset = 0.5f;
    bool skipStartInterpolation = false;
    bool combineImpactsToOne = false;
};

}  // namespace grix
