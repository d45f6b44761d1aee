#pragma once

namespace grix::engine {

/// Makes the components, data assets and file types of drawing known, and hooks Input into the frame. It touches
/// neither a window nor a font. Call it once, before anything that reads Input from FramePhase::Input is registered.
void RegisterRenderTypes();

}  // namespace grix::engine
