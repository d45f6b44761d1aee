#pragma once

#include <vector>

#include "engine/math/Curve.h"
#include "engine/math/Gradient.h"
#include "engine/scene/Component.h"

namespace grix::engine {
class LineRenderer;
}

namespace grix {

/// Bends the line of its node into a swirling column of smoke that shows a moment after enabling and fades in and out.
/// A pooled instance starts anew on each enabling, with the colours its template gave the line.
class SmokeTrail : public Component {
public:
    int segments = 15;
    /// At unit scale; the node's world y scale stretches it.
    float lineLength = 5;
    float widthMultiplier = 1;
    /// Each over the column, from its foot at 0 to its top at 1.
    engine::Curve lineLengthMoveDamping = engine::Curve::Linear(0, 0, 1, 1);
    engine::Curve lineLengthSwirling = engine::Curve::Linear(0, 0, 1, 1);
    engine::Curve depthOffset = engine::Curve::Linear(0, 0, 1, 0);
    /// Radians a second of game time.
    float swirlSpeed = 1.25f;
    float showDelay = 0.1f;
    float fadeInDuration = 0.1f;
    float fadeOutDelay = 0;
    float fadeOutDuration = 0;
    /// The next fixed step lays the column out afresh.
    bool debugRefresh = false;
    /// In the editor: lays the column out straight once.
    bool refreshPositions = false;
    OptionalRef<engine::LineRenderer> lineRenderer;

    void Describe(Archive& archive) override;

    /// Forgets the running show, as disabling does, so the next enabling shows the smoke anew.
    void ForceReset();

    bool IsAnimating() const { return doneInit; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFixedStep() override;
    void OnFrame() override;

    void Init();
    void LayOutStraight();
    void UpdateScale();
    Routine FadeIn();
    Routine FadeOut();

    std::vector<Vector3> positions;
    Vector3 targetPos;
    Vector3 sineVector;
    float pointInfluence = 0;
    float segmentLength = 0;
    bool doneInit = false;
    bool waitingForInit = false;
    /// The colours as designed, before any fade wrote into them.
    engine::Gradient designedGradient;
};

}  // namespace grix
