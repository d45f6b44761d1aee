/*
 * Checks that the mobs panel of the bounties' section lets a hunt start, or shows a wait,
 * according to the start cooldown that the live event carries. The fixture first records as won
 * the places that the bounties wait for. Each test then puts a gang into the record with AddMobs,
 * shows the section and asks the panel's clock update directly, reading both its answer and the
 * lock's "TimeLeft" node.
 */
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
#include "features/gamemodes/screens/GameModesSectionTest.h"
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

/// The play area of a player who has come as far as the bounties, while a gang of bounty mobs runs.
class GameModesMenuBountySectionTest : public GameModesSectionTest {
protected:
    // The bounties' place is opened through its own unlock criteria rather than by a list of
    // names, so the fixture follows the content when those criteria change. A slot that is still
    // locked has no section to show.
    GameModesMenuBountySectionTest() {
        const LocationConfig& bounty = Required(progression.Content().standardLocations.bounty, "the bounties' place");
        for (const LocationConfig* won : LocksOf(bounty)) {
            Record().locations.CompleteEncounter(won, LiveEventType::Unknown, 0);
        }
    }

    // Gives an empty list for a place without unlock criteria, and the constructor's loop then
    // records nothing.
    static std::vector<const LocationConfig*> LocksOf(const LocationConfig& location) {
        return location.unlockCriteria ? location.unlockCriteria->completedLocations
                                       : std::vector<const LocationConfig*>();
    }

    /// A gang of mobs on the sample's event place, running for two days, with the start cooldown that it was served.
    std::shared_ptr<LiveEventProgressionData> AddMobs(const CooldownConfig& attempts) {
        auto event = std::make_shared<LiveEventProgressionData>();
        event->liveEventId = "gang";
        event->liveEventConfigId = "gang";
        event->type = LiveEventType::Bounty;
        // The slot opens an hour before kNow, so that kNow falls inside it and not on its edge.
        event->activeTimeSlot = TimeSlot{kNow.AddHours(-1), kNow.AddHours(48)};
        event->locationId = "location_bounty_event";
        event->startEncounterCooldown = std::make_shared<GeneralCooldownData>();
        event->startEncounterCooldown->config = attempts;
        event->OnLoad(Record());
        // EXPECT and not ASSERT, since gtest's ASSERT macros return without a value and this
        // method has to return the event.
        EXPECT_TRUE(Record().liveEvents.Add(event, nullptr));
        return event;
    }

    GameModesMenuBountySection& ShowTheMobsPanel() {
        return *ShowSection<GameModesMenuBountySections>(GameMode::Bounties, "the bounties' section").doubleMobSection;
    }
};

TEST_F(GameModesMenuBountySectionTest, MobsServedWithoutAttemptRulesCanBeHuntedAndShowNoLock) {
    const std::shared_ptr<LiveEventProgressionData> mobs = AddMobs(CooldownConfig{});
    GameModesMenuBountySection& panel = ShowTheMobsPanel();
    bool withPasses = false;

    EXPECT_TRUE(panel.UpdateAttemptCooldownClock(mobs.get(), withPasses));
    // Two outcomes pass: the lock was never built, or it is there but hidden, be it by itself or
    // by a parent.
    const Node* clock = panel.cooldownClockHolder->GetNode().FindDescendant("TimeLeft");
    EXPECT_TRUE(clock == nullptr || !clock->IsActiveInHierarchy()) << "no lock of 0s";
}

TEST_F(GameModesMenuBountySectionTest, MobsWhoseAttemptsAreSpentShowTheWaitOnTheLock) {
    CooldownConfig attempts;
    attempts.maxActivations = 1;
    const std::shared_ptr<LiveEventProgressionData> mobs = AddMobs(attempts);
    // One activation is allowed and this one uses it, so no attempt is left. It is spent before
    // the panel is shown.
    mobs->startEncounterCooldown->ActivateCooldown(kNow);
    GameModesMenuBountySection& panel = ShowTheMobsPanel();
    bool withPasses = false;

    EXPECT_FALSE(panel.UpdateAttemptCooldownClock(mobs.get(), withPasses));
    // Required makes a missing node a failure here, where the test above accepts one.
    EXPECT_TRUE(Required(panel.cooldownClockHolder->GetNode().FindDescendant("TimeLeft")).IsActiveInHierarchy());
}

}  // namespace
}  // namespace grix
