/*
 * Builds the bounty reward overview from its template over a made-up lane and checks the rows it
 * lists. The fixture puts the lane into the content and the player's record beside it, then hangs
 * the overview under an active screen. Setup() reads both, and after a second of frames the test
 * walks the rows from the last gang down to the first.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/modes/BountiesConfig.h"
#include "engine/assets/Assets.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/bounties/screens/BountyRewardOverview.h"
#include "features/liveevents/screens/TreasureHuntRewardOverviewList.h"
#include "progress/UserProgressionData.h"
#include "progress/bounties/BountiesProgressionData.h"
#include "progress/bounties/BountyProgressionData.h"
#include "support/client/MenuStack.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// The bounty board's reward overview from its real template: one lane of nine gangs in three tiers, the player on
/// the third.
class BountyRewardOverviewTest : public testing::Test {
protected:
    // The body runs after the member initialisers, so Make() and the menus are done before the
    // lane and the record exist. That is enough, because Setup() is handed the content and the
    // player later, in the test.
    BountyRewardOverviewTest() {
        lane.bountyProgressId = "bounty_common";
        lane.rarity = Rarity::Common;
        for (int tier = 0; tier < 3; ++tier) {
            BountyTierConfig& sets = lane.tiers.emplace_back();
            for (int set = 0; set < 3; ++set) {
                BountySetConfig& gang = sets.sets.emplace_back();
                // Numbers the gangs from 0 to 8 across the tiers: tier 1, set 2 is 3 * 1 + 2 = 5.
                gang.globalSetIndex = 3 * tier + set;
                // A single encounter per gang makes its lowest and highest power the same, from
                // 100 for the first gang to 900 for the last.
                gang.encounters.push_back(BountyEncounterConfig{.power = 100 * (gang.globalSetIndex + 1)});
            }
        }
        lane.numSets = 9;
        progression.Content().bounties = std::make_unique<BountiesConfig>();
        // The content keeps a plain pointer to the lane, which the fixture owns.
        progression.Content().bounties->bounties[lane.bountyProgressId] = &lane;

        auto record = std::make_shared<BountyProgressionData>();
        record->bountyProgressId = lane.bountyProgressId;
        record->rarity = Rarity::Common;
        record->setIndex = 2;
        // The record holds the first tier's gangs and points into the lane's own vectors, so the
        // tiers must not grow or move after this. With setIndex 2 the player stands on the gang of
        // global index 2.
        for (const BountySetConfig& gang : lane.tiers.front().sets) {
            record->tierSets.push_back(BountySetData{.bountySetConfig = &gang});
        }
        progression.Player().bounties.bounties.push_back(record);

        TestScreen& screen = menus.AddScreen("BountyOverviewMenu");
        screen.GetNode().SetActive(true);
        Node& node = engine::Instantiate(Required(engine::Assets::Load<Node>("ui/bounties/bounty_reward_overview.xml")),
                                         &screen.GetNode());
        overview = &Required(node.GetComponent<BountyRewardOverview>());
    }

    // Declared before the progression, so it is still alive when the content that points to it is
    // destroyed.
    BountyConfig lane;
    TestProgression progression;
    TestMenus menus{progression.Make()};
    BountyRewardOverview* overview = nullptr;
};

TEST_F(BountyRewardOverviewTest, TheGangsRunFromTheLastDownAndThePlayersIsMarkedWithItsNumber) {
    // Settles the starting point of the row arithmetic below, so a wrong record fails here and not
    // as a wrong row.
    ASSERT_EQ(progression.Player().bounties.GetBounty("bounty_common", false)->GetCurrentGlobalSetIndex(), 2);

    overview->Setup(Rarity::Common, menus.Menus().menuSetup, progression.Content(), progression.Player(), "");
    engine::FrameLoop::StepSeconds(1);

    // Nine gangs fit on one page, so the first child of the list is the whole overview.
    ASSERT_EQ(overview->NumPages(), 1);
    const auto* page = overview->listRoot->GetChild(0).GetComponent<TreasureHuntRewardOverviewList>();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->listRoot->ChildCount(), 9);
    for (int row = 0; row < 9; ++row) {
        SCOPED_TRACE(row);
        const auto* gang = page->listRoot->GetChild(row).GetComponent<TreasureHuntRewardOverviewElement>();
        ASSERT_NE(gang, nullptr);
        // Row 0 shows gang 9 and row 8 shows gang 1. The player's global index 2 is shown as
        // number 3, which is 9 - 6 and so stands in row 6.
        EXPECT_EQ(gang->levelText->Text(), std::to_string(9 - row));
        EXPECT_EQ(gang->currentBg->IsActive(), row == 6) << "the player's gang, the third, is the seventh row";
        // The stripe follows the shown number and not the row: row 0 has number 9 and is odd.
        EXPECT_EQ(gang->oddBg->IsActive(), (9 - row) % 2 == 1);
    }
    const auto* current = page->listRoot->GetChild(6).GetComponent<TreasureHuntRewardOverviewElement>();
    // Gang 3 has one encounter with power 100 * (2 + 1) = 300, so both ends of its range are the
    // same.
    EXPECT_EQ(current->powerText->Text(), "300-300");
}

}  // namespace
}  // namespace grix
