/*
 * Feeds a filtered unit view with lists of different lengths and checks how it spreads the cards
 * over pages and reuses them. The fixture builds the player record, the menus and a small stage,
 * then initialises the view, and Populate hands it a list and steps a frame. One test calls
 * InitForPagination first and looks at page sizes, scroll height and dots. The other leaves
 * pagination off and compares card pointers before and after the list shrinks.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "content/catalogue/Universe.h"
#include "content/units/UnitTypeConfig.h"
#include "engine/assets/Assets.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "features/units/screens/FilteredUnitView.h"
#include "features/units/screens/UnitCard.h"
#include "progress/UserProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "support/client/MenuStack.h"
#include "support/client/SampleLooks.h"
#include "support/engine/UiStage.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSetup.h"

namespace grix {
namespace {

/// A view 440 wide on a stage, whose pages hold four cards of 106 across, over the sample creatures.
class FilteredUnitViewTest : public testing::Test {
protected:
    FilteredUnitViewTest() {
        SampleContent::Load(progression.Content());
        BindToSampleLooks(progression.Content());
        for (const UnitTypeConfig* unit : progression.Content().playerUnits) {
            units.push_back(unit);
        }
        userProgression = &progression.Make();
        menus = std::make_unique<TestMenus>(*userProgression);
        stage.ShowXml(R"(
<Column name="Paged" size="440 400">
  <Node name="Scroll" with="Rect LayoutElement" width="440" height="200"/>
  <Node name="PagedView" with="FilteredUnitView" size="440 300" unitCardsGrid="#Pages" unitCardPageRoot="#Pages"
        unitCardPageBlueprint="ui/widgets/unit_card_page.xml" gridLayoutGroup="ui/widgets/unit_card_page.xml"
        scrollingContainerLayoutElement="#Scroll" scrollingContainerHeight="300" paginationPanel="#Dots">
    <Row name="Pages" anchor="fill"/>
  </Node>
  <Node name="Dots" with="Rect" size="100 20"/>
</Column>)");
        view = &stage.Get<FilteredUnitView>("PagedView");
        view->Init(Menus(), *userProgression, progression.Content(), &menus->Menus(), false);
        engine::FrameLoop::Step();
    }

    // The scene goes after the player record.
    ~FilteredUnitViewTest() override {
        // The nodes are destroyed and a frame is stepped while all members still exist. Members
        // then go in reverse order of declaration, the stage before menus and progression.
        stage.CanvasNode().Destroy();
        engine::FrameLoop::Step();
    }

    static const MenuSetup& Menus() { return Required(engine::Assets::Load<MenuSetup>("ui/menu_setup.json")); }

    FilteredUnitView::UnitList First(size_t count) const {
        // The count is clamped to the units there are, so asking for too many gives a shorter list
        // and never runs past the end.
        return {units.begin(), units.begin() + static_cast<long>(std::min(count, units.size()))};
    }

    void Populate(const FilteredUnitView::UnitList& shown) {
        UnitCardConfig config;
        config.assetGroup = "FilteredUnitViewTest";
        view->Populate(shown, config, false, {}, {}, {}, {});
        // The tests count pages and cards after this frame, not straight after Populate.
        engine::FrameLoop::Step();
    }

    std::vector<int> CardsPerPage() const {
        std::vector<int> counts;
        for (const Node* page : view->GetPages()) {
            counts.push_back(page->ChildCount());
        }
        return counts;
    }

    // menus is built on the record that progression makes, so progression is declared before it
    // and outlives it.
    TestProgression progression;
    UserProgression* userProgression = nullptr;
    std::unique_ptr<TestMenus> menus;
    FilteredUnitView::UnitList units;
    UiStage stage;
    FilteredUnitView* view = nullptr;
};

TEST_F(FilteredUnitViewTest, PagesHoldTwoRowsOfAsManyCardsAsTheWidthHolds) {
    // First would quietly return fewer units than asked for, so the nine needed for a second page
    // are checked up front.
    ASSERT_GE(units.size(), 9u);
    view->InitForPagination();
    // Four cards of 106 take 424 of the 440 width and a fifth would need 530, so a row holds four
    // and two rows make 8.
    EXPECT_EQ(view->UnitsPerPage(), 8);
    auto& scroll = Required(stage.Find("Scroll").GetComponent<engine::LayoutElement>());

    Populate(First(3));
    EXPECT_EQ(CardsPerPage(), std::vector<int>{3});
    // Three cards fill a single row, which asks for 150, half of the scrollingContainerHeight of
    // 300 in the layout. Nine cards need both rows and get the full 300.
    EXPECT_FLOAT_EQ(scroll.PreferredHeight(), 150);
    EXPECT_FALSE(stage.Find("Dots").IsActive());
    EXPECT_EQ(view->GetPages()[0]->GetComponent<engine::Grid>()->ColumnCount(), 4);

    Populate(First(9));
    // Nine units at eight a page leave one for the second page, whose name ends in _1 because the
    // suffix counts from zero.
    EXPECT_EQ(CardsPerPage(), (std::vector<int>{8, 1}));
    EXPECT_FLOAT_EQ(scroll.PreferredHeight(), 300);
    EXPECT_TRUE(stage.Find("Dots").IsActive());
    EXPECT_EQ(view->GetNumInstantiatedCreatures(), 9);
    EXPECT_EQ(view->GetPages()[1]->Name().ends_with("_1"), true);
    EXPECT_EQ(view->GetAllUnitCards().size(), 9u);

    // Back to fewer: the pages are made again, the cards of the others go back to the pool.
    Populate(First(2));
    EXPECT_EQ(CardsPerPage(), std::vector<int>{2});
    EXPECT_FALSE(stage.Find("Dots").IsActive());
}

TEST_F(FilteredUnitViewTest, WithoutPaginationFewerUnitsKeepTheFirstCardsInPlace) {
    Populate(First(4));
    // The list is kept as a copy of the pointers, so the cards can be compared by identity after
    // the view is filled again.
    const std::vector<UnitCard*> before = view->GetAllUnitCards();
    ASSERT_EQ(before.size(), 4u);

    Populate(First(2));
    const std::vector<UnitCard*> after = view->GetAllUnitCards();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[1], before[1]);
    EXPECT_EQ(view->GetNumInstantiatedCreatures(), 2);

    // A card that went back to the pool carries no tap of this view.
    int taps = 0;
    // Taps are raised on the cards themselves, so the counter moves only if the view still passes
    // on that card's click.
    view->onUnitClicked.Subscribe(view, [&](UnitCard*) { ++taps; });
    // The fourth card was dropped by the shorter list but lives on in the pool, which is why its
    // pointer can still be used here.
    before[3]->onUnitClicked(before[3]);
    EXPECT_EQ(taps, 0);
    after[0]->onUnitClicked(after[0]);
    EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace grix
