/*
 * Opens the PvP trophy leaderboard against a test back end and checks how second and third place
 * are shown. The fixture logs a client in and gives its services to the menus; the test then sets
 * the server's answer, shows the menu and waits for the rows to appear.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/text/LocalizationUtil.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/leaderboards/screens/PvpTrophyLeaderboardMenu.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "support/client/MenuStack.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// A logged-in client whose back end answers the hall of fame with three champions.
class PvpTrophyLeaderboardMenuTest : public testing::Test {
protected:
    // The steps depend on each other: content is loaded before the progression is made, and the
    // client starts and runs until it has a user id before the menus are built on its services.
    PvpTrophyLeaderboardMenuTest() {
        SampleContent::Load(progression.Content());
        made = &progression.Make();
        progression.services.client.Api().AppStart();
        progression.services.Run([this] { return !progression.services.services->GetLoginUser().userId.empty(); });
        menus = std::make_unique<TestMenus>(
            *made, MenuRootServices{.gameServices = progression.services.services.get()}, &progression.Test().settings);
    }

    TestProgression progression;
    UserProgression* made = nullptr;
    // A pointer, because the menus can only be built once the login is done. Declared last, it is
    // destroyed before the progression it refers to.
    std::unique_ptr<TestMenus> menus;
};

TEST_F(PvpTrophyLeaderboardMenuTest, ThePodiumsMedalsDifferAndEachRowNamesItsTitle) {
    // The answer is set before Show, so it is in place whenever the menu asks for it. Positions
    // count from 0, so 1 and 2 are second and third place.
    progression.services.backEnd.SetPlayerEventResponse(
        "GET_PVP_TROPHY_LEADERBOARD",
        R"({"leaderboard":{"top":[)"
        R"({"userId":"a","displayName":"Ada","pvpTitleId":"pvp_title_1","pvpTotalPoints":300,"position":0},)"
        R"({"userId":"b","displayName":"Bo","pvpTitleId":"pvp_title_2","pvpTotalPoints":200,"position":1},)"
        R"({"userId":"c","displayName":"Cy","pvpTitleId":"pvp_title_3","pvpTotalPoints":100,"position":2}]}})");
    PvpTrophyLeaderboardMenu& menu = *menus->Menus().GetPvpHallOffFamePopup();
    menu.Show(nullptr);
    // The rows arrive with the answer and not within Show, so the test runs the services until
    // both exist.
    ASSERT_TRUE(progression.services.Run([&] { return menu.secondAndThirdElementRoot->ChildCount() >= 2; }));
    engine::FrameLoop::Step();

    std::vector<PvpTrophyLeaderboardElement*> podium =
        menu.secondAndThirdElementRoot->GetComponentsInChildren<PvpTrophyLeaderboardElement>();
    ASSERT_EQ(podium.size(), 2U);
    EXPECT_TRUE(podium[0]->secondPlaceMedal->IsActive());
    EXPECT_FALSE(podium[0]->thirdPlaceMedal->IsActive());
    EXPECT_FALSE(podium[1]->secondPlaceMedal->IsActive());
    EXPECT_TRUE(podium[1]->thirdPlaceMedal->IsActive());
    // Bo, with pvp_title_2, comes first under this root because Ada, at position 0, is not among
    // its rows.
    EXPECT_EQ(podium[0]->playerTitleText->Text(), LocalizationUtil::GetString("term:pvp/title_challenger"));
    EXPECT_FALSE(podium[1]->playerTitleText->Text().empty());
}

}  // namespace
}  // namespace grix
