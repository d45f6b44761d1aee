/*
 * Forwards the menu's play/pause and step actions to a replay manager it does not own, and writes
 * the progress each frame. Show stores the manager and Close drops it; without one, the actions
 * and the frame update do nothing.
 */
#include "presentation/battle/hud/ReplayMenu.h"

#include <fmt/format.h>

#include "base/Archive.h"
#include "battle/replay/ReplayManager.h"
#include "engine/scene/Methods.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"

namespace grix {

void ReplayMenu::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, replaySteps);
    GRIX_METHODS(archive, PlayPauseReplay, StepReplay);
}

void ReplayMenu::Show(ReplayManager& manager) {
    replayManager = &manager;
    GetNode().SetActive(true);
}

void ReplayMenu::Close() {
    replayManager = nullptr;
}

bool ReplayMenu::IsOpen() const {
    return GetNode().IsActive();
}

void ReplayMenu::PlayPauseReplay() {
    if (replayManager != nullptr) {
        replayManager->TogglePause();
    }
}

void ReplayMenu::StepReplay() {
    if (replayManager != nullptr) {
        replayManager->Step();
    }
}

bool ReplayMenu::ShouldShow(const ReplayManager& /*manager*/) {
    return false;
}

void ReplayMenu::OnFrame() {
    if (replayManager != nullptr && replayManager->IsPlaying()) {
        // Step 12 of 340 reads "12/340"; when nothing is playing, the label keeps its last text.
        replaySteps->SetText(fmt::format("{}/{}", replayManager->CurrentStep(), replayManager->PlaybackSteps()));
    }
}

}  // namespace grix
