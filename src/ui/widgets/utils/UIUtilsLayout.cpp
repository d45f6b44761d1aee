/*
 * Turns the place of a UI element into the normalized position at which a ScrollView shows it, and
 * gathers small canvas and layout chores. The scroll functions measure how far the element lies
 * from the content's edge, then divide by the room to scroll, which is the content's length minus
 * the view's. Vertical values run from 1 at the top to 0 at the bottom, horizontal ones from 0 at
 * the left to 1 at the right. Rects are read as they stand at the call, so a pending layout has to
 * be rebuilt first, for instance with ForceRelayoutSmart.
 */
#include "ui/widgets/utils/UIUtilsLayout.h"

#include "core/engine/RenderUtil.h"
#include "core/logging/GrixCrashlytics.h"
#include "core/logging/GrixLogger.h"
#include "engine/render/Screen.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/layout/Layout.h"
#include "engine/ui/layout/LayoutGroup.h"

namespace grix::UIUtils {
namespace {

// Caps the climb through the parents in the two functions that walk up to the content, so it ends
// even when the content is never met.
constexpr int kMaxAncestors = 100;

// Half the view's length moves the target from the view's leading edge to its centre.
float Middle(FocusOn focusOn, float length) {
    return focusOn == FocusOn::Middle ? length / 2 : 0;
}

// A content as long as its view has nowhere to scroll, and a share of no room would not be a number: it stays at its
// start.
float ShareOfRoom(float distance, float content, float window) {
    const float room = content - window;
    return room != 0 ? distance / room : 0;
}

// Here y is negative below the content's top, hence the + 1 that makes the top 1. With a view of
// 400, a content of 1000 and y at -500, Middle gives (-500 + 200) / 600 + 1 = 0.5. A positive
// offset moves the result towards the top. The clamp keeps targets near either end from scrolling
// past it.
float VerticalValue(const engine::ScrollView& scrollRect, float y, FocusOn focusOn, float offset) {
    const float window = scrollRect.GetRect().Height();
    const float content = scrollRect.Content().Height();
    return std::clamp(ShareOfRoom(y + Middle(focusOn, window) + offset, content, window) + 1, 0.0f, 1.0f);
}

/// Where the element's pivot stands from the top of the scroll view's content, in the content's units (negative below
/// it): the anchored position of a child anchored at the content's top, whatever the element's own anchors, as a
/// layout that stretches its children gives them.
float PivotFromContentTop(const engine::ScrollView& scrollRect, const RectTransform& element) {
    const Rect content = engine::WorldRectOf(scrollRect.Content());
    const Rect shown = engine::WorldRectOf(element);
    const float height = scrollRect.Content().Height();
    // World units per content unit, which takes out the canvas scale: a content 1000 high that
    // covers 500 in the world gives 0.5, and a pivot 100 world units below the top becomes -200. A
    // content without height falls back to 1 and avoids a division by zero.
    const float scale = height > 0 && content.height > 0 ? content.height / height : 1;
    const float pivot = shown.Min().y + element.Pivot().y * shown.height;
    return (pivot - content.Max().y) / scale;
}

/// How far a node's top edge stands above its parent's top edge (negative below it), in the parent's units, whatever
/// its anchors: a child anchored at its parent's top, centred on it or stretched over it alike.
float TopBelowParentTop(const Node& node) {
    // The local position is that of the pivot, and the rect's upper edge is measured from the same
    // pivot, so their sum is the top edge seen from the parent's pivot. With a position of -100,
    // an upper edge of 50 and a parent's upper edge of 300 the result is -350.
    const float top = node.LocalPosition().y + node.GetRect().LocalRect().Max().y;
    const Node* parent = node.Parent();
    const RectTransform* parentRect = parent != nullptr ? parent->FindRect() : nullptr;
    const float parentTop = parentRect != nullptr ? parentRect->LocalRect().Max().y : 0;
    return top - parentTop;
}

float LeftEdge(const RectTransform& rect, bool adjustForPivot) {
    // The size delta equals the width only while the left and right anchors coincide. At x 300
    // with pivot 0.5 and width 200 the left edge is 200.
    return rect.AnchoredPosition().x - (adjustForPivot ? rect.Pivot().x * rect.SizeDelta().x : 0);
}

float AbortVertical() {
    GrixCrashlytics::TrackError("GetNormalizedVerticalScrollValue2 aborted", "Invalid input");
    return 1;
}

}  // namespace

float GetNormalizedVerticalScrollValue(const engine::ScrollView& scrollRect, const RectTransform& objectToFocusOn,
                                       FocusOn focusOn) {
    return VerticalValue(scrollRect, PivotFromContentTop(scrollRect, objectToFocusOn), focusOn, 0);
}

float GetNormalizedVerticalScrollValue(const engine::ScrollView& scrollRect, const RectTransform& objectToFocusOn,
                                       const RectTransform& parent, const RectTransform* parentParent,
                                       FocusOn focusOn) {
    // Adds up anchored positions, so it holds only when each of these rects is anchored to the top
    // of its parent and the last parent lies directly in the content.
    const float y = objectToFocusOn.AnchoredPosition().y + parent.AnchoredPosition().y +
                    (parentParent != nullptr ? parentParent->AnchoredPosition().y : 0);
    return VerticalValue(scrollRect, y, focusOn, 0);
}

float GetNormalizedHorizontalScrollValue(const engine::ScrollView& scrollRect, const RectTransform& objectToFocusOn,
                                         FocusOn focusOn, bool clamped) {
    const float window = scrollRect.GetRect().Width();
    const float content = scrollRect.Content().Width();
    // Unclamped values may leave the range from 0 to 1: with a view of 400 and a content of 1000,
    // x at 100 gives about -0.17 for Middle.
    const float value = ShareOfRoom(objectToFocusOn.AnchoredPosition().x - Middle(focusOn, window), content, window);
    return clamped ? std::clamp(value, 0.0f, 1.0f) : value;
}

float GetNormalizedVerticalScrollValue2(const engine::ScrollView* scrollRect, const Node* objectToFocusOn,
                                        FocusOn focusOn, float offset) {
    const bool objectMissing = objectToFocusOn == nullptr || objectToFocusOn->IsDestroyed();
    const bool scrollMissing = scrollRect == nullptr || scrollRect->IsDestroyed();
    if (objectMissing) {
        GrixLogger::AddBreadcrumb("GetNormalizedVerticalScrollValue2: objectToFocusOn is NULL");
    }
    if (scrollMissing) {
        GrixLogger::AddBreadcrumb("GetNormalizedVerticalScrollValue2: scrollRect is NULL");
    }
    if (objectMissing || scrollMissing) {
        return AbortVertical();
    }

    const Node& contentNode = scrollRect->Content().GetNode();
    float top = TopBelowParentTop(*objectToFocusOn);
    const Node* parent = objectToFocusOn->Parent();
    int added = 0;
    // Sums the top offsets of the ancestors below the content. It also stops at a node without a
    // parent, whose own offset is not added.
    while (parent != nullptr && parent->Parent() != nullptr && parent != &contentNode && added < kMaxAncestors) {
        top += TopBelowParentTop(*parent);
        parent = parent->Parent();
        ++added;
    }
    if (objectToFocusOn->Parent() == nullptr) {
        GrixLogger::AddBreadcrumb("GetNormalizedVerticalScrollValue2: objectToFocusOn.transform.parent == null");
        GrixCrashlytics::TrackError("GetNormalizedVerticalScrollValue2 aborted", "Invalid input");
    } else if (parent == nullptr) {
        GrixLogger::AddBreadcrumb("GetNormalizedVerticalScrollValue2: parent == null");
        GrixCrashlytics::TrackError("GetNormalizedVerticalScrollValue2 aborted", "Invalid input");
    } else if (parent != &contentNode && parent->Parent() == nullptr) {
        GrixLogger::AddBreadcrumb("GetNormalizedVerticalScrollValue2: parent.transform.parent == null");
        GrixCrashlytics::TrackError("GetNormalizedVerticalScrollValue2 aborted", "Invalid input");
    }
    // Reached after the reports above as well: they do not end the call, and the value then comes
    // from the offsets summed so far.
    return VerticalValue(*scrollRect, top, focusOn, offset);
}

float GetNormalizedHorizontalScrollValue2(const engine::ScrollView* scrollRect, const Node* objectToFocusOn,
                                          FocusOn focusOn, bool adjustForPivot) {
    if (objectToFocusOn == nullptr || objectToFocusOn->IsDestroyed() || objectToFocusOn->Parent() == nullptr ||
        scrollRect == nullptr || scrollRect->IsDestroyed()) {
        // Bad input gives the left end and, unlike in the vertical counterpart, nothing is logged.
        return 0;
    }
    const Node& contentNode = scrollRect->Content().GetNode();
    float x = LeftEdge(objectToFocusOn->GetRect(), adjustForPivot);
    int added = 0;
    // An object outside the content is measured up to the root of its scene.
    for (const Node* parent = objectToFocusOn->Parent();
         parent != nullptr && parent != &contentNode && added < kMaxAncestors; parent = parent->Parent(), ++added) {
        x += LeftEdge(parent->GetRect(), adjustForPivot);
    }
    const float window = scrollRect->GetRect().Width();
    const float content = scrollRect->Content().Width();
    return std::clamp(ShareOfRoom(x - Middle(focusOn, window), content, window), 0.0f, 1.0f);
}

engine::Canvas* FindCanvasRecusive(const Node& transform) {
    return FindFirstComponentInParents<engine::Canvas>(&transform);
}

void InheritSortingLayer(Node& transform, bool rootCanBeBaseCanvas) {
    // With false the search starts at the parent, so a canvas on the node itself cannot become its
    // own source. A root node then has nowhere to start and keeps its layer.
    const Node* from = rootCanBeBaseCanvas ? &transform : transform.Parent();
    if (from != nullptr) {
        InheritSortingLayer(*from, transform);
    }
}

void InheritSortingLayer(const Node& from, Node& to) {
    if (engine::Canvas* canvas = FindCanvasRecusive(from)) {
        RenderUtil::SetSortingLayer(to, canvas->sortingLayer.Name());
    }
}

void NestedCanvasBugWorkaround(Node& transform) {
    const Vector3 position = transform.LocalPosition();
    // The two positions differ, so at least one of these writes changes the value wherever the
    // node stood; the last write puts it back.
    transform.SetLocalPosition({1, 1, 1});
    transform.SetLocalPosition({0, 0, 0});
    transform.SetLocalPosition(position);
}

void RefreshUI(Node& sceneNode) {
    engine::Layout::RebuildNow(sceneNode);
}

void RebuildLayoutGroupHorizontal(Node& sceneNode) {
    if (!sceneNode.IsActiveInHierarchy()) {
        return;
    }
    // Marks the node before the rebuild, which RefreshUI does not do; inactive nodes are left
    // alone.
    engine::Layout::MarkDirty(sceneNode);
    engine::Layout::RebuildNow(sceneNode);
}

void FillParent(Node& node) {
    RectTransform& rect = node.GetOrAddComponent<RectTransform>();
    // Anchors in opposite corners with zero offsets make the rect follow its parent's size from
    // now on.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetOffsets({0, 0}, {0, 0});
}

void ForceRelayoutSmart(Node& sourceRect) {
    // Starts from the outermost connected layout group, since a changed child size can move its
    // siblings and resize the groups around it.
    engine::Layout::RebuildNow(FindRootLayoutRectRecursive(sourceRect));
}

// Climbs only while the direct parent has a LayoutGroup. For a label in a row in a column in a
// plain panel it returns the column; groups beyond the panel are not reached.
Node& FindRootLayoutRectRecursive(Node& rect) {
    Node* current = &rect;
    while (Node* parent = current->Parent()) {
        if (parent->GetComponent<engine::LayoutGroup>() == nullptr) {
            break;
        }
        current = parent;
    }
    return *current;
}

bool IsNarrowDevice(int screenWidth, int screenHeight) {
    // Compares ten times width over height: 1080 x 2340 gives about 4.6 and is narrow, 1080 x 1920
    // gives 5.625 and is not. The division is in floating point, so a height of 0 does not trap
    // and counts as not narrow.
    return static_cast<double>(screenWidth) * 10.0 / static_cast<double>(screenHeight) < static_cast<double>(5.32f);
}

bool IsNarrowDevice() {
    return IsNarrowDevice(engine::Screen::Width(), engine::Screen::Height());
}

}  // namespace grix::UIUtils
