/*
 * Holds small components that templates configure through Describe: plain handles to template
 * parts, and a few behaviours that run by themselves. The carousel needs Show to set up its
 * children before its frames mean anything, the model spinner takes its drag start and end from
 * outside and moves in OnFrame, and the condition is re-evaluated each frame.
 */
#include "ui/widgets/LinkedReferences.h"

#include "base/Archive.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/render/components/Renderer.h"
#include "engine/render/materials/Material.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/ScrollView.h"
#include "ui/widgets/animation/UiTweenAnimation.h"

namespace grix {

void Linked_Image::Describe(Archive& archive) {
    GRIX_FIELDS(archive, image);
}

void Linked_RectTransform::Describe(Archive& archive) {
    GRIX_FIELDS(archive, rectTransform);
}

void Linked_RectTransform_ScrollRect::Describe(Archive& archive) {
    GRIX_FIELDS(archive, rectTransform, scrollRect);
}

void Linked_LettraLabel::Describe(Archive& archive) {
    GRIX_FIELDS(archive, text);
}

void Linked_LettraLabel_LettraLabel::Describe(Archive& archive) {
    GRIX_FIELDS(archive, text1, text2);
}

void AutoSwitchChildren::Describe(Archive& archive) {
    GRIX_FIELDS(archive, root, scrollInterval);
}

void AutoSwitchChildren::Show() {
    const int count = root->ChildCount();
    // With one child or none there is nothing to switch, so the component turns itself off.
    SetEnabled(count > 1);
    randomDelay = engine::Random::Range(0.0f, 2.0f);
    for (int index = 0; index < count; ++index) {
        Node& child = root->GetChild(index);
        // Stored even when the child has no animation, so that an index in `animations` matches
        // the child's index.
        animations.push_back(child.GetComponent<UiTweenAnimation>());
        child.SetActive(index == 0);
    }
}

void AutoSwitchChildren::OnFrame() {
    // The interval starts counting only after the delay: with a delay of 1.5 s and an interval of
    // 2 s, the first switch comes after about 3.5 s.
    if (randomDelay > 0) {
        randomDelay -= engine::Time::Delta();
        return;
    }
    timeSinceLastScroll += engine::Time::Delta();
    const int count = root->ChildCount();
    // The test for no children also protects the modulo below from dividing by zero.
    if (timeSinceLastScroll < scrollInterval || count == 0) {
        return;
    }
    timeSinceLastScroll = 0;
    const int previous = currentIndex;
    // Wraps around: with three children, index 2 is followed by 0.
    currentIndex = (currentIndex + 1) % count;
    root->GetChild(currentIndex).SetActive(true);
    // The child count is read afresh each frame, so the previous index may no longer exist; with a
    // single child left, previous and current are equal and it must stay visible.
    if (previous != currentIndex && previous < count) {
        root->GetChild(previous).SetActive(false);
    }
    // Children added since Show have no entry, and some entries are null; those children appear
    // without an animation.
    if (currentIndex < static_cast<int>(animations.size()) && animations[static_cast<std::size_t>(currentIndex)]) {
        animations[static_cast<std::size_t>(currentIndex)]->Play();
    }
}

void TouchRotateObject::Describe(Archive& archive) {
    GRIX_FIELDS(archive, affectedObjects, hideWhenRotated, backgroundAnimator, backgroundImage, fadeValue);
    GRIX_METHODS(archive, RotateBegin, RotateEnd, OnEnabled);
}

void TouchRotateObject::RotateBegin() {
    isRotating = true;
    rotatePosition = engine::Input::MousePosition();
    ShowUi(false);
}

void TouchRotateObject::RotateEnd() {
    isRotating = false;
    rotatePosition.x = 0;
    ShowUi(true);
}

// Switches the drawing components and not the nodes, so the nodes stay active. Inactive
// descendants are included, so that they match if they are activated later.
void TouchRotateObject::ShowUi(bool show) {
    if (backgroundAnimator) {
        backgroundAnimator->SetBool("Pressed", !show);
    }
    for (const Ref<Node>& node : hideWhenRotated) {
        if (!node) {
            continue;
        }
        for (engine::Renderer* renderer : node->GetComponentsInChildren<engine::Renderer>(true)) {
            renderer->SetEnabled(show);
        }
        for (engine::UiImage* image : node->GetComponentsInChildren<engine::UiImage>(true)) {
            image->SetEnabled(show);
        }
        for (engine::Label* label : node->GetComponentsInChildren<engine::Label>(true)) {
            label->SetEnabled(show);
        }
    }
}

void TouchRotateObject::OnFrame() {
    const Vector2 pointer = engine::Input::MousePosition();
    const float dx = rotatePosition.x - pointer.x;
    rotatePosition = pointer;
    // Each frame adds twice the pointer's movement and keeps three quarters of the sum. A steady
    // drag of 10 pixels per frame settles at a speed of 60, which turns the models by 6 per frame;
    // after release it falls to 45, then 33.75, which is the coasting.
    rotationSpeed = ((isRotating ? dx * 20 * 0.1f : 0.0f) + rotationSpeed) * 0.75f;
    for (const Ref<Node>& object : affectedObjects) {
        if (object) {
            object->Rotate({0, rotationSpeed * 0.1f, 0});
        }
    }
    // `preFade` starts at -1, so the default fade of 1 is sent on the first frame; after that the
    // material is written only when the value changes.
    if (fadeValue != preFade) {
        if (backgroundImage && backgroundImage->GetMaterial()) {
            backgroundImage->GetMaterial()->SetFloat("_Focus", fadeValue);
        }
        preFade = fadeValue;
    }
}

void EnableCondition::Describe(Archive& archive) {
    GRIX_FIELDS(archive, target, input1, condition);
}

void EnableCondition::Apply() {
    // Acts only when both nodes have the same state: if both are active the target is hidden, if
    // both are inactive it is shown. When they already differ nothing is set.
    if (condition == Condition::Not && target->IsActive() == input1->IsActive()) {
        target->SetActive(!input1->IsActive());
    }
}

// Registers Disable by name, which lets a template's event call it.
void SetActiveOnEvent::Describe(Archive& archive) {
    GRIX_METHODS(archive, Disable);
}

}  // namespace grix
