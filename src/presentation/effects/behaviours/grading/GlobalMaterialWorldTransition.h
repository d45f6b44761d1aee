#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace grix::engine {
class Camera;
}

namespace grix {

class GlobalMaterialControl;

/// The look of one world of the campaign map, listed from the bottom of the map upwards.
struct GlobalMaterialControllers {
    std::string worldName;
    /// The map camera's z at which the blend into the next world begins.
    float borderPosition = 0;
    float transitionDistance = 100;
    /// Carry the controllers whose values this world uses, on the normal and the elite map.
    OptionalRef<Node> globalMaterialControllerBlueprint;
    OptionalRef<Node> eliteGlobalMaterialControllerBlueprint;
    Color transitionGizmoColor;

    void Describe(Archive& archive);
};

/// Blends the grading, rim and fog values of the world map's live material controller between the two worlds around
/// the map camera, so that the look changes smoothly at each border.
class GlobalMaterialWorldTransition : public Component {
public:
    /// At most five worlds are told apart.
    static constexpr int kMaxBorders = 4;

    std::vector<GlobalMaterialControllers> globalMaterialControllers;
    OptionalRef<GlobalMaterialControl> mainGlobalMaterialController;
    OptionalRef<engine::Camera> worldCamera;
    Color gizmoColor;
    bool drawGizmos = false;
    bool debugLog = false;

    void Describe(Archive& archive) override;

    /// Called by the world map every frame and whenever it refreshes its look.
    void UpdateIfVisible();

    float Amount() const { return amount; }
    int BottomWorld() const { return bottomWorld; }
    int TopWorld() const { return topWorld; }

private:
    /// The blend moves in hundredths, a tie going to the even one.
    static constexpr double kHundredths = 100;

    void OnStart() override;

    void Gather();
    void Blend(float trigger, float distance);
    static bool IsElite();

    std::vector<float> worldBorders;
    int bottomWorld = 0;
    int topWorld = 0;
    float camPos = 0;
    float amount = 0;
    std::vector<const GlobalMaterialControl*> globalMaterialController;
    bool wasElite = false;
    bool inTransition = false;
};

}  // namespace grix
