/*
 * Measures and places the children of rows, columns and grids. `Members` picks the children that
 * count, `PreferredLength` adds up what they need for the layout above, and `Arrange` turns the
 * group's actual size into offsets that `Place` writes to each child. Offsets run from the left or
 * the top within the padding, and only `Place` converts them to anchors and pivots. Each axis is
 * arranged separately, widths first, which a grid relies on to count its columns.
 */
#include "engine/ui/layout/LayoutGroup.h"

#include <algorithm>

#include "base/Rounding.h"
#include "engine/ui/layout/LayoutElement.h"

namespace grix::engine {
namespace {

/// What one child of a line asks for on one axis.
struct LengthRequest {
    float length = 0;
    /// Its length was given or is fitted, so the line leaves it alone.
    bool isRigid = false;
};

// Tries the cases in order: a fitted or given length is rigid, then a child whose anchors coincide
// on the axis keeps its present size, and any other child asks for what its content needs.
LengthRequest RequestOf(const RectTransform& member, Axis axis, bool isFlexible) {
    const Node& node = member.GetNode();
    const SizeFitter* fitter = node.GetComponent<SizeFitter>();
    if ((fitter != nullptr && fitter->IsEnabled() && fitter->Fits(axis)) ||
        LayoutElement::LimitsOf(node, axis).preferred) {
        return {Layout::PreferredLength(node, axis), true};
    }

    const int index = ToInt(axis);
    // A flexible child is kept out of this case because its present size is the share it got last
    // time. Reading that back would make the line's preferred length depend on its own earlier
    // result.
    if (member.AnchorMin()[index] == member.AnchorMax()[index] && !isFlexible) {
        return {member.Size()[index], true};
    }
    return {Layout::PreferredLength(node, axis), false};
}

}  // namespace

void LayoutGroup::Describe(Archive& archive) {
    GRIX_FIELDS(archive, padding, align);
}

void LayoutGroup::SetPadding(const Insets& newPadding) {
    padding = newPadding;
    SetDirty();
}

void LayoutGroup::SetAlignment(TextAlignment alignment) {
    align = alignment;
    SetDirty();
}

std::vector<RectTransform*> LayoutGroup::Members() const {
    std::vector<RectTransform*> members;
    for (const Node* child : GetNode().Children()) {
        const auto takesNoRoom = [child] {
            return std::ranges::any_of(child->GetComponents<ILayoutContent>(),
                                       [](const ILayoutContent* content) { return content->TakesNoRoom(); });
        };
        // `takesNoRoom` comes last as the costliest test: for a nested line that collapses it
        // gathers that line's own members in turn.
        if (child->IsActive() && child->FindRect() != nullptr && !LayoutElement::IsIgnored(*child) && !takesNoRoom()) {
            members.push_back(child->FindRect());
        }
    }
    return members;
}

float LayoutGroup::PaddingLength(Axis axis) const {
    return axis == Axis::Horizontal ? padding.Horizontal() : padding.Vertical();
}

// Negative when the padding is larger than the group.
float LayoutGroup::InnerLength(Axis axis) const {
    return GetRect().Size()[ToInt(axis)] - PaddingLength(axis);
}

// Shares out the room left over: with 200 inside, a length of 80 and a factor of 0.5, the offset
// is 60. The vertical factor is turned round because offsets count downwards. A length greater
// than the room gives a negative offset or 0, so the content sticks out according to its
// alignment.
float LayoutGroup::AlignedOffset(Axis axis, float length) const {
    const Vector2 factors = AlignmentFactors(align);
    return (InnerLength(axis) - length) * (axis == Axis::Horizontal ? factors.x : 1 - factors.y);
}

void LayoutGroup::Place(RectTransform& member, Axis axis, float offset, float length) const {
    const int index = ToInt(axis);
    const float groupLength = GetRect().Size()[index];
    // The edge with the lower coordinate, left or bottom. In a group 100 high with 10 of padding
    // at the top, a child 30 long at offset 20 has its bottom edge at 40.
    const float lowEdge =
        axis == Axis::Horizontal ? padding.left + offset : groupLength - padding.top - offset - length;

    RectTransform::Placement placement = member.GetPlacement();
    const float lowAnchor = placement.anchorMin[index] * groupLength;
    // `sizeDelta` is what the length adds to the span between the anchors. In a group of 200 with
    // anchors at 0.25 and 0.75, a child of 120 gets 20. With its low edge at 40 and a pivot of
    // 0.5, its anchored position is 40 - 50 + 10 = 0.
    placement.sizeDelta[index] = length - (placement.anchorMax[index] * groupLength - lowAnchor);
    placement.anchoredPosition[index] = lowEdge - lowAnchor + placement.sizeDelta[index] * placement.pivot[index];
    // A child already in place is not written to, so a repeated layout does not set the same
    // placement again.
    if (placement != member.GetPlacement()) {
        member.SetPlacement(placement);
    }
}

void LineLayout::Describe(Archive& archive) {
    LayoutGroup::Describe(archive);
    GRIX_FIELDS(archive, spacing, reverse, collapseWhenEmpty);
}

bool LineLayout::TakesNoRoom() const {
    return collapseWhenEmpty && Members().empty();
}

void LineLayout::SetSpacing(float newSpacing) {
    spacing = newSpacing;
    SetDirty();
}

float LineLayout::PreferredLength(Axis axis) const {
    const std::vector<RectTransform*> members = Members();
    const bool isAlong = axis == direction;
    // The check for empty is needed because `size() - 1` is unsigned and would wrap round to a
    // huge number.
    float length = isAlong && !members.empty() ? spacing * static_cast<float>(members.size() - 1) : 0;
    for (const RectTransform* member : members) {
        // A flexible child counts here with what its content needs, though `ArrangeAlong` starts
        // it from its minimum.
        const float asked = RequestOf(*member, axis, isAlong && LayoutElement::FlexOf(member->GetNode()) > 0).length;
        length = isAlong ? length + asked : std::max(length, asked);
    }
    return length + PaddingLength(axis);
}

void LineLayout::Arrange(Axis axis) {
    if (axis == direction) {
        ArrangeAlong();
    } else {
        ArrangeAcross(axis);
    }
}

// Adds up what the members ask for, then spreads the difference from the inner length: spare room
// goes to the flexible ones by their share, and a shortage is taken from those with slack.
void LineLayout::ArrangeAlong() {
    struct Slot {
        RectTransform* member;
        float length;
        float flex;
        /// How much of its length it can give up.
        float slack;
    };

    std::vector<Slot> slots;
    // Starts one spacing below zero to cancel the one added after the last member: three members
    // of 50 with a spacing of 10 take 170.
    float taken = -spacing;
    float totalFlex = 0;
    float totalSlack = 0;
    for (RectTransform* member : Members()) {
        const float flex = LayoutElement::FlexOf(member->GetNode());
        const float least = LayoutElement::LimitsOf(member->GetNode(), direction).min;
        const LengthRequest request = flex > 0 ? LengthRequest{least} : RequestOf(*member, direction, false);
        // Slack is never negative, since a length that is not rigid already has the minimum
        // applied. A flexible member starts at its minimum and so has none.
        slots.push_back({member, request.length, flex, request.isRigid ? 0 : request.length - least});
        taken += request.length + spacing;
        totalFlex += flex;
        totalSlack += slots.back().slack;
    }
    if (reverse) {
        std::ranges::reverse(slots);
    }

    const float spare = InnerLength(direction) - taken;
    // With 300 inside, a spacing of 10, a rigid 100 and two members of flex 1 and 2 without a
    // minimum, 120 is taken and 180 spare. Growth is 60 per share, so they get 60 and 120.
    const float growth = spare > 0 && totalFlex > 0 ? spare / totalFlex : 0;
    // With 200 inside, no spacing, lengths of 150 and 100 and minimums of 50 and 100, the line is
    // 50 short and has 100 of slack, so both end at 100. The cap of 1 keeps members from going
    // below their minimum; the line then overflows.
    const float shrinkage = spare < 0 && totalSlack > 0 ? std::min(-spare / totalSlack, 1.0f) : 0;
    float offset = AlignedOffset(direction, taken + growth * totalFlex - shrinkage * totalSlack);
    for (const Slot& slot : slots) {
        const float length = slot.length + growth * slot.flex - shrinkage * slot.slack;
        Place(*slot.member, direction, offset, length);
        offset += length + spacing;
    }
}

void LineLayout::ArrangeAcross(Axis axis) {
    for (RectTransform* member : Members()) {
        const LengthRequest request = RequestOf(*member, axis, false);
        // A child that is not rigid fills the group across the line, within its own limits,
        // whatever its content needs.
        const float length = request.isRigid
                                 ? request.length
                                 : LayoutElement::LimitsOf(member->GetNode(), axis).Apply(InnerLength(axis));
        Place(*member, axis, AlignedOffset(axis, length), length);
    }
}

void Grid::Describe(Archive& archive) {
    LayoutGroup::Describe(archive);
    GRIX_FIELDS(archive, cellSize, spacing, columns);
}

void Grid::SetCells(const Vector2& size, const Vector2& gaps) {
    cellSize = size;
    spacing = gaps;
    SetDirty();
}

void Grid::SetColumns(int count) {
    columns = count;
    SetDirty();
}

int Grid::ColumnCount() const {
    constexpr float kTolerance = 0.01f;
    // A row of n cells has only n - 1 gaps, so one gap is added before dividing. Cells of 100 with
    // gaps of 10 in 320 give 330.01 / 110, so 3 columns. The tolerance keeps a rounding error from
    // losing a column that just fits.
    const float room = InnerLength(Axis::Horizontal) + spacing.x + kTolerance;
    return columns > 0 ? columns : std::max(1, FloorToInt(room / (cellSize.x + spacing.x)));
}

float Grid::PreferredLength(Axis axis) const {
    const int count = static_cast<int>(Members().size());
    // Without a fixed column count the grid asks for the width of all its cells in one row.
    const int across = columns > 0 ? std::min(columns, count) : count;
    // Rounds up: 7 members in 3 columns make 6 / 3 + 1 = 3 rows. When columns are counted by fit
    // this reads the present width, so the width has to be settled first.
    const int down = count > 0 ? (count - 1) / ColumnCount() + 1 : 0;
    return LengthOf(axis, axis == Axis::Horizontal ? across : down) + PaddingLength(axis);
}

void Grid::Arrange(Axis axis) {
    const std::vector<RectTransform*> members = Members();
    const int count = static_cast<int>(members.size());
    const int columnCount = ColumnCount();
    const bool isAcross = axis == Axis::Horizontal;
    // The block of cells is aligned as a whole, so a last row that is not full starts at the same
    // left edge as the others. A grid with fewer members than columns is aligned by the cells it
    // has.
    const float start =
        AlignedOffset(axis, LengthOf(axis, isAcross ? std::min(columnCount, count) : (count - 1) / columnCount + 1));

    const float cell = cellSize[ToInt(axis)];
    for (int index = 0; index < count; ++index) {
        // In 3 columns, the member at index 5 goes to column 2 of row 1, both counted from 0.
        const int place = isAcross ? index % columnCount : index / columnCount;
        Place(*members[index], axis, start + static_cast<float>(place) * (cell + spacing[ToInt(axis)]), cell);
    }
}

float Grid::LengthOf(Axis axis, int cells) const {
    const float gap = spacing[ToInt(axis)];
    return cells > 0 ? static_cast<float>(cells) * (cellSize[ToInt(axis)] + gap) - gap : 0;
}

}  // namespace grix::engine
