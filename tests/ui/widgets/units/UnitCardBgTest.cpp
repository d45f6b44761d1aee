/*
 * Checks how a unit card's background joins its neighbours, in two halves that share the same set
 * of flags. The first feeds hand-made flags to one background widget and reads back which pieces
 * are active. The second works out flags from a list of units and the player's owned units, for a
 * four-wide grid and for a column standing beside another. Within each test the steps build on
 * each other, so their order matters.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/GameConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/units/screens/FilteredUnitView.h"
#include "progress/UserProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "support/engine/UiStage.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"
#include "ui/widgets/units/UnitCardBg.h"

namespace grix {
namespace {

using Flags = UnitCardBg::NeighborsUnlocked;

// Looks at direct children only and keeps their order, so the expected lists must match the child
// order as well as the names.
std::vector<std::string> PiecesShown(const UnitCardBgUnfilled& pieces) {
    std::vector<std::string> shown;
    for (const Node* child : pieces.GetNode().Children()) {
        if (child->IsActive()) {
            shown.push_back(child->Name());
        }
    }
    return shown;
}

TEST(UnitCardBg, JoinsTheBackgroundsOfTheOwnedNeighbours) {
    UiStage stage;
    auto& background = *stage.Show("ui/collection/unit_card_background.xml").GetComponent<UnitCardBg>();

    const Flags all{.tl = true, .tr = true, .l = true, .self = true, .r = true, .bl = true, .b = true, .br = true};
    // The same widget is initialised again for each case below, so every Init also has to undo
    // what the previous one showed.
    background.Init(&all);
    EXPECT_TRUE(background.filled->GetNode().IsActive());
    EXPECT_EQ(background.GetUnfilled(), nullptr);

    Flags leftMissing = all;
    leftMissing.l = false;
    background.Init(&leftMissing);
    EXPECT_FALSE(background.filled->GetNode().IsActive());
    // An assertion that ends the test here, because the next check dereferences the pointer.
    ASSERT_NE(background.GetUnfilled(), nullptr);
    EXPECT_EQ(PiecesShown(*background.GetUnfilled()),
              (std::vector<std::string>{"Fill", "LeftBorder", "RightFilled", "BottomFilled", "BottomRightFilled",
                                        "TopLeftCorner", "TopRightFilled"}));

    // Alone, the cell closes itself on every side.
    const Flags alone{.self = true};
    // With l unset in both cases, tl decides the top left piece: set, as above, it gives
    // TopLeftCorner; unset, as here, it gives TopLeftBorder.
    background.Init(&alone);
    EXPECT_EQ(PiecesShown(*background.GetUnfilled()),
              (std::vector<std::string>{"Fill", "LeftBorder", "RightBorder", "BottomBorder", "BottomLeftCorner",
                                        "BottomRightCorner", "TopLeftBorder", "TopRightBorder"}));

    // A unit that is not owned stands on nothing.
    Flags notOwned = all;
    notOwned.self = false;
    background.Init(&notOwned);
    // One frame runs before the checks, so they see the state after the frame rather than straight
    // after Init.
    engine::FrameLoop::Step();
    EXPECT_FALSE(background.filled->GetNode().IsActive());
    EXPECT_EQ(background.GetUnfilled(), nullptr);
    background.Init(nullptr);
    EXPECT_FALSE(background.filled->GetNode().IsActive());
}

TEST(FilteredUnitView, NeighboursOfAGridOfFourAndOfAColumnBetweenTwo) {
    TestProgression progression;
    SampleContent::Load(progression.Content());
    std::vector<const UnitTypeConfig*> units;
    for (const UnitTypeConfig* unit : progression.Content().playerUnits) {
        // Eight units make two full rows of four: places 0 to 3 and 4 to 7.
        if (units.size() < 8) {
            units.push_back(unit);
            progression.Player().units.AddUnit(unit, false, false);
        }
    }
    ASSERT_EQ(units.size(), 8u);
    const UserProgressionData& player = progression.Player();

    const Flags first = FilteredUnitView::NeighboursAt(player, units, nullptr, nullptr, 0);
    EXPECT_FALSE(first.tl) << "the first column";
    EXPECT_TRUE(first.tr) << "the first row";
    EXPECT_TRUE(first.r && first.b && first.br && first.self);
    const Flags last = FilteredUnitView::NeighboursAt(player, units, nullptr, nullptr, 3);
    EXPECT_FALSE(last.tr);
    EXPECT_FALSE(last.r);
    EXPECT_TRUE(last.l && last.bl && last.b);
    // Place 4 starts the second row, so its upper right is 4 - 4 + 1 = 1, and below it would be
    // place 8, past the end.
    const Flags second = FilteredUnitView::NeighboursAt(player, units, nullptr, nullptr, 4);
    EXPECT_FALSE(second.tl);
    EXPECT_TRUE(second.tr) << "read from place 1";
    EXPECT_FALSE(second.b) << "nothing below the last row";

    // A unit of the list that the player does not own breaks the surface.
    progression.Player().units.RemoveUnit(units[1]);
    // player is a reference to the same progression, so the removal shows here without fetching it
    // again.
    EXPECT_FALSE(FilteredUnitView::NeighboursAt(player, units, nullptr, nullptr, 4).tr);

    // The columns of the colour pages: the left one has no left side, the first row is open above.
    const std::vector<const UnitTypeConfig*> column{units[0], units[2]};
    const std::vector<const UnitTypeConfig*> right{units[3], units[4]};
    const Flags top = FilteredUnitView::NeighboursAt(player, column, nullptr, &right, 0);
    EXPECT_TRUE(top.tr);
    EXPECT_FALSE(top.tl || top.l);
    EXPECT_TRUE(top.r && top.br && top.b);
    // In the last row, tr reads right[0] and r reads right[1], while br would need a third entry.
    const Flags below = FilteredUnitView::NeighboursAt(player, column, nullptr, &right, 1);
    EXPECT_FALSE(below.tl || below.l || below.bl || below.b || below.br);
    EXPECT_TRUE(below.tr && below.r);
}

}  // namespace
}  // namespace grix
