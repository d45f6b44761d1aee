#pragma once

#include <functional>
#include <vector>

namespace grix {

class IRoutineStarter;
class MenuSystems;

/// Spreads heavy menu building over frames: runs one step a frame while the UI counts as in transition.
namespace ShowMenuSequence {

// TODO(Globals): the routine runs on the composition root, which callers then need not pass.
void StartSequence(IRoutineStarter& starter, MenuSystems& menuSystems, std::vector<std::function<void()>> steps);

}  // namespace ShowMenuSequence
}  // namespace grix
