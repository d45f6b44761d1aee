#pragma once

namespace grix {

/// The components of the game-modes screen and of the frame of every mode menu.
void RegisterGameModesTypes();

}  // namespace grix
