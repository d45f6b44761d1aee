/*
 * Opens the popup that lists the game modes with rarity tiers the player can unlock, and follows
 * its buttons to the modes' screens. The expected modes come from the player's progression, so the
 * tests adapt to the sample content. Frames are stepped after each action, because the menus open,
 * close and navigate over several of them.
 */
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "base/Enum.h"
#include "content/GameConfig.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/bounties/screens/BountyOverviewMenu.h"
#include "features/crusade/screens/CrusadeOverviewMenu.h"
#include "features/encounters/screens/UnlockableLockLocation.h"
#include "features/encounters/screens/UnlockableLockPopup.h"
#include "features/treasurecaves/screens/TreasureCavesOverviewMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "support/client/MenuStack.h"
#include "support/engine/TestInput.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/input/ForceNavigation.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;
using engine::FrameLoop::StepSeconds;

class UnlockableLockPopupTest : public testing::Test {
protected:
    // The content is loaded before the player is made from it, and the menus are built on that
    // finished player. The player and popup pointers own nothing: they belong to the progression
    // and the menus.
    UnlockableLockPopupTest() {
        SampleContent::Load(progression.Content());
        player = &progression.Make();
        // Epic creatures of two elements, without which the crusade's lock would open on a lane no one could enter.
        for (const char* id : {"unit_dragon_tamer", "unit_gast"}) {
            player->userProgressionData.units.AddUnit(progression.Content().GetUnit(id, true), false, false);
        }
        menus = std::make_unique<TestMenus>(*player);
        popup = menus->Menus().UnlockableLockPopup();
    }

    // A forced navigation is static state that outlives the fixture, so one left over would steer
    // the menus of the next test.
    ~UnlockableLockPopupTest() override { ForceNavigation::Clear(); }

    std::vector<UnlockableLockLocation*> Elements() const {
        return popup->elementRoot->GetComponentsInChildren<UnlockableLockLocation>();
    }

    TestProgression progression;
    UserProgression* player = nullptr;
    std::unique_ptr<TestMenus> menus;
    UnlockableLockPopup* popup = nullptr;
};

TEST_F(UnlockableLockPopupTest, ListsEachModeWithUnlockableTiersOnceAndTheBackKeyClosesIt) {
    const std::vector<GameMode> modes = player->userProgressionData.GetGameModesWithUnlockableRarityLocks();
    ASSERT_FALSE(modes.empty()) << "the sample content has a mode whose tiers a new player can unlock";
    popup->Show();
    // The second call is deliberate. With three modes the list must hold 3 elements and not 6, so
    // showing must replace the old ones.
    popup->Show();
    Step();
    ASSERT_TRUE(popup->IsOpen());
    const std::vector<UnlockableLockLocation*> elements = Elements();
    ASSERT_EQ(elements.size(), modes.size()) << "showing again lists the modes anew";
    // The elements must follow the order of the progression's list, since they are compared index
    // by index.
    for (size_t index = 0; index < modes.size(); ++index) {
        EXPECT_EQ(elements[index]->GetGameMode(), modes[index]);
        EXPECT_EQ(elements[index]->locationName->Text(), MenuSetup::GetGameModeName(modes[index]));
    }

    TestInput::PressKey(engine::KeyCode::Escape);
    Step();
    EXPECT_FALSE(popup->IsOpen());
}

TEST_F(UnlockableLockPopupTest, AModesButtonClosesItAndHandsTheWayThereToTheWorldMenu) {
    popup->Show();
    Step();
    const std::vector<UnlockableLockLocation*> elements = Elements();
    ASSERT_FALSE(elements.empty());
    elements.front()->OnButtonPressed();
    Step();
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_FALSE(ForceNavigation::IsForceNavigate()) << "the world menu carried the navigation out";
}

TEST_F(UnlockableLockPopupTest, EachModeLeadsThroughTheGameModesScreenToItsOverview) {
    MenuSystems& screens = menus->Menus();
    // The menu getters can give null for a menu not there yet, so null is checked first and counts
    // as not opened.
    const struct {
        GameMode mode;
        std::function<bool()> opened;
    } cases[] = {
        {GameMode::DwarvenDwellings,
         [&] {
             return screens.GetTreasureCavesOverviewMenu(false) != nullptr &&
                    screens.GetTreasureCavesOverviewMenu(false)->IsOpen();
         }},
        {GameMode::Crusade,
         [&] {
             return screens.GetCrusadeOverviewMenu(false) != nullptr && screens.GetCrusadeOverviewMenu(false)->IsOpen();
         }},
        {GameMode::Bounties,
         [&] {
             return screens.GetBountyOverviewMenu(false) != nullptr && screens.GetBountyOverviewMenu(false)->IsOpen();
         }},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(EnumName(each.mode));
        popup->Show();
        Step();
        popup->NavigateToGameMode(each.mode);
        // The way leads through the game modes screen, which takes more than one frame, hence a
        // whole second.
        StepSeconds(1);
        EXPECT_TRUE(each.opened());
        // Closes what the navigation opened, so that the next mode's check starts with its own
        // overview closed.
        screens.CloseAllMiscMenus();
        StepSeconds(1);
    }
}

}  // namespace
}  // namespace grix
