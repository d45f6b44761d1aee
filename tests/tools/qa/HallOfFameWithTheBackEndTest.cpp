#include <algorithm>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/controls/ScrollView.h"
#include "features/leaderboards/screens/PvpTrophyLeaderboardMenu.h"
#include "features/profiles/screens/PlayerProfileMenu.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "services/PlayerProfileService.h"
#include "support/client/TouchDrag.h"
#include "support/tools/TestGrixServer.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "tools/qa/screens/ScreenTour.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// Real seconds for the back end's answers on a busy machine.
constexpr float kWaitSeconds = 60;
/// A swipe of the list, in screen points, and how many reach the player's row some seventy rows down.
constexpr float kSwipeLength = 400;
constexpr int kMostSwipes = 40;

PvpTrophyLeaderboardElement* OwnRow(const PvpTrophyLeaderboardMenu& menu) {
    const auto& rows = menu.Elements();
    const auto own = std::ranges::find_if(rows, [](const PvpTrophyLeaderboardElement* row) {
        return row->youHighlightGroup && row->youHighlightGroup->IsActive();
    });
    return own != rows.end() ? *own : nullptr;
}

bool InView(const PvpTrophyLeaderboardMenu& menu, const PvpTrophyLeaderboardElement& row) {
    const RectTransform* rect = row.GetNode().FindRect();
    return rect != nullptr &&
           engine::WorldRectOf(menu.scroller->Viewport()).Contains(engine::WorldRectOf(*rect).Center());
}

bool Opened(const PvpTrophyLeaderboardMenu& menu) {
    return QaClient::StepUntil([&menu] { return !menu.Elements().empty() && OwnRow(menu) != nullptr; }, kWaitSeconds);
}

// A player whose last season in the arena gave it its first trophy points, far below the back end's best: the hall of
// fame lists the best and, after a separator, the player's own row among those around it. The player scrolls down
// to it by swipes and opens its own profile from it; opened again, the list stands at the player's row.
TEST(HallOfFameWithTheBackEnd, ThePlayersOwnRowIsScrolledToAndOpensItsProfile) {
    TestGrixServer backEnd;
    QaClient client(QaClient::Options{.server = backEnd.Url(), .startGame = true, .skipFirstBattles = true});
    ASSERT_TRUE(client.Start());
    ASSERT_TRUE(client.WaitForTheMap());
    ASSERT_TRUE(client.AnswerArrival());
    ScreenSampleContext context = client.Context();
    SampleData::PlayedTheLastArenaSeason(context);
    // The new day's login reward and offers come up over the map first, and the player answers them.
    ASSERT_TRUE(client.AnswerArrival());
    const std::string userId =
        client.Progression().gameServices.playerProfileService->GetMyBasicPlayerProfile().socialUser.userId;

    PvpTrophyLeaderboardMenu& menu = *client.Menus().GetPvpHallOffFamePopup();
    menu.Show(nullptr);
    ASSERT_TRUE(Opened(menu)) << "the hall of fame has no row of the player";
    QaClient::StepSeconds(0.5f);
    PvpTrophyLeaderboardElement* own = OwnRow(menu);
    EXPECT_FALSE(InView(menu, *own)) << "the first opening stands at the top";
    const float top = menu.scroller->VerticalPosition();

    // The player's finger pushes the list up, a swipe at a time, until its own row shows. The screen's points count
    // upwards from its foot.
    const std::optional<Vector2> middle = ScreenTour::ScreenPointOf(menu.scroller->GetNode());
    ASSERT_TRUE(middle);
    for (int swipe = 0; swipe < kMostSwipes && !InView(menu, *own); ++swipe) {
        TouchDrag::Drag(*middle - Vector2(0, kSwipeLength / 2), *middle + Vector2(0, kSwipeLength / 2));
        QaClient::StepSeconds(0.5f);
    }
    EXPECT_TRUE(InView(menu, *own));
    EXPECT_LT(menu.scroller->VerticalPosition(), top) << "scrolled down";
    const std::optional<Vector2> point = ScreenTour::ScreenPointOf(own->GetNode());
    ASSERT_TRUE(point);
    ScreenTour::Tap(*point);
    PlayerProfileMenu* profile = nullptr;
    ASSERT_TRUE(QaClient::StepUntil(
        [&] {
            profile = client.Menus().GetPlayerProfileMenu(false);
            return profile != nullptr && profile->IsOpen();
        },
        kWaitSeconds));
    EXPECT_EQ(profile->ShownUserId(), userId);
    profile->Close();
    menu.Close();
    QaClient::StepSeconds(0.5f);

    menu.Show(nullptr);
    ASSERT_TRUE(Opened(menu));
    QaClient::StepSeconds(0.5f);
    EXPECT_TRUE(InView(menu, *OwnRow(menu))) << "opened again, the list stands at the player's row";
}

}  // namespace
}  // namespace grix
