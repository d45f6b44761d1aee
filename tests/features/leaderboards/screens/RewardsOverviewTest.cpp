/*
 * Opens the popups that list rewards by place, by participation and by tier, and the one that
 * announces a new tier, then reads back the texts and markers they show. Each test hands plain
 * reward data to a popup, steps a frame and inspects the resulting nodes. The same empty Reward is
 * used for the rows, since the tests look at labels, order and highlights and not at the loot.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/guilds/GuildChallengeConfig.h"
#include "content/loot/Reward.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/leaderboards/screens/PvpTournamentRewardsPopup.h"
#include "features/leaderboards/screens/TierRewardElement.h"
#include "features/leaderboards/screens/TierUpPopup.h"
#include "progress/leaderboards/LeaderboardProgressionData.h"
#include "support/client/MenuStack.h"
#include "support/engine/TestInput.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;

class RewardsOverviewTest : public testing::Test {
protected:
    // The content is loaded after made and menus exist, as members are built before the
    // constructor's body runs. It is still in place before a test opens a popup.
    RewardsOverviewTest() { SampleContent::Load(progression.Content()); }

    /// The first label of every reward row shown, in order, with a "*" for the highlighted one.
    static std::vector<std::string> Labels(const PvpTournamentRewardsPopup& popup) {
        // The star is added from the state of the row's highlight node, so one comparison checks
        // order, text and highlight together.
        std::vector<std::string> labels;
        for (const Ref<Node>& row : popup.ScrollTargets()) {
            const auto* element = row->GetComponent<PositionBasedRewardElement>();
            std::string label = element->topLeftIconAndText1.text->Text();
            if (element->currentRewardContent->IsActive()) {
                label += "*";
            }
            labels.push_back(label);
        }
        return labels;
    }

    TestProgression progression;
    UserProgression& made = progression.Make();
    TestMenus menus{made};
};

TEST_F(RewardsOverviewTest, LeaderboardRowsNameTheirPlacesAndLongListsScroll) {
    const auto reward = std::make_shared<Reward>();
    // Places are stored from 0 and shown from 1, and each row starts after the one before it. The
    // entry 9 follows 1, so it covers places 3 to 10. A percentage takes precedence over the
    // place, so the last row reads Top 25% and not a range ending at 50.
    const std::vector<LeaderboardRewardConfig> rewards{
        {.positionAbsolute = 0, .reward = reward},
        {.positionAbsolute = 1, .reward = reward},
        {.positionAbsolute = 9, .reward = reward},
        {.positionAbsolute = 49, .positionPercentage = 25, .reward = reward},
    };

    // The player's own position is 2, counted from 0. That is third place, so the row 3 - 10 is
    // the one highlighted.
    PvpTournamentRewardsPopup::Show(menus.Menus(), {.header = "Rewards"}, rewards, 2, {});
    Step();

    PvpTournamentRewardsPopup& small = *menus.Menus().GetPvpTournamentRewardsPopup();
    ASSERT_TRUE(small.IsOpen());
    EXPECT_EQ(Labels(small), (std::vector<std::string>{"1", "2", "3 - 10*", "Top 25%"}));

    // Twelve rewards are the most that the plain popup takes; the thirteenth moves the list to the
    // scrollable one.
    const std::vector<LeaderboardRewardConfig> twelve(12, {.positionAbsolute = 0, .reward = reward});
    std::vector<LeaderboardRewardConfig> thirteen = twelve;
    thirteen.push_back({.positionAbsolute = 0, .reward = reward});
    PvpTournamentRewardsPopup::Show(menus.Menus(), {}, twelve, -1, {});
    // The scrollable popup may be null here, so it is tested before IsOpen is called. Either no
    // popup or a closed one passes.
    EXPECT_FALSE(menus.Menus().GetPvpTournamentRewardsScrollablePopup(false) != nullptr &&
                 menus.Menus().GetPvpTournamentRewardsScrollablePopup(false)->IsOpen());
    PvpTournamentRewardsPopup::Show(menus.Menus(), {}, thirteen, -1, {});
    EXPECT_TRUE(menus.Menus().GetPvpTournamentRewardsScrollablePopup()->IsOpen());
}

TEST_F(RewardsOverviewTest, ParticipationRowsGoByLevelAndShareAndLightOnlyTheFirstThatFits) {
    const auto reward = std::make_shared<Reward>();
    const auto tier = [&reward](int minHeroLevel) {
        // The shares are out of order on purpose of the check: the popup must sort them downwards
        // and end each range one below the next higher share, so 75 becomes 75 - 99 and 50 becomes
        // 50 - 74.
        return ParticipationRewardTierConfig{.minHeroLevel = minHeroLevel,
                                             .participationRewards = {{.percentage = 50, .reward = reward},
                                                                      {.percentage = 100, .reward = reward},
                                                                      {.percentage = 0, .reward = reward},
                                                                      {.percentage = 75, .reward = reward}}};
    };
    // The levels are unsorted as well. They are shown from the highest down, with 40 open at the
    // top and 20 ending at 39.
    std::vector<ParticipationRewardTierConfig> tiers{tier(1), tier(40), tier(20)};
    bool closed = false;

    // Level 25 with a share of 80 also meets the minimums of level 1 and of shares 50 and 0. Just
    // one row may light up: 75 - 99 in the group 20 - 39.
    PvpTournamentRewardsPopup::Show(menus.Menus(), {}, tiers, 25, 80, [&closed] { closed = true; });
    Step();

    PvpTournamentRewardsPopup& popup = *menus.Menus().GetPvpTournamentRewardsPopup();
    EXPECT_EQ(Labels(popup), (std::vector<std::string>{"100", "75 - 99", "50 - 74", "0 - 49",     // 40+
                                                       "100", "75 - 99*", "50 - 74", "0 - 49",    // 20 - 39
                                                       "100", "75 - 99", "50 - 74", "0 - 49"}));  // 1 - 19
    std::vector<std::string> groups;
    for (const Node* group : popup.rewardsRoot->Children()) {
        groups.push_back(group->GetComponent<PvpTournamentRewardsGroupElement>()->heroLevel->Text());
    }
    EXPECT_EQ(groups, (std::vector<std::string>{"40+", "20 - 39", "1 - 19"}));

    popup.Back();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(popup.IsOpen());
}

TEST_F(RewardsOverviewTest, ATierListCountsItsPointsUpAndMarksTheTiersReached) {
    auto& list = *menus.Menus().GetProgressRewardOverviewPopup();
    const auto reward = std::make_shared<Reward>();
    // The three numbers are the points each tier adds, not totals, so the rows show 10, 10 + 20 =
    // 30 and 30 + 30 = 60. With 30 points the second tier is reached exactly, which counts, and
    // the third is not.
    list.Init("Tiers", {10, 20, 30}, {reward, reward, reward}, 30, menus.Menus().menuSetup, menus.Menus(), false,
              "Test");
    list.Show();
    Step();

    std::vector<std::string> points;
    std::vector<bool> claimed;
    for (const Node* row : list.rewardsRoot->Children()) {
        const auto* tier = row->GetComponent<TierRewardElement>();
        points.push_back(tier->pointsText->Text());
        claimed.push_back(tier->claimedGroup->IsActive());
    }
    EXPECT_EQ(points, (std::vector<std::string>{"10", "30", "60"}));
    EXPECT_EQ(claimed, (std::vector<bool>{true, true, false}));
}

TEST_F(RewardsOverviewTest, ATierUpStaysThroughTheBackKeyAndItsButtonStartsTheClaim) {
    TierUpPopup& popup = *menus.Menus().GetPvpTierUpPopup();
    int opened = 0;
    popup.Show([&opened] { ++opened; }, "Silver II", nullptr, GameMode::Pvp, "", 0, "", -1, "Test", "PvpTierUpPopup");
    Step();
    EXPECT_FALSE(popup.requiresGroup->IsActive()) << "no rating asked";
    EXPECT_EQ(popup.tierUpText->Text(), "You are now in Silver II");

    // The back key must not dismiss this popup, as that would skip the claim its button starts.
    TestInput::PressKey(engine::KeyCode::Escape);
    Step();
    EXPECT_TRUE(popup.IsOpen());

    popup.OnOpenButton();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(popup.IsOpen()) << "its owner closes it once the claim is answered";
    // The same popup object is shown again below, so it is closed by hand first.
    popup.Close();

    // This time the callback is empty, so the button has nothing to start and closes the popup
    // itself.
    popup.Show({}, "tier", "", nullptr, GameMode::Bounties, "", 23, "Test", "BountySetCompletePopup");
    popup.OnOpenButton();
    EXPECT_FALSE(popup.IsOpen()) << "without a claim to start, the button closes it";
}

}  // namespace
}  // namespace grix
