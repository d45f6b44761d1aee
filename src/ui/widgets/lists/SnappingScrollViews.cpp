/*
 * Lets scroll views sit inside other scroll views and lets a horizontal one come to rest with a
 * child centred. Each drag is given either to the view or to its ancestors when it begins, and a
 * flag holds that choice until the drag ends. The snapping view turns its children's centres into
 * scroll positions, measured afresh at each search, and picks one by side and distance when a drag
 * ends. It then glides there or jumps. Two small components at the end slide a view to its start
 * once and hand a view's rectangle to a copying component.
 */
#include "ui/widgets/lists/SnappingScrollViews.h"

#include <algorithm>
#include <cmath>

#include "base/Archive.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "ui/framework/UiSounds.h"
#include "ui/widgets/lists/CopyRectTransform.h"

namespace grix {

namespace ScrollRouting {

// True when the drag runs mainly along an axis this view does not scroll: for a horizontal-only
// view, a delta of (3, 8) gives true and (8, 3) false. Both comparisons are strict, so an exact
// diagonal stays with the view, as does any drag on a view that scrolls both ways.
bool GoesAcross(const engine::ScrollView& view, const Vector2& delta) {
    const float across = std::abs(delta.x);
    const float along = std::abs(delta.y);
    return (!view.horizontal && across > along) || (!view.vertical && across < along);
}

// Starts at the parent, so the sender does not call itself, and goes on to the root: every drag
// handler on the way gets the event, not just the nearest.
void ToAncestors(const Node& node, void (engine::IDragHandler::*handler)(PointerEvent&), PointerEvent& event) {
    for (const Node* ancestor = node.Parent(); ancestor != nullptr; ancestor = ancestor->Parent()) {
        for (engine::IDragHandler* target : ancestor->GetComponents<engine::IDragHandler>()) {
            (target->*handler)(event);
        }
    }
}

}  // namespace ScrollRouting

namespace {

using engine::IDragHandler;

constexpr float kFlickSpeed = 250;
constexpr float kGlideSeconds = 0.25f;

}  // namespace

// ScrollRectInScrollRect

void ScrollRectInScrollRect::OnPotentialDrag(PointerEvent& event) {
    // No direction is known yet, so both sides are told; OnBeginDrag picks one of them.
    ScrollRouting::ToAncestors(GetNode(), &IDragHandler::OnPotentialDrag, event);
    ScrollView::OnPotentialDrag(event);
}

void ScrollRectInScrollRect::OnBeginDrag(PointerEvent& event) {
    // Decided once per drag. Testing again in OnDrag could split one gesture, leaving a side with
    // a begin and no end.
    routeToParent = ScrollRouting::GoesAcross(*this, event.delta);
    if (routeToParent) {
        ScrollRouting::ToAncestors(GetNode(), &IDragHandler::OnBeginDrag, event);
    } else {
        ScrollView::OnBeginDrag(event);
    }
}

void ScrollRectInScrollRect::OnDrag(PointerEvent& event) {
    if (routeToParent) {
        ScrollRouting::ToAncestors(GetNode(), &IDragHandler::OnDrag, event);
    } else {
        ScrollView::OnDrag(event);
    }
}

void ScrollRectInScrollRect::OnEndDrag(PointerEvent& event) {
    if (routeToParent) {
        ScrollRouting::ToAncestors(GetNode(), &IDragHandler::OnEndDrag, event);
    } else {
        ScrollView::OnEndDrag(event);
    }
    // Cleared only after the end has been sent to the side that got the begin.
    routeToParent = false;
}

// ScrollRectWithSnap

void ScrollRectWithSnap::Describe(Archive& archive) {
    ScrollView::Describe(archive);
    GRIX_FIELDS(archive, playSoundEffectOnSnap);
}

void ScrollRectWithSnap::OnEnable() {
    ScrollView::OnEnable();
    currentTarget = HorizontalPosition();
}

void ScrollRectWithSnap::OnFrame() {
    if (scrollSequenceOnUpdate) {
        // The flag is cleared first, so one instant jump starts one routine and not one per frame.
        scrollSequenceOnUpdate = false;
        (void)StartRoutine(DelayedScollToSequence(currentTarget));
    }
}

engine::Routine ScrollRectWithSnap::DelayedScollToSequence(float target) {
    SetHorizontalPosition(target);
    co_await engine::Wait::NextFrame();
    // Set a second time a frame later, so that a position changed in between does not last.
    SetHorizontalPosition(target);
}

void ScrollRectWithSnap::ScrollToCurrentTarget() {
    (void)StartRoutine(DelayedScollToSequence(currentTarget));
}

// The scroll position that puts the child's centre in the middle of the view. With a content 1000
// wide, a view of 200 and a centre 300 from the left, it is (300 - 100) / 800 = 0.25. A child near
// an end can fall outside 0 to 1: a centre at 50 gives -0.0625.
float ScrollRectWithSnap::CentringPosition(const Node& child) const {
    // The child's centre from the content's left edge, whatever the anchors that its layout gave it.
    const RectTransform& content = Content();
    const RectTransform* rect = child.FindRect();
    // The local position is that of the pivot; this moves it to the middle. A pivot of 0 on a
    // child 100 wide adds 50.
    const float centre = child.LocalPosition().x + (rect != nullptr ? (0.5f - rect->Pivot().x) * rect->Width() : 0);
    const float fromLeft = centre - content.LocalRect().Min().x;
    const float window = GetRect().Width();
    const float room = content.Width() - window;
    // A content as wide as the view has nowhere to go: every child is shown from the start.
    return room != 0 ? (fromLeft - window / 2) / room : 0;
}

// One entry per child, in child order and unclamped, so an index here is also a child index.
std::vector<float> ScrollRectWithSnap::GetTargets() const {
    std::vector<float> targets;
    const Node& content = Content().GetNode();
    targets.reserve(static_cast<size_t>(content.ChildCount()));
    for (const Node* child : content.Children()) {
        targets.push_back(CentringPosition(*child));
    }
    return targets;
}

float ScrollRectWithSnap::FindClosest(bool left, bool right, int& index) const {
    return FindClosest(left, right, index, HorizontalPosition());
}

// Finds the nearest target on the permitted sides of `current`. With targets 0, 0.5 and 1 and a
// current of 0.6, left gives 0.5, right gives 1 and both give 0.5. A target equal to `current`
// passes on either side, and of two equally near the earlier wins.
float ScrollRectWithSnap::FindClosest(bool left, bool right, int& index, float current) const {
    const std::vector<float> targets = GetTargets();
    index = left ? 0 : static_cast<int>(targets.size()) - 1;
    // Without children only the right side leaves index -1; it then stays at the first place, 0.
    index = std::max(index, 0);
    // The answer when no target lies on the wanted side: the first child if left is allowed,
    // otherwise the last.
    float result = index < static_cast<int>(targets.size()) ? targets[static_cast<size_t>(index)] : 0;
    float best = 100;
    for (size_t i = 0; i < targets.size(); ++i) {
        const float target = targets[i];
        const float distance = std::abs(target - current);
        if (distance < best && ((target >= current && right) || (target <= current && left))) {
            index = static_cast<int>(i);
            // Distance is measured to the raw target, but the result is held within the scroll
            // range: -0.0625 is returned as 0.
            result = std::clamp(target, 0.0f, 1.0f);
            best = distance;
        }
    }
    return result;
}

int ScrollRectWithSnap::GetClosestTargetIndex() const {
    return GetClosestTargetIndex(HorizontalPosition());
}

int ScrollRectWithSnap::GetClosestTargetIndex(float pos) const {
    int index = 0;
    FindClosest(true, true, index, pos);
    return index;
}

float ScrollRectWithSnap::GetCurrentIndexFraction() const {
    const std::vector<float> targets = GetTargets();
    const float position = HorizontalPosition();
    // Maps the span from first to last target onto the child indices: targets 0.1, 0.5 and 0.9 at
    // position 0.3 give 0.2 / 0.8 * 2 = 0.5, halfway between the first two. The check also keeps
    // the division from a zero span.
    if (targets.size() >= 2 && targets.back() - targets.front() > 0) {
        return (position - targets.front()) / (targets.back() - targets.front()) *
               static_cast<float>(targets.size() - 1);
    }
    return position * static_cast<float>(Content().GetNode().ChildCount() - 1);
}

void ScrollRectWithSnap::ScrollToPrevious() {
    int index = 0;
    const float target = FindClosest(true, false, index);
    ScrollTo(target, false, index);
}

void ScrollRectWithSnap::ScrollToNext() {
    int index = 0;
    const float target = FindClosest(false, true, index);
    ScrollTo(target, false, index);
}

void ScrollRectWithSnap::ScrollToClosest() {
    int index = 0;
    const float target = FindClosest(true, true, index);
    ScrollTo(target, false, index);
}

void ScrollRectWithSnap::ScrollTo(float target, bool instant, int index) {
    ScrollTo(target, instant);
    // Raised as soon as the scroll is started, so with a glide the view has not arrived yet.
    onScrollToTarget(index);
}

void ScrollRectWithSnap::FocusOnChildIndex(int index, bool instant) {
    const Node& content = Content().GetNode();
    if (content.ChildCount() == 0) {
        return;
    }
    // An index out of range goes to the nearest end: 9 among 5 children becomes 4.
    const int child = std::clamp(index, 0, content.ChildCount() - 1);
    ScrollTo(CentringPosition(content.GetChild(child)), instant, child);
}

// Moves without raising `onScrollToTarget`; the overload with an index adds that.
void ScrollRectWithSnap::ScrollTo(float target, bool instant) {
    const float previous = currentTarget;
    currentTarget = target;
    if (instant) {
        SetHorizontalPosition(target);
        // OnFrame applies the position again through the routine.
        scrollSequenceOnUpdate = true;
        return;
    }
    // Compares children, not positions, so falling back to the same child is silent. `previous`
    // has to be read before `currentTarget` is overwritten.
    if (playSoundEffectOnSnap && GetClosestTargetIndex(previous) != GetClosestTargetIndex(target)) {
        PlaySnapSound();
    }
    currentTween = Tweens::Value(*this, HorizontalPosition(), target, kGlideSeconds, [this](float position) {
                       SetHorizontalPosition(position);
                   }).Eased(Ease::ExpoOut);
}

void ScrollRectWithSnap::PlaySnapSound() const {
    PlayUiSound(UiSound::ShortSwoosh);
}

void ScrollRectWithSnap::OnPotentialDrag(PointerEvent& event) {
    ScrollRouting::ToAncestors(GetNode(), &IDragHandler::OnPotentialDrag, event);
    ScrollView::OnPotentialDrag(event);
}

void ScrollRectWithSnap::OnBeginDrag(PointerEvent& event) {
    routeToParent = ScrollRouting::GoesAcross(*this, event.delta);
    if (routeToParent) {
        ScrollRouting::ToAncestors(GetNode(), &IDragHandler::OnBeginDrag, event);
        return;
    }
    // A glide still running would keep setting the position against the drag.
    currentTween.Stop();
    currentTween = {};
    ScrollView::OnBeginDrag(event);
}

void ScrollRectWithSnap::OnDrag(PointerEvent& event) {
    if (routeToParent) {
        ScrollRouting::ToAncestors(GetNode(), &IDragHandler::OnDrag, event);
    } else {
        ScrollView::OnDrag(event);
    }
}

void ScrollRectWithSnap::OnEndDrag(PointerEvent& event) {
    if (routeToParent) {
        ScrollRouting::ToAncestors(GetNode(), &IDragHandler::OnEndDrag, event);
        routeToParent = false;
        // The drag moved another view, so this one must not snap.
        return;
    }
    ScrollView::OnEndDrag(event);
    routeToParent = false;
    const float speed = Velocity().x;
    // A positive speed leads to a child on the left and a negative one to the right: 300 goes to
    // the previous, -300 to the next, 100 to the closest.
    if (speed > kFlickSpeed) {
        ScrollToPrevious();
    } else if (speed < -kFlickSpeed) {
        ScrollToNext();
    } else {
        ScrollToClosest();
    }
}

// ScrollRectWithSnapInScrollRect

void ScrollRectWithSnapInScrollRect::OnPotentialDrag(PointerEvent& event) {
    // The pager forwards it once more: the views around get it twice.
    ScrollRouting::ToAncestors(GetNode(), &IDragHandler::OnPotentialDrag, event);
    ScrollRectWithSnap::OnPotentialDrag(event);
}

void ScrollRectWithSnapInScrollRect::OnBeginDrag(PointerEvent& event) {
    // The base class repeats this test on the same delta, so a drag handed to it is one it keeps
    // for itself.
    routeToParentWithSnap = ScrollRouting::GoesAcross(*this, event.delta);
    if (routeToParentWithSnap) {
        ScrollRouting::ToAncestors(GetNode(), &IDragHandler::OnBeginDrag, event);
    } else {
        ScrollRectWithSnap::OnBeginDrag(event);
    }
}

void ScrollRectWithSnapInScrollRect::OnDrag(PointerEvent& event) {
    if (routeToParentWithSnap) {
        ScrollRouting::ToAncestors(GetNode(), &IDragHandler::OnDrag, event);
    } else {
        ScrollRectWithSnap::OnDrag(event);
    }
}

void ScrollRectWithSnapInScrollRect::OnEndDrag(PointerEvent& event) {
    if (routeToParentWithSnap) {
        ScrollRouting::ToAncestors(GetNode(), &IDragHandler::OnEndDrag, event);
    } else {
        ScrollRectWithSnap::OnEndDrag(event);
    }
    routeToParentWithSnap = false;
}

// PreviewScrollSection

void PreviewScrollSection::Describe(Archive& archive) {
    GRIX_FIELDS(archive, duration, startPos);
}

void PreviewScrollSection::OnStart() {
    scrollRect = GetComponent<engine::ScrollView>();
}

void PreviewScrollSection::OnFrame() {
    if (isDone || !scrollRect.Get()) {
        return;
    }
    elapsedTime += engine::Time::Delta();
    // Linear run to 0: from 0.4 over 2 s, after 0.5 s the progress is 0.25 and the position 0.3. A
    // duration of 0 or less finishes on the first frame.
    const float progress = duration > 0 ? std::clamp(elapsedTime / duration, 0.0f, 1.0f) : 1.0f;
    const float position = startPos + (0 - startPos) * progress;
    scrollRect->SetHorizontalPosition(position);
    if (position <= 0) {
        // From here on the position is left alone, so the user can scroll.
        isDone = true;
    }
}

// ScalingListPage

void ScalingListPage::Describe(Archive& archive) {
    GRIX_FIELDS(archive, container, sourceTransform);
}

void ScalingListPage::OnCreate() {
    copyRectTransform = GetComponent<CopyRectTransform>();
    UpdateTransform();
}

void ScalingListPage::Init(engine::ScrollView& scrollRect) {
    sourceTransform = &scrollRect.GetNode().GetRect();
    UpdateTransform();
}

// Called from both OnCreate and Init, since either may bring the missing half; until both
// references are there it does nothing.
void ScalingListPage::UpdateTransform() {
    if (sourceTransform.Get() && copyRectTransform.Get()) {
        copyRectTransform->sourceTransform = sourceTransform.Get();
    }
}

}  // namespace grix
