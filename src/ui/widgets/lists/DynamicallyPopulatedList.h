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
#include "ui/widgets/lists/UiElementPool.h"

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
        for (const TData& item : data) {
            if (auto* element =
                    RenderUtil::InstantiateBlueprint<TElement>(&blueprint.GetNode(), populationRoot.Get())) {
                setup(*element, item);
            }
        }
        setScrollOnNextUpdate = true;
    }

    /// With a cache, one lazily filled container for each item, under the id of this node's name and the item's
    /// index: an item's element is made and set up only once its container is on screen. Release the cache before,
    /// as the containers there were are destroyed.
    template <class TElement, class TData, class TContainer>
    void Populate(const TElement& blueprint, const std::vector<TData>& data,
                  const std::function<void(TElement&, const TData&)>& setup,
                  UiElementContainerCache<TContainer, TElement>& cache) {
        if (!SceneNodeExtensions::IsAlive(this) || !ShowCount(static_cast<int>(data.size()))) {
            return;
        }
        ClearPopulationRoot();
        for (size_t index = 0; index < data.size(); ++index) {
            const std::string id = GetNode().Name() + std::to_string(index);
            if (TContainer* container = cache.GetContainer(id, *populationRoot, static_cast<int>(index))) {
                container->Init([setup, item = data[index]](TElement& element) { setup(element, item); },
                                &blueprint.GetNode());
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

    /// The groups and the count of an empty list.
    void ShowEmpty() { ShowCount(0); }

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
        PopulateRows(data, [&](DynamicallyPopulatedList& row, const std::vector<TData>& chunk) {
            row.Populate(blueprint, chunk, setup);
        });
    }

    /// The rows fill containers of the cache, as a list does.
    template <class TElement, class TData, class TContainer>
    void Populate(const TElement& blueprint, const std::vector<TData>& data,
                  const std::function<void(TElement&, const TData&)>& setup,
                  UiElementContainerCache<TContainer, TElement>& cache) {
        PopulateRows(data, [&](DynamicallyPopulatedList& row, const std::vector<TData>& chunk) {
            row.Populate(blueprint, chunk, setup, cache);
        });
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
    template <class TData, class PopulateRow>
    void PopulateRows(const std::vector<TData>& data, const PopulateRow& populateRow) {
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
                list.ShowEmpty();
                continue;
            }
            populateRow(list, chunks[row]);
            for (int place = list.ChildCount(); place < perRow; ++place) {
                list.Instantiate(*spacerBlueprint);
            }
        }
    }

    int lastDataElementsCount = 0;
};

}  // namespace grix
