#include "ui/widgets/lists/ScrollCulling.h"

#include <algorithm>

#include "base/Archive.h"
#include "engine/render/components/Renderer.h"
#include "engine/scene/Methods.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SubtreeVersion.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/controls/ScrollView.h"

namespace grix {
namespace {

// Corners: bottom-left, top-left, top-right, bottom-right.
constexpr int kBottomLeft = 0;
constexpr int kTopRight = 2;

template <class T>
void Remove(std::vector<T*>& list, const T& item) {
    std::erase(list, &item);
}

template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) {
        list.push_back(&item);
    }
}

/// The nearest T from this node's parent upwards.
template <class T>
T* FindAbove(const Node& node) {
    const Node* parent = node.Parent();
    return parent != nullptr ? parent->GetComponentInParent<T>(true) : nullptr;
}

bool HasHandlers(const engine::TemplateEvent<bool>& event) {
    return event.HasTemplateCalls() || event.HasSubscribers();
}

/// The T on the active nodes from `node` down, leaving out what lies below another cullable element: that one culls
/// itself, as a child of this one.
template <class T>
void CollectOwn(const Node& node, std::vector<Ref<T>>& found) {
    for (T* component : node.GetComponents<T>()) {
        found.emplace_back(component);
    }
    for (int index = 0; index < node.ChildCount(); ++index) {
        const Node& child = node.GetChild(index);
        if (!child.IsActive()) {
            continue;
        }
        if (const auto* nested = child.GetComponent<ScrollRectCullableElement>();
            nested != nullptr && nested->IsEnabled()) {
            continue;
        }
        CollectOwn(child, found);
    }
}

}  // namespace

// ScrollRectElementCuller

void ScrollRectElementCuller::Describe(Archive& archive) {
    GRIX_FIELDS(archive, scrollRect, isCullerEnabled);
}

void ScrollRectElementCuller::Init() {
    if (!scrollRect.Get() || visibleArea.Get()) {
        return;
    }
    scrollRect->onValueChanged.Unsubscribe(this, &ScrollRectElementCuller::OnScrollValueChanged);
    scrollRect->onValueChanged.Subscribe(this, &ScrollRectElementCuller::OnScrollValueChanged);
    visibleArea = &scrollRect->GetNode().GetRect();
}

void ScrollRectElementCuller::AddElement(ScrollRectCullableElement& element) {
    AddOnce(elements, element);
}

void ScrollRectElementCuller::RemoveElement(ScrollRectCullableElement& element) {
    Remove(elements, element);
}

void ScrollRectElementCuller::AddElement(ScrollRectCullableElement2& element) {
    AddOnce(elements2, element);
}

void ScrollRectElementCuller::RemoveElement(ScrollRectCullableElement2& element) {
    Remove(elements2, element);
}

void ScrollRectElementCuller::OnScrollValueChanged(const Vector2& /*position*/) {
    CullElements();
}

void ScrollRectElementCuller::CullNextFrame(ScrollRectCullableElement& element) {
    const auto same = [&element](const Pending& entry) { return entry.element.Get() == &element; };
    if (std::ranges::find_if(pending, same) == pending.end()) {
        pending.push_back({&element, engine::Time::FrameCount()});
    }
}

void ScrollRectElementCuller::CullElements() {
    Init();
    if (!visibleArea.Get()) {
        return;
    }
    // Everything is culled now; what asks again during this cull is culled again later.
    pending.clear();
    visibleAreaCorners = visibleArea->WorldCorners();
    Cull(elements);
    Cull(elements2);
}

bool ScrollRectElementCuller::IsVisible(const std::array<Vector3, 4>& e) const {
    const std::array<Vector3, 4>& a = visibleAreaCorners;
    return !isCullerEnabled || (e[kBottomLeft].x < a[kTopRight].x && e[kTopRight].x > a[kBottomLeft].x &&
                                e[kTopRight].y > a[kBottomLeft].y && e[kBottomLeft].y < a[kTopRight].y);
}

bool ScrollRectElementCuller::IsFullyVisible(const std::array<Vector3, 4>& e) const {
    // Edges that meet count as inside: an element as wide as the list (a store panel) stands exactly on its sides,
    // and would otherwise never be in full view. The margin takes up what the layout's arithmetic leaves over.
    constexpr float kEdge = 0.01f;
    const std::array<Vector3, 4>& a = visibleAreaCorners;
    return a[kTopRight].x + kEdge >= e[kTopRight].x && e[kBottomLeft].x + kEdge >= a[kBottomLeft].x &&
           a[kBottomLeft].y <= e[kBottomLeft].y + kEdge && e[kTopRight].y <= a[kTopRight].y + kEdge;
}

template <class TElement>
void ScrollRectElementCuller::Cull(const std::vector<TElement*>& list) {
    // An event handler may add or remove elements while they are culled.
    const std::vector<TElement*> snapshot = list;
    for (TElement* element : snapshot) {
        if (std::find(list.begin(), list.end(), element) == list.end() || element->GetRectTransform() == nullptr) {
            continue;
        }
        workerCorners = element->GetRectTransform()->WorldCorners();
        const bool visible = IsVisible(workerCorners);
        const bool fullyVisible = IsFullyVisible(workerCorners);
        if constexpr (std::same_as<TElement, ScrollRectCullableElement>) {
            // What arrived below a hidden element since it was read, such as a creature's model that its card loaded
            // out of sight, is hidden with it: no mask clips a model.
            if (!visible) {
                element->RefreshChangedContent();
            }
        }
        element->SetVisible(visible);
        element->SetFullyVisible(fullyVisible);
        if constexpr (std::same_as<TElement, ScrollRectCullableElement>) {
            if (visible) {
                element->RefreshChangedContent();
            }
        }
        if (!element->GetChildren().empty()) {
            Cull(element->GetChildren());
        }
    }
}

void ScrollRectElementCuller::OnLateFrame() {
    time += engine::Time::Delta();
    if (time > 2) {
        time = 0;
        CullElements();
    }
    if (forceRefreshCounter.HasCounts()) {
        CullElements();
        forceRefreshCounter.ReduceByOneCount();
    }
    // Only the elements whose content changed are looked at again, once the layout has placed that content.
    const std::int64_t frame = engine::Time::FrameCount();
    std::vector<ScrollRectCullableElement*> due;
    std::erase_if(pending, [&](const Pending& entry) {
        if (entry.element.Get() == nullptr) {
            return true;
        }
        if (entry.frame >= frame) {
            return false;
        }
        due.push_back(entry.element.Get());
        return true;
    });
    if (!due.empty()) {
        Init();
        if (visibleArea.Get()) {
            visibleAreaCorners = visibleArea->WorldCorners();
            Cull(due);
        }
    }
}

void ScrollRectElementCuller::OnDestroy() {
    if (scrollRect.Get()) {
        scrollRect->onValueChanged.Unsubscribe(this, &ScrollRectElementCuller::OnScrollValueChanged);
    }
}

// ScrollRectCullableElement

void ScrollRectCullableElement::Describe(Archive& archive) {
    GRIX_FIELDS(archive, onSetVisible, onSetFullyVisible, eventsOnlyOnChange);
}

void ScrollRectCullableElement::OnEnable() {
    firstFrame = true;
    // A pooled element comes back under another list's element: it is culled with that one from now on.
    ScrollRectCullableElement* above = FindAbove<ScrollRectCullableElement>(GetNode());
    const bool moved =
        above != nullptr
            ? above != parent.Get()
            : parent.Get() != nullptr || owner.Get() != GetNode().GetComponentInParent<ScrollRectElementCuller>(true);
    if (moved || (!parent.Get() && !owner.Get())) {
        AttachToOwner();
    }
}

void ScrollRectCullableElement::AttachToOwner() {
    DetachFromOwner();
    parent = FindAbove<ScrollRectCullableElement>(GetNode());
    if (parent.Get()) {
        parent->AddChild(*this);
    } else {
        owner = GetNode().GetComponentInParent<ScrollRectElementCuller>(true);
        if (owner.Get()) {
            owner->AddElement(*this);
        }
    }
    RefreshContent();
}

void ScrollRectCullableElement::DetachFromOwner() {
    if (parent.Get()) {
        parent->RemoveChild(*this);
    } else if (owner.Get()) {
        owner->RemoveElement(*this);
    }
    parent = nullptr;
    owner = nullptr;
}

void ScrollRectCullableElement::AddChild(ScrollRectCullableElement& child) {
    AddOnce(children, child);
}

void ScrollRectCullableElement::RemoveChild(ScrollRectCullableElement& child) {
    Remove(children, child);
}

void ScrollRectCullableElement::RefreshContent() {
    rectTransform = GetNode().FindRect();
    ReadCanvasRenderers();
    ReadRenderers();
    contentVersion = engine::SubtreeVersion(GetNode());
}

void ScrollRectCullableElement::RefreshChangedContent() {
    // A list scrolls far more often than its tree changes, and searching each visible element's tree on every cull
    // was most of a scroll frame.
    if (rectTransform == nullptr || contentVersion != engine::SubtreeVersion(GetNode())) {
        RefreshContent();
    }
}

void ScrollRectCullableElement::ReadCanvasRenderers() {
    canvasRenderers.clear();
    CollectOwn(GetNode(), canvasRenderers);
}

void ScrollRectCullableElement::ReadRenderers() {
    renderers.clear();
    CollectOwn(GetNode(), renderers);
}

void ScrollRectCullableElement::SetVisible(bool visible) {
    bool contentChanged = false;
    if (HasHandlers(onSetVisible) && (visible != wasVisible || !eventsOnlyOnChange || firstFrame)) {
        const std::uint64_t before = engine::SubtreeVersion(GetNode());
        onSetVisible(visible);
        // A handler that put other content below it (a pooled card that may come with its graphics hidden) has them
        // read again, so that they too are shown or hidden now; the elements within that content stand where the
        // layout puts them only from the next frame, so the culler looks at them again then.
        contentChanged = engine::SubtreeVersion(GetNode()) != before;
        if (contentChanged) {
            CullAgainNextFrame();
        }
    }
    const auto destroyed = [](const auto& list) {
        return std::any_of(list.begin(), list.end(), [](const auto& item) { return item.Get() == nullptr; });
    };
    if (visible != wasVisible || contentChanged || destroyed(canvasRenderers)) {
        ReadCanvasRenderers();
    }
    if (visible != wasVisible || contentChanged || destroyed(renderers)) {
        ReadRenderers();
    }
    const float alpha = visible ? 1.0f : 0.0f;
    for (const Ref<engine::Graphic>& graphic : canvasRenderers) {
        if (graphic.Get() && graphic->RendererAlpha() != alpha) {
            graphic->SetRendererAlpha(alpha);
        }
    }
    for (const Ref<engine::Renderer>& renderer : renderers) {
        if (renderer.Get() && renderer->IsEnabled() != visible) {
            renderer->SetEnabled(visible);
        }
    }
    wasVisible = visible;
    firstFrame = false;
}

void ScrollRectCullableElement::ResendVisibility() {
    firstFrame = true;
    CullAgainNextFrame();
}

void ScrollRectCullableElement::CullAgainNextFrame() {
    ScrollRectCullableElement* top = this;
    while (top->parent.Get() != nullptr) {
        top = top->parent.Get();
    }
    if (ScrollRectElementCuller* culler = top->owner.Get()) {
        culler->CullNextFrame(*top);
    }
}

void ScrollRectCullableElement::SetFullyVisible(bool visible) {
    if (visible == wasFullyVisible || !HasHandlers(onSetFullyVisible)) {
        return;
    }
    wasFullyVisible = visible;
    onSetFullyVisible(visible);
}

// ScrollRectCullableElement2

void ScrollRectCullableElement2::Describe(Archive& archive) {
    GRIX_FIELDS(archive, canvasGroup, onSetVisible, onSetFullyVisible);
}

void ScrollRectCullableElement2::AttachToOwner() {
    parent = FindAbove<ScrollRectCullableElement2>(GetNode());
    if (parent.Get()) {
        parent->AddChild(*this);
    } else {
        owner = GetNode().GetComponentInParent<ScrollRectElementCuller>(true);
        if (owner.Get()) {
            owner->AddElement(*this);
        }
    }
    RefreshContent();
}

void ScrollRectCullableElement2::DetachFromOwner() {
    if (parent.Get()) {
        parent->RemoveChild(*this);
    } else if (owner.Get()) {
        owner->RemoveElement(*this);
    }
    parent = nullptr;
    owner = nullptr;
}

void ScrollRectCullableElement2::AddChild(ScrollRectCullableElement2& child) {
    AddOnce(children, child);
}

void ScrollRectCullableElement2::RemoveChild(ScrollRectCullableElement2& child) {
    Remove(children, child);
}

void ScrollRectCullableElement2::RefreshContent() {
    rectTransform = GetNode().FindRect();
}

void ScrollRectCullableElement2::SetVisible(bool visible) {
    onSetVisible(visible);
    const float alpha = visible ? 1.0f : 0.0f;
    if (canvasGroup.Get() && canvasGroup->Alpha() != alpha) {
        canvasGroup->SetAlpha(alpha);
    }
}

void ScrollRectCullableElement2::SetFullyVisible(bool visible) {
    if (visible == wasFullyVisible || !HasHandlers(onSetFullyVisible)) {
        return;
    }
    wasFullyVisible = visible;
    onSetFullyVisible(visible);
}

// CullablePlaceholderElement

void CullablePlaceholderElement::Describe(Archive& archive) {
    GRIX_METHODS(archive, OnSetVisible);
}

void CullablePlaceholderElement::OnSetVisible(bool visible) {
    if (onSetVisible) {
        onSetVisible(visible);
    }
}

// UiElementCuller

void UiElementCuller::Describe(Archive& archive) {
    GRIX_FIELDS(archive, elementRoot, visibleArea);
}

void UiElementCuller::OnFrame() {
    if (!elementRoot.Get() || !visibleArea.Get() || elementRoot->ChildCount() == 0) {
        return;
    }
    areaCorners = visibleArea->WorldCorners();
    for (Node* child : elementRoot->Children()) {
        const RectTransform* rect = child->FindRect();
        if (rect == nullptr) {
            continue;
        }
        childCorners = rect->WorldCorners();
        const bool visible = childCorners[kTopRight].y > areaCorners[kBottomLeft].y &&
                             childCorners[kBottomLeft].y < areaCorners[kTopRight].y;
        setVisible(*child, visible);
    }
}

}  // namespace grix
