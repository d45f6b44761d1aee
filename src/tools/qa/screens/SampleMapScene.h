#pragma once

namespace grix {

class WorldMap;

/// The campaign map behind the samples of the shell and of its first-time tutorials, loaded as the game does on the
/// way to the map.
namespace SampleMapScene {

/// Loads the map and the ground of each world beside it, and lets its opening settle; throws when they do not load.
WorldMap& Load();
/// Leaves the map for an empty scene, as the loader does on the way to a battle.
void Leave();

}  // namespace SampleMapScene

}  // namespace grix
