/*
 * Measures a header and a row of rewards together and reports the result to the layout, which
 * reads the sizes through PreferredLength.
 */
#include "ui/widgets/rewards/RewardListLayout.h"

#include <algorithm>

#include "base/Archive.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/layout/LayoutGroup.h"

namespace grix {

void RewardListLayout::Describe(Archive& archive) {
    GRIX_FIELDS(archive, header, itemList, minimumWidth);
}

void RewardListLayout::OnCreate() {
    // The row component is looked up once, on creation. If there is none, the row counts as 0 wide
    // and 0 high.
    listLayout = itemList != nullptr ? itemList->GetComponent<engine::Row>() : nullptr;
}

float RewardListLayout::PreferredLength(Axis axis) const {
    return axis == Axis::Horizontal ? preferredWidth() : preferredHeight();
}

float RewardListLayout::minWidth() const {
    if (header != nullptr) {
        return header->PreferredLength(Axis::Horizontal);
    }
    return static_cast<float>(minimumWidth);
}

float RewardListLayout::preferredWidth() const {
    const float listWidth = listLayout != nullptr ? listLayout->PreferredLength(Axis::Horizontal) : 0;
    // With a header 120 wide and a row 300 wide this gives 300; without a header, a minimumWidth
    // of 200 and a row of 150 give 200.
    return std::max(minWidth(), listWidth);
}

float RewardListLayout::preferredHeight() const {
    float height = listLayout != nullptr ? listLayout->PreferredLength(Axis::Vertical) : 0;
    if (header != nullptr) {
        height += header->Style().fontSize;
    }
    return height;
}

}  // namespace grix
