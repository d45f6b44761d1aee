#pragma once

#include <functional>
#include <vector>

#include "engine/animation/Tween.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/ui/controls/ScrollView.h"

namespace grix {

class CopyRectTransform;

namespace ScrollRouting {

/// Whether a drag that starts with this movement goes across the only axis that the view scrolls. Equal
/// magnitudes keep it in the view.
bool GoesAcross(const engine::ScrollView& view, const Vector2& delta);

/// Every drag handler on every ancestor of the node, nearest first.
void ToAncestors(const Node& node, void (engine::IDragHandler::*handler)(PointerEvent&), PointerEvent& event);

}  // namespace ScrollRouting

/// A scroll view that hands the drags going across its axis to the scroll views around it.
class ScrollRectInScrollRect : public engine::ScrollView {
public:
    void OnPotentialDrag(PointerEvent& event) override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;

private:
    bool routeToParent = false;
};

/// A horizontal pager: a released drag glides to the nearest child, or to the next or previous one after a flick;
/// it jumps or glides to a child by index and reports where it settles. Drags across its axis go to the scroll
/// views around it.
class ScrollRectWithSnap : public engine::ScrollView {
public:
    void Describe(Archive& archive) override;

    void ScrollToPrevious();
    void ScrollToNext();
    void ScrollToClosest();
    /// Clamped to the children; nothing without children.
    void FocusOnChildIndex(int index, bool instant);
    void ScrollTo(float target, bool instant);
    /// The horizontal position that centres each child, in child order.
    std::vector<float> GetTargets() const;
    float FindClosest(bool left, bool right, int& index) const;
    float FindClosest(bool left, bool right, int& index, float current) const;
    int GetClosestTargetIndex() const;
    int GetClosestTargetIndex(float pos) const;
    /// 0 at the first child, 1 at the second, fractions between.
    float GetCurrentIndexFraction() const;
    void ScrollToCurrentTarget();
    float CurrentTarget() const { return currentTarget; }

    void OnPotentialDrag(PointerEvent& event) override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;

    bool playSoundEffectOnSnap = false;
    /// With the index of the child it goes to.
    std::function<void(int)> onScrollToTarget = [](int) {};

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    void ScrollTo(float target, bool instant, int index);
    /// The horizontal position that puts the child's centre in the middle of the view.
    float CentringPosition(const Node& child) const;
    void PlaySnapSound() const;
    engine::Routine DelayedScollToSequence(float target);

    engine::Tween currentTween;
    float currentTarget = 0;
    bool routeToParent = false;
    bool scrollSequenceOnUpdate = false;
};

/// A pager inside a scroll view inside another: one more layer of the same hand-over of drags.
class ScrollRectWithSnapInScrollRect : public ScrollRectWithSnap {
public:
    void OnPotentialDrag(PointerEvent& event) override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;

private:
    bool routeToParentWithSnap = false;
};

/// Moves a horizontal scroll view once from its right end to its left end when it is first shown, to hint that
/// there is more to see. A drag does not stop it; `Stop` does.
class PreviewScrollSection : public Component {
public:
    void Describe(Archive& archive) override;

    void Stop() { isDone = true; }
    bool IsDone() const { return isDone; }

    float duration = 0.5f;
    float startPos = 1;

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    OptionalRef<engine::ScrollView> scrollRect;
    float elapsedTime = 0;
    bool isDone = false;
};

/// A page of a snapping list that keeps the size of the list's scroll view.
class ScalingListPage : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(engine::ScrollView& scrollRect);
    void UpdateTransform();

    /// Where the page's entries go.
    OptionalRef<Node> container;
    OptionalRef<RectTransform> sourceTransform;

protected:
    void OnCreate() override;

private:
    OptionalRef<CopyRectTransform> copyRectTransform;
};

}  // namespace grix
