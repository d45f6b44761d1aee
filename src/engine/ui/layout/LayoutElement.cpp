/*
 * Answers what a node asks of the layout, and fits nodes to their content. The static queries read
 * the node's `LayoutElement` and treat a disabled one as absent, so callers need no null checks.
 * `SizeFitter` takes its length from `Layout::PreferredLength`, which applies the same limits.
 */
#include "engine/ui/layout/LayoutElement.h"

#include <algorithm>

namespace grix::engine {
namespace {

const LayoutElement* EnabledElementOf(const Node& node) {
    const LayoutElement* element = node.GetComponent<LayoutElement>();
    return element != nullptr && element->IsEnabled() ? element : nullptr;
}

}  // namespace

float LayoutElement::Limits::Apply(float length) const {
    // The minimum is applied last and so wins over a smaller maximum: 60 with a minimum of 80 and
    // a maximum of 50 gives 80.
    return std::max(min, std::min(length, max));
}

void LayoutElement::Describe(Archive& archive) {
    archive.Field("preferredWidth", width.preferred);
    archive.Field("minWidth", width.min);
    archive.Field("maxWidth", width.max);
    archive.Field("preferredHeight", height.preferred);
    archive.Field("minHeight", height.min);
    archive.Field("maxHeight", height.max);
    GRIX_FIELDS(archive, flex, ignoreLayout);
}

LayoutElement::Limits LayoutElement::LimitsOf(const Node& node, Axis axis) {
    const LayoutElement* element = EnabledElementOf(node);
    if (element == nullptr) {
        // The default limits have no preferred length and a range from 0 up to the largest float,
        // so they leave any length that is not negative as it is.
        return {};
    }
    return axis == Axis::Horizontal ? element->width : element->height;
}

float LayoutElement::FlexOf(const Node& node) {
    const LayoutElement* element = EnabledElementOf(node);
    return element != nullptr ? element->flex : 0;
}

bool LayoutElement::IsIgnored(const Node& node) {
    const LayoutElement* element = EnabledElementOf(node);
    return element != nullptr && element->ignoreLayout;
}

void SizeFitter::Describe(Archive& archive) {
    GRIX_FIELDS(archive, fitWidth, fitHeight);
}

void SizeFitter::SetFits(bool width, bool height) {
    fitWidth = width;
    fitHeight = height;
    // Marks the layout even when both values stay the same, unlike the setters of `LayoutElement`.
    SetDirty();
}

void SizeFitter::Arrange(Axis axis) {
    // An axis that is not fitted keeps its size. A line that holds this node asks for the same
    // preferred length, so the line and the fitter agree.
    if (Fits(axis)) {
        GetRect().SetSize(axis, Layout::PreferredLength(GetNode(), axis));
    }
}

}  // namespace grix::engine
