/*
 * Gives the player a league of three tiers, opens the tier list through the arena menu and checks
 * its cards and how the back key closes it. The progression has to be filled before the arena is
 * shown, and the list is opened after the arena has had a frame. The last test skips that
 * preparation to see the list without data.
 */
#include <memory>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "engine/device/DeviceClock.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "features/pvp/screens/PvpMenu.h"
#include "features/pvp/screens/PvpTierMenu.h"
#include "messages/state/PvpStateDto.h"
#include "progress/UserProgressionData.h"
#include "progress/pvp/PvpProgressionData.h"
#include "settings/Settings.h"
#include "support/client/MenuStack.h"
#include "support/engine/TestInput.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

class PvpTierMenuTest : public testing::Test {
protected:
    PvpTierMenuTest() { engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0)); }

    /// The list of a league of three tiers, the player on the second.
    PvpTierMenu& ShowWithThreeTiers() {
        PvpProgressionData& pvp = progression.Player().pvp;
        PvpLeagueDto league{.leagueVisualId = "league_0"};
        league.tiers.resize(3);
        // The league is stored for the player, and its tiers are then handed over separately to
        // set up the extended tiers that the score calls below work with.
        pvp.pvpLeagues = {league};
        pvp.InitExtendedPvpTiers(league.tiers);
        // Tier indices start at 0, so index 1 is the second tier. Reaching its start score is not
        // enough by itself: the tier-up is claimed as well, which leaves one tier passed, one
        // being climbed and one ahead.
        pvp.Cheat_SetScore(pvp.GetStartScore(1));
        pvp.ClaimTierUp();
        PvpMenu& arena = Required(menus->Menus().GetPvpMenu());
        // The arena gets a frame before its list is opened, and the list gets one before the
        // caller counts its cards.
        arena.Show({});
        engine::FrameLoop::Step();
        arena.ShowTierList();
        engine::FrameLoop::Step();
        return *arena.tierMenu;
    }

    TestProgression progression;
    Settings settings;
    std::unique_ptr<TestMenus> menus = std::make_unique<TestMenus>(progression.Make(), MenuRootServices{}, &settings);
};

TEST_F(PvpTierMenuTest, TheTopTierComesFirstAndEachCardShowsWhetherItIsPassedClimbedOrAhead) {
    PvpTierMenu& tiers = ShowWithThreeTiers();
    ASSERT_EQ(tiers.tierRoot->ChildCount(), 3);
    // The cards run from the top tier down, so child 0 is tier index 2, still ahead, and child 2
    // is tier index 0, already passed.
    const PvpTierElement::State expected[] = {PvpTierElement::State::Incomplete, PvpTierElement::State::InProgress,
                                              PvpTierElement::State::Completed};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const auto& card = Required(tiers.tierRoot->GetChild(k).GetComponent<PvpTierElement>());
        EXPECT_EQ(card.completedGroup->IsActive(), expected[k] == PvpTierElement::State::Completed);
        EXPECT_EQ(card.inProgressGroup->IsActive(), expected[k] == PvpTierElement::State::InProgress);
        // The incomplete group is on for a tier being climbed too, so the middle card shows both
        // this group and the one for progress.
        EXPECT_EQ(card.incompleteGroup->IsActive(), expected[k] != PvpTierElement::State::Completed);
    }
}

TEST_F(PvpTierMenuTest, TheBackKeyClosesTheListBeforeTheArena) {
    PvpTierMenu& tiers = ShowWithThreeTiers();
    PvpMenu& arena = *menus->Menus().GetPvpMenu();

    TestInput::PressKey(engine::KeyCode::Escape);
    engine::FrameLoop::Step();

    // One key press must be used up by the list: its node goes off while the arena beneath stays
    // open.
    EXPECT_FALSE(tiers.GetNode().IsActive());
    EXPECT_TRUE(arena.IsOpen());
}

TEST_F(PvpTierMenuTest, WithoutLeagueDataNoCardsAreMade) {
    PvpMenu& arena = Required(menus->Menus().GetPvpMenu());
    // No league was set and the arena was not shown first, so the list is built from nothing and
    // must cope with that.
    arena.ShowTierList();
    EXPECT_EQ(arena.tierMenu->tierRoot->ChildCount(), 0);
}

}  // namespace
}  // namespace grix
