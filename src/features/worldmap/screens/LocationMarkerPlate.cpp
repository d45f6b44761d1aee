/*
 * Turns a location's progress into animator parameters, a number and a tutorial highlight.
 * UpdateState takes a snapshot with ReadState and either applies it at once through UpdateAnimator
 * or hands it to the WaitForLoader routine, which applies it once the loading screen is gone.
 * While that routine runs, `isInSequence` keeps other updates away from the animator. The
 * highlight is only noted there; OnLateFrame makes or removes its effect. Init has to come before
 * UpdateState, which starts the routine on the marker.
 */
#include "features/worldmap/screens/LocationMarkerPlate.h"

#include <fmt/format.h>

#include "content/world/LocationConfig.h"
#include "engine/animation/Animator.h"
#include "engine/render/components/SpriteRenderer.h"
#include "engine/render/components/TextMesh.h"
#include "engine/render/physics/Collider.h"
#include "engine/scene/Node.h"
#include "features/worldmap/screens/LocationMarker.h"
#include "progress/locations/LocationProgressionData.h"
#include "progress/locations/LocationState.h"
#include "progression/Loader.h"

namespace grix {

namespace {

bool LoaderFadedOut() {
    // With no loader there is nothing to wait for, so this counts as faded out and the routine
    // goes on.
    return Loader::Get() == nullptr || Loader::IsLoadedAndFadedOut();
}

}  // namespace

void LocationMarkerPlate::Describe(Archive& archive) {
    GRIX_FIELDS(archive, frame, animator, tutorialEffectBlueprint, numberText, numberTextShadow, locationCollider, sign,
                unlockSequenceDelay);
}

void LocationMarkerPlate::ShowSign(const engine::Sprite* sprite) {
    if (sign) {
        sign->sprite = sprite != nullptr ? sprite : ownSign;
    }
}

void LocationMarkerPlate::Init(LocationMarker& marker, int number) {
    locationMarker = &marker;
    GetNode().SetName(fmt::format("Plate {}", number));
    if (sign) {
        // Kept so that ShowSign can put it back when called with null; it has to be read before
        // another sprite is shown.
        ownSign = sign->sprite;
    }
    // Made anew under a moving marker, the collider takes its place again.
    if (locationCollider) {
        locationCollider->SetEnabled(false);
        locationCollider->SetEnabled(true);
    }
}

LocationMarkerPlate::AnimatorState LocationMarkerPlate::ReadState(const LocationConfig& location,
                                                                  const LocationState& state) {
    AnimatorState read;
    read.canStart = state.canStart;
    read.showOnCooldown = state.showOnCooldown;
    read.reached = state.reached;
    read.completed = state.completed;
    // Index 1 is the second encounter. Without progress data this is false.
    read.secondEncounterCompleted = state.locationProgress && state.locationProgress->IsCompletedNow(1);
    read.failed = state.timedLocationState == TimedLocationState::Closed;
    read.hasProgress = state.locationProgress != nullptr;
    read.raidUnlocked = state.raidUnlocked;
    read.raidCompleted = state.raidCompleted;
    read.mainStory = location.IsMainStory();
    return read;
}

void LocationMarkerPlate::UpdateState(bool canPlay, const LocationConfig& location, const LocationState& state,
                                      bool didJustComplete, bool tutorialActive, bool isJustAfterLevelCompleted,
                                      bool isNormalCampaign) {
    (void)canPlay;
    // A hidden plate or one in a sequence skips the animator, but its number and highlight below
    // are still brought up to date.
    if (GetNode().IsActive() && !isInSequence) {
        const AnimatorState read = ReadState(location, state);
        const bool startable =
            read.reached && read.canStart && !read.showOnCooldown && !(read.mainStory && read.completed);
        if (isJustAfterLevelCompleted && read.mainStory && (didJustComplete || startable)) {
            // Set before the routine starts, so that a further update cannot start a second one.
            // The routine runs on the marker because it may switch off the plate's own node.
            isInSequence = true;
            locationMarker->StartRoutine(
                WaitForLoader(read, didJustComplete, isNormalCampaign, isJustAfterLevelCompleted));
        } else {
            UpdateAnimator(read, didJustComplete, isJustAfterLevelCompleted);
        }
    }
    const std::string number = std::to_string(location.order);
    // `currentText` starts empty and a written number never is, so the first call fills both
    // texts.
    if (number != currentText) {
        currentText = number;
        if (numberText) {
            numberText->text = number;
        }
        if (numberTextShadow) {
            numberTextShadow->text = number;
        }
    }
    highlighted = tutorialActive;
}

void LocationMarkerPlate::UpdateAnimator(const AnimatorState& state, bool didJustComplete,
                                         bool isJustAfterLevelCompleted) {
    if (!animator || !animator->GetNode().IsActiveInHierarchy()) {
        return;
    }
    const bool available = state.canStart && !state.showOnCooldown;
    int completedDifficulty = 0;
    if (state.mainStory) {
        // The second encounter outranks the first: with both completed the value is 2, with just
        // the first 1, with neither 0. Outside the main story it stays 0.
        completedDifficulty = state.secondEncounterCompleted ? 2 : state.completed ? 1 : 0;
    }
    animator->SetBool("Available", available);
    animator->SetInteger("CompletedDifficulty", completedDifficulty);
    animator->SetBool("NextPlayable", available && state.reached && !(state.mainStory && state.completed));
    animator->SetBool("Failed", state.failed);
    // Without progress data the two raid parameters keep the values they had.
    if (state.hasProgress) {
        animator->SetBool("Raidable", state.raidUnlocked);
        animator->SetBool("Raided", state.raidCompleted);
    }
    if (didJustComplete) {
        animator->SetTrigger("DidJustComplete");
    }
    animator->SetBool("IsJustAfterLevelCompleted", isJustAfterLevelCompleted);
}

// The state is taken by value, since the routine goes on after the caller has returned and a
// reference to its local snapshot would dangle.
Routine LocationMarkerPlate::WaitForLoader(AnimatorState state, bool didJustComplete, bool hideWhileWaiting,
                                           bool isJustAfterLevelCompleted) {
    if (!didJustComplete) {
        // A place that was just completed keeps its present look until the fade-out. One that has
        // become playable is hidden or shown as locked first, so that its change can be seen
        // afterwards.
        if (hideWhileWaiting) {
            GetNode().SetActive(false);
        } else {
            AnimatorState locked = state;
            locked.reached = false;
            locked.canStart = false;
            UpdateAnimator(locked, false, isJustAfterLevelCompleted);
        }
    }
    co_await Wait::Until(LoaderFadedOut);
    if (!didJustComplete) {
        co_await Wait::Seconds(unlockSequenceDelay);
        // Has to come before the update below, because UpdateAnimator returns early for a node
        // that is not active in the hierarchy.
        GetNode().SetActive(true);
    }
    UpdateAnimator(state, didJustComplete, isJustAfterLevelCompleted);
    // Cleared last; from here on UpdateState drives the animator again.
    isInSequence = false;
}

void LocationMarkerPlate::OnLateFrame() {
    if (highlighted && frame) {
        // The reference doubles as the mark that the effect exists, so it is made once and not on
        // every frame. Clearing it after the destruction lets a later highlight make a new one.
        if (!tutorialEffect && tutorialEffectBlueprint) {
            tutorialEffect = &engine::Instantiate(*tutorialEffectBlueprint, frame.Get());
        }
    } else if (tutorialEffect) {
        tutorialEffect->Destroy();
        tutorialEffect = nullptr;
    }
}

void LocationMarkerSmallStandardPlate::Describe(Archive& archive) {
    GRIX_FIELDS(archive, numberText, numberTextShadow, locationCollider);
}

void LocationMarkerSmallStandardPlate::Init(LocationMarker& marker, int number) {
    locationMarker = &marker;
    if (locationCollider) {
        locationCollider->SetEnabled(false);
        locationCollider->SetEnabled(true);
    }
    // Comes down to writing the number on first use, as the field starts at -1; a later Init with
    // the same number leaves the texts alone.
    UpdateState(number);
}

void LocationMarkerSmallStandardPlate::UpdateState(int number) {
    if (number == currentNumber) {
        return;
    }
    currentNumber = number;
    if (numberText) {
        numberText->text = std::to_string(number);
    }
    if (numberTextShadow) {
        numberTextShadow->text = std::to_string(number);
    }
}

}  // namespace grix
