#pragma once

#include <memory>
#include <string>

#include "engine/scene/Component.h"

namespace grix::engine {
class Camera;
class RawImage;
class RenderTexture;
}  // namespace grix::engine

namespace grix {

class GlobalMaterialControl;

/// The 3-D backdrop behind a unit's card on its profile: renders its own small scene into a square texture that the
/// profile shows, with the camera's height following the unit's rank.
class UnitCardBackgroundConfig : public Component {
public:
    /// The rank at and above which the pivot stands at `cameraPosMaxRank`.
    static constexpr int kMaxRank = 11;

    OptionalRef<Node> contentRoot;
    std::string unitCardBgLayer = "UnitCard";
    bool layerContent = false;
    OptionalRef<engine::Camera> cam;
    OptionalRef<Node> cameraRotationRoot;
    int backgroundTexResolution = 1024;
    float cameraRotation = 0;
    /// The pivot's height at rank 0.
    float cameraHeight = 3.45f;
    float cameraDistance = 4;
    float cameraTiltAngle = 24;
    float cameraFov = 98;
    OptionalRef<Node> referenceRoot;
    float cameraPosMaxRank = 2.55f;
    OptionalRef<GlobalMaterialControl> gmc;

    void Describe(Archive& archive) override;

    void Init(int rank, engine::RawImage* backgroundRawimage);
    /// Releases the render texture.
    void Close();

    const std::shared_ptr<engine::RenderTexture>& RenderTexture() const { return renderTexture; }

private:
    std::shared_ptr<engine::RenderTexture> renderTexture;
};

}  // namespace grix
