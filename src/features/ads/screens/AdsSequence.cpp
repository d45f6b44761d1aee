/*
 * Plays an animated transition as a modal and calls back when it ends or is skipped. ShowIn stores
 * the callback, hides an open multi offer popup, opens the modal and starts a routine that waits
 * for the first clip's length. ShowOut and Close take the modal away again. Clip player, camera
 * and clip list are looked up on first use and then kept.
 */
#include "features/ads/screens/AdsSequence.h"

#include "base/Archive.h"
#include "core/logging/GrixLogger.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "features/store/screens/MultiOfferPopup.h"
#include "presentation/sound/SoundPlayer.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

namespace {
constexpr float kDebugSpeed = 0.25f;
constexpr float kDebugWaitFactor = 100;
}  // namespace

void AdsSequence::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, debugLoopInSequence);
    GRIX_METHODS(archive, OnSkipButton);
}

void AdsSequence::Init(MenuSystems& registry, SoundPlayer* sounds, Settings* localSettings) {
    menuSystems = &registry;
    soundPlayer = sounds;
    settings = localSettings;
}

void AdsSequence::CollectClips() {
    if (anim == nullptr) {
        anim = GetNode().GetComponentInChildren<engine::ClipPlayer>(true);
    }
    if (anim == nullptr || !animClips.empty()) {
        return;
    }
    // RunSequence picks clips by position, so the player's order matters: index 0 is the in-clip,
    // index 1 the out-clip. Speeds are set only on this pass, so debugLoopInSequence has to be set
    // before the clips are first collected.
    for (const engine::AnimationClip* clip : anim->Clips()) {
        anim->SetClipSpeed(clip->Name(), debugLoopInSequence ? kDebugSpeed : 1);
        animClips.push_back(clip);
    }
}

void AdsSequence::SetCamera(bool enabled) {
    // An unsuccessful search is remembered too, so a sequence without a camera does not search its
    // children again.
    if (!camSearched) {
        cam = GetNode().GetComponentInChildren<engine::Camera>(true);
        camSearched = true;
    }
    if (cam != nullptr) {
        cam->SetEnabled(enabled);
    }
}

void AdsSequence::HideMultiOfferPopup(bool hide) {
    MultiOfferPopup* wide = menuSystems != nullptr ? menuSystems->GetMultiOfferWidePopup(false) : nullptr;
    if (wide == nullptr || !wide->IsOpen()) {
        return;
    }
    if (hide) {
        wide->HideModal();
    } else {
        wide->UnHideModal();
    }
}

void AdsSequence::ShowIn(std::function<void()> onDone) {
    GrixLogger::LogDebug("AdsSequence.ShowIn");
    onInTransitionDone = std::move(onDone);
    // A skip left over from the previous showing would end this one at its first check.
    skip = false;
    GetNode().SetActive(true);
    if (soundPlayer != nullptr) {
        soundPlayer->OnAdSequenceStart();
    }
    CollectClips();
    SetCamera(true);
    HideMultiOfferPopup(true);
    if (menuSystems != nullptr) {
        menuSystems->modalManager.Show(*this, "AdsSequence", 900, false, true, false, false, ModalGroup::Popups);
    }
    StartRoutine(RunSequence(true), "AdsSequence");
}

Routine AdsSequence::RunSequence(bool inOrOutSequence) {
    GrixLogger::LogDebug("AdsSequence.RunSequence({})", inOrOutSequence ? "True" : "False");
    const size_t index = inOrOutSequence ? 0 : 1;
    float seconds = 0;
    if (anim != nullptr && index < animClips.size()) {
        const engine::AnimationClip& clip = *animClips[index];
        if (debugLoopInSequence) {
            anim->Play(clip.Name());
        } else {
            anim->PlayOnce(clip.Name());
        }
        // In debug mode a clip of 2 seconds waits for 200, unless it is skipped.
        seconds = clip.length * (debugLoopInSequence ? kDebugWaitFactor : 1);
    }
    // Without a matching clip `seconds` is 0, so the first check passes and the callback still
    // runs.
    co_await Wait::Until([this, seconds, waited = 0.0f]() mutable {
        waited += engine::Time::Delta();
        return skip || waited >= seconds;
    });
    if (inOrOutSequence) {
        GrixLogger::LogDebug("AdsSequence.onTransitionDone");
        // The callback is taken out of the field before it runs, so it runs once, and a ShowIn
        // made from inside it can store a new one.
        if (std::function<void()> done = std::exchange(onInTransitionDone, {})) {
            done();
        }
        SetCamera(false);
    }
}

void AdsSequence::ShowOut() {
    GrixLogger::LogDebug("AdsSequence.ShowOut");
    SetCamera(false);
    CloseModal();
    GetNode().SetActive(false);
    if (soundPlayer != nullptr) {
        soundPlayer->OnAdSequenceEnd();
    }
    HideMultiOfferPopup(false);
}

void AdsSequence::Close() {
    if (soundPlayer != nullptr) {
        soundPlayer->OnAdSequenceEnd();
    }
    SetCamera(false);
    CloseModal();
    GetNode().SetActive(false);
}

}  // namespace grix
