#pragma once

#include "engine/scene/Ref.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix::engine {
class Label;
}

namespace grix {

class ReplayManager;

/// The battle's panel for watching a replay: play and pause, one step at a time, and the count of the steps played.
/// The battle scene asks `ShouldShow` every frame; the panel is a developer feature kept switched off, so it answers
/// no for every battle, and the operations stay for whoever turns it on.
class ReplayMenu : public AModal, public IMenuView {
public:
    using AModal::IsOpen;

    void Describe(Archive& archive) override;

    /// Follows that battle's replay and shows the panel.
    void Show(ReplayManager& manager);
    /// Lets go of the replay; the panel's node is left as the caller has it.
    void Close() override;
    bool IsOpen() const override;
    /// Not on the stack: the back key belongs to the battle.
    void OnModalBackButtonPressed(bool& /*consume*/) override {}

    void PlayPauseReplay();
    void StepReplay();

    static bool ShouldShow(const ReplayManager& manager);

    Ref<engine::Label> replaySteps;

protected:
    void OnFrame() override;

private:
    ReplayManager* replayManager = nullptr;
};

}  // namespace grix
