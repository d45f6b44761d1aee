#pragma once

#include <functional>
#include <vector>

namespace grix {

class IRoutineStarter;
class MenuSystems;

/// Spreads heavy menu building over frames: runs one step a frame while the UI counts as in transition.
namespace ShowMenuSequence {

/// Runs on the composition root and brackets the steps with its menus' transition; nothing without a root.
void StartSequence(std::vector<std::function<void()>> steps);
/// The same on a starter and a registry of the caller's.
void StartSequence(IRoutineStarter& starter, MenuSystems& menuSystems, std::vector<std::function<void()>> steps);

}  // namespace ShowMenuSequence
}  // namespace grix
