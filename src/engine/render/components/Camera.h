#pragma once

#include <array>
#include <memory>
#include <vector>

#include "base/Enum.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Shapes.h"
#include "engine/render/Display.h"
#include "engine/render/images/RenderTexture.h"
#include "engine/render/materials/Shader.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace grix::engine {

class DrawQueue;

/// What a camera wipes before it draws. With Depth it draws over the cameras before it.
GRIX_ENUM(CameraClear, Color, Depth, Nothing);

/// What a camera renders besides its picture. With Depth it also fills a depth texture before it draws.
GRIX_ENUM(DepthTextureMode, None, Depth);

/// Looks along its node's +z and draws the nodes on its layers. The node's scale has no effect.
///
/// A screen point is in pixels from the bottom-left corner, a viewport point runs from 0 to 1 across the camera's own
/// rectangle; the z of both is the distance in front of the camera.
class Camera : public Component {
public:
    /// Cameras draw from the lowest depth to the highest.
    float depth = 0;
    LayerMask cullingMask = LayerMask::All();
    CameraClear clear = CameraClear::Color;
    Color backgroundColor = Color::Black();

    bool orthographic = false;
    /// Half the height that an orthographic camera sees.
    float orthographicSize = 5;
    /// Vertical, in degrees.
    float fieldOfView = 60;
    float nearClip = 0.3f;
    float farClip = 1000;
    /// The part of the target that it fills, in shares of that.
    Rect viewport{0, 0, 1, 1};

    /// Null for the screen.
    std::shared_ptr<RenderTexture> targetTexture;
    /// Draws everything in place of its own shader; a debugging aid.
    const Shader* replacementShader = nullptr;
    DepthTextureMode depthTextureMode = DepthTextureMode::None;

    /// The enabled cameras, in drawing order.
    static std::vector<Camera*> All();
    /// The first enabled camera whose node has the tag "MainCamera", or null.
    static Camera* Main();

    void Describe(Archive& archive) override;

    Rect PixelRect() const;
    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    Matrix4 WorldToCamera() const;
    Matrix4 Projection() const;

    Vector3 WorldToViewportPoint(const Vector3& point) const;
    Vector3 ViewportToWorldPoint(const Vector3& point) const;
    Vector3 ViewportToScreenPoint(const Vector3& point) const;
    Vector3 ScreenToViewportPoint(const Vector3& point) const;
    Vector3 WorldToScreenPoint(const Vector3& point) const {
        return ViewportToScreenPoint(WorldToViewportPoint(point));
    }
    Vector3 ScreenToWorldPoint(const Vector3& point) const {
        return ViewportToWorldPoint(ScreenToViewportPoint(point));
    }

    /// The ray starts on the near plane.
    Ray ViewportPointToRay(const Vector2& point) const;
    Ray ScreenPointToRay(const Vector2& point) const;

    /// Left, right, bottom, top, near and far; the normals point inwards.
    std::array<Plane, 6> FrustumPlanes() const;

    /// Draws into `targetTexture` now, even while disabled. Does nothing without one, or before the Display is open.
    void Render();

    /// For Display; a null target is the window.
    FrameStats RenderTo(RenderTexture* target);

    /// With DepthTextureMode::Depth, filled each time the camera draws, before its picture; null otherwise. It is as
    /// large as the camera's target, and each pixel of the camera's rectangle holds what the depth buffer would: the
    /// depth of the nearest surface that writes depth, from 0 at the near plane to 1 at the far one (1 where there is
    /// none), packed into red, green and blue. Shaders read it through SceneDepth() while the camera draws.
    const std::shared_ptr<RenderTexture>& DepthTexture() const { return depthTexture; }
    /// The depth of a pixel of the depth texture.
    static float DecodeDepth(const Color& texel);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Half the width and height seen at that distance.
    Vector2 HalfExtentsAt(float distance) const;
    MaterialProperties FrameValues() const;
    void RenderDepth(DrawQueue& queue, const RenderTexture* target);

    std::shared_ptr<RenderTexture> depthTexture;
};

/// Whether a box lies wholly beyond one side of the view that `toClip` takes into clip space: a camera's projection and
/// view for a box in the world, times a node's matrix for a box in that node's space.
bool IsOutsideView(const Bounds& box, const Matrix4& toClip);

}  // namespace grix::engine
