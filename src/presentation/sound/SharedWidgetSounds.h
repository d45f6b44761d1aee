#pragma once

namespace grix {

/// Lets the shared widgets play the global sound setup's sounds and their own designed sounds through the root's
/// sound player, read at each sound, as every other sound of the client is.
void InstallSharedWidgetSounds();

}  // namespace grix
