/*
 * Moves a scroll view to a chosen item, pages a snapping view, opens and closes a panel and
 * repeats layout rebuilds. Much of this is deferred: a call sets a field or starts a routine, and
 * OnFrame or the routine acts on it later, when new nodes have had a chance to be laid out. Scroll
 * positions are normalised, and the view's horizontal flag decides which axis is read and written.
 */
#include "ui/widgets/layout/PanelBehaviours.h"

#include "base/Archive.h"
#include "base/Bind.h"
#include "engine/scene/Node.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Time.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/layout/Layout.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "ui/widgets/lists/SnappingScrollViews.h"
#include "ui/widgets/paging/PageIndicators.h"
#include "ui/widgets/utils/UIUtilsLayout.h"

namespace grix {

void FocusOnBehavior::Describe(Archive& archive) {
    GRIX_FIELDS(archive, scrollRect, duration, testFocus, testFocusSceneNode);
    GRIX_METHODS(archive, OnTestFocus);
}

float FocusOnBehavior::GetScrollTarget(const Node& node) const {
    // The target is a share of the content's room, measured from where the node stands in it: entries made this
    // frame (a list filled as its screen opens) are placed first, or the share would be of a room not laid out yet.
    engine::Layout::Flush();
    // A horizontal view ignores `offset`, so the value given to Init matters to vertical views
    // alone.
    if (scrollRect->horizontal) {
        return UIUtils::GetNormalizedHorizontalScrollValue2(scrollRect.Get(), &node, UIUtils::FocusOn::Middle, false);
    }
    return UIUtils::GetNormalizedVerticalScrollValue2(scrollRect.Get(), &node, UIUtils::FocusOn::Middle, offset);
}

// The start of the list: 0 is the left edge of a horizontal view, while 1 is the top of a vertical
// one.
float FocusOnBehavior::GetTopValue() const {
    return scrollRect->horizontal ? 0.0f : 1.0f;
}

void FocusOnBehavior::ScrollTo(const Node* sceneNodeToFocusOn, std::function<void()> onComplete) {
    // Drops a waiting delayed request, so that it cannot pull the view away from this newer target
    // a moment later.
    delay = 0;
    objectToFocusOn = nullptr;
    if (sceneNodeToFocusOn == nullptr) {
        ScrollToTop(std::move(onComplete));
    } else {
        ScrollTo(GetScrollTarget(*sceneNodeToFocusOn), std::move(onComplete));
    }
}

void FocusOnBehavior::ScrollToTop(std::function<void()> onComplete) {
    ScrollTo(GetTopValue(), std::move(onComplete));
}

void FocusOnBehavior::ScrollTo(float scrollTarget, std::function<void()> onComplete) {
    if (!scrollRect->IsActiveAndEnabled()) {
        return;
    }
    engine::ScrollView& view = *scrollRect;
    // Starting from the present position lets a scroll requested halfway through another go on
    // without a jump.
    const float from = view.horizontal ? view.HorizontalPosition() : view.VerticalPosition();
    startedTween = Tweens::Value(view, from, scrollTarget, duration, [this](float position) { SetPosition(position); })
                       .Eased(Ease::ExpoOut)
                       .OnComplete(Bind(this, [this, onComplete = std::move(onComplete)] {
                           // The handle is cleared before the callback runs, so that a callback
                           // which starts another scroll keeps the new tween's handle and Stop can
                           // still end it.
                           startedTween = {};
                           CallIfSet(onComplete);
                       }));
}

void FocusOnBehavior::SetPosition(float position) {
    if (scrollRect->horizontal) {
        scrollRect->SetHorizontalPosition(position);
    } else {
        scrollRect->SetVerticalPosition(position);
    }
}

// Records the request for OnFrame to count down, replacing one that is waiting. The delay must be
// above 0, as OnFrame acts on positive delays only.
void FocusOnBehavior::ScrollToDelayed(Node& sceneNodeToFocusOn, float scrollDelay) {
    objectToFocusOn = &sceneNodeToFocusOn;
    delay = scrollDelay;
}

void FocusOnBehavior::Stop() {
    startedTween.Stop();
    startedTween = {};
}

void FocusOnBehavior::SetToTop() {
    SetPosition(GetTopValue());
}

void FocusOnBehavior::SetScrollTo(const Node* sceneNodeToFocusOn) {
    SetPosition(sceneNodeToFocusOn != nullptr ? GetScrollTarget(*sceneNodeToFocusOn) : GetTopValue());
}

void FocusOnBehavior::SetScrollAtEndOfFrame(Node* sceneNodeToFocusOn) {
    (void)StartRoutine(SetAtEndOfFrame(OptionalRef<Node>(sceneNodeToFocusOn)));
}

Routine FocusOnBehavior::SetAtEndOfFrame(OptionalRef<Node> node) {
    co_await engine::Wait::EndOfFrame();
    SetScrollTo(node.Get());
}

void FocusOnBehavior::OnFrame() {
    if (delay > 0) {
        // With a delay of 0.5 and frames of 0.2 seconds, the remainder goes 0.3, 0.1, -0.1, and
        // the scroll starts on the third frame.
        delay -= engine::Time::Delta();
        if (delay <= 0) {
            const Node* node = objectToFocusOn.Get();
            objectToFocusOn = nullptr;
            // ScrollTo takes a null node as a wish for the top, so a request whose node is no
            // longer there has to end here.
            if (node != nullptr) {
                ScrollTo(node);
            }
        }
    } else if (testFocus) {
        ScrollTo(testFocusSceneNode.Get());
    }
}

void SubsectionScroller::Describe(Archive& archive) {
    GRIX_FIELDS(archive, pageIndicators, scrollRect, leftChevron, rightChevron, navigationHeader);
    GRIX_METHODS(archive, OnLeftButton, OnRightButton);
}

// Stores the request without scrolling. A second call before the next OnFrame replaces the first,
// and only the last index is scrolled to.
void SubsectionScroller::Show(int subsections, int current, std::function<void(int)> scrolled) {
    numSubsections = subsections;
    onScroll = std::move(scrolled);
    if (Node* header = navigationHeader.Get()) {
        header->SetActive(subsections > 1);
    }
    if (PageIndicators* dots = pageIndicators.Get()) {
        dots->Setup(subsections);
    }
    scrollToIndex = current;
    doScroll = true;
}

void SubsectionScroller::OnFrame() {
    if (doScroll) {
        doScroll = false;
        (void)StartRoutine(ScrollAfterLayout(scrollToIndex));
    }
}

engine::Routine SubsectionScroller::ScrollAfterLayout(int index) {
    co_await engine::Wait::NextFrame();
    scrollRect->FocusOnChildIndex(index, true);
    UpdateState(index);
    // The callback runs for the opening position too, not just for later presses of the chevrons.
    if (onScroll) {
        onScroll(index);
    }
}

// With 3 subsections, target 0 shows the right chevron alone, 1 shows both and 2 the left alone.
// With one subsection or none, target 0 hides both.
void SubsectionScroller::UpdateState(int target) {
    if (PageIndicators* dots = pageIndicators.Get()) {
        dots->SetCurrentPage(target);
    }
    if (Node* left = leftChevron.Get()) {
        left->SetActive(target > 0);
    }
    if (Node* right = rightChevron.Get()) {
        right->SetActive(target < numSubsections - 1);
    }
}

void SubsectionScroller::OnLeftButton() {
    ScrollBy(-1);
}

void SubsectionScroller::OnRightButton() {
    ScrollBy(1);
}

void SubsectionScroller::ScrollBy(int step) {
    // Counts from the target closest to the view now, not from a stored index, so a step is right
    // after the view was dragged by hand. With 3 subsections, a step of 1 from index 2 gives 3 and
    // does nothing.
    const int target = scrollRect->GetClosestTargetIndex() + step;
    if (target < 0 || target > numSubsections - 1) {
        return;
    }
    scrollRect->FocusOnChildIndex(target, false);
    if (onScroll) {
        onScroll(target);
    }
    UpdateState(target);
}

void CollapsingPanel::Describe(Archive& archive) {
    GRIX_FIELDS(archive, content, expandOnEnable, expandOnAwake, arrow, onExpand, onCollapse, onDone);
    GRIX_METHODS(archive, ToggleCollapse);
}

bool CollapsingPanel::IsExpanded() const {
    return content->IsActiveInHierarchy();
}

void CollapsingPanel::ToggleCollapse() {
    // Reads the content's own switch, unlike IsExpanded, which is also false while a parent is
    // inactive. The toggle therefore works under a hidden parent.
    const bool expand = !content->IsActive();
    content->SetActive(expand);
    // Remembers the new state, so that disabling and enabling the panel again does not undo the
    // toggle in OnEnable.
    expandOnEnable = expand;
    if (expand) {
        onExpand();
    } else {
        onCollapse();
    }
    invokeOnDoneNextUpdate = true;
    if (arrow) {
        Vector3 angles = arrow->LocalEulerAngles();
        // Mirrors the arrow: 90 degrees becomes -90, and the next toggle turns it back. An arrow
        // at 0 or 180 would look the same either way.
        angles.z = -angles.z;
        arrow->SetLocalEulerAngles(angles);
    }
}

void CollapsingPanel::OnCreate() {
    if (!content) {
        return;
    }
    if (expandOnAwake && !content->IsActive()) {
        ToggleCollapse();
        onExpand();
    }
}

void CollapsingPanel::OnEnable() {
    if (!content) {
        return;
    }
    if (content->IsActive() != expandOnEnable) {
        ToggleCollapse();
    } else if (IsExpanded()) {
        // The state already matches and no toggle raises the event, so an expanded panel announces
        // itself here whenever it is enabled.
        onExpand();
    }
}

void CollapsingPanel::OnFrame() {
    if (invokeOnDoneNextUpdate) {
        // Reset before the event, so that a handler which toggles the panel again gets its own
        // onDone on the next frame.
        invokeOnDoneNextUpdate = false;
        onDone();
    }
}

void LayoutGroupsRebuilder::Describe(Archive& archive) {
    GRIX_FIELDS(archive, verticalLayoutGroups, gridLayoutGroups);
}

void LayoutGroupsRebuilder::RebuildLayout() {
    for (const Ref<engine::Column>& group : verticalLayoutGroups) {
        if (group) {
            engine::Layout::RebuildNow(group->GetNode());
        }
    }
    for (const Ref<engine::Grid>& group : gridLayoutGroups) {
        if (group) {
            engine::Layout::RebuildNow(group->GetNode());
        }
    }
}

void LayoutGroupsRebuilder::OnFrame() {
    if (rebuildNNextUpdates > 0) {
        // One rebuild a frame: a count of 3 rebuilds on three successive frames, which lets sizes
        // that depend on one another settle.
        --rebuildNNextUpdates;
        RebuildLayout();
    }
}

}  // namespace grix
