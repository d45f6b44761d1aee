#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix::engine {
class AnimationClip;
class Camera;
class ClipPlayer;
}  // namespace grix::engine

namespace grix {

class MenuSystems;
class Settings;
class SoundPlayer;

/// The full-screen transition around a rewarded video: its in-sequence plays before the video starts, and the
/// sequence is taken away once the video has closed. A skip ends the in-sequence at once.
class AdsSequence : public AModal, public IMenuView {
public:
    using AModal::IsOpen;

    void Describe(Archive& archive) override;

    void Init(MenuSystems& registry, SoundPlayer* soundPlayer, Settings* settings);
    /// Runs `onInTransitionDone` once the in-sequence has played or was skipped.
    void ShowIn(std::function<void()> onInTransitionDone);
    /// Takes the sequence away without its out-clip.
    void ShowOut();
    void OnSkipButton() { skip = true; }

    /// The back key gives the video up before it starts, as a failure does.
    void OnModalBackButtonPressed(bool& consume) override {
        consume = true;
        Close();
    }
    void Close() override;
    bool IsOpen() const override { return IsOpen(false); }

    /// For testing: the clips loop at a quarter of their speed and the waits last a hundred times longer.
    bool debugLoopInSequence = false;

private:
    Routine RunSequence(bool inOrOutSequence);
    void CollectClips();
    void SetCamera(bool enabled);
    void HideMultiOfferPopup(bool hide);

    SoundPlayer* soundPlayer = nullptr;
    Settings* settings = nullptr;
    MenuSystems* menuSystems = nullptr;
    std::function<void()> onInTransitionDone;
    engine::ClipPlayer* anim = nullptr;
    std::vector<const engine::AnimationClip*> animClips;
    bool skip = false;
    engine::Camera* cam = nullptr;
    bool camSearched = false;
};

}  // namespace grix
