/*
 * Checks a sliding sheet of tabs: which tab it opens on, when it fills a tab, how it reacts to an
 * added item and when it reports that it has closed. The fixture builds the sheet from inline
 * markup and passes callbacks that record their calls in filled, closed and headerCalls. The tests
 * read these records next to the state of the view, so the order and the number of the calls
 * matter as much as the tab shown.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/items/ItemConfig.h"
#include "engine/assets/Assets.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Toggle.h"
#include "features/hero/screens/TabbedItemListView.h"
#include "support/client/MenuStack.h"
#include "ui/widgets/tabs/TabbedView.h"

namespace grix {
namespace {

using engine::FrameLoop::StepSeconds;

/// A screen with a sliding sheet of three tabs, the first two of gems and the last of gold.
class TabbedItemListViewTest : public testing::Test {
protected:
    TabbedItemListViewTest() {
        TestScreen& screen = stack.AddScreen("Spells");
        engine::Assets::AddFile("tabbed_sheet.xml", R"(<Sheet name="Sheet" with="TabbedItemListView TabbedView"
            tabButtons="#Tabs" TabbedView.tabButtons="#Tabs/First, #Tabs/Second, #Tabs/Third"
            tabContents="#A, #B, #C">
            <HeaderTabRow name="Tabs" first="A" second="B" third="C"/>
            <Node name="A" with="Rect TabContent"/><Node name="B" with="Rect TabContent" active="false"/>
            <Node name="C" with="Rect TabContent" active="false"/></Sheet>)");
        Node& sheet = engine::Instantiate(Required(engine::Assets::Load<Node>("tabbed_sheet.xml")), &screen.GetNode());
        view = &Required(sheet.GetComponent<TabbedItemListView>());
        // The item types go by tab position. Two tabs share CreatureStone on purpose, so that an
        // added gem matches more than one of them.
        view->Init(nullptr, stack.Modals(), {ItemType::CreatureStone, ItemType::CreatureStone, ItemType::Currency});
        // Collects one label per button in tab order, which makes tabHeaders[0] the header that
        // reads "A" and a number.
        for (const Ref<Toggle>& button : view->Tabs().tabButtons) {
            view->Tabs().tabHeaders.emplace_back(button->GetNode().GetComponentInChildren<engine::Label>(true));
        }
        stack.Show(screen, ModalGroup::SlideUps);
        gem.itemType = ItemType::CreatureStone;
    }

    // Opens the sheet on the given tab. The first two fill actions record their index and the
    // third is empty. The header callback counts its own calls in the first title, so "A 2" means
    // that the headers were asked for twice.
    void Show(int tab) {
        view->Show(
            {[this] { filled.push_back(0); }, [this] { filled.push_back(1); }, {}}, [this] { ++closed; },
            [this]() -> std::optional<std::vector<std::string>> {
                return std::vector<std::string>{"A " + std::to_string(++headerCalls), "B", "C"};
            },
            tab, true);
        StepSeconds(0.5f);
    }

    MenuStack stack;
    TabbedItemListView* view = nullptr;
    ItemConfig gem;
    std::vector<int> filled;
    int closed = 0;
    int headerCalls = 0;
};

TEST_F(TabbedItemListViewTest, OpensOnItsTabFillingItAndComesToTheLastTabOfAnAddedItemsType) {
    EXPECT_FALSE(view->GetNode().IsActive()) << "hidden until shown";
    Show(1);
    EXPECT_TRUE(view->IsShowing());
    EXPECT_EQ(filled, std::vector<int>{1});
    EXPECT_EQ(view->Tabs().ActiveTab(), 1);
    EXPECT_EQ(view->Tabs().tabHeaders[0]->Text(), "A 1");

    // The gem matches tabs 0 and 1. Both are filled in that order after the first fill of tab 1,
    // which gives 1, 0, 1, and the view stays on the last match.
    view->OnItemAdded(&gem, 1, false, {});
    EXPECT_EQ(view->Tabs().ActiveTab(), 1) << "the later of the two stone tabs";
    EXPECT_EQ(filled, (std::vector<int>{1, 0, 1})) << "each in turn";
    EXPECT_EQ(view->Tabs().tabHeaders[0]->Text(), "A 2");

    // Choosing a tab whose fill action is empty only shows it.
    view->Tabs().tabButtons[2]->SetOn(true);
    EXPECT_EQ(view->Tabs().ActiveTab(), 2);
    EXPECT_EQ(filled.size(), 3U);
}

TEST_F(TabbedItemListViewTest, ClosingSlidesTheSheetAwayAndThenTellsTheOwnerOnce) {
    Show(0);
    view->Close();
    // A second close while the sheet is still sliding must not lead to a second report.
    view->Close();
    EXPECT_EQ(closed, 0) << "not before it has slid away";
    StepSeconds(1);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(view->GetNode().IsActive());

    // A second opening fills with its own actions only.
    filled.clear();
    Show(0);
    EXPECT_EQ(filled, std::vector<int>{0});
}

}  // namespace
}  // namespace grix
