#include <string>

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "features/crusade/screens/CrusadeOverviewMenu.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/LockProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/ftue/FtueStep.h"
#include "progression/UserProgression.h"
#include "support/tools/OnScreenClient.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"

namespace grix {
namespace {

using OnScreen::FindShown;
using OnScreen::kWaitSeconds;
using OnScreen::Tap;

constexpr int kCrusadeLevel = 12;

/// The label's text when the node of that name shows under the root, else empty.
std::string ShownText(const Node& root, const std::string& name) {
    const Node* node = FindShown(root, name);
    const engine::Label* label = node != nullptr ? node->GetComponent<engine::Label>() : nullptr;
    return label != nullptr ? label->Text() : std::string();
}

/// The badge under the node of that name shows its dot.
bool BadgeLit(const Node& root, const std::string& name) {
    const Node* badge = FindShown(root, name);
    if (badge == nullptr) {
        return false;
    }
    for (const Node* dot : badge->Children()) {
        if (dot->IsActiveInHierarchy()) {
            return true;
        }
    }
    return false;
}

// The content's epic lane asks for a hero level and no creatures: no padlock stands under its lock. A new player's
// four creatures are no epic pair, so the lane could not be entered once open: the game-modes list marks nothing to
// unlock, and the lock offers no Unlock, saying what the lane asks instead. Once the player owns epic creatures of two
// elements, the lock is "Available now" and its Unlock opens the lane for good. Until then the lane's own line of
// whether it may start stands hidden under the lock.
TEST(CrusadeLockOnScreen, ALaneThatAsksForALevelAloneOffersItsUnlockOnlyToAPlayerWhoCouldEnter) {
    OnScreenClient onScreen;
    ASSERT_TRUE(onScreen.Start());
    QaClient& client = onScreen.Client();
    MenuSystems& menus = client.Menus();
    ScreenSampleContext context = client.Context();
    SampleData::RaiseHeroLevel(context, kCrusadeLevel);
    ASSERT_TRUE(onScreen.Settled());
    ASSERT_TRUE(client.AnswerArrival());
    const UserProgressionData& player = client.Progression().userProgressionData;
    ASSERT_FALSE(LockProgression::IsCollectionLockUnlocked(player, FtueStep::CollectionLockUnlocked_CrusadeEpic));

    // Play, then the crusade's section of the game-modes list, which carries no count of locks to open.
    const WorldMenu* world = MenuOf(menus.worldMenu, false);
    ASSERT_NE(world, nullptr);
    const Node* section = nullptr;
    const bool listed = QaClient::StepUntil(
        [&] {
            MainNavigationMenus* navigation = menus.MainNavigationMenus();
            GameModesMenu* play = navigation != nullptr ? navigation->GetPlayArea() : nullptr;
            if (play == nullptr || !play->IsOpen() ||
                !play->IsShowingDisplayMode(GameModesMenuDisplayMode::GameModeScreen)) {
                Tap(FindShown(world->GetNode(), "Play"));
                QaClient::StepSeconds(1);
                return false;
            }
            section = FindShown(play->GetNode(), "crusade_section");
            return section != nullptr;
        },
        kWaitSeconds);
    ASSERT_TRUE(listed) << OnScreen::OpenScreens(menus);
    QaClient::StepSeconds(1.5f);
    EXPECT_FALSE(BadgeLit(*section, "RedDot")) << "the crusade's card invites a player who cannot enter";
    ASSERT_TRUE(Tap(section));
    CrusadeOverviewMenu* overview = nullptr;
    ASSERT_TRUE(QaClient::StepUntil(
        [&] {
            overview = menus.GetCrusadeOverviewMenu(false);
            return overview != nullptr && overview->IsOpen() && FindShown(overview->GetNode(), "UnlockText");
        },
        kWaitSeconds))
        << OnScreen::OpenScreens(menus);
    const Node& screen = overview->GetNode();
    EXPECT_EQ(ShownText(screen, "UnlockText"), "You need epic creatures of two elements to enter");
    // Its Unlock stands dimmed, and a tap opens nothing.
    EXPECT_NE(FindShown(screen, "UnlockFade"), nullptr);
    // Under its lock the lane is neither ready to march nor waiting for a ticket: the lock says what it waits for.
    EXPECT_EQ(FindShown(screen, "CanStart"), nullptr);
    EXPECT_EQ(FindShown(screen, "Waiting"), nullptr);
    Tap(FindShown(screen, "UnlockButton"));
    QaClient::StepSeconds(1.5f);
    EXPECT_FALSE(LockProgression::IsCollectionLockUnlocked(player, FtueStep::CollectionLockUnlocked_CrusadeEpic));

    // With epic creatures of every element the lock is within reach, and its Unlock opens the lane.
    SampleData::ReadyForTheCrusade(context, false);
    ASSERT_TRUE(QaClient::StepUntil([&] { return ShownText(screen, "UnlockText") == "Available now"; }, kWaitSeconds))
        << "the lock reads \"" << ShownText(screen, "UnlockText") << "\"";
    ASSERT_TRUE(Tap(FindShown(screen, "UnlockButton")));
    ASSERT_TRUE(QaClient::StepUntil(
        [&] {
            return LockProgression::IsCollectionLockUnlocked(player, FtueStep::CollectionLockUnlocked_CrusadeEpic) &&
                   FindShown(screen, "UnlockButton") == nullptr;
        },
        kWaitSeconds))
        << "the lane's lock did not open; it reads \"" << ShownText(screen, "UnlockText") << "\"";
    EXPECT_EQ(FindShown(screen, "CannotEnter"), nullptr);
    const Node* enter = FindShown(screen, "Enter");
    ASSERT_NE(enter, nullptr);
    const engine::Button* button = enter->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->IsInteractable());
    ASSERT_TRUE(onScreen.Settled());
}

}  // namespace
}  // namespace grix
