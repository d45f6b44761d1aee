/*
 * Collects coloured world-space lines during a frame and draws them as thin quads facing the
 * camera. Draw adds to one shared list, but only while enabled; Render cuts each line at the near
 * plane, widens it to a constant width on screen and sends all of them through a draw queue.
 * Rendering leaves the list alone, so several cameras can show the same lines.
 */
#include "engine/render/DebugLines.h"

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "engine/render/DrawQueue.h"
#include "engine/render/Geometry.h"
#include "engine/render/components/Camera.h"
#include "engine/render/gl/GlState.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"

namespace grix::engine::DebugLines {
namespace {

constexpr float kWidthPixels = 2;

struct State {
    bool enabled = false;
    std::vector<Line> lines;
};

State& Current() {
    static State state;
    return state;
}

/// The list empties before each frame's hooks, and everything goes back to off with the scene.
void HookIntoFrames() {
    static bool hooked = false;
    // SetEnabled may be called many times, but a second registration would add the same hooks
    // again.
    if (std::exchange(hooked, true)) {
        return;
    }
    FrameLoop::AddSystem(FramePhase::Input, [] { Current().lines.clear(); });
    FrameLoop::AddResetAction([] { Current() = {}; });
}

/// The part of the line in front of the camera's near plane; none when all of it lies behind.
std::optional<std::pair<Vector3, Vector3>> InFront(const Camera& camera, Vector3 from, Vector3 to) {
    const Vector3 eye = camera.GetNode().Position();
    const Vector3 forward = camera.GetNode().Forward();
    // Depths count from the near plane, negative in front of it on the eye's side.
    const float fromDepth = glm::dot(from - eye, forward) - camera.nearClip;
    const float toDepth = glm::dot(to - eye, forward) - camera.nearClip;
    if (fromDepth < 0 && toDepth < 0) {
        return std::nullopt;
    }
    // With depths -1 and 3, the cut lies at -1 / (-1 - 3) = 0.25 of the way. One depth is negative
    // and the other is not, so the divisor cannot be zero.
    if (fromDepth < 0) {
        from = glm::mix(from, to, fromDepth / (fromDepth - toDepth));
    } else if (toDepth < 0) {
        to = glm::mix(to, from, toDepth / (toDepth - fromDepth));
    }
    return std::pair(from, to);
}

/// Half the line's width in world units at that point, so that it shows equally wide near and far.
float HalfWidthAt(const Camera& camera, const Vector3& point) {
    const float height = static_cast<float>(std::max(camera.PixelHeight(), 1));
    // An orthographic size of 5 shows 10 units; over 1000 pixels, half of a 2 pixel line is 0.01.
    // In perspective the height seen grows with depth, and a point behind the eye would get a
    // negative width, hence the cut in InFront.
    const float seenHeight = camera.orthographic
                                 ? 2 * camera.orthographicSize
                                 : 2 * glm::dot(point - camera.GetNode().Position(), camera.GetNode().Forward()) *
                                       std::tan(glm::radians(camera.fieldOfView) / 2);
    return seenHeight / height * kWidthPixels / 2;
}

void AddLine(Geometry& geometry, const Camera& camera, const Vector3& from, const Vector3& to, const Color& color) {
    const Vector3 view = camera.orthographic ? camera.GetNode().Forward() : from - camera.GetNode().Position();
    // Square to both the line and the view, so the quad shows its flat side to the camera.
    Vector3 side = glm::cross(to - from, view);
    if (glm::length(side) < 1e-6f) {
        // Seen end-on: a dot, across the screen.
        side = camera.GetNode().Rotation() * Vector3(1, 0, 0);
    }
    side = glm::normalize(side);
    const Color32 bytes = Color32::From(color);
    // Each end gets the width for its own depth.
    const auto corner = [&](const Vector3& point, float sign) {
        return Vertex{.position = point + side * (sign * HalfWidthAt(camera, point)), .color = bytes};
    };
    // The corners go round the quad; in another order its edges would cross.
    geometry.AddQuad(corner(from, -1), corner(to, -1), corner(to, 1), corner(from, 1));
}

}  // namespace

void SetEnabled(bool enabled) {
    HookIntoFrames();
    Current().enabled = enabled;
    if (!enabled) {
        // Lines already drawn this frame must not show after switching off.
        Current().lines.clear();
    }
}

bool IsEnabled() {
    return Current().enabled;
}

void Draw(const Vector3& from, const Vector3& to, const Color& color) {
    if (!Current().enabled) {
        return;
    }
    Current().lines.push_back({from, to, color});
}

void DrawRay(const Vector3& origin, const Vector3& direction, const Color& color) {
    // The direction's length is the length drawn.
    Draw(origin, origin + direction, color);
}

// The span is good only until the list next changes, by a Draw or at the start of a frame.
std::span<const Line> Lines() {
    return Current().lines;
}

int Render(const Camera& camera) {
    if (Current().lines.empty() || camera.PixelRect().IsEmpty()) {
        return 0;
    }

    Geometry geometry;
    for (const Line& line : Current().lines) {
        if (const auto visible = InFront(camera, line.from, line.to)) {
            AddLine(geometry, camera, visible->first, visible->second, line.color);
        }
    }

    static DrawQueue queue;
    queue.Begin({camera.Projection() * camera.WorldToCamera(), camera.GetNode().Position(), camera.GetNode().Rotation(),
                 camera.cullingMask, &camera});
    // The corners are already in world space, so the model matrix is the identity.
    queue.Add(geometry, Matrix4(1));
    GlState::BeginViewport(camera.PixelRect(), std::nullopt, false);
    return queue.Execute({});
}

}  // namespace grix::engine::DebugLines
