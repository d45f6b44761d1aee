#pragma once

#include <vector>

#include "base/Enum.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Animator;
class Label;
class RawImage;
class ScrollView;
class UiImage;
}  // namespace grix::engine

namespace grix {

class UiTweenAnimation;

// Typed handles to parts of a template, which code reaches through one component.

class Linked_Image : public Component {
public:
    void Describe(Archive& archive) override;
    Ref<engine::UiImage> image;
};

class Linked_RectTransform : public Component {
public:
    void Describe(Archive& archive) override;
    Ref<engine::RectTransform> rectTransform;
};

class Linked_RectTransform_ScrollRect : public Component {
public:
    void Describe(Archive& archive) override;
    Ref<engine::RectTransform> rectTransform;
    Ref<engine::ScrollView> scrollRect;
};

class Linked_LettraLabel : public Component {
public:
    void Describe(Archive& archive) override;
    Ref<engine::Label> text;
};

class Linked_LettraLabel_LettraLabel : public Component {
public:
    void Describe(Archive& archive) override;
    Ref<engine::Label> text1;
    Ref<engine::Label> text2;
};

/// A carousel: shows one child of `root` at a time, switching every `scrollInterval` seconds and playing the new
/// child's UiTweenAnimation.
class AutoSwitchChildren : public Component {
public:
    void Describe(Archive& archive) override;

    /// Runs only with more than one child; starts on the first, after a random delay of up to 2 s.
    void Show();

    Ref<Node> root;
    float scrollInterval = 2;

protected:
    void OnFrame() override;

private:
    std::vector<UiTweenAnimation*> animations;
    float randomDelay = 0;
    float timeSinceLastScroll = 0;
    int currentIndex = 0;
};

/// Spins 3-D models about their y axes as the pointer drags, coasting after release, with the UI around them hidden
/// while dragging.
class TouchRotateObject : public Component {
public:
    void Describe(Archive& archive) override;

    void RotateBegin();
    void RotateEnd();
    void OnEnabled() { ShowUi(true); }

    std::vector<Ref<Node>> affectedObjects;
    std::vector<Ref<Node>> hideWhenRotated;
    OptionalRef<engine::Animator> backgroundAnimator;
    OptionalRef<engine::RawImage> backgroundImage;
    float fadeValue = 1;

protected:
    void OnFrame() override;

private:
    void ShowUi(bool show);

    bool isRotating = false;
    Vector2 rotatePosition{};
    float rotationSpeed = 0;
    float preFade = -1;
};

/// Keeps a node shown exactly when another is hidden.
class EnableCondition : public Component {
public:
    GRIX_NESTED_ENUM(Condition, Not);

    void Describe(Archive& archive) override;

    Ref<Node> target;
    Ref<Node> input1;
    Condition condition = Condition::Not;

protected:
    void OnStart() override { Apply(); }
    void OnFrame() override { Apply(); }

private:
    void Apply();
};

/// Hides its node when an event of its template calls Disable.
class SetActiveOnEvent : public Component {
public:
    void Describe(Archive& archive) override;

    void Disable() { GetNode().SetActive(false); }
};

}  // namespace grix
