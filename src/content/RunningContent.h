#pragma once

namespace grix {

class GameConfig;

/// The content of the running game, for the designed assets that answer from it without being handed it. The
/// composition root sets it when it creates the content, and clears it before it destroys it.
namespace RunningContent {

/// Null while there is no composition root.
const GameConfig* Get();
void Set(const GameConfig* gameConfig);

}  // namespace RunningContent
}  // namespace grix
