#pragma once

/// Whether the system may blank the screen while the player is idle. Main thread only.
namespace grix::engine::ScreenSaver {

void SetKeepAwake(bool keepAwake);
bool IsKeptAwake();

}  // namespace grix::engine::ScreenSaver
