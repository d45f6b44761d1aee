#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/collections/ListExtensions.h"
#include "core/engine/RenderUtil.h"
#include "core/engine/SceneNodeExtensions.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "ui/widgets/lists/IClearable.h"

namespace grix::engine {
class Label;
class ScrollView;
}  // namespace grix::engine

namespace grix {

/// Fills a parent with one element for each data item, shows a group for a filled or an empty list, writes the
/// count and scrolls back to the beginning on the next frame.
class DynamicallyPopulatedList : public Component {
public:
    void Describe(Archive& archive) override;

    /// Empty data shows the empty group and leaves the elements there are.
    template <class TElement, class TData>
    void Populate(const TElement& blueprint, const std::vector<TData>& data,
                  const std::function<void(TElement&, const TData&)>& setup) {
        if (!SceneNodeExtensions::IsAlive(this) || !ShowCount(static_cast<int>(data.size()))) {
            return;
        }
        ClearPopulationRoot();
        // TODO(UiElementContainerCache): with a cache, a lazily filled container per item, named after this node
        // and the item's index, whose element is set up when the container creates it.
        for (const TData& item : data) {
            if (auto* element =
                    RenderUtil::InstantiateBlueprint<TElement>(&blueprint.GetNode(), populationRoot.Get())) {
                setup(*element, item);
            }
        }
        setScrollOnNextUpdate = true;
    }

    /// Clears every element, then destroys them at the end of the frame.
    template <class TElement>
        requires std::derived_from<TElement, IClearable>
    void Release() {
        numberOfElements = 0;
        for (TElement* element : populationRoot->GetComponentsInChildren<TElement>()) {
            element->Clear();
        }
        RenderUtil::DestroyChildren(populationRoot.Get());
    }

    Node& Instantiate(const Node& blueprint);
    void SetScrollToBeginning();
    /// Destroys every element at once, so that the count is 0 from now.
    void ClearPopulationRoot();

    int NumberOfElements() const { return numberOfElements; }
    void SetNumberOfElements(int count) { numberOfElements = count; }
    int ChildCount() const;

    Ref<Node> populationRoot;
    OptionalRef<Node> noElementsGroup;
    OptionalRef<Node> hasElementsGroup;
    OptionalRef<engine::Label> numElementsLabel;
    OptionalRef<engine::ScrollView> scrollRect;

protected:
    void OnFrame() override;

private:
    /// False when there is nothing to show.
    bool ShowCount(int count);

    int numberOfElements = 0;
    bool setScrollOnNextUpdate = false;
};

/// Spreads one data list over several lists used as rows, of the same number of places each; spacers fill the
/// places that the last row has left.
class DynamicallyPopulatedGrid : public Component {
public:
    void Describe(Archive& archive) override;

    template <class TElement, class TData>
    void Populate(const TElement& blueprint, const std::vector<TData>& data,
                  const std::function<void(TElement&, const TData&)>& setup) {
        lastDataElementsCount = static_cast<int>(data.size());
        const int perRow = static_cast<int>(
            std::ceil(static_cast<float>(data.size()) / static_cast<float>(std::max<size_t>(rows.size(), 1))));
        const std::vector<std::vector<TData>> chunks =
            data.empty() ? std::vector<std::vector<TData>>{} : SplitList(data, perRow);
        for (size_t row = 0; row < rows.size(); ++row) {
            DynamicallyPopulatedList& list = *rows[row];
            if (row >= chunks.size()) {
                // A row without items must not keep those of the previous population.
                list.ClearPopulationRoot();
                list.Populate(blueprint, std::vector<TData>{}, setup);
                continue;
            }
            list.Populate(blueprint, chunks[row], setup);
            for (int place = list.ChildCount(); place < perRow; ++place) {
                list.Instantiate(*spacerBlueprint);
            }
        }
    }

    template <class TElement>
        requires std::derived_from<TElement, IClearable>
    void Release() {
        for (const Ref<DynamicallyPopulatedList>& row : rows) {
            row->Release<TElement>();
        }
    }

    int DebugGetChildCount() const;

    std::vector<Ref<DynamicallyPopulatedList>> rows;
    Ref<Node> spacerBlueprint;

private:
    int lastDataElementsCount = 0;
};

}  // namespace grix
