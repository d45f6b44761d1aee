/*
 * Runs the scripted-sequence visuals: fades of a full-screen image, a grow-out transition, and a
 * base-camp prop toggled with its camera. The MovieOverlay triggers only set flags and restart one
 * shared timer; OnFrame does the work. It checks the flags in a fixed order, to black, away, in,
 * transition, so one effect at a time advances. Once done is set nothing here clears it, and
 * Idling stays false from then on.
 */
#include "presentation/battle/scene/MovieOverlay.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/UiImage.h"
#include "presentation/effects/behaviours/terrain/GenerateTerrainMesh.h"

namespace grix {

void MovieOverlay::Describe(Archive& archive) {
    GRIX_FIELDS(archive, fullBlack, content, timeToBlack, timeFromBlack);
    GRIX_METHODS(archive, FadeToBlack, FadeIn, FadeAway, TransitionOut, SetBlack);
}

void MovieOverlay::SetAlpha(float alpha) {
    fullBlack->SetAlpha(alpha);
}

void MovieOverlay::FadeToBlack() {
    if (fadingtoBlack) {
        return;
    }
    black = false;
    timer = 0;
    fadingtoBlack = true;
}

void MovieOverlay::FadeIn() {
    if (fadeIn) {
        return;
    }
    timer = 0;
    fadeIn = true;
}

// The content goes dark at once, while the black itself fades over timeFromBlack.
void MovieOverlay::FadeAway() {
    black = false;
    timer = 0;
    fadingAway = true;
    if (content) {
        content->SetActive(false);
    }
}

void MovieOverlay::TransitionOut() {
    transitionOut = true;
    timer = 0;
}

void MovieOverlay::SetBlack() {
    SetAlpha(1);
    black = true;
}

void MovieOverlay::OnFrame() {
    timer += engine::Time::Delta();
    if (fadingtoBlack) {
        // This test also keeps a duration of zero out of the division: the else branch then
        // finishes the fade on its first frame.
        if (timer < timeToBlack) {
            SetAlpha(std::min(timer / timeToBlack, 1.0f));
        } else {
            SetAlpha(1);
            fadingtoBlack = false;
            black = true;
        }
    } else if (fadingAway) {
        if (timer < timeFromBlack) {
            SetAlpha(std::max(1 - timer / timeFromBlack, 0.0f));
        } else {
            SetAlpha(0);
            fadingAway = false;
            done = true;
        }
    } else if (fadeIn) {
        if (timer < timeToBlack) {
            SetAlpha(std::max(1 - timer / timeToBlack, 0.0f));
        } else {
            SetAlpha(0);
            fadeIn = false;
            black = false;
        }
    } else if (transitionOut) {
        if (timer < timeToBlack) {
            // Grows from 1 to 2: with timeToBlack 1 and timer 0.5 the scale is 1.5.
            const float grown = 1 + timer / timeToBlack;
            GetNode().SetLocalScale(Vector3(grown, grown, 1));
        } else {
            GetNode().SetLocalScale(Vector3(2, 2, 1));
            done = true;
            transitionOut = false;
        }
    }
}

void Basecamp::Describe(Archive& archive) {
    GRIX_FIELDS(archive, basecampCamera, playerUnit);
    GRIX_METHODS(archive, Show, Hide);
}

void Basecamp::OnStart() {
    Hide();
    animator = playerUnit->GetComponent<engine::Animator>();
}

void Basecamp::Show() {
    basecampCamera->SetActive(true);
    GetNode().SetActive(true);
    // Checked after both activations, since a unit parented below this node counts as active in
    // the hierarchy only once the node is.
    if (animator && animator->GetNode().IsActiveInHierarchy()) {
        animator->SetBool("InBasecamp", true);
    }
}

void Basecamp::Hide() {
    basecampCamera->SetActive(false);
    GetNode().SetActive(false);
}

void ScaleTerrain::Describe(Archive& archive) {
    GRIX_FIELDS(archive, terrain, terrainMesh, scaleMultiplier, yoffset);
}

}  // namespace grix
