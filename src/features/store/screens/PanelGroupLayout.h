#pragma once

#include <cstdint>
#include <vector>

#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Grid;
class ScrollView;
}  // namespace grix::engine

namespace grix {

class LayoutElementEx;
class PageIndicators;
class ScrollRectElementCuller;

/// A grid of a store section's elements: one row that single-width elements share, or a list that scrolls sideways,
/// in one row or two, with page dots. Its cells take an equal share of its width by the number of elements that a
/// row shows, and the height of its tallest element.
class PanelGroupLayout : public Component {
public:
    void Describe(Archive& archive) override;

    /// Cells of a width to show that many elements side by side.
    void Setup(int productsPerRow);
    /// Centres that element once the grid scrolls; -1 for none.
    void FocusOnProduct(int productIndex);

    /// While one lives, grids that are enabled lay out and cull together when the last one ends, once, instead of
    /// each laying out the whole list it is in: for a screen that enables many grids at a time.
    class BatchedRefresh {
    public:
        BatchedRefresh() { ++depth; }
        ~BatchedRefresh();
        BatchedRefresh(const BatchedRefresh&) = delete;
        BatchedRefresh& operator=(const BatchedRefresh&) = delete;
    };

    int NumProductsPerRow() const { return numProductsPerRow; }
    int FocusOnProductIndex() const { return focusOnProductIndex; }
    bool TwoRows() const { return twoRows; }
    bool Scrollable() const { return scrollable; }

    Ref<Node> panelRoot;
    OptionalRef<engine::Grid> layout;
    OptionalRef<LayoutElementEx> layoutElementEx;
    int bottomBufferWithoutPageIndicator = 0;
    int bottomBufferWithPageIndicator = 0;
    OptionalRef<engine::ScrollView> scrollRect;
    OptionalRef<PageIndicators> pageIndicators;
    int numProductsPerRow = 1;
    OptionalRef<Node> scrollCover;
    /// The rows that the grid keeps: 2 fills two rows side by side, any other value one.
    int rowCount = 1;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    static inline int depth = 0;
    static inline std::vector<Ref<PanelGroupLayout>> pending;

    /// Lays out the grid and lets the culler above it cull at once and again on the next frame.
    static void RefreshAndCull(const std::vector<Ref<PanelGroupLayout>>& grids);

    void UpdateLayout();
    void UpdatePageIndicators();
    void DetachCuller();

    int focusOnProductIndex = -1;
    int numPageIndicators = -1;
    float targetWidth = -1;
    int laidOutChildren = -1;
    float cellHeight = 0;
    std::uint64_t measuredAtRebuild = 0;
    int measuredChildren = -1;
    bool twoRows = false;
    bool scrollable = false;
    Ref<ScrollRectElementCuller> culler;
    engine::Tween focusTween;
};

}  // namespace grix
