#pragma once

#include <memory>
#include <vector>

#include "engine/math/Curve.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace grix {

namespace engine {
class ClipPlayer;
class Mesh;
class MeshRenderer;
}  // namespace engine

class Effects;

/// A painted path between two places of the world map: a flat ribbon along a quadratic curve that may bow sideways
/// and upwards, which plays its activation and sends a glow along itself when it becomes active. The component of a
/// path template; the location markers make one for each path they show and own its node.
class PathCurve : public Component {
public:
    static constexpr std::string_view kTransitionClip = "UI_LocationMarker_Path_Active_Transition_Legacy";
    static constexpr std::string_view kFinalStateClip = "UI_LocationMarker_Path_Active_Final_State_Legacy";
    static constexpr std::string_view kPathEffect = "CT_PathEffect";

    void Describe(Archive& archive) override;

    /// Lays the curve from `from` to `to` (world positions), its control point moved sideways by `offset` and up by
    /// `offsetHeight`, and builds the ribbon.
    void BuildCurve(float offset, float offsetHeight, const Vector3& from, const Vector3& to);
    /// Inactive freezes the start of the transition; active plays it after a delay, or with `fast` the final state.
    void TriggerCurveAnimation(bool active, bool fast);
    /// With `fast` the glow's locator is put on the path's end at once; otherwise it travels there.
    void MoveAlongCurve(bool active, bool fast);

    const std::vector<Vector3>& CurvePoints() const { return curvePoints; }
    const std::shared_ptr<engine::Mesh>& GetMesh() const { return mesh; }
    Node* GetEffectLocator() const { return effectLocator.Get(); }

    float width = 5;
    Ref<engine::MeshRenderer> meshFilter;
    Ref<Node> source;
    Ref<Node> target;
    Ref<Node> center;
    OptionalRef<Node> effectLocator;
    /// Distance the locator moves a frame, by normalised time.
    engine::Curve effectLocatorSpeed;
    float effectLocatorDelay = 1;
    float curveAnimationDelay = 1;
    float effectLocatorDuration = 1;
    OptionalRef<engine::ClipPlayer> curveAnimation;
    OptionalRef<Effects> effects;
    int resolution = 9;

protected:
    void OnDestroy() override;

private:
    void BuildNodes();
    void BuildMesh();
    void PlayClip(std::string_view clipName);
    Routine PlayTransitionAfterDelay();
    Routine MoveAlongCurveRoutine();

    std::vector<Vector3> curvePoints;
    std::vector<Vector3> tangents;
    std::vector<Vector3> vertices;
    std::shared_ptr<engine::Mesh> mesh;
    RoutineHandle transitionRoutine;
    RoutineHandle moveRoutine;
};

}  // namespace grix
