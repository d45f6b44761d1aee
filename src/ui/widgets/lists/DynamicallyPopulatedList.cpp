/*
 * Keeps the shared state of a list that is filled from data: which group shows, the count, the
 * scroll position and the children of the population root. The Populate templates call ShowCount
 * first, clear the root, add elements and leave a flag that OnFrame turns into a scroll.
 */
#include "ui/widgets/lists/DynamicallyPopulatedList.h"

#include <fmt/format.h>

#include "base/Archive.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/ScrollView.h"

namespace grix {

void DynamicallyPopulatedList::Describe(Archive& archive) {
    GRIX_FIELDS(archive, populationRoot, noElementsGroup, hasElementsGroup, numElementsLabel, scrollRect);
}

bool DynamicallyPopulatedList::ShowCount(int count) {
    const bool has = count > 0;
    if (Node* group = hasElementsGroup.Get()) {
        group->SetActive(has);
    }
    if (Node* group = noElementsGroup.Get()) {
        group->SetActive(!has);
    }
    // Holds the number of data items, set before any element is made; ChildCount gives the nodes
    // really there.
    numberOfElements = count;
    if (engine::Label* label = numElementsLabel.Get()) {
        label->SetText(fmt::format("({})", count));
    }
    return has;
}

Node& DynamicallyPopulatedList::Instantiate(const Node& blueprint) {
    return engine::Instantiate(blueprint, populationRoot.Get());
}

void DynamicallyPopulatedList::SetScrollToBeginning() {
    if (engine::ScrollView* view = scrollRect.Get()) {
        view->SetHorizontalPosition(0);
        view->SetVerticalPosition(0);
    }
}

void DynamicallyPopulatedList::ClearPopulationRoot() {
    RenderUtil::DestroyChildrenAndUnparent(populationRoot.Get());
}

// The grid reads this right after filling a row to add spacers: 7 items over 3 rows make rows of
// 3, 3 and 1, and the last gets 2 spacers.
int DynamicallyPopulatedList::ChildCount() const {
    return populationRoot->ChildCount();
}

void DynamicallyPopulatedList::OnFrame() {
    if (setScrollOnNextUpdate) {
        SetScrollToBeginning();
        setScrollOnNextUpdate = false;
    }
}

void DynamicallyPopulatedGrid::Describe(Archive& archive) {
    GRIX_FIELDS(archive, rows, spacerBlueprint);
}

int DynamicallyPopulatedGrid::DebugGetChildCount() const {
    // The data count leaves out spacers. At 0, before any population or after an empty one, the
    // rows' children are counted instead.
    if (lastDataElementsCount != 0) {
        return lastDataElementsCount;
    }
    int count = 0;
    for (const Ref<DynamicallyPopulatedList>& row : rows) {
        count += row->ChildCount();
    }
    return count;
}

}  // namespace grix
