#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/Node.h"

namespace grix::engine {
class Canvas;
class ScrollView;
}  // namespace grix::engine

namespace grix {

/// Scroll positions that bring an object into view, canvas sorting, layout rebuilds and list pages.
namespace UIUtils {

/// Where the focused object comes to rest: its reference point at the view's top or left edge, or at its middle.
enum class FocusOn { TopLeft = 0, Middle = 1 };

/// The vertical position (1 at the top) that shows a direct child of the content.
float GetNormalizedVerticalScrollValue(const engine::ScrollView& scrollRect, const RectTransform& objectToFocusOn,
                                       FocusOn focusOn);
/// For an object two or three levels below the content; `parentParent` may be missing.
float GetNormalizedVerticalScrollValue(const engine::ScrollView& scrollRect, const RectTransform& objectToFocusOn,
                                       const RectTransform& parent, const RectTransform* parentParent, FocusOn focusOn);
/// The horizontal position (0 at the left) of a direct child; beyond 0…1 unless `clamped`.
float GetNormalizedHorizontalScrollValue(const engine::ScrollView& scrollRect, const RectTransform& objectToFocusOn,
                                         FocusOn focusOn, bool clamped);
/// For an object at any depth below the content, `offset` further. Bad input is reported and answered with 1.
float GetNormalizedVerticalScrollValue2(const engine::ScrollView* scrollRect, const Node* objectToFocusOn,
                                        FocusOn focusOn, float offset);
/// For an object at any depth below the content. Bad input gives 0.
float GetNormalizedHorizontalScrollValue2(const engine::ScrollView* scrollRect, const Node* objectToFocusOn,
                                          FocusOn focusOn, bool adjustForPivot);

/// The first T on `transform` or on one of its ancestors, nearest first.
template <class T>
T* FindFirstComponentInParents(const Node* transform) {
    for (const Node* node = transform; node != nullptr; node = node->Parent()) {
        if (T* found = node->GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

engine::Canvas* FindCanvasRecusive(const Node& transform);
/// Gives `transform` the sorting layer of the nearest canvas at or, unless `rootCanBeBaseCanvas`, above it.
void InheritSortingLayer(Node& transform, bool rootCanBeBaseCanvas);
/// Gives `to` the sorting layer of the nearest canvas at or above `from`; nothing when there is none.
void InheritSortingLayer(const Node& from, Node& to);
/// Nudges the node and puts it back, so that nested canvases place themselves again.
void NestedCanvasBugWorkaround(Node& transform);

/// Rebuilds the node's layout now.
void RefreshUI(Node& sceneNode);
/// When the node is active in the hierarchy: its layout group recomputes its widths, then it is rebuilt now.
void RebuildLayoutGroupHorizontal(Node& sceneNode);
/// Rebuilds the outermost layout that `sourceRect` takes part in.
void ForceRelayoutSmart(Node& sourceRect);
/// Up while the parent carries a layout group; `rect` itself when its parent does not.
Node& FindRootLayoutRectRecursive(Node& rect);
/// The node takes the whole rectangle of its parent, whatever its template's own size.
void FillParent(Node& node);

/// A screen narrower than about 0.532 of its height.
bool IsNarrowDevice();
bool IsNarrowDevice(int screenWidth, int screenHeight);

/// A slot of a list page: one item, or the summary of all the items that did not fit.
template <class T>
struct ListPageItemData {
    T item{};
    std::vector<T> summaryItems;
    bool IsSummary() const { return !summaryItems.empty(); }
};

template <class T>
struct ListPageData {
    std::vector<ListPageItemData<T>> items;
};

/// Splits a long list into pages of `maxPerPage` slots, at most `maxPages` of them (0 for any number); when items
/// are left over, the last slot of the last page sums them up.
template <class T>
std::vector<ListPageData<T>> GetListPages(const std::vector<T>& items, int maxWithoutPaging, int maxPerPage,
                                          int maxPages) {
    const int n = static_cast<int>(items.size());
    maxWithoutPaging = std::clamp(maxWithoutPaging, 2, 99);
    maxPerPage = std::clamp(maxPerPage, 2, 99);
    int pageCount = 1;
    int slotsPerPage = n;
    if (n > maxWithoutPaging) {
        pageCount = static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(maxPerPage)));
        slotsPerPage = pageCount == 1 ? n : maxPerPage;
    }
    if (maxPages > 0 && maxPages < pageCount) {
        pageCount = maxPages;
    }
    std::vector<ListPageData<T>> pages(pageCount);
    int next = 0;
    for (int page = 0; page < pageCount && next < n; ++page) {
        for (int slot = 0; slot < slotsPerPage && next < n; ++slot) {
            const bool lastSlot = page == pageCount - 1 && slot == slotsPerPage - 1;
            ListPageItemData<T> data;
            if (lastSlot && n - next >= 2) {
                data.summaryItems.assign(items.begin() + next, items.end());
                next = n;
            } else {
                data.item = items[next++];
            }
            pages[page].items.push_back(std::move(data));
        }
    }
    return pages;
}

}  // namespace UIUtils
}  // namespace grix
