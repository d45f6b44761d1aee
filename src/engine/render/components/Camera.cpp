/*
 * Derives matrices, point conversions and rays from a camera's node and lens fields, and draws the
 * scene with them. The projection and the viewport conversions share HalfExtentsAt, so picking and
 * drawing agree. RenderTo collects the visible drawables in a queue, runs it once for depth if
 * asked, and then once for the picture.
 */
#include "engine/render/components/Camera.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <vector>

#include <glm/ext/matrix_clip_space.hpp>

#include "base/Archive.h"
#include "base/Rounding.h"
#include "engine/render/DrawQueue.h"
#include "engine/render/Roster.h"
#include "engine/render/Screen.h"
#include "engine/render/components/Drawable.h"
#include "engine/render/components/Light.h"
#include "engine/render/gl/GlState.h"
#include "engine/render/materials/ShaderGlobals.h"
#include "engine/scene/EngineLog.h"

namespace grix::engine {
namespace {

const PropertyId kDepthTexture("_CameraDepthTexture");

/// Writes the window depth of each pixel, as 24 bits over red, green and blue.
const Shader& DepthShader() {
    // Spreads the depth over three base-255 digits and takes from each channel the part that the
    // next one carries. A depth of 0.5 gives fractions 0.5, 0.5, 0.5, stored as 127/255, 127/255
    // and 0.5, which DecodeDepth adds up to 0.5 again. The depth is held just below 1 because
    // fract(1.0) is 0, which would read as the near plane.
    static const Shader shader(R"(
#pragma mode opaque
vec4 Shade() {
    float depth = min(gl_FragCoord.z, 0.99999994);
    vec3 bytes = fract(depth * vec3(1.0, 255.0, 65025.0));
    bytes -= bytes.yzz * vec3(1.0 / 255.0, 1.0 / 255.0, 0.0);
    return vec4(bytes, 1.0);
}
)");
    return shader;
}

struct Listed {
    Drawable* drawable = nullptr;
    const Node* node = nullptr;
};

/// The enabled drawables with their nodes, in the roster's order. Made again only when the roster changes, so that
/// each camera runs along one array instead of the roster's tree and every drawable's object.
const std::vector<Listed>& EnabledDrawables() {
    // The empty list at version 0 matches a roster that nobody has joined yet; each Add or Remove
    // raises the version and so forces a rebuild.
    static std::vector<Listed> listed;
    static std::uint64_t listedVersion = 0;
    if (listedVersion != Roster<Drawable>::Version()) {
        listed.clear();
        for (Drawable* drawable : Roster<Drawable>::All()) {
            listed.push_back({drawable, &drawable->GetNode()});
        }
        listedVersion = Roster<Drawable>::Version();
    }
    return listed;
}

}  // namespace

std::vector<Camera*> Camera::All() {
    std::vector<Camera*> cameras;
    std::ranges::copy(Roster<Camera>::All(), std::back_inserter(cameras));
    // The sort is stable, so cameras of equal depth keep the roster's order, oldest first.
    std::ranges::stable_sort(cameras, {}, &Camera::depth);
    return cameras;
}

Camera* Camera::Main() {
    for (Camera* camera : Roster<Camera>::All()) {
        if (camera->GetNode().Tag() == "MainCamera") {
            return camera;
        }
    }
    return nullptr;
}

void Camera::Describe(Archive& archive) {
    GRIX_FIELDS(archive, depth, cullingMask, clear, backgroundColor, orthographic, orthographicSize, fieldOfView,
                nearClip, farClip, viewport, depthTextureMode);
}

void Camera::OnEnable() {
    Roster<Camera>::Add(*this);
}

void Camera::OnDisable() {
    Roster<Camera>::Remove(*this);
}

Rect Camera::PixelRect() const {
    // On a 540x960 screen, a viewport from (0.5, 0) to (1, 1) covers the pixels from (270, 0) to
    // (540, 960).
    const Vector2 size = targetTexture != nullptr ? targetTexture->Size() : Screen::Size();
    return Rect::FromMinMax(viewport.Min() * size, viewport.Max() * size);
}

int Camera::PixelWidth() const {
    return RoundToInt(PixelRect().width);
}

int Camera::PixelHeight() const {
    return RoundToInt(PixelRect().height);
}

float Camera::Aspect() const {
    const Rect pixels = PixelRect();
    return pixels.IsEmpty() ? 1 : pixels.width / pixels.height;
}

Vector2 Camera::HalfExtentsAt(float distance) const {
    // An orthographic view is equally large at any distance. In perspective, 60 degrees at
    // distance 10 give a half height of 10 * tan(30°), about 5.77.
    const float halfHeight = orthographic ? orthographicSize : distance * std::tan(glm::radians(fieldOfView) / 2);
    return {halfHeight * Aspect(), halfHeight};
}

Matrix4 Camera::WorldToCamera() const {
    // Composed with a scale of 1, since the node's own scale would otherwise stretch the view.
    return glm::inverse(ComposeMatrix(GetNode().Position(), GetNode().Rotation(), Vector3(1)));
}

Matrix4 Camera::Projection() const {
    // The frustum is defined by its extents on the near plane, hence the distance. Both matrices
    // are left-handed, looking along +z, with clip depth from -w to w, as IsOutsideView expects.
    const Vector2 half = HalfExtentsAt(nearClip);
    return orthographic ? glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, nearClip, farClip)
                        : glm::frustumLH_NO(-half.x, half.x, -half.y, half.y, nearClip, farClip);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& point) const {
    const Vector3 local = glm::conjugate(GetNode().Rotation()) * (point - GetNode().Position());
    const Vector2 half = HalfExtentsAt(local.z);
    // In perspective the extents are zero at the camera's own depth; such a point is reported at
    // the centre instead of dividing by zero. Behind the camera they turn negative and mirror x
    // and y, so callers need to check that z is positive.
    const Vector2 fromCenter = half.y == 0 ? Vector2() : Vector2(local) / half;
    return {fromCenter / 2.0f + 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& point) const {
    const Vector3 local((Vector2(point) * 2.0f - 1.0f) * HalfExtentsAt(point.z), point.z);
    return GetNode().Position() + GetNode().Rotation() * local;
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& point) const {
    const Rect pixels = PixelRect();
    return {pixels.Min() + Vector2(point) * pixels.Size(), point.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& point) const {
    const Rect pixels = PixelRect();
    return {pixels.IsEmpty() ? Vector2() : (Vector2(point) - pixels.Min()) / pixels.Size(), point.z};
}

Ray Camera::ViewportPointToRay(const Vector2& point) const {
    // Extents at distance 1 are the sideways offset per unit of depth. Orthographic rays have none
    // and run parallel.
    const Vector2 slope = orthographic ? Vector2() : (point * 2.0f - 1.0f) * HalfExtentsAt(1);
    return {ViewportToWorldPoint({point, nearClip}), GetNode().Rotation() * glm::normalize(Vector3(slope, 1))};
}

Ray Camera::ScreenPointToRay(const Vector2& point) const {
    return ViewportPointToRay(Vector2(ScreenToViewportPoint({point, 0})));
}

std::array<Plane, 6> Camera::FrustumPlanes() const {
    // Transposed because glm indexes columns, and the planes are built from rows.
    const Matrix4 rows = glm::transpose(Projection() * WorldToCamera());
    std::array<Plane, 6> planes;
    for (int i = 0; i < std::ssize(planes); ++i) {
        // A visible point has -w <= x <= w, and likewise for y and z. So the last row plus an axis
        // row gives the lower side and minus it the upper one: i = 2 is bottom, i = 3 is top.
        const Vector4 equation = i % 2 == 0 ? rows[3] + rows[i / 2] : rows[3] - rows[i / 2];
        // Dividing by the normal's length makes plane distances come out in world units.
        const float length = glm::length(Vector3(equation));
        planes[i] = {Vector3(equation) / length, equation.w / length};
    }
    return planes;
}

// Counts, for each side, the corners beyond it, and rejects the box only if all eight are beyond
// the same one. A box near a corner of the view may pass though it is invisible, but a visible one
// is not rejected. Comparing with w instead of dividing by it keeps corners behind the camera
// correct.
bool IsOutsideView(const Bounds& box, const Matrix4& toClip) {
    const Vector3 low = box.Min();
    const Vector3 high = box.Max();
    std::array<int, 6> outside{};
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of the index pick the corner: 5 is binary 101, so high x, low y, high z.
        const Vector4 clip = toClip * Vector4((corner & 1) != 0 ? high.x : low.x, (corner & 2) != 0 ? high.y : low.y,
                                              (corner & 4) != 0 ? high.z : low.z, 1);
        outside[0] += clip.x < -clip.w;
        outside[1] += clip.x > clip.w;
        outside[2] += clip.y < -clip.w;
        outside[3] += clip.y > clip.w;
        outside[4] += clip.z < -clip.w;
        outside[5] += clip.z > clip.w;
    }
    return std::ranges::any_of(outside, [](int count) { return count == 8; });
}

float Camera::DecodeDepth(const Color& texel) {
    // The white that RenderDepth clears to adds up to slightly more than 1, so the sum is capped
    // at the far plane.
    return std::min(texel.r + texel.g / 255 + texel.b / 65025, 1.0f);
}

MaterialProperties Camera::FrameValues() const {
    MaterialProperties values;
    values.SetTexture(kDepthTexture, depthTexture);
    values.SetFloat("_Time", Time::Now());
    values.SetVector("_CameraPosition", {GetNode().Position(), 1});
    values.SetColor("_AmbientColor", ShaderGlobals::AmbientLight());
    Light::Publish(values);

    const ShaderGlobals::Fog& fog = ShaderGlobals::GetFog();
    values.SetColor("_FogColor", fog.color);
    values.SetVector("_FogRange", fog.enabled ? Vector4(fog.start, fog.end, 0, 0) : Vector4());
    return values;
}

void Camera::Render() {
    if (targetTexture != nullptr && Display::IsOpen()) {
        RenderTo(targetTexture.get());
    }
}

void Camera::RenderDepth(DrawQueue& queue, const RenderTexture* target) {
    const Vector2 size = target != nullptr ? target->Size() : Screen::Size();
    // Sized like the whole target rather than the camera's rectangle, so that both share pixel
    // coordinates.
    if (depthTexture == nullptr || depthTexture->Size() != size) {
        depthTexture = std::make_shared<RenderTexture>(static_cast<int>(size.x), static_cast<int>(size.y));
    }
    RenderTexture::DrawInto(depthTexture.get());
    // Wipes the whole texture to the far depth first, then narrows to the camera's rectangle
    // without wiping again.
    GlState::BeginViewport(Rect::FromMinMax({}, size), Color::White(), true);
    GlState::BeginViewport(PixelRect(), std::nullopt, false);
    queue.ExecuteDepth(FrameValues(), DepthShader());
}

FrameStats Camera::RenderTo(RenderTexture* target) {
    if (PixelRect().IsEmpty()) {
        return {};
    }

    // One queue for all cameras, so that its buffers are allocated once.
    static DrawQueue queue;
    const Matrix4 viewProjection = Projection() * WorldToCamera();
    queue.Begin({viewProjection, GetNode().Position(), GetNode().Rotation(), cullingMask, this});
    for (const auto& [drawable, node] : EnabledDrawables()) {
        if (!cullingMask.Contains(node->Layer())) {
            continue;
        }
        // As EngineLog::Guarded, but the name is looked up only for a fault.
        try {
            const std::optional<Bounds> bounds = drawable->CullingBounds();
            if (!bounds || !IsOutsideView(*bounds, viewProjection)) {
                drawable->Draw(queue);
            }
        } catch (const std::exception& exception) {
            // The fault is logged and the loop goes on, so one failing drawable does not cost the
            // camera the others.
            EngineLog::Exception(exception, drawable->Name());
        }
    }

    // Must come before the target is bound, because RenderDepth binds its own texture, and before
    // Execute, whose shaders may read the result.
    if (depthTextureMode == DepthTextureMode::Depth) {
        RenderDepth(queue, target);
    } else {
        depthTexture = nullptr;
    }

    RenderTexture::DrawInto(target);
    // Color wipes colour and depth, Depth only the depth, and Nothing neither.
    GlState::BeginViewport(PixelRect(), clear == CameraClear::Color ? std::optional(backgroundColor) : std::nullopt,
                           clear != CameraClear::Nothing);
    if (clear == CameraClear::Nothing) {
        queue.RequireDepth();
    }
    const int drawCalls = queue.Execute(FrameValues(), replacementShader);
    return {drawCalls, static_cast<int>(queue.VertexCount())};
}

}  // namespace grix::engine
