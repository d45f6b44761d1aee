#pragma once

#include <vector>

#include "engine/render/text/TextStyle.h"
#include "engine/ui/layout/Layout.h"

namespace grix::engine {

/// Places its node's active children. It sets their position and size, never their anchors.
class LayoutGroup : public LayoutController, public ILayoutContent {
public:
    void Describe(Archive& archive) override;

    const Insets& Padding() const { return padding; }
    void SetPadding(const Insets& newPadding);
    /// Where the children go when they do not fill the group.
    void SetAlignment(TextAlignment alignment);

protected:
    std::vector<RectTransform*> Members() const;
    float PaddingLength(Axis axis) const;
    float InnerLength(Axis axis) const;
    /// The offset at which something of that length is aligned.
    float AlignedOffset(Axis axis, float length) const;
    /// An offset counts from the left or from the top of the area within the padding.
    void Place(RectTransform& member, Axis axis, float offset, float length) const;

    TextAlignment align = TextAlignment::Center;

private:
    Insets padding;
};

/// A row or a column.
///
/// A child that was given a `width` or `height` keeps it. Otherwise it is as long as its content needs, or with `flex`
/// takes a share of what is left, and across the line it fills the group. When the line is too short, the children that
/// are sized by their content give way.
class LineLayout : public LayoutGroup {
public:
    explicit LineLayout(Axis direction) : direction(direction) {}

    void Describe(Archive& archive) override;

    float Spacing() const { return spacing; }
    void SetSpacing(float newSpacing);

    float PreferredLength(Axis axis) const override;
    void Arrange(Axis axis) override;
    /// With `collapseWhenEmpty`, a line with no child to place is left out of the line that holds it, spacing and all.
    bool TakesNoRoom() const override;

private:
    void ArrangeAlong();
    void ArrangeAcross(Axis axis);

    Axis direction;
    float spacing = 0;
    /// The last child comes first.
    bool reverse = false;
    bool collapseWhenEmpty = false;
};

class Row final : public LineLayout {
public:
    Row() : LineLayout(Axis::Horizontal) {}
};

class Column final : public LineLayout {
public:
    Column() : LineLayout(Axis::Vertical) { align = TextAlignment::Top; }
};

/// Cells of one size, filled row by row from the top.
class Grid final : public LayoutGroup {
public:
    Grid() { align = TextAlignment::Top; }

    void Describe(Archive& archive) override;

    const Vector2& CellSize() const { return cellSize; }
    const Vector2& Spacing() const { return spacing; }
    void SetCells(const Vector2& size, const Vector2& gaps);
    /// 0 for as many as fit.
    void SetColumns(int count);
    int ColumnCount() const;

    float PreferredLength(Axis axis) const override;
    void Arrange(Axis axis) override;

private:
    float LengthOf(Axis axis, int cells) const;

    Vector2 cellSize{100};
    Vector2 spacing;
    int columns = 0;
};

}  // namespace grix::engine
