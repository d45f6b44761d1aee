/*
 * Checks that a populated list, a grid of such lists and a list backed by a container cache put
 * the right children under their roots. The tests build a small UI from markup, populate it twice
 * with strings, and compare the resulting children and counters after each round. The second round
 * matters most, since it shows which children are kept, replaced or cleared. The cached variant
 * separates making a container from making the element in it, so it is checked in two stages.
 */
#include <gtest/gtest.h>

#include "base/Require.h"
#include "engine/assets/Assets.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Label.h"
#include "support/engine/UiStage.h"
#include "ui/widgets/lists/DynamicallyPopulatedList.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;
using Setup = std::function<void(engine::Label&, const std::string&)>;

const Setup writeItem = [](engine::Label& label, const std::string& item) { label.SetText(item); };

// Reads the children in order. A child without a label is reported as "spacer", so a row's padding
// shows up in the same comparison as its items.
std::vector<std::string> Texts(const Node& root) {
    std::vector<std::string> texts;
    for (Node* child : root.Children()) {
        auto* label = child->GetComponent<engine::Label>();
        texts.push_back(label != nullptr ? label->Text() : "spacer");
    }
    return texts;
}

class Lists : public testing::Test {
protected:
    Lists() {
        // The two templates have the same size and differ in that the spacer carries no label,
        // which is what Texts tells them apart by.
        engine::Assets::AddFile("tests/list_item.xml", R"(<Label size="80 20"/>)");
        engine::Assets::AddFile("tests/list_spacer.xml", R"(<Node size="80 20"/>)");
        // Loaded after both AddFile calls, because adding a template forgets the ones loaded
        // before it and item has to stay valid for the whole test.
        item = &Required(engine::Assets::Load<engine::Label>("tests/list_item.xml"));
    }

    UiStage stage;
    const engine::Label* item = nullptr;
};

TEST_F(Lists, ShowTheirItemsOrKeepThemWhenTheNextListIsEmpty) {
    stage.ShowXml(R"(<DynamicallyPopulatedList name="List" populationRoot="#Root" numElementsLabel="#Count"
                       noElementsGroup="#Empty" hasElementsGroup="#Full">
                       <Column name="Root"/><Label name="Count"/><Node name="Empty"/><Node name="Full"/>
                     </DynamicallyPopulatedList>)");
    auto& list = stage.Get<DynamicallyPopulatedList>("List");

    list.Populate(*item, std::vector<std::string>{"a", "b", "c"}, writeItem);
    EXPECT_EQ(Texts(stage.Find("Root")), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(stage.Get<engine::Label>("Count").Text(), "(3)");
    EXPECT_TRUE(stage.Find("Full").IsActive());

    // An empty list changes the counter and the active group but leaves the old entries in place.
    // NumberOfElements is 0 while ChildCount is still 3. That 3 counts the entries under the
    // population root, as the markup gives the list node itself four children.
    list.Populate(*item, std::vector<std::string>{}, writeItem);
    EXPECT_EQ(list.NumberOfElements(), 0);
    EXPECT_EQ(stage.Get<engine::Label>("Count").Text(), "(0)");
    EXPECT_TRUE(stage.Find("Empty").IsActive());
    EXPECT_EQ(list.ChildCount(), 3);
}

TEST_F(Lists, SpreadAGridOverItsRowsAndClearRowsLeftWithoutItems) {
    stage.ShowXml(R"(<DynamicallyPopulatedGrid name="Grid" rows="#Row0, #Row1, #Row2"
                       spacerBlueprint="tests/list_spacer.xml">
                       <DynamicallyPopulatedList name="Row0" populationRoot="."/>
                       <DynamicallyPopulatedList name="Row1" populationRoot="."/>
                       <DynamicallyPopulatedList name="Row2" populationRoot="."/>
                     </DynamicallyPopulatedGrid>)");
    auto& grid = stage.Get<DynamicallyPopulatedGrid>("Grid");

    // Seven items over three rows need three places per row, seven divided by three and rounded
    // up. The last row gets "7" and two spacers to keep its columns in line. DebugGetChildCount
    // still says 7, so spacers are not counted.
    grid.Populate(*item, std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7"}, writeItem);
    EXPECT_EQ(Texts(stage.Find("Row0")), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(Texts(stage.Find("Row2")), (std::vector<std::string>{"7", "spacer", "spacer"}));
    EXPECT_EQ(grid.DebugGetChildCount(), 7);

    // Two items over three rows need one place per row, so the third row gets nothing, not even a
    // spacer. A lone list keeps its entries when the next list is empty, so the "7" would stay
    // here unless the grid cleared the row.
    grid.Populate(*item, std::vector<std::string>{"8", "9"}, writeItem);
    EXPECT_EQ(Texts(stage.Find("Row0")), (std::vector<std::string>{"8"}));
    EXPECT_EQ(Texts(stage.Find("Row1")), (std::vector<std::string>{"9"}));
    EXPECT_TRUE(Texts(stage.Find("Row2")).empty());
}

/// A pooled list entry that shows one item.
class ItemElement : public Component, public IClearable {
public:
    void Clear() override { item.clear(); }
    std::string item;
};

class ItemContainer : public UiElementContainer<ItemElement> {};

TEST_F(Lists, WithACacheFillOneContainerPerItemAndMakeEachElementOnlyWhenShown) {
    stage.ShowXml(R"(<DynamicallyPopulatedList name="Quests" populationRoot="#Root"><Column name="Root"/>
                     </DynamicallyPopulatedList>)");
    auto& list = stage.Get<DynamicallyPopulatedList>("Quests");
    // The inactive parent keeps both templates inactive in the hierarchy while they serve as
    // patterns to copy from.
    Node& templates = Node::Create("Templates");
    templates.SetActive(false);
    Node& element = Node::Create("Element", &templates);
    element.AddComponent<RectTransform>();
    element.AddComponent<ItemElement>();
    Node& containerTemplate = Node::Create("Entry", &templates);
    containerTemplate.AddComponent<RectTransform>();
    containerTemplate.AddComponent<ItemContainer>();
    UiElementContainerCache<ItemContainer, ItemElement> cache(containerTemplate);
    const std::function<void(ItemElement&, const std::string&)> show = [](ItemElement& shown, const std::string& item) {
        shown.item = item;
    };

    // The vector is a temporary that is gone after this statement, yet the second container still
    // yields "b" when it is shown later. The item therefore has to be kept for the container
    // beyond the call.
    list.Populate(*element.GetComponent<ItemElement>(), std::vector<std::string>{"a", "b", "c"}, show, cache);
    ASSERT_EQ(cache.AllContainers().size(), 3U);
    // Containers are looked up by the list's name followed by the item's index, so "Quests1" is
    // the one for "b".
    ItemContainer* second = cache.GetContainer("Quests1");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetNode().Parent(), &stage.Find("Root"));
    EXPECT_EQ(second->GetNode().SiblingIndex(), 1);
    EXPECT_EQ(second->GetElement(), nullptr);  // nothing is made before it is shown
    second->OnSetVisible(true);
    ASSERT_NE(second->GetElement(), nullptr);
    EXPECT_EQ(second->GetElement()->item, "b");
    // Counts the containers' items, not the elements made so far, of which there is one.
    EXPECT_EQ(list.NumberOfElements(), 3);

    // Releasing the cache before the next round lets the names start afresh: a single item gives
    // "Quests0", and "Quests1" from the first round can no longer be found. The root's children
    // are counted after a frame has run.
    cache.Release();
    list.Populate(*element.GetComponent<ItemElement>(), std::vector<std::string>{"d"}, show, cache);
    Step();
    EXPECT_EQ(stage.Find("Root").ChildCount(), 1);
    ASSERT_NE(cache.GetContainer("Quests0"), nullptr);
    EXPECT_EQ(cache.GetContainer("Quests1"), nullptr);
    cache.GetContainer("Quests0")->OnSetVisible(true);
    EXPECT_EQ(cache.GetContainer("Quests0")->GetElement()->item, "d");
}

}  // namespace
}  // namespace grix
