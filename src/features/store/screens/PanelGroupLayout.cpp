/*
 * Sizes the cells of a grid from its width and its tallest element and, inside a sideways scroll
 * view, also handles focusing, page dots and culling. Enabling subscribes the culler above the
 * scroll view to the scroll position, then refreshes layout and culling at once or when the
 * outermost batch ends. After that, each frame decides whether the grid scrolls, answers a stored
 * focus request, updates the cells and then the dots. The batch depth and the pending list are
 * static, so all grids share them.
 */
#include "features/store/screens/PanelGroupLayout.h"

#include <algorithm>
#include <cstdint>

#include "base/Archive.h"
#include "engine/animation/Ease.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/layout/Layout.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "ui/widgets/layout/LayoutBehaviours.h"
#include "ui/widgets/lists/ScrollCulling.h"
#include "ui/widgets/lists/SnappingScrollViews.h"
#include "ui/widgets/paging/PageIndicators.h"
#include "ui/widgets/utils/UIUtilsLayout.h"

namespace grix {

void PanelGroupLayout::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, panelRoot, layout, layoutElementEx, bottomBufferWithoutPageIndicator,
                bottomBufferWithPageIndicator, scrollRect, pageIndicators, numProductsPerRow, scrollCover, rowCount);
}

void PanelGroupLayout::Setup(int productsPerRow) {
    numProductsPerRow = productsPerRow;
    // No real width equals -1, so UpdateLayout recomputes the cells even at an unchanged width;
    // its own check does not look at the number of products per row.
    targetWidth = -1;
    UpdateLayout();
}

void PanelGroupLayout::FocusOnProduct(int productIndex) {
    // Only stored here: OnFrame starts the scroll, so a request made before there are enough
    // elements to scroll waits until there are.
    focusOnProductIndex = productIndex;
    if (auto* preview = GetNode().GetComponent<PreviewScrollSection>()) {
        preview->Stop();
    }
}

void PanelGroupLayout::OnEnable() {
    twoRows = rowCount == 2;
    if (!scrollRect) {
        return;
    }
    ScrollRectElementCuller* found =
        UIUtils::FindFirstComponentInParents<ScrollRectElementCuller>(scrollRect->GetNode().Parent());
    if (found == nullptr) {
        return;
    }
    // Elements that scroll in sideways are culled against the list above, which the sideways scroll tells.
    DetachCuller();
    culler = found;
    scrollRect->onValueChanged.Subscribe(found, &ScrollRectElementCuller::OnScrollValueChanged);
    if (depth > 0) {
        // A grid that is disabled and enabled again within one batch is listed once.
        if (std::ranges::find(pending, this, &Ref<PanelGroupLayout>::Get) == pending.end()) {
            pending.emplace_back(this);
        }
        return;
    }
    RefreshAndCull({Ref<PanelGroupLayout>(this)});
}

void PanelGroupLayout::RefreshAndCull(const std::vector<Ref<PanelGroupLayout>>& grids) {
    // One layout pass for all: each grid's rebuild would lay out the whole list that holds it. A list shown again as
    // it was is not laid out again.
    for (const Ref<PanelGroupLayout>& grid : grids) {
        // Grids in a batch may have been destroyed or disabled since they joined, so each is
        // checked here and again after the flush.
        if (grid && grid->IsActiveAndEnabled()) {
            for (engine::LayoutController* controller :
                 grid->GetNode().GetComponentsInChildren<engine::LayoutController>()) {
                engine::Layout::MarkShown(controller->GetNode());
            }
        }
    }
    engine::Layout::Flush();
    std::vector<ScrollRectElementCuller*> culled;
    for (const Ref<PanelGroupLayout>& grid : grids) {
        ScrollRectElementCuller* found = grid && grid->IsActiveAndEnabled() ? grid->culler.Get() : nullptr;
        // Several grids can share one culler, which then culls once for all of them, after the
        // flush has laid out their elements.
        if (found != nullptr && std::ranges::find(culled, found) == culled.end()) {
            culled.push_back(found);
            found->CullElements();
            found->ForceCullFor(1);
        }
    }
}

PanelGroupLayout::BatchedRefresh::~BatchedRefresh() {
    // Scopes may nest, and only the end of the outermost one refreshes. The exchange empties the
    // shared list first, so a batch opened during the refresh starts with an empty one.
    if (--depth == 0 && !pending.empty()) {
        RefreshAndCull(std::exchange(pending, {}));
    }
}

void PanelGroupLayout::OnDisable() {
    DetachCuller();
}

void PanelGroupLayout::DetachCuller() {
    if (culler && scrollRect) {
        scrollRect->onValueChanged.Unsubscribe(culler.Get(), &ScrollRectElementCuller::OnScrollValueChanged);
    }
    culler = nullptr;
}

void PanelGroupLayout::OnFrame() {
    if (scrollRect) {
        const int children = panelRoot->ChildCount();
        // Columns are compared, not elements: five elements in two rows make (5 + 1) / 2 = 3
        // columns, which scroll with two products per row but not with three.
        scrollable = numProductsPerRow < (twoRows ? (children + 1) / 2 : children);
        if (scrollable && focusOnProductIndex >= 0) {
            if (focusOnProductIndex < children) {
                const float target = UIUtils::GetNormalizedHorizontalScrollValue2(
                    scrollRect.Get(), &panelRoot->GetChild(focusOnProductIndex), UIUtils::FocusOn::Middle, true);
                // The earlier tween would otherwise go on setting the same scroll position as the
                // new one.
                focusTween.Stop();
                engine::ScrollView* view = scrollRect.Get();
                focusTween =
                    engine::Tweens::Value(*view, view->HorizontalPosition(), std::clamp(target, 0.0f, 1.0f), 0.25f,
                                          [view](float position) { view->SetHorizontalPosition(position); })
                        .Eased(engine::Ease::ExpoOut);
            }
            focusOnProductIndex = -1;
        }
        scrollRect->SetEnabled(scrollable);
    }
    UpdateLayout();
    UpdatePageIndicators();
}

void PanelGroupLayout::UpdateLayout() {
    engine::Grid* grid = layout.Get();
    if (grid == nullptr) {
        return;
    }
    const int children = panelRoot->ChildCount();
    const float width = GetNode().GetRect().Width();
    if (width != targetWidth || children != laidOutChildren) {
        targetWidth = width;
        laidOutChildren = children;
        const int spacing = static_cast<int>(grid->Spacing().x);
        // A width of 1000 with three products per row and a spacing of 20 gives shares of 1000 / 3
        // = 333, so cells of 313 and a padding of 10 on either side. Together they take 999, as
        // the integer division drops the remainder.
        const int cell = numProductsPerRow > 0 ? static_cast<int>(width) / numProductsPerRow : 0;
        // Each cell's share of the width holds its spacing: half of it on either side of the grid.
        engine::Insets padding = grid->Padding();
        padding.left = static_cast<float>(spacing) / 2;
        padding.right = static_cast<float>(spacing) / 2;
        grid->SetPadding(padding);
        grid->SetCells(Vector2(static_cast<float>(std::max(0, cell - spacing)), grid->CellSize().y), grid->Spacing());
        const int rows = twoRows ? 2 : 1;
        // In a scroll view the columns follow from the elements, rounded up so that an odd one in
        // two rows still gets a column; elsewhere the set number per row is used.
        grid->SetColumns(scrollRect ? std::max(1, (children + rows - 1) / rows) : std::max(1, numProductsPerRow));
    }
    // As tall as the tallest element; an element still to be made keeps the height the row had. Heights change only
    // with a layout pass, so the elements are measured only after one.
    const std::uint64_t rebuilds = engine::Layout::RebuildCount();
    if (rebuilds == measuredAtRebuild && children == measuredChildren) {
        return;
    }
    measuredAtRebuild = rebuilds;
    measuredChildren = children;
    float tallest = 0;
    for (int index = 0; index < children; ++index) {
        const Node& child = panelRoot->GetChild(index);
        if (child.IsActive()) {
            tallest = std::max(tallest, engine::Layout::PreferredLength(child, engine::Axis::Vertical));
        }
    }
    if (tallest > 0 && tallest != cellHeight) {
        cellHeight = tallest;
        grid->SetCells(Vector2(grid->CellSize().x, cellHeight), grid->Spacing());
    }
}

void PanelGroupLayout::UpdatePageIndicators() {
    PageIndicators* dots = pageIndicators.Get();
    if (dots == nullptr || numProductsPerRow <= 0) {
        return;
    }
    int count = panelRoot->ChildCount();
    if (twoRows) {
        count /= 2;
    }
    // A count of five gives 5 - 2 = 3 pages; three or fewer give one.
    const int pages = std::max(1, count - 2);
    if (pages != numPageIndicators) {
        numPageIndicators = pages;
        dots->Setup(pages);
    }
    const bool active = numProductsPerRow < count;
    dots->GetNode().SetActive(active);
    if (active && scrollRect) {
        dots->SetCurrentPage(scrollRect->HorizontalPosition(), 0.05f);
    }
    // The space below the grid depends on whether the dots show. Without a dots object the early
    // return above leaves the padding untouched.
    if (layoutElementEx) {
        layoutElementEx->yPadding =
            static_cast<float>(active ? bottomBufferWithPageIndicator : bottomBufferWithoutPageIndicator);
    }
}

}  // namespace grix
