#pragma once

#include "engine/scene/SceneFwd.h"

namespace grix {

/// The floating change number that the HUD shows under a bar whose value moved.
namespace HudChangeNumber {

/// An instance of the increase template (change above 0) or the decrease template from the effect pool, which takes
/// it back by itself, under `root` with the change as its text, "+" leading when positive. Nothing when the pool gives
/// none.
void Play(const Node* increaseBlueprint, const Node* decreaseBlueprint, Node& root, int change);

}  // namespace HudChangeNumber
}  // namespace grix
