#pragma once

#include <span>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace grix::engine {

class Camera;

/// Lines in world space that aids draw for one frame, over the whole scene, through the main camera. They are
/// switched on only where someone looks at them (developer builds, previews); otherwise drawing a line does nothing
/// and the list stays empty. Main thread only.
///
///     DebugLines::Draw(bone.Position(), bone.Parent()->Position(), Color::Green());
namespace DebugLines {

struct Line {
    Vector3 from;
    Vector3 to;
    Color color = Color::White();
};

/// Off until switched on, and again after FrameLoop::Reset.
void SetEnabled(bool enabled);
bool IsEnabled();

/// Adds a line to this frame's list, when the lines are on.
void Draw(const Vector3& from, const Vector3& to, const Color& color = Color::White());
/// A line from `origin` to `origin` + `direction`.
void DrawRay(const Vector3& origin, const Vector3& direction, const Color& color = Color::White());

/// Those drawn since this frame began.
std::span<const Line> Lines();

/// Draws the frame's lines over what the camera has drawn into the current target, two pixels wide. Returns the draw
/// calls it took.
int Render(const Camera& camera);

}  // namespace DebugLines
}  // namespace grix::engine
