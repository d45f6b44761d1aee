/*
 * Runs a list of steps as a routine, one per frame, between the start and end of a menu
 * transition.
 */
#include "ui/framework/ShowMenuSequence.h"

#include "base/Bind.h"
#include "core/engine/IRoutineStarter.h"
#include "progression/Globals.h"
#include "ui/framework/MenuSystems.h"

namespace grix::ShowMenuSequence {
namespace {

// The steps are taken by value so that they live in the routine across its waits; the registry is
// only pointed to and must outlive it. Three steps wait four frame ends, and an empty step still
// uses its frame.
engine::Routine RunSteps(MenuSystems* menuSystems, std::vector<std::function<void()>> steps) {
    menuSystems->StartTransition();
    for (const std::function<void()>& step : steps) {
        if (step) {
            step();
        }
        co_await engine::Wait::EndOfFrame();
    }
    co_await engine::Wait::EndOfFrame();
    menuSystems->EndTransition();
}

}  // namespace

void StartSequence(std::vector<std::function<void()>> steps) {
    Globals* root = Globals::GetDontCreate();
    if (root == nullptr || !root->menuSystems) {
        return;
    }
    StartSequence(*root, *root->menuSystems, std::move(steps));
}

void StartSequence(IRoutineStarter& starter, MenuSystems& menuSystems, std::vector<std::function<void()>> steps) {
    starter.StartChildRoutine(RunSteps(&menuSystems, std::move(steps)));
}

}  // namespace grix::ShowMenuSequence
