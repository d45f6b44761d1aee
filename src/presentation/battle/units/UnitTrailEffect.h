#pragma once

#include "engine/math/Curve.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

/// On a disappear effect: flies its trail from where the unit vanished to a target, bending sideways and up on the
/// way. It waits at its effect's origin until started.
class UnitTrailEffect : public Component {
public:
    void Describe(Archive& archive) override;
    void Init(Vector3 from, Node* to);

    float randomfactor = 0;
    engine::Curve positionCurve;
    engine::Curve xOffsetCurve;
    float xOffsetAmplitude = 0;
    engine::Curve yOffsetCurve;
    float yOffsetAmplitude = 0;
    float yOffsetEdgeDampingFactor = 0;

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    /// Eases from a start towards an end along a curve, and keeps its last value after the curve's last key.
    struct Easer {
        const engine::Curve* curve = nullptr;
        float time = 0;

        float Weight() const;
        float Length() const;
    };

    bool running = false;
    Vector3 from;
    OptionalRef<Node> target;
    Vector3 lastTarget;
    Easer positionEaser;
    Easer xEaser;
    Easer yEaser;
    float xEnd = 0;
    float yEnd = 0;
};

}  // namespace grix
