#pragma once

#include <functional>
#include <vector>

#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/TemplateEvent.h"

namespace grix::engine {
class Column;
class Grid;
class ScrollView;
}  // namespace grix::engine

namespace grix {

class PageIndicators;
class ScrollRectWithSnap;

/// Scrolls a scroll view so that an item sits in its middle: animated, after a delay, or at once.
class FocusOnBehavior : public Component {
public:
    void Describe(Archive& archive) override;

    /// The vertical focus offset.
    void Init(float focusOffset) { offset = focusOffset; }
    /// Animated; to the top for no node. Nothing at all, not even `onComplete`, while the view is inactive.
    void ScrollTo(const Node* sceneNodeToFocusOn, std::function<void()> onComplete = {});
    void ScrollToTop(std::function<void()> onComplete = {});
    void ScrollToDelayed(Node& sceneNodeToFocusOn, float scrollDelay);
    void Stop();
    void SetToTop();
    void SetScrollTo(const Node* sceneNodeToFocusOn);
    void SetScrollAtEndOfFrame(Node* sceneNodeToFocusOn);
    void OnTestFocus() { ScrollTo(testFocusSceneNode.Get()); }

    Ref<engine::ScrollView> scrollRect;
    float duration = 0.2f;
    bool testFocus = false;
    OptionalRef<Node> testFocusSceneNode;

protected:
    void OnFrame() override;

private:
    float GetScrollTarget(const Node& node) const;
    float GetTopValue() const;
    void ScrollTo(float scrollTarget, std::function<void()> onComplete);
    void SetPosition(float position);
    Routine SetAtEndOfFrame(OptionalRef<Node> node);

    Tween startedTween;
    float offset = 0;
    float delay = 0;
    OptionalRef<Node> objectToFocusOn;
};

/// Expands and collapses a content node, flipping an arrow and raising events.
/// Pages a snapping view of subsections with left and right chevrons, a navigation header shown for more than one
/// subsection, and page dots.
class SubsectionScroller : public Component {
public:
    void Describe(Archive& archive) override;

    /// Jumps to `current` two frames later, once the layout has placed the subsections.
    void Show(int subsections, int current, std::function<void(int)> scrolled);
    void OnLeftButton();
    void OnRightButton();

    OptionalRef<PageIndicators> pageIndicators;
    Ref<ScrollRectWithSnap> scrollRect;
    OptionalRef<Node> leftChevron;
    OptionalRef<Node> rightChevron;
    OptionalRef<Node> navigationHeader;

protected:
    void OnFrame() override;

private:
    void UpdateState(int target);
    void ScrollBy(int step);
    engine::Routine ScrollAfterLayout(int index);

    std::function<void(int)> onScroll;
    int numSubsections = 0;
    int scrollToIndex = 0;
    bool doScroll = false;
};

class CollapsingPanel : public Component {
public:
    void Describe(Archive& archive) override;

    bool IsExpanded() const;
    void ToggleCollapse();

    Ref<Node> content;
    bool expandOnEnable = false;
    bool expandOnAwake = false;
    OptionalRef<Node> arrow;
    TemplateEvent<> onExpand;
    TemplateEvent<> onCollapse;
    TemplateEvent<> onDone;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;

private:
    bool invokeOnDoneNextUpdate = false;
};

/// Rebuilds listed columns and grids for some frames after a change.
class LayoutGroupsRebuilder : public Component {
public:
    void Describe(Archive& archive) override;

    void RebuildLayoutNextUpdate(int updateCount = 1) { rebuildNNextUpdates = updateCount; }
    void RebuildLayout();

    std::vector<Ref<engine::Column>> verticalLayoutGroups;
    std::vector<Ref<engine::Grid>> gridLayoutGroups;

protected:
    void OnEnable() override { RebuildLayoutNextUpdate(); }
    void OnFrame() override;

private:
    int rebuildNNextUpdates = 0;
};

}  // namespace grix
