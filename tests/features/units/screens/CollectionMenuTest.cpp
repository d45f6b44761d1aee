/*
 * Runs the collection menu in a full menu stack over sample content and checks its list, filters,
 * sorting, tabs, lessons, dust strip and cards. The fixture holds the progression, the menus built
 * over it and a pointer to the collection; a test usually sets up the player's units, opens the
 * collection, steps frames and then inspects cards or named nodes. Cards exist for cells in sight
 * and return to a pool when their cell leaves it or the menu closes, so many tests compare card
 * pointers or look a card up again by its unit. Models arrive over several frames, which makes the
 * number of steps before a check part of what is tested. The last test needs no menus and checks
 * the pure arithmetic of the gem row.
 */
#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Json.h"
#include "content/catalogue/Universe.h"
#include "content/items/ItemConfig.h"
#include "content/store/Recipe.h"
#include "content/tutorials/MetaTutorials.h"
#include "content/units/UnitTypeConfig.h"
#include "core/text/Localization.h"
#include "core/text/LocalizationUtil.h"
#include "engine/device/DeviceClock.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Rect.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/Renderer.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Toggle.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/idols/screens/IdolPopup.h"
#include "features/idols/screens/IdolsMenu.h"
#include "features/units/logic/UnitCopiesCheat.h"
#include "features/units/screens/CollectionMenu.h"
#include "features/units/screens/CreaturePage.h"
#include "features/units/screens/DustInventory.h"
#include "features/units/screens/UnitCard.h"
#include "features/units/screens/UnitCardBasePlate.h"
#include "features/units/screens/UnitCardCollectionContainer.h"
#include "features/units/screens/UnitCardLock.h"
#include "features/units/screens/UnitProfileMenu.h"
#include "features/units/screens/UnitProgressBar.h"
#include "messages/state/PlayerStateDto.h"
#include "presentation/tutorial/TutorialPopup.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "settings/BuildSettings.h"
#include "settings/Settings.h"
#include "support/client/MenuStack.h"
#include "support/client/SampleLooks.h"
#include "support/engine/TestInput.h"
#include "support/engine/UiStage.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/units/MenuUnitView.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;
using engine::FrameLoop::StepSeconds;

/// The collection of a running client over the sample game, as the bottom bar's Team opens it.
class CollectionMenuTest : public testing::Test {
protected:
    // Content and looks come before the menus that are built from them, and the canvas gets its
    // size before any test opens the list, since the size decides which cells are in sight.
    CollectionMenuTest() {
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        SampleContent::Load(progression.Content());
        BindToSampleLooks(progression.Content());
        menus = std::make_unique<TestMenus>(progression.Make());
        // The cells take their cards once the list's culling sees them on the screen.
        menus->SafeCanvas().GetOrAddComponent<RectTransform>().SetSize({540, 960});
        menu = menus->Menus().MainNavigationMenus()->GetTeamMenu();
    }

    const UnitTypeConfig* Unit(std::string_view id) { return progression.Content().GetUnit(id); }
    // Writes the units straight into the player's record. The tests call it before they open the
    // collection, so the first build of the list already sorts these units as owned. The ids must
    // exist in the loaded content, as the lookup's result is passed on unchecked.
    void Own(std::initializer_list<std::string_view> unitIds) {
        for (std::string_view id : unitIds) {
            progression.Player().units.AddUnit(Unit(id), false, false);
        }
    }

    // Half a second lets the cells take their cards and the cards ask for their models. Tests
    // about the very first frames call ToTeam themselves and step once instead.
    void Open() {
        menus->Menus().MainNavigationMenus()->ToTeam(nullptr, nullptr);
        StepSeconds(0.5f);
    }

    // Searches the menu's tree again at each call, so a test holds no node from before a filter or
    // a reopening rebuilt that part.
    Node& Part(const std::string& name) const { return Required(menu->GetNode().FindDescendant(name)); }
    std::string TextOf(const std::string& name) const {
        return Required(Part(name).GetComponent<engine::Label>()).Text();
    }
    // Calls the button's handler directly, without going through input, so whatever covers the
    // button or clips it plays no part. The step lets the menu react before the caller checks.
    void Tap(const std::string& name) const {
        engine::Button& button = Required(Part(name).GetComponent<engine::Button>());
        button.onClick();
        Step();
    }
    // Gives units rather than cards, because a pooled card can come back for another unit. Units
    // whose cells are out of sight are missing from the result.
    std::vector<const UnitTypeConfig*> UnitsShown() const {
        std::vector<const UnitTypeConfig*> units;
        for (const UnitCard* card : menu->GetVisibleUnitCards()) {
            units.push_back(card->GetUnit());
        }
        return units;
    }

    /// The text of the lesson's panel that shows last.
    static std::string LessonText() {
        const std::vector<TutorialPopupPopup*> shown = engine::Scene::FindComponents<TutorialPopupPopup>();
        // Goes from the back, so the latest panel that is active wins. Closed panels may still be
        // in the scene and are passed over; with none active the text is empty, which the tests
        // use as the sign that no lesson speaks.
        for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
            if ((*it)->GetNode().IsActiveInHierarchy()) {
                return std::string(Required((*it)->message).Text());
            }
        }
        return {};
    }
    /// The lesson's panels read and closed one by one, until one that says the words.
    static void CloseLessonPanelsUntil(const std::string& words) {
        // Stops after five panels even if the words never come, so a changed lesson cannot hang
        // the test. Running out is no failure here: callers check the text themselves afterwards.
        for (int panel = 0; panel < 5 && LessonText().find(words) == std::string::npos; ++panel) {
            const std::vector<TutorialPopupPopup*> shown = engine::Scene::FindComponents<TutorialPopupPopup>();
            // A fatal assertion returns only from this helper, so callers wrap it in
            // ASSERT_NO_FATAL_FAILURE to stop as well.
            ASSERT_FALSE(shown.empty()) << panel;
            Required(shown.back()->closeButton).onClick();
            // Leaves the lesson time to bring up its next panel before the text is read again.
            StepSeconds(1);
        }
    }

    // Must outlive the menus built over it, which the order of declaration ensures.
    TestProgression progression;
    std::unique_ptr<TestMenus> menus;
    // Borrowed from the menus, not owned. It stays the same across Close and Open, which the
    // reopening tests rely on.
    CollectionMenu* menu = nullptr;
};

TEST_F(CollectionMenuTest, ShowsEveryCreatureInItsColourColumnOwnedOnesFirstAndCountsTheCollected) {
    Own({"unit_bear", "unit_firefox"});
    Open();

    ASSERT_TRUE(menu->IsOpen());
    int available = 0;
    for (const UnitTypeConfig* unit : progression.Content().playerUnits) {
        // The whole && chain is the condition of the ?:, so a unit counts for 1 only if it is
        // available and has a gem that is available too.
        available += unit->available && unit->gem != nullptr && unit->gem->available ? 1 : 0;
    }
    EXPECT_EQ(TextOf("ProgressText"), "2/" + std::to_string(available));
    const std::vector<UnitCard*> cards = menu->GetVisibleUnitCards();
    ASSERT_FALSE(cards.empty());
    // Column by column: red first, and within each the owned ones above the rest.
    UnitElement element = cards.front()->GetUnit()->element;
    // Turns false at the first card not owned and true again when the element changes. Within one
    // colour, owned, not owned, owned would fail at the third card, while an owned card that opens
    // the next colour passes.
    bool ownedStillPossible = true;
    for (const UnitCard* card : cards) {
        if (card->GetUnit()->element != element) {
            element = card->GetUnit()->element;
            ownedStillPossible = true;
        }
        if (!card->IsCollected()) {
            ownedStillPossible = false;
        }
        EXPECT_TRUE(card->IsCollected() ? ownedStillPossible : true) << card->GetUnit()->id;
    }
    // Firefox is red and owned, so both rules, red column first and owned units on top, put it at
    // the head.
    EXPECT_EQ(cards.front()->GetUnit(), Unit("unit_firefox"));
    EXPECT_TRUE(cards.front()->IsCollected());
}

TEST_F(CollectionMenuTest, TheCardsShownTogetherAskForAFewModelsAFrameUntilEachHasAskedForItsOwn) {
    Own({"unit_bear", "unit_firefox"});
    // One step only, not Open: its half second would let later frames ask for the remaining models
    // and hide the limit per frame.
    menus->Menus().MainNavigationMenus()->ToTeam(nullptr, nullptr);
    Step();
    const std::vector<UnitCard*> cards = menu->GetVisibleUnitCards();
    // With no more cards than the limit, the check of the first frame would hold even if nothing
    // were spread over frames.
    ASSERT_GT(cards.size(), static_cast<size_t>(UnitCard::kModelBuildsPerFrame));
    // A card has asked for its model if the model is still loading or already hangs under its
    // root. Both are needed, as a load may finish between two frames.
    const auto asked = [&cards] {
        return std::ranges::count_if(cards, [](const UnitCard* card) {
            const MenuUnitView& view = *card->unitView;
            return view.IsLoading() || view.unitModelRoot->ChildCount() > 0;
        });
    };

    EXPECT_LE(asked(), UnitCard::kModelBuildsPerFrame) << "the first frame of the list";
    StepSeconds(0.5f);
    EXPECT_EQ(asked(), static_cast<std::ptrdiff_t>(cards.size())) << "each card a few frames on";
}

TEST_F(CollectionMenuTest, CardsThatScrollInArriveWithoutTheirModelsWhichFollowInTheFramesAfter) {
    Own({"unit_bear", "unit_firefox"});
    Open();
    const std::vector<const UnitTypeConfig*> before = UnitsShown();
    // The list tells its culling at its late frame, after the cards' own frame.
    menu->GetMainScrollView()->SetVerticalPosition(0);
    // A single step, so that the cards are caught in the very frame in which the scrolled list
    // hands them out.
    Step();

    std::vector<UnitCard*> arrived;
    for (UnitCard* card : menu->GetVisibleUnitCards()) {
        // Cards go back to their pool and come again: a card is new by its unit.
        if (std::ranges::find(before, card->GetUnit()) == before.end()) {
            arrived.push_back(card);
        }
    }
    // Without new cards the counts below would compare 0 with 0 and show nothing.
    ASSERT_FALSE(arrived.empty());
    const auto asked = [&arrived] {
        return std::ranges::count_if(arrived, [](const UnitCard* card) {
            const MenuUnitView& view = *card->unitView;
            return view.IsLoading() || view.unitModelRoot->ChildCount() > 0;
        });
    };
    EXPECT_EQ(asked(), 0) << "the frame that they arrive in";
    Step();
    EXPECT_LE(asked(), UnitCard::kModelBuildsPerFrame);
    StepSeconds(0.5f);
    EXPECT_EQ(asked(), static_cast<std::ptrdiff_t>(arrived.size()));
}

TEST_F(CollectionMenuTest, OnAWiderScreenTheColumnsGrowToTheSameShareOfTheWidthAndTheLastRowStillComesIntoSight) {
    Own({"unit_bear", "unit_firefox"});
    // Set over the fixture's 540 before the collection first opens, so that the columns are laid
    // out for the wider canvas from the start.
    menus->SafeCanvas().GetOrAddComponent<RectTransform>().SetSize({720, 960});
    Open();
    engine::ScrollView& list = *menu->GetMainScrollView();
    // Measures the box around the cards in sight: corner 0 gives the left and bottom edge, corner
    // 2 the right one. The starting values lie far outside the screen, so the first card replaces
    // all three. It is run again after scrolling, since the cards in sight have changed by then.
    const auto span = [this] {
        float left = 1e9f;
        float right = -1e9f;
        float bottom = 1e9f;
        for (const UnitCard* card : menu->GetVisibleUnitCards()) {
            const std::array<Vector3, 4> corners = card->GetNode().GetRect().WorldCorners();
            left = std::min(left, corners[0].x);
            right = std::max(right, corners[2].x);
            bottom = std::min(bottom, corners[0].y);
        }
        return std::array<float, 3>{left, right, bottom};
    };
    const std::array<Vector3, 4> view = list.GetNode().GetRect().WorldCorners();
    const float viewWidth = view[2].x - view[0].x;
    const auto [left, right, bottom] = span();
    // Four columns of 106 with gaps of 6 take 442 of the 540 that they are laid out for.
    EXPECT_NEAR((right - left) / viewWidth, 442.0f / 540.0f, 0.02f);
    EXPECT_NEAR((left + right) / 2, (view[0].x + view[2].x) / 2, 1);

    list.SetVerticalPosition(0);
    StepSeconds(0.2f);
    const float lastBottom = span()[2];
    // With y growing upwards, the two checks keep the lowest card's bottom edge between 1 below
    // and 30 above the list's own: the last row is neither cut off nor left with a wide empty
    // strip under it.
    EXPECT_GE(lastBottom, view[0].y - 1) << "the last row stands within the list";
    EXPECT_LT(lastBottom, view[0].y + 30);
}

TEST_F(CollectionMenuTest, ACardThatTheListsEdgeCutsHasItsModelPlateAndCrystalCutThereToo) {
    Own({"unit_bear", "unit_firefox"});
    // Shows the collection without touching the canvas, so the list here has the fixture's size of
    // 540 by 960.
    menus->Menus().MainNavigationMenus()->ToTeam(nullptr, nullptr);
    StepSeconds(0.5f);
    engine::ScrollView& list = *menu->GetMainScrollView();
    const auto expectCutAtTheList = [&](const char* when) {
        SCOPED_TRACE(when);
        int renderers = 0;
        for (const UnitCard* card : menu->GetVisibleUnitCards()) {
            EXPECT_EQ(card->lookRoot->LocalScale().x, 1) << card->GetUnit()->id;
            for (const engine::Renderer* renderer : card->lookRoot->GetComponentsInChildren<engine::Renderer>(true)) {
                // Compares addresses, not sizes: the clip area must be the rect of this very list,
                // so that it moves with it. Another node's rect of equal size would not do.
                EXPECT_EQ(renderer->clipArea.Get(), &list.GetNode().GetRect()) << card->GetUnit()->id;
                ++renderers;
            }
        }
        // The loops above check nothing if no card has a renderer, so at least one must have been
        // seen.
        EXPECT_GT(renderers, 0) << "the cards stand on plates";
    };
    expectCutAtTheList("the first screen");

    // Half a row on: the top row is cut at the list's top edge, and the cards that came into sight are cut too.
    RectTransform& content = list.Content();
    // Moves the content by a distance, because SetVerticalPosition takes a share of the scroll
    // range, where 1 is the top and 0 the end, and could not express half a row directly.
    content.SetAnchoredPosition(content.AnchoredPosition() + Vector2(0, 70));
    StepSeconds(0.2f);
    expectCutAtTheList("scrolled");
}

TEST_F(CollectionMenuTest, TheSortButtonCyclesThroughPowerBadgesAndRarity) {
    Own({"unit_bear"});
    Open();
    // The orders expected after the first, second and third tap. RedDot is the one without a word:
    // there the icon takes the place of the text, so exactly one of the two nodes is active after
    // each tap.
    const std::vector<std::pair<CollectionSorting, bool>> expected{
        {CollectionSorting::RedDot, false}, {CollectionSorting::Rarity, true}, {CollectionSorting::Power, true}};
    for (const auto& [sorting, textShown] : expected) {
        Tap("SortButton");
        EXPECT_EQ(menu->GetSorting(), sorting);
        EXPECT_EQ(Part("SortText").IsActive(), textShown);
        EXPECT_EQ(Part("RedDotSortIcon").IsActive(), !textShown);
    }
    EXPECT_EQ(TextOf("SortText"), "Power");
}

TEST_F(CollectionMenuTest, TheRaceFilterMakesAPageForEachRaceAndTheProfileOrderFollowsThePageInView) {
    Own({"unit_bear", "unit_firefox"});
    Open();

    // The filter goes in as a plain int, the form in which the menu takes the index of a chosen
    // option.
    menu->OnFilterOptionSelected(static_cast<int>(CollectionMenu::Filter::Race));
    StepSeconds(0.2f);

    EXPECT_EQ(CollectionMenu::PageCount(CollectionMenu::Filter::Race), 7);
    EXPECT_EQ(Part("Pages").Children().size(), 7U);
    EXPECT_TRUE(Part("PageDotsGroup").IsActive());
    EXPECT_EQ(TextOf("FilterHeader"), "Warriors");
    // Navigation covers the page in view and not all seven, so right after filtering it holds the
    // first page's race alone.
    for (const UnitTypeConfig* unit : menu->GetSortedUnitsForNavigation()) {
        EXPECT_EQ(unit->race, UnitRace::Warriors) << unit->id;
    }
    // Pages count from 0, so the seven races have the indexes 0 to 6. Index 3 is the fourth page,
    // and 7 is the first index past the end, which gives an empty term instead of a failure.
    EXPECT_EQ(CollectionMenu::FilterHeaderTerm(CollectionMenu::Filter::Race, 3),
              "term:collection/filter_label_spirits");
    EXPECT_EQ(CollectionMenu::FilterHeaderTerm(CollectionMenu::Filter::Race, 7), "");

    // The same choice again rebuilds nothing.
    const std::vector<UnitCard*> before = menu->GetVisibleUnitCards();
    menu->OnFilterOptionSelected(static_cast<int>(CollectionMenu::Filter::Race));
    // Compares the card pointers and their order with no frame in between. Cards handed back and
    // taken anew in another order would show up here.
    EXPECT_EQ(menu->GetVisibleUnitCards(), before);

    menu->OnFilterOptionSelected(static_cast<int>(CollectionMenu::Filter::None));
    Step();
    EXPECT_FALSE(Part("PageDotsGroup").IsActive());
    EXPECT_EQ(TextOf("FilterHeader"), "All creatures");
}

TEST_F(CollectionMenuTest, FilteredAndSetBackToAllCreaturesEveryCardInSightHasItsModelAndPlate) {
    Own({"unit_bear", "unit_firefox", "unit_landwight", "unit_nisse"});
    Open();
    StepSeconds(0.5f);
    // Held through the whole loop: the main list must survive each filter, since its rect is what
    // the clip areas are compared with.
    const engine::ScrollView& list = *menu->GetMainScrollView();
    for (const CollectionMenu::Filter filter : {CollectionMenu::Filter::Role, CollectionMenu::Filter::Color,
                                                CollectionMenu::Filter::Race, CollectionMenu::Filter::Rarity}) {
        SCOPED_TRACE(static_cast<int>(filter));
        menu->OnFilterOptionSelected(static_cast<int>(filter));
        StepSeconds(0.5f);
        // Each filter is undone before the next one is tried, so each pass checks the way back
        // from that one filter to the main list.
        menu->OnFilterOptionSelected(static_cast<int>(CollectionMenu::Filter::None));
        StepSeconds(0.5f);

        const std::vector<UnitCard*> shown = menu->GetVisibleUnitCards();
        ASSERT_FALSE(shown.empty());
        for (const UnitCard* card : shown) {
            const MenuUnitView& view = *card->unitView;
            // A model still loading counts as present, so the check does not depend on how fast
            // assets arrive.
            EXPECT_TRUE(view.IsLoading() || view.unitModelRoot->ChildCount() > 0) << card->GetUnit()->id;
            EXPECT_NE(card->GetBasePlate(), nullptr) << card->GetUnit()->id;
            // The model, plate and crystal are cut at the list that shows them, not at a page's list.
            for (const engine::Renderer* renderer : card->lookRoot->GetComponentsInChildren<engine::Renderer>(true)) {
                EXPECT_EQ(renderer->clipArea.Get(), &list.GetNode().GetRect()) << card->GetUnit()->id;
            }
        }
    }
}

TEST_F(CollectionMenuTest, OnEveryFiltersFirstPageTheCrystalOfACreatureNotOwnedStandsWholeInsideTheList) {
    Own({"unit_bear", "unit_firefox"});
    Open();
    StepSeconds(0.5f);
    // The first page of each of these filters holds a creature not owned.
    for (const CollectionMenu::Filter filter :
         {CollectionMenu::Filter::Role, CollectionMenu::Filter::Color, CollectionMenu::Filter::Race}) {
        SCOPED_TRACE(static_cast<int>(filter));
        menu->OnFilterOptionSelected(static_cast<int>(filter));
        StepSeconds(0.5f);

        int crystals = 0;
        for (const UnitCard* card : menu->GetVisibleUnitCards()) {
            const UnitCardLock* lock = card->GetLock();
            // Cards without a lock, or whose lock has no crystal, have nothing to measure. The
            // count after the loop makes sure that not all cards were skipped here.
            if (lock == nullptr || !lock->lockedForeground) {
                continue;
            }
            const engine::Renderer& crystal = *lock->lockedForeground;
            // Checked as a fatal assertion because the clip area is dereferenced just below.
            ASSERT_NE(crystal.clipArea.Get(), nullptr) << card->GetUnit()->id;
            float low = std::numeric_limits<float>::max();
            // lowest() and not min(): for a float, min() is the smallest positive value, which
            // would stay the maximum if all corners lay below zero.
            float high = std::numeric_limits<float>::lowest();
            for (const Vector3& corner : crystal.clipArea->WorldCorners()) {
                low = std::min(low, corner.y);
                high = std::max(high, corner.y);
            }
            float cardTop = std::numeric_limits<float>::lowest();
            for (const Vector3& corner : card->GetNode().GetRect().WorldCorners()) {
                cardTop = std::max(cardTop, corner.y);
            }
            if (cardTop > high) {
                continue;  // a row scrolled past the list's top, cut there as it should be
            }
            ++crystals;
            // The first row's ball rises over its card's top: the page leaves it room below the list's edge.
            const engine::Bounds ball = const_cast<engine::Renderer&>(crystal).WorldBounds();
            // Together the two checks keep the ball between the list's lower and upper edge. The
            // 0.01 allows for rounding in the world coordinates.
            EXPECT_LE(ball.Max().y, high + 0.01f) << card->GetUnit()->id;
            EXPECT_GE(ball.Min().y, low - 0.01f) << card->GetUnit()->id;
        }
        // Fails if a page had no crystal in sight, in which case none of the checks above would
        // have run.
        EXPECT_GT(crystals, 0);
        menu->OnFilterOptionSelected(static_cast<int>(CollectionMenu::Filter::None));
        StepSeconds(0.5f);
    }
}

TEST_F(CollectionMenuTest, TheColourFilterShowsTheCardsOfEachColourOnItsPageSortedAgainToo) {
    Own({"unit_bear", "unit_firefox"});
    Open();
    const auto expectWholeRedCards = [&](const char* when) {
        const std::vector<UnitCard*> cards = menu->GetVisibleUnitCards();
        EXPECT_FALSE(cards.empty()) << when;
        // Navigation lists the units of the page and the visible cards are those in sight, so
        // equal counts mean that the whole red page has its cards, with none missing after a
        // filter or a new sorting.
        EXPECT_EQ(cards.size(), menu->GetSortedUnitsForNavigation().size()) << when;
        for (const UnitCard* card : cards) {
            EXPECT_EQ(card->GetUnit()->element, UnitElement::RED) << when << " " << card->GetUnit()->id;
            // A card is shown whole: none of its texts is left hidden by the list's culling.
            for (const engine::Label* label : card->GetNode().GetComponentsInChildren<engine::Label>()) {
                EXPECT_EQ(label->RendererAlpha(), 1.0f) << when << " " << card->GetUnit()->id << " " << label->Text();
            }
        }
    };

    menu->OnFilterOptionSelected(static_cast<int>(CollectionMenu::Filter::Color));
    StepSeconds(0.5f);
    EXPECT_EQ(TextOf("FilterHeader"), "Red creatures");
    expectWholeRedCards("filtered");

    // Two presses with no frame between them: the second sorting starts before the list has had a
    // frame to settle the first. From the opening order they lead past RedDot to Rarity.
    menu->OnSortButtonPressed();
    menu->OnSortButtonPressed();
    StepSeconds(0.5f);
    expectWholeRedCards("sorted again");
}

TEST_F(CollectionMenuTest, TheProfilePagesRowByRowAcrossTheColumns) {
    const UnitTypeConfig* a1 = Unit("unit_firefox");
    const UnitTypeConfig* a2 = Unit("unit_bear");
    const UnitTypeConfig* a3 = Unit("unit_raven");
    const UnitTypeConfig* b1 = Unit("unit_landwight");
    // Row 0 gives a1 and b1. Row 1 gives a2 only, as the second column has ended, and row 2 gives
    // a3. Columns that run out are passed over without leaving a gap.
    EXPECT_EQ(CollectionMenu::NavigationOrder({{a1, a2, a3}, {b1}}),
              (std::vector<const UnitTypeConfig*>{a1, b1, a2, a3}));
    // Columns without units are valid input and give an empty order.
    EXPECT_TRUE(CollectionMenu::NavigationOrder({{}, {}}).empty());
}

TEST_F(CollectionMenuTest, SortKeysPutOwnedUnitsFirstThenBadgesHeldStonesAndUnitsOnTheDevice) {
    Own({"unit_bear"});
    UserProgressionData& player = progression.Player();
    const GameConfig& content = progression.Content();
    const UnitTypeConfig& owned = *Unit("unit_bear");
    const UnitTypeConfig& notOwned = *Unit("unit_firefox");
    using S = CollectionSorting;

    // A smaller value stands earlier in the list. Each pair differs in one input alone, so each
    // comparison tests one rule: here ownership, then the number of badges, then whether the unit
    // is on the device.
    EXPECT_LT(CreaturePage::GetSortValue(owned, player, content, S::Power, 0, true),
              CreaturePage::GetSortValue(notOwned, player, content, S::Power, 0, true));
    EXPECT_LT(CreaturePage::GetSortValue(notOwned, player, content, S::RedDot, 1, true),
              CreaturePage::GetSortValue(notOwned, player, content, S::RedDot, 0, true));
    EXPECT_LT(CreaturePage::GetSortValue(notOwned, player, content, S::Power, 0, true),
              CreaturePage::GetSortValue(notOwned, player, content, S::Power, 0, false))
        << "a unit whose model must first download stands after those on the device";
    // Kept before the gem is added, because the value is computed from the player's items at the
    // moment of the call.
    const int withoutStone = CreaturePage::GetSortValue(notOwned, player, content, S::Power, 0, true);
    player.items.AddItem(notOwned.gem, 1);
    EXPECT_LT(CreaturePage::GetSortValue(notOwned, player, content, S::Power, 0, true), withoutStone);
}

// Guards the menu's listening across a close: whatever Close lets go of, the next Open must take
// up again, or the new unit would leave the cards as they were.
TEST_F(CollectionMenuTest, AReopenedCollectionStillFollowsChangesToTheUnits) {
    Open();
    menu->Close();
    Step();
    Open();
    // Counts among the cards in sight, whatever the sample player already owns, so the check below
    // looks for exactly one more.
    const size_t ownedBefore = std::ranges::count_if(menu->GetVisibleUnitCards(), &UnitCard::IsCollected);

    progression.Player().units.AddUnit(Unit("unit_bear"), false, true);
    // Tells the listeners that this unit changed. The menu is open and gets no other prompt, so
    // the card can only turn collected if the menu listens.
    progression.Player().units.onUnitChanged(Unit("unit_bear"));
    Step();

    EXPECT_EQ(static_cast<size_t>(std::ranges::count_if(menu->GetVisibleUnitCards(), &UnitCard::IsCollected)),
              ownedBefore + 1);
}

TEST_F(CollectionMenuTest, AFullSyncShowsTheUnitsOfTheBackEndsRecord) {
    Own({"unit_bear"});
    Open();
    // Reads the cards afresh at each call, since the sync may hand out other cards than those
    // shown before.
    const auto owned = [&] {
        std::vector<const UnitTypeConfig*> units;
        for (const UnitCard* card : menu->GetVisibleUnitCards()) {
            if (card->IsCollected()) {
                units.push_back(card->GetUnit());
            }
        }
        return units;
    };
    // Settles that the bear shows at first, so that its absence after the sync is a change and not
    // something that was so from the start.
    ASSERT_EQ(owned(), std::vector<const UnitTypeConfig*>{Unit("unit_bear")});

    // The back end holds the nisse, summoned on another device, and no longer the bear.
    const auto state = Json::DeserializeObject<PlayerStateDto>(
        R"({"timestamp": "1700000000000", "hero": {"gameConfigState": {"gameConfigVersion": "v1"},
            "units": {"units": [{"unitId": "unit_nisse", "rank": 0}]}}})",
        "");
    // The record replaces the units and is not merged with them: the bear is not in it, so it must
    // disappear although the player owned it a moment ago.
    ASSERT_TRUE(progression.services.synchronizer.SetProgression(state));
    StepSeconds(0.5f);

    EXPECT_EQ(owned(), std::vector<const UnitTypeConfig*>{Unit("unit_nisse")});
}

TEST_F(CollectionMenuTest, ControlClickOutsideACheatingDeveloperBuildIsAPlainClick) {
    Own({"unit_bear"});
    Open();
    UnitCard& bear = Required(menu->GetCreaturePage()->GetUnitCard(Unit("unit_bear")));

    // The key goes down before the click and up only after the frames that follow, so the click
    // handler and anything it defers both see Control held.
    engine::Input::Inject(engine::KeyEvent{.key = engine::KeyCode::LeftControl, .down = true});
    Required(bear.GetButton()).onClick();
    StepSeconds(0.5f);
    // Input is reached through static calls and not through the fixture, so the key is released
    // here and not left held for whatever runs next.
    engine::Input::Inject(engine::KeyEvent{.key = engine::KeyCode::LeftControl, .down = false});

    // The bear must still be in the player's record: the held key may not turn the click into
    // anything that alters the units.
    EXPECT_NE(progression.Player().units.GetUnitProgress("unit_bear"), nullptr);
    UnitProfileMenu* profile = menus->Menus().GetUnitProfileMenu(false);
    ASSERT_NE(profile, nullptr);
    EXPECT_TRUE(profile->IsOpen());
}

TEST_F(CollectionMenuTest, ATappedCardOpensTheUnitsProfile) {
    Own({"unit_bear"});
    Open();
    // The card is looked up by its unit, not by its place in the list, so the test does not depend
    // on the sorting.
    UnitCard& bear = Required(menu->GetCreaturePage()->GetUnitCard(Unit("unit_bear")));

    Required(bear.GetButton()).onClick();
    StepSeconds(0.5f);

    UnitProfileMenu* profile = menus->Menus().GetUnitProfileMenu(false);
    ASSERT_NE(profile, nullptr);
    EXPECT_TRUE(profile->IsOpen());
}

TEST_F(CollectionMenuTest, TheBackKeyClosesAProfileThatCameBackFromSnapshots) {
    Own({"unit_bear"});
    Open();
    Required(Required(menu->GetCreaturePage()->GetUnitCard(Unit("unit_bear"))).GetButton()).onClick();
    StepSeconds(0.5f);
    UnitProfileMenu& profile = Required(menus->Menus().GetUnitProfileMenu(false));

    // As the idol slot panel does each time it opens and closes over the profile.
    for (int round = 0; round < 2; ++round) {
        menus->Menus().modalManager.StoreSnapshot();
        Step();
        menus->Menus().modalManager.RestoreSnapShot();
        StepSeconds(0.5f);
        // Checked in each round, for a profile that failed to return would also be closed at the
        // end and make the test pass for the wrong reason.
        ASSERT_TRUE(profile.GetNode().IsActiveInHierarchy()) << round;
    }
    TestInput::PressKey(engine::KeyCode::Escape);
    StepSeconds(1);

    // One press closes the profile and goes no further: the collection beneath it stays open.
    EXPECT_FALSE(profile.IsOpen());
    EXPECT_TRUE(menu->IsOpen());
}

TEST_F(CollectionMenuTest, BackGoesToThePlayScreen) {
    Open();
    // With no profile or popup above it, the collection itself receives the key and closes.
    TestInput::PressKey(engine::KeyCode::Escape);
    StepSeconds(0.5f);
    EXPECT_FALSE(menu->IsOpen());
}

TEST_F(CollectionMenuTest, ACardShowsTheRuneSlotsOfItsRankAsGemsFilledInItsColour) {
    Own({"unit_bear"});
    // Slots count from 0, so this fills the second one. It is set before Open, so the card is
    // already built with it.
    progression.Player().units.GetUnitProgress("unit_bear")->filledRuneSlots = {1};
    Open();
    UnitCard& bear = Required(menu->GetCreaturePage()->GetUnitCard(Unit("unit_bear")));

    // A Common unit of three slots shows its second slot on the third gem, at the height of that place in the row.
    ASSERT_EQ(bear.gems.size(), 5U);
    // The card has five gem holders and shows as many as the unit has slots: three here, so the
    // last two stay hidden.
    for (int image = 0; image < 5; ++image) {
        SCOPED_TRACE(image);
        EXPECT_EQ(bear.gemHolders[static_cast<size_t>(image)]->IsActive(), image < 3);
    }
    // The list's culling fades cards out of sight, so only the hue is compared.
    const auto hue = [](const Color& color) { return std::array<float, 3>{color.r, color.g, color.b}; };
    const Color yellow = menus->Menus().menuSetup.GetUnitColor(UnitElement::YELLOW);
    // Slot 1 of a Common unit with three slots is drawn on image 2, and slot 2 on image 1. The
    // filled colour is therefore expected on the third gem, and the empty colour on the first two.
    EXPECT_EQ(hue(bear.gems[2]->GetColor()), hue(yellow));
    EXPECT_EQ(hue(bear.gems[1]->GetColor()), hue(bear.emptyGemColor));
    EXPECT_EQ(hue(bear.gems[0]->GetColor()), hue(bear.emptyGemColor));
    // The third place of three is an end of the row, which rises by 0.5 of the offset height, just
    // as the first place does.
    EXPECT_FLOAT_EQ(bear.gems[2]->GetNode().GetComponent<RectTransform>()->AnchoredPosition().y,
                    0.5f * bear.gemOffsetHeight);

    // Only the cards in sight exist: any of them that the player does not own.
    const auto cards = menu->GetVisibleUnitCards();
    const auto notOwned = std::ranges::find_if(cards, [](const UnitCard* card) { return !card->IsCollected(); });
    ASSERT_NE(notOwned, cards.end());
    EXPECT_FALSE((*notOwned)->gemHolders[0]->IsActive()) << "a unit not owned has no gems";
}

TEST_F(CollectionMenuTest, TheIdolsTabHoldsTheIdolsScreenAndAReopenedCollectionCanStartOnIt) {
    Open();
    EXPECT_EQ(menu->GetIdolsMenu(), nullptr) << "made on first use";
    EXPECT_FALSE(menu->dustInventory->Icons().empty()) << "the dust shows with the creatures";

    // Set through the toggle, as a player would switch tabs, so that the menu's reaction to the
    // change is tested too.
    menu->idolsToggle->SetOn(true);
    Step();
    ASSERT_NE(menu->GetIdolsMenu(), nullptr);
    EXPECT_TRUE(menu->IsIdolsMenuOpen());
    EXPECT_FALSE(Part("Creatures").IsActive());

    menu->creaturesToggle->SetOn(true);
    Step();
    EXPECT_FALSE(menu->IsIdolsMenuOpen());
    EXPECT_TRUE(Part("Creatures").IsActive());
    EXPECT_FALSE(menu->GetVisibleUnitCards().empty());

    // A close lets go of the idols screen and the dust; the next show may start on the idols.
    menu->Close();
    Step();
    EXPECT_EQ(menu->GetIdolsMenu(), nullptr);
    EXPECT_TRUE(menu->dustInventory->Icons().empty());
    // Has to come before the show it is meant for and is used up by it, as the plain reopening at
    // the end confirms by starting on the creatures again.
    menu->OpenIdolMenuNext();
    Open();
    EXPECT_TRUE(menu->IsIdolsMenuOpen());
    EXPECT_TRUE(menu->idolsToggle->IsOn());
    menu->Close();
    Step();
    Open();
    EXPECT_FALSE(menu->IsIdolsMenuOpen()) << "only the next show";
}

TEST_F(CollectionMenuTest, AnIdolCraftedOverTheIdolsTabIsScrolledIntoView) {
    // Every mold with what its idol takes, so that the tab's lists run well past the screen.
    const ItemConfig* crafted = nullptr;
    for (const ItemConfig* idol : progression.Content().allIdols) {
        if (idol->craftRecipe == nullptr) {
            continue;
        }
        for (const ItemAmountConfig& component : idol->craftRecipe->components) {
            progression.Player().items.AddItem(component.item, component.amount);
        }
        crafted = idol;
    }
    ASSERT_NE(crafted, nullptr);
    Open();
    menu->idolsToggle->SetOn(true);
    StepSeconds(0.5f);
    // The scroll view of the whole tab, not of a single list in it: the new idol is brought into
    // view by moving this one.
    engine::ScrollView& scroll = *Required(menu->GetIdolsMenu()).scrollRectWholeTab;
    // Starts at the far end, so that reaching the new idol needs a movement upwards that the
    // position can show.
    scroll.SetVerticalPosition(0);
    Step();

    IdolPopup& popup = Required(menus->Menus().GetIdolPopup());
    popup.ShowCraftableIdol(crafted, nullptr);
    Step();
    popup.OnCraftButton();
    StepSeconds(0.3f);

    // Exactly one: the craft succeeded and ran once. Otherwise the scrolling below would prove
    // nothing about a new idol.
    EXPECT_EQ(progression.Player().items.GetAmountOf(crafted), 1);
    EXPECT_GT(scroll.VerticalPosition(), 0.05f) << "the tab came up from its end to the new idol";
}

TEST_F(CollectionMenuTest, ACellScrolledOutOfSightGivesItsCardBackAndTakesOneAgainWhenBack) {
    Own({"unit_bear", "unit_firefox"});
    Open();
    auto& list = *menu->GetMainScrollView();
    const size_t inSight = menu->GetVisibleUnitCards().size();
    // Makes sure that there was something to scroll away.
    ASSERT_GT(inSight, 0u);
    EXPECT_TRUE(menu->GetCreatureWorldPosition("unit_bear").has_value());

    // 0 is the end of the list and 1 its top. Firefox stands in the first row, so it must lose its
    // card here.
    list.SetVerticalPosition(0);
    StepSeconds(0.2f);
    const auto atEnd = menu->GetVisibleUnitCards();
    EXPECT_TRUE(std::ranges::none_of(atEnd, [&](const UnitCard* card) {
        return card->GetUnit() == Unit("unit_firefox");
    })) << "the first row is out of sight at the end of the list";

    list.SetVerticalPosition(1);
    StepSeconds(0.2f);
    const auto back = menu->GetVisibleUnitCards();
    EXPECT_TRUE(
        std::ranges::any_of(back, [&](const UnitCard* card) { return card->GetUnit() == Unit("unit_firefox"); }));
    const auto firefox =
        std::ranges::find_if(back, [&](const UnitCard* card) { return card->GetUnit() == Unit("unit_firefox"); });
    ASSERT_NE(firefox, back.end());
    // The group is named after the unit, so the card that came back carries the group of the unit
    // it now shows and not that of one it showed before.
    EXPECT_EQ((*firefox)->GetAssetBundleGroup(), "collection_unit_firefox");
}

TEST_F(CollectionMenuTest, AFourthUnitStartsTheFirstTimeGuideWhenTeamIsTheFirstAreaShown) {
    Own({"unit_bear", "unit_firefox", "unit_landwight", "unit_nisse"});
    // These two lines pin down the starting point: four units are enough for the lesson to be due,
    // and the navigation is still inactive, so this opening has to activate it and start the guide
    // as well.
    ASSERT_TRUE(menus->Menus().menuReference.userProgression->ftueProgression->InCollectionTutorial());
    ASSERT_FALSE(menus->Menus().MainNavigationMenus()->GetNode().IsActive());
    // The guide's routine starts as the collection shows: refused, it would log that the screen is inactive.
    Open();
    StepSeconds(1);
    EXPECT_TRUE(menu->GetNode().IsActiveInHierarchy());
}

TEST_F(CollectionMenuTest, TheFirstLessonIsUpFromTheFrameTheCollectionShowsSoNoToastGetsInBeforeIt) {
    // Gives the universe a tutorial asset to load the lessons from. It is set before the
    // collection opens, as that is when the first lesson starts.
    progression.services.universe.metaTutorials2 = LazyAsset<MetaTutorials>("content/tutorials/meta_tutorials.json");
    Own({"unit_bear", "unit_firefox", "unit_landwight", "unit_nisse"});
    ASSERT_TRUE(menus->Menus().menuReference.userProgression->ftueProgression->InCollectionTutorial());
    ASSERT_FALSE(menus->Menus().IsShowingTutorial());

    // The map's guide to Team closes in this frame: a frame between it and the lesson was the shell's to start a
    // quest's toast, which then stood over the lesson.
    menus->Menus().MainNavigationMenus()->ToTeam(nullptr, nullptr);
    // Checked straight after ToTeam with no step between, since even a single frame without the
    // lesson would be the gap this test rules out. The check after the step shows that it also
    // stays.
    EXPECT_TRUE(menus->Menus().IsShowingTutorial());
    Step();
    EXPECT_TRUE(menus->Menus().IsShowingTutorial());
}

TEST_F(CollectionMenuTest, TheFirstLessonNamesTheWelcomeCreatureItPointsAt) {
    progression.services.universe.metaTutorials2 = LazyAsset<MetaTutorials>("content/tutorials/meta_tutorials.json");
    // Landwight's gem comes first here, while the bear comes first among the owned units below.
    // The name in the lesson thus tells which of the two orders decides.
    progression.Content().startItems = {ItemAmountConfig(Unit("unit_landwight")->gem, 10),
                                        ItemAmountConfig(Unit("unit_bear")->gem, 10)};
    Own({"unit_bear", "unit_firefox", "unit_landwight", "unit_nisse"});
    menus->Menus().MainNavigationMenus()->ToTeam(nullptr, nullptr);
    Step();

    // The lesson's speech panels, read and closed one by one until the one that sends the player to a creature.
    std::string told;
    // Reads the last panel and closes it only if it does not yet speak of the tap, so the panel
    // with those words is still up at the end. The limit of five keeps a changed lesson from
    // looping on.
    for (int panel = 0; panel < 5 && told.find("Tap it") == std::string::npos; ++panel) {
        const std::vector<TutorialPopupPopup*> shown = engine::Scene::FindComponents<TutorialPopupPopup>();
        ASSERT_FALSE(shown.empty()) << panel;
        told = std::string(Required(shown.back()->message).Text());
        if (told.find("Tap it") == std::string::npos) {
            Required(shown.back()->closeButton).onClick();
            StepSeconds(1);
        }
    }
    EXPECT_EQ(told, "Here is Landwight, one of your creatures. Tap it to see what it can do.");
}

TEST_F(CollectionMenuTest, AmongManyCreaturesTheLessonLightsTheCreatureItNamesWhoseTapInTheLightOpensIt) {
    progression.services.universe.metaTutorials2 = LazyAsset<MetaTutorials>("content/tutorials/meta_tutorials.json");
    progression.Content().startItems = {ItemAmountConfig(Unit("unit_landwight")->gem, 10)};
    // A team of many, in whose order the named creature stands elsewhere than the first place of the list.
    Own({"unit_bear", "unit_firefox", "unit_landwight", "unit_nisse"});
    // Owns the rest of the roster as well. Units already collected are skipped, so the four from
    // above are not added twice.
    for (const UnitTypeConfig* unit : progression.Content().playerUnits) {
        if (unit != nullptr && !progression.Player().units.HasCollectedUnit(unit)) {
            progression.Player().units.AddUnit(unit, false, false);
        }
    }
    const auto shownText = [] { return LessonText(); };
    menus->Menus().MainNavigationMenus()->ToTeam(nullptr, nullptr);
    Step();
    ASSERT_NO_FATAL_FAILURE(CloseLessonPanelsUntil("Tap it"));
    ASSERT_EQ(shownText(), "Here is Landwight, one of your creatures. Tap it to see what it can do.");
    StepSeconds(1);

    const UnitCard& landwight = Required(menu->GetCreaturePage()->GetUnitCard(Unit("unit_landwight")));
    // The camera of the canvas that the menu stands on. It is needed to bring the light and the
    // card into the same screen coordinates.
    const engine::Camera& camera =
        Required(Required(menu->GetNode().GetComponentInParent<engine::Canvas>()).FindCamera());
    // The hole is looked for under the popup's parent, because it is not a child of the popup
    // itself. Inactive popups are passed over, as their holes light nothing.
    const Node* light = nullptr;
    for (const TutorialPopup* popup : engine::Scene::FindComponents<TutorialPopup>()) {
        if (popup->GetNode().IsActiveInHierarchy()) {
            light = popup->GetNode().Parent()->FindDescendant("Hole1");
        }
    }
    ASSERT_NE(light, nullptr);
    const Vector2 lit = ScreenRectOf(*light, camera).Center();
    EXPECT_TRUE(ScreenRectOf(landwight.GetNode(), camera).Contains(lit)) << "the light stands on Landwight's card";

    // A click at a screen position and not a call of the button's handler: it reaches the card
    // only if the lesson's cover lets input through at the lit place.
    TestInput::Click(lit);
    StepSeconds(1);
    const UnitProfileMenu* profile = menus->Menus().GetUnitProfileMenu(false);
    ASSERT_TRUE(profile != nullptr && profile->IsOpen()) << "the tap in the light opens a profile";
    // An open profile is not enough, as a neighbouring card under the light would open one too.
    EXPECT_EQ(profile->GetUnit(), Unit("unit_landwight"));
}

TEST_F(CollectionMenuTest, TheLessonsLastWordFollowsItsCreaturesProfileAtOnceAndNeverComesBackLater) {
    progression.services.universe.metaTutorials2 = LazyAsset<MetaTutorials>("content/tutorials/meta_tutorials.json");
    progression.Content().startItems = {ItemAmountConfig(Unit("unit_landwight")->gem, 10),
                                        ItemAmountConfig(Unit("unit_bear")->gem, 10)};
    Own({"unit_bear", "unit_firefox", "unit_landwight", "unit_nisse"});
    const auto shownText = [] { return LessonText(); };
    menus->Menus().MainNavigationMenus()->ToTeam(nullptr, nullptr);
    Step();
    ASSERT_NO_FATAL_FAILURE(CloseLessonPanelsUntil("Tap it"));
    ASSERT_NE(shownText().find("Tap it"), std::string::npos);

    // The tap that the lesson asks for opens the creature's profile, whose lesson of its ability ends the collection's.
    Required(Required(menu->GetCreaturePage()->GetUnitCard(Unit("unit_landwight"))).GetButton()).onClick();
    StepSeconds(1);
    UnitProfileMenu& profile = Required(menus->Menus().GetUnitProfileMenu(false));
    // Panels over the profile may use up some of the presses, so Escape is repeated until the
    // profile is closed, four times at most.
    for (int back = 0; back < 4 && profile.IsOpen(); ++back) {
        TestInput::PressKey(engine::KeyCode::Escape);
        StepSeconds(1);
    }
    ASSERT_FALSE(profile.IsOpen());
    // The text checked next belongs to the end of the lesson, so the lesson has to be recorded as
    // complete by now.
    ASSERT_TRUE(menus->Menus().menuReference.userProgression->ftueProgression->CollectionTutorialCompleted());
    EXPECT_EQ(shownText(), "Well done! Tap Play to go back to the map and march on.") << "back on the collection";

    // Read, it is said once: the team opened later, as after a battle given up, says nothing more.
    const std::vector<TutorialPopupPopup*> shown = engine::Scene::FindComponents<TutorialPopupPopup>();
    Required(shown.back()->closeButton).onClick();
    StepSeconds(1);
    // Leaves for the map and comes back, so that the collection is truly shown anew. A last word
    // tied to each showing would appear again here.
    menus->Menus().MainNavigationMenus()->ToMap();
    StepSeconds(1);
    menus->Menus().MainNavigationMenus()->ToTeam(nullptr, nullptr);
    StepSeconds(1);
    EXPECT_EQ(shownText(), "");
}

TEST_F(CollectionMenuTest, TheCellsOfUnitsThatLeftTheContentGoWithThem) {
    UserProgression& user = *menus->Menus().menuReference.userProgression;
    // The cheat called below gets both this setting and a Dev build, the conditions under which
    // the test has it own units.
    user.settings.SetCheatMode(true);
    // The units past the third would start the collection's first-time guide.
    user.ftueProgression->SetCollectionTutorialCompleted();
    BuildSettings developerBuild;
    developerBuild.buildType = BuildType::Dev;
    // Asks for six units more than the content has, so the roster alone cannot fill the number and
    // copies have to be made.
    const int total = static_cast<int>(progression.Content().playerUnits.size()) + 6;
    ASSERT_EQ(UnitCopiesCheat::OwnPlayerUnits(progression.Content(), user, developerBuild, total), total);
    // Ids are kept by value, since the configs of the copies leave the content later while these
    // strings are still needed for the checks.
    std::vector<std::string> copies;
    for (const auto& [id, unit] : progression.Content().units) {
        if (id.find("_copy") != std::string::npos) {
            copies.push_back(id);
        }
    }
    ASSERT_FALSE(copies.empty());
    Open();
    ASSERT_TRUE(menu->GetCreatureWorldPosition(copies.front()).has_value());
    // A reference that reads null once its node is destroyed. That is what lets the end of the
    // test ask whether the cell is gone, where a plain pointer would dangle.
    Ref<Node> cell;
    for (const UnitCardCollectionContainer* container :
         menu->GetNode().GetComponentsInChildren<UnitCardCollectionContainer>(true)) {
        if (container->GetConfig().unit != nullptr && container->GetConfig().unit->id == copies.front()) {
            cell = &container->GetNode();
        }
    }
    ASSERT_NE(cell.Get(), nullptr);
    // The copies go while the collection is closed, so it is the next opening that has to notice
    // the missing units and drop their cells.
    menu->Close();
    Step();

    UnitCopiesCheat::RemoveCopies(progression.Content(), user);
    Open();

    for (const std::string& id : copies) {
        EXPECT_FALSE(menu->GetCreatureWorldPosition(id).has_value()) << id;
    }
    // The cell itself must be destroyed, not merely hidden or left without a unit, or cells would
    // pile up with each change of the content.
    EXPECT_EQ(cell.Get(), nullptr);
    EXPECT_TRUE(menu->GetCreatureWorldPosition("unit_bear").has_value()) << "the originals keep theirs";
}

TEST_F(CollectionMenuTest, TheDustStripFollowsNothingWhileClosedAndShowsWhatIsOwnedWhenOpenedAgain) {
    const ItemConfig* dust = progression.Content().standardItems.abilityDustCommon;
    ASSERT_NE(dust, nullptr);
    const auto text = [](const ItemIcon& icon) { return Required(icon.GetAmountText()).amountText->Text(); };
    Open();
    ASSERT_EQ(menu->dustInventory->Icons().size(), 5u);
    // Held as a reference because the strip gives its icons up at the close. The icon may be
    // destroyed then or kept for later, and the check further down allows for both.
    const Ref<ItemIcon> common = menu->dustInventory->Icons().front();
    const int before = progression.Player().items.GetAmountOf(dust);
    EXPECT_EQ(text(*common), std::to_string(before));
    menu->Close();
    Step();
    EXPECT_TRUE(menu->dustInventory->Icons().empty());

    progression.Player().items.AddItem(dust, 100000);
    // Should the icon still exist, it must show the old amount: a change in its text would mean
    // that it went on listening while closed.
    if (const ItemIcon* kept = common.Get()) {
        EXPECT_EQ(text(*kept), std::to_string(before)) << "a closed strip follows no inventory";
    }
    Open();

    ASSERT_EQ(menu->dustInventory->Icons().size(), 5u);
    EXPECT_EQ(text(*menu->dustInventory->Icons().front()), std::to_string(before + 100000));
    // One more after the reopening separates an icon that was merely filled with the right number
    // from one that follows the inventory again.
    progression.Player().items.AddItem(dust, 1);
    Step();
    EXPECT_EQ(text(*menu->dustInventory->Icons().front()), std::to_string(before + 100001));
}

TEST_F(CollectionMenuTest, ALargeAmountOfDustStaysWithinItsIconClearOfTheNext) {
    const auto& standard = progression.Content().standardItems;
    for (const ItemConfig* dust : {standard.abilityDustCommon, standard.abilityDustRare, standard.abilityDustEpic,
                                   standard.abilityDustLegendary, standard.abilityDustMythical}) {
        // Added to whatever is held, so each amount has at least six digits.
        progression.Player().items.AddItem(dust, 123456);
    }
    Open();

    ASSERT_EQ(menu->dustInventory->Icons().size(), 5u);
    for (const ItemIcon* icon : menu->dustInventory->Icons()) {
        const engine::Label& amount = *Required(icon->GetAmountText()).amountText;
        // Ensures that the label really shows the long number, since a shortened one would fit
        // without testing anything.
        ASSERT_GE(amount.Text().size(), 6u);
        const Rect box = amount.GetNode().GetRect().LocalRect();
        // Arranges the text in its box and takes the bounds of what is drawn. A box of the right
        // size does not prove that its text stays inside it.
        const Rect drawn = amount.Block().Arrange(box).bounds;
        EXPECT_GE(drawn.x, box.x - 0.5f) << amount.Text();
        EXPECT_LE(drawn.x + drawn.width, box.x + box.width + 0.5f) << amount.Text();
        // Closes the chain: the text lies within the box, and the box is no wider than the icon.
        // The first two checks alone would be met by a box reaching over the next icon.
        EXPECT_LE(box.width, icon->GetNode().GetRect().Width());
    }
}

TEST_F(CollectionMenuTest, AReopenedCellTakesBackTheCardThatShowedItsUnit) {
    Own({"unit_bear", "unit_firefox"});
    Open();
    // Returns null for a unit with no card in sight. The return type is spelled out because the
    // two returns, a card and nullptr, would not agree on a deduced one.
    const auto cardOf = [&](std::string_view id) -> const UnitCard* {
        for (const UnitCard* card : menu->GetVisibleUnitCards()) {
            if (card->GetUnit() == Unit(id)) {
                return card;
            }
        }
        return nullptr;
    };
    const UnitCard* firefox = cardOf("unit_firefox");
    const UnitCard* bear = cardOf("unit_bear");
    ASSERT_NE(firefox, nullptr);
    ASSERT_NE(bear, nullptr);
    menu->Close();
    Step();

    Open();

    // The same card object is expected, not just one that shows the same unit, so what it had
    // already built can be used again.
    EXPECT_EQ(cardOf("unit_firefox"), firefox);
    EXPECT_EQ(cardOf("unit_bear"), bear);
    EXPECT_TRUE(cardOf("unit_bear")->IsCollected());
}

TEST_F(CollectionMenuTest, ShownAgainItSetsUpNoCardWhoseUnitStayedTheSame) {
    Own({"unit_bear", "unit_firefox"});
    Open();
    // What is remembered of each card: how often it was set up, and which plate and rank effect it
    // had. Equal pointers later mean that these were taken back and not made again.
    struct Shown {
        int setUps = 0;
        const UnitCardBasePlate* plate = nullptr;
        const Node* rankEffect = nullptr;
    };
    // Keyed by the card's address, which works across the close because released cards are kept
    // and not destroyed.
    std::map<const UnitCard*, Shown> before;
    for (const UnitCard* card : menu->GetVisibleUnitCards()) {
        const UnitCardBasePlate* plate = card->GetBasePlate();
        before[card] = {card->SetUps(), plate, plate != nullptr ? plate->GetRankEffect() : nullptr};
    }
    ASSERT_GT(before.size(), 4U);
    menu->Close();
    Step();
    // Makes sure that the close really released the cards. Had they simply stayed in place,
    // unchanged counts would say nothing about reopening.
    EXPECT_TRUE(std::ranges::all_of(before, [](const auto& entry) { return entry.first->IsReleased(); }));

    Open();

    const std::vector<UnitCard*> cards = menu->GetVisibleUnitCards();
    // As many cards as before, and each found in the map below, so no card was added and none was
    // left out.
    EXPECT_EQ(cards.size(), before.size());
    for (const UnitCard* card : cards) {
        SCOPED_TRACE(card->GetUnit()->id);
        const auto found = before.find(card);
        ASSERT_NE(found, before.end()) << "each cell takes back the card that showed its unit";
        EXPECT_EQ(card->SetUps(), found->second.setUps);
        // The plate went back to its pool at the close, and the card takes it back at the rank it shows.
        EXPECT_EQ(card->GetBasePlate(), found->second.plate);
        if (const UnitCardBasePlate* plate = card->GetBasePlate()) {
            EXPECT_EQ(plate->GetRankEffect(), found->second.rankEffect);
        }
    }
}

TEST_F(CollectionMenuTest, ShownAgainACardShowsWhatChangedOfItsUnitMeanwhile) {
    Own({"unit_bear", "unit_firefox"});
    Open();
    const auto cardOf = [&](std::string_view id) -> UnitCard& {
        return Required(menu->GetCreaturePage()->GetUnitCard(Unit(id)));
    };
    const auto barText = [](const UnitCard& card) {
        return Required(Required(card.miniProgressBar.Get()).progressText.Get()).Text();
    };
    // Copied as plain numbers, since the same card is changed in place after the reopening and
    // could not be compared with itself.
    const int bearSetUps = cardOf("unit_bear").SetUps();
    const int bearPower = cardOf("unit_bear").ShownPower();
    const int bearRank = Required(cardOf("unit_bear").GetBasePlate()).ShownRank();
    const int firefoxSetUps = cardOf("unit_firefox").SetUps();
    const ItemConfig* stones = Unit("unit_firefox")->gem;
    ASSERT_NE(stones, nullptr);
    const int stonesBefore = progression.Player().items.GetAmountOf(stones);
    EXPECT_NE(barText(cardOf("unit_firefox")).find(std::to_string(stonesBefore)), std::string::npos);
    menu->Close();
    Step();

    // Both changes are made while the collection is closed, so the cards must find them by
    // comparing at the next opening.
    progression.Player().units.GetUnitProgress("unit_bear")->RankUp();
    progression.Player().items.AddItem(stones, 3);
    Open();

    UnitCard& bear = cardOf("unit_bear");
    // Exactly one set-up more: the new rank requires it, and doing it twice in one opening would
    // be wasted work.
    EXPECT_EQ(bear.SetUps(), bearSetUps + 1);
    EXPECT_GT(bear.ShownPower(), bearPower);
    EXPECT_EQ(Required(bear.powerText.Get()).Text(), LocalizationUtil::GetString("term:ui/creature_attribute_power") +
                                                         " " + std::to_string(bear.ShownPower()));
    EXPECT_EQ(Required(bear.GetBasePlate()).ShownRank(), bearRank + 1);
    // New stones change the shard bar alone.
    UnitCard& firefox = cardOf("unit_firefox");
    // Stones leave the count as it was, so a card can refresh its bar without being set up as a
    // whole.
    EXPECT_EQ(firefox.SetUps(), firefoxSetUps);
    EXPECT_NE(barText(firefox).find(std::to_string(stonesBefore + 3)), std::string::npos) << barText(firefox);

    // Texts looked up again, in another language or with translations downloaded, are written anew.
    menu->Close();
    Step();
    // Nothing about the unit changes here, only the texts. The count must still rise by one, for a
    // card that compared just its unit would keep its old words.
    Localization::Relocalize();
    Open();
    EXPECT_EQ(cardOf("unit_firefox").SetUps(), firefoxSetUps + 1);
}

TEST_F(CollectionMenuTest, ScrolledToTheTopTheListStartsAtItsFirstRowBelowTheHeader) {
    Own({"unit_bear", "unit_firefox"});
    Open();
    // Noted as the list first opens. Scrolling should move the content that holds the grids, while
    // their own place inside it stays fixed.
    const Vector2 gridsPlace = Required(Part("Grids").GetComponent<RectTransform>()).AnchoredPosition();
    const std::optional<Vector3> atFirst = menu->GetCreatureWorldPosition("unit_firefox");
    ASSERT_TRUE(atFirst.has_value());

    // Goes to the end first, so that ScrollToTop has the whole way to undo.
    menu->GetMainScrollView()->SetVerticalPosition(0);
    StepSeconds(0.2f);
    menu->ScrollToTop();
    StepSeconds(0.2f);

    EXPECT_EQ(Required(Part("Grids").GetComponent<RectTransform>()).AnchoredPosition(), gridsPlace)
        << "the grids keep their place below the header";
    EXPECT_FLOAT_EQ(menu->GetMainScrollView()->VerticalPosition(), 1);
    const std::optional<Vector3> back = menu->GetCreatureWorldPosition("unit_firefox");
    ASSERT_TRUE(back.has_value());
    // Position 1 alone could still leave the rows shifted within the content, so the height of a
    // first-row cell in the world is compared as well.
    EXPECT_NEAR(back->y, atFirst->y, 0.5f) << "the first row is where it was when the collection opened";
}

TEST_F(CollectionMenuTest, FocusingOnACreatureBringsItsCardIntoTheListsViewFromAnywhere) {
    Own({"unit_bear", "unit_firefox", "unit_landwight"});
    Open();
    // The cells of the top row and of the bottom one, as the list stands at its top.
    std::string top;
    std::string bottom;
    // World y grows upwards: the highest cell gives the top row and the lowest the bottom one.
    // Both start beyond any real position, so the first cell found sets them.
    float topY = -1e9f;
    float bottomY = 1e9f;
    for (const UnitTypeConfig* unit : progression.Content().playerUnits) {
        const std::string& id = unit->id;
        // Cells have a position even when they are out of sight and hold no card, which is how the
        // bottom row is found without scrolling. Units without a cell are skipped.
        if (const std::optional<Vector3> cell = menu->GetCreatureWorldPosition(id)) {
            if (cell->y > topY) {
                topY = cell->y;
                top = id;
            }
            if (cell->y < bottomY) {
                bottomY = cell->y;
                bottom = id;
            }
        }
    }
    ASSERT_FALSE(top.empty());
    const Rect view = engine::WorldRectOf(menu->GetMainScrollView()->Viewport());
    ASSERT_LT(bottomY, view.Min().y) << "the list reaches below its view, or there is nothing to scroll";

    // Asks for both the cell's position within the view and a card on it. The position alone is
    // known for unseen cells too, so it could not show that the list has filled the cell.
    const auto inView = [&](const std::string& id) {
        const std::optional<Vector3> cell = menu->GetCreatureWorldPosition(id);
        const bool carded = std::ranges::any_of(menu->GetVisibleUnitCards(), [&](const UnitCard* card) {
            return card->GetUnit() != nullptr && card->GetUnit()->id == id;
        });
        return cell.has_value() && view.Contains(Vector2(cell->x, cell->y)) && carded;
    };
    // Bottom first, while the list stands at its top, and then the top one: each focus has to
    // travel the length of the list, once in each direction.
    for (const std::string& id : {bottom, top}) {
        menu->FocusOnCreature(id);
        StepSeconds(0.2f);
        EXPECT_TRUE(inView(id)) << id << " stands out of the list's view, or has no card";
    }
}

TEST_F(CollectionMenuTest, ACardShowsTheAttemptsOfAModeThatLimitsFightsAndItsPlaceInALineUp) {
    Own({"unit_bear"});
    Open();
    UnitCard& bear = Required(menu->GetCreaturePage()->GetUnitCard(Unit("unit_bear")));
    // Captured by reference below, so that setting it to 0 later changes what the card is told
    // without a new config.
    int left = 2;
    UnitCardConfig config;
    config.unit = Unit("unit_bear");
    config.collected = true;
    config.assetGroup = "card-test";
    config.getMaxCreatureAttempts = [] { return 3; };
    config.getCreatureAttemptsLeft = [&] { return left; };
    // The line-up counts from 0 and the card from 1, so index 1 is written as 2.
    config.getLineupIndex = [] { return 1; };
    // Sets up a card already in the collection again with another config, which spares the test
    // the screen that would normally supply the attempts.
    bear.Init(progression.Player(), progression.Content(), menus->Menus().menuSetup, config);

    EXPECT_FALSE(bear.IsExhausted());
    EXPECT_FALSE(bear.exhaustedGroup->IsActive());
    EXPECT_EQ(bear.attemptsText->Text(), "2/3");
    EXPECT_EQ(bear.lineupText->Text(), "2");

    left = 0;
    // The card does not notice the new number by itself: this call makes it ask again, and with 0
    // left it turns exhausted.
    bear.SetupExhausted(false);
    EXPECT_TRUE(bear.IsExhausted());
    EXPECT_TRUE(bear.exhaustedGroup->IsActive());
    EXPECT_EQ(bear.attemptsText->Text(), "0/3");

    bear.SetCreatureInvalid(true);
    EXPECT_TRUE(bear.invalidMarker->IsActive());
    // Switched off again to show that the marker follows the flag both ways and does not stay on
    // once set.
    bear.SetCreatureInvalid(false);
    EXPECT_FALSE(bear.invalidMarker->IsActive());
}

TEST(UnitCardGems, RowsOfGemsRiseTowardsTheirEndsAndCommonUnitsSwapTheirMiddleSlots) {
    // Number of slots, place in the row from 0, and the expected rise as a factor of the offset
    // height. Places in the middle lie at 0 and the ends rise: of three slots, place 0 gets 0.5
    // and place 1 gets 0.
    const struct {
        int slots;
        int position;
        float offset;
    } offsets[] = {{1, 0, 0}, {2, 1, 0.2f}, {3, 0, 0.5f}, {3, 1, 0}, {4, 3, 1}, {5, 4, 2}, {6, 0, 2}, {6, 2, 0}};
    for (const auto& c : offsets) {
        SCOPED_TRACE(testing::Message() << c.slots << " slots, place " << c.position);
        EXPECT_FLOAT_EQ(UnitCard::GemOffset(c.slots, c.position), c.offset);
    }
    // Slots 1 and 2 trade images only when a Common unit has three of them. With two slots, or at
    // another rarity, slot 1 stays on image 1.
    EXPECT_EQ(UnitCard::GemImageForSlot(Rarity::Common, 3, 1), 2);
    EXPECT_EQ(UnitCard::GemImageForSlot(Rarity::Common, 3, 2), 1);
    EXPECT_EQ(UnitCard::GemImageForSlot(Rarity::Common, 2, 1), 1);
    EXPECT_EQ(UnitCard::GemImageForSlot(Rarity::Rare, 3, 1), 1);
}

}  // namespace

}  // namespace grix
