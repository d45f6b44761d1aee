#pragma once

#include <optional>

namespace grix::engine {

class Graphic;

/// A graphic's cull flag: a culled graphic gives its canvas nothing to draw. The canvas culls a graphic that lies far
/// outside the masks above it each time it draws; an inspection tool can force the flag either way, and it holds until
/// it is released. The canvas keeps the flag only of the graphics that are watched, so that drawing costs nothing more
/// while none is.
namespace CanvasCull {

/// From the next draw of its canvas on, the graphic's flag is kept.
void Watch(const Graphic& graphic);
/// Lets the graphic go, and its forced flag with it. By the instance id, so that one destroyed meanwhile is let go too.
void Unwatch(int graphicInstanceId);
/// Forces the flag of a watched graphic; nothing gives it back to the canvas's own test.
void Force(const Graphic& graphic, std::optional<bool> cull);
/// The forced flag, else the one of the canvas's last draw of the graphic; false for one not watched or not drawn.
bool IsCulled(const Graphic& graphic);
/// The graphics watched now.
size_t WatchedCount();

}  // namespace CanvasCull

}  // namespace grix::engine
