#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/GameMode.h"
#include "content/schedules/CooldownConfig.h"
#include "content/world/LocationConfig.h"
#include "engine/device/DeviceClock.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/gamemodes/screens/GameModesMenuBountySections.h"
#include "features/gamemodes/screens/GameModesMenuUnlockablePanel.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/cooldowns/GeneralCooldownData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventType.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "support/client/MenuStack.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/templates/BlueprintPlaceholderUtil.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;
using DisplayMode = GameModesMenu::DisplayMode;

const DateTime kNow(2030, 5, 1, 12, 0, 0);

/// The play area of a player who has come as far as the bounties, while a gang of bounty mobs runs.
class GameModesMenuBountySectionTest : public testing::Test {
protected:
    GameModesMenuBountySectionTest() {
        engine::DeviceClock::Set(kNow);
        SampleContent::Load(progression.Content());
        menus = std::make_unique<TestMenus>(progression.Make());
        shell = &Required(menus->Menus().WorldMenu());
        screen = &Required(Required(menus->Menus().MainNavigationMenus()).GetPlayArea(), "the play area");
        Record().units.AddUnit(&Required(progression.Content().standardUnits.thirdUnit), false, false);
        const LocationConfig& bounty = Required(progression.Content().standardLocations.bounty, "the bounties' place");
        for (const LocationConfig* won : LocksOf(bounty)) {
            Record().locations.CompleteEncounter(won, LiveEventType::Unknown, 0);
        }
        shell->Show(nullptr);
        Step();
    }

    static std::vector<const LocationConfig*> LocksOf(const LocationConfig& location) {
        return location.unlockCriteria ? location.unlockCriteria->completedLocations
                                       : std::vector<const LocationConfig*>();
    }

    UserProgressionData& Record() { return progression.progression->userProgressionData; }

    /// A gang of mobs on the sample's event place, running for two days, with the start cooldown that it was served.
    std::shared_ptr<LiveEventProgressionData> AddMobs(const CooldownConfig& attempts) {
        auto event = std::make_shared<LiveEventProgressionData>();
        event->liveEventId = "gang";
        event->liveEventConfigId = "gang";
        event->type = LiveEventType::Bounty;
        event->activeTimeSlot = TimeSlot{kNow.AddHours(-1), kNow.AddHours(48)};
        event->locationId = "location_bounty_event";
        event->startEncounterCooldown = std::make_shared<GeneralCooldownData>();
        event->startEncounterCooldown->config = attempts;
        event->OnLoad(Record());
        EXPECT_TRUE(Record().liveEvents.Add(event, nullptr));
        return event;
    }

    GameModesMenuBountySection& ShowTheMobsPanel() {
        shell->ShowPlay(true, false, DisplayMode::GameModeScreen);
        Step();
        for (const Ref<GameModesMenuUnlockablePanel>& slot : screen->GetUnlockablePanels()) {
            if (slot->gameMode == GameMode::Bounties) {
                auto& sections =
                    Required(dynamic_cast<GameModesMenuBountySections*>(slot->GetSection()), "the bounties' section");
                return *sections.doubleMobSection;
            }
        }
        throw std::runtime_error("the screen has no slot for the bounties");
    }

    TestProgression progression;
    std::unique_ptr<TestMenus> menus;
    WorldMenu* shell = nullptr;
    GameModesMenu* screen = nullptr;
};

TEST_F(GameModesMenuBountySectionTest, MobsServedWithoutAttemptRulesCanBeHuntedAndShowNoLock) {
    const std::shared_ptr<LiveEventProgressionData> mobs = AddMobs(CooldownConfig{});
    GameModesMenuBountySection& panel = ShowTheMobsPanel();
    bool withPasses = false;

    EXPECT_TRUE(panel.UpdateAttemptCooldownClock(mobs.get(), withPasses));
    const Node* clock = panel.cooldownClockHolder->GetNode().FindDescendant("TimeLeft");
    EXPECT_TRUE(clock == nullptr || !clock->IsActiveInHierarchy()) << "no lock of 0s";
}

TEST_F(GameModesMenuBountySectionTest, MobsWhoseAttemptsAreSpentShowTheWaitOnTheLock) {
    CooldownConfig attempts;
    attempts.maxActivations = 1;
    const std::shared_ptr<LiveEventProgressionData> mobs = AddMobs(attempts);
    mobs->startEncounterCooldown->ActivateCooldown(kNow);
    GameModesMenuBountySection& panel = ShowTheMobsPanel();
    bool withPasses = false;

    EXPECT_FALSE(panel.UpdateAttemptCooldownClock(mobs.get(), withPasses));
    EXPECT_TRUE(Required(panel.cooldownClockHolder->GetNode().FindDescendant("TimeLeft")).IsActiveInHierarchy());
}

}  // namespace
}  // namespace grix
