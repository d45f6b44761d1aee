#pragma once

/// Whether the game runs as a developer's editor session rather than as it does on a player's device. In the editor
/// files are written for people to read, cheats survive a restart and nothing is reported to outside services.
/// Off unless the program turns it on at start.
namespace grix::engine::EditorMode {

bool IsEnabled();
void SetEnabled(bool enabled);

}  // namespace grix::engine::EditorMode
