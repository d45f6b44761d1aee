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

// The content's epic lane asks for a hero level and no creatures: no padlock stands under its lock, and its Unlock
// opened nothing, so the lane stayed locked for every player. A new player's four creatures are no epic pair, so once
// opened the lane says that it wants epic creatures of two elements, under an Enter that takes no tap, and no word that
// it may start. Until then the lane's own line of whether it may start stands hidden under the lock.
TEST(CrusadeLockOnScreen, ALaneThatAsksForALevelAloneOpensByItsUnlockAndThenTellsWhatItLacks) {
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

    // Play, then the crusade's section of the game-modes list.
    const WorldMenu* world = MenuOf(menus.worldMenu, false);
    ASSERT_NE(world, nullptr);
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
            return Tap(FindShown(play->GetNode(), "crusade_section"));
        },
        kWaitSeconds);
    ASSERT_TRUE(listed) << OnScreen::OpenScreens(menus);
    CrusadeOverviewMenu* overview = nullptr;
    ASSERT_TRUE(QaClient::StepUntil(
        [&] {
            overview = menus.GetCrusadeOverviewMenu(false);
            return overview != nullptr && overview->IsOpen() && FindShown(overview->GetNode(), "UnlockButton");
        },
        kWaitSeconds))
        << OnScreen::OpenScreens(menus);
    const Node& screen = overview->GetNode();
    EXPECT_EQ(ShownText(screen, "UnlockText"), "Available now");
    // Under its lock the lane is neither ready to march nor waiting for a ticket: the lock says what it waits for.
    EXPECT_EQ(FindShown(screen, "CanStart"), nullptr);
    EXPECT_EQ(FindShown(screen, "Waiting"), nullptr);

    ASSERT_TRUE(Tap(FindShown(screen, "UnlockButton")));
    ASSERT_TRUE(QaClient::StepUntil(
        [&] {
            return LockProgression::IsCollectionLockUnlocked(player, FtueStep::CollectionLockUnlocked_CrusadeEpic) &&
                   FindShown(screen, "UnlockButton") == nullptr && FindShown(screen, "CannotEnter") != nullptr;
        },
        kWaitSeconds))
        << "the lane's lock did not open; it reads \"" << ShownText(screen, "UnlockText") << "\"";
    EXPECT_EQ(ShownText(screen, "CannotEnter"), "You need epic creatures of two elements to enter");
    // What it lacks says it all: it is not "Ready to march", nor waiting for a ticket, while it refuses the entry.
    EXPECT_EQ(FindShown(screen, "CanStart"), nullptr);
    EXPECT_EQ(FindShown(screen, "Waiting"), nullptr);
    const Node* enter = FindShown(screen, "Enter");
    ASSERT_NE(enter, nullptr);
    const engine::Button* button = enter->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->IsInteractable());
    ASSERT_TRUE(onScreen.Settled());

    // Shown again, the lane stays open: the lock is the player's for good.
    overview->Close();
    ASSERT_TRUE(QaClient::StepUntil([&] { return !overview->IsOpen(); }, kWaitSeconds));
    MainNavigationMenus* navigation = menus.MainNavigationMenus();
    GameModesMenu* play = navigation != nullptr ? navigation->GetPlayArea() : nullptr;
    ASSERT_NE(play, nullptr);
    play->ToCrusade();
    ASSERT_TRUE(
        QaClient::StepUntil([&] { return overview->IsOpen() && FindShown(screen, "CannotEnter"); }, kWaitSeconds));
    EXPECT_EQ(FindShown(screen, "UnlockButton"), nullptr);
}

}  // namespace
}  // namespace grix
