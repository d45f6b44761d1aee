#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "base/DateTime.h"
#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/GameMode.h"
#include "engine/device/DeviceClock.h"
#include "engine/scene/FrameLoop.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/gamemodes/screens/GameModesMenuUnlockablePanel.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "support/client/MenuStack.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

/// The play area of a running client over the sample game, for the tests of one mode's section on the game-modes
/// screen: a player with the third creature, whose set-up in the test's own constructor comes before the shell shows
/// on the map.
class GameModesSectionTest : public testing::Test {
protected:
    static inline const DateTime kNow{2030, 5, 1, 12, 0, 0};

    GameModesSectionTest() {
        engine::DeviceClock::Set(kNow);
        SampleContent::Load(progression.Content());
        menus = std::make_unique<TestMenus>(progression.Make());
        shell = &Required(menus->Menus().WorldMenu());
        screen = &Required(Required(menus->Menus().MainNavigationMenus()).GetPlayArea(), "the play area");
        Record().units.AddUnit(&Required(progression.Content().standardUnits.thirdUnit), false, false);
    }

    void SetUp() override {
        shell->Show(nullptr);
        engine::FrameLoop::Step();
    }

    UserProgressionData& Record() { return progression.progression->userProgressionData; }

    /// The section of the mode's slot, once the shell's play button has shown the list of modes.
    template <class Section>
    Section& ShowSection(GameMode mode, const std::string& what) {
        shell->ShowPlay(true, false, GameModesMenu::DisplayMode::GameModeScreen);
        engine::FrameLoop::Step();
        for (const Ref<GameModesMenuUnlockablePanel>& slot : screen->GetUnlockablePanels()) {
            if (slot->gameMode == mode) {
                return Required(dynamic_cast<Section*>(slot->GetSection()), what);
            }
        }
        throw std::runtime_error("the screen has no slot for " + what);
    }

    TestProgression progression;
    std::unique_ptr<TestMenus> menus;
    WorldMenu* shell = nullptr;
    GameModesMenu* screen = nullptr;
};

}  // namespace grix
