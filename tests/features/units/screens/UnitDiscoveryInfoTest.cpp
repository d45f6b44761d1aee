/*
 * Checks what the discovery panel says about where a unit's stone is found: a text with a button
 * that leads there, or the wait until the stone unlocks. Each screen test changes the one stone
 * that the unit points to and calls Show, which must read it afresh. The clock is fixed in the
 * fixture, so the spans up to the unlock are exact and a test can jump past them.
 */
#include <string>

#include <gtest/gtest.h>

#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "core/time/TimeManager.h"
#include "engine/device/DeviceClock.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "features/units/screens/UnitDiscoveryInfo.h"
#include "support/engine/UiStage.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSetup.h"

namespace grix {
namespace {

class UnitDiscoveryInfoTest : public testing::Test {
protected:
    UnitDiscoveryInfoTest() {
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        for (int order : {10, 20, 30}) {
            LocationConfig& end = ends.emplace_back();
            end.order = order;
        }
        // This is a second loop because adding to the vector can move its elements: pointers taken
        // while it still grew could be left dangling.
        for (const LocationConfig& end : ends) {
            progression.Content().standardLocations.endOfWorld.push_back(&end);
        }
        stone.available = true;
        stone.gem.emplace();
        unit.id = "unit_test";
        unit.gem = &stone;
        info = &stage.Show("ui/collection/unit_discovery_info.xml").GetComponent<UnitDiscoveryInfo>()[0];
        info->Init(progression.Make(), nullptr, setup);
    }

    // A hidden label reads as empty, so one check for a non-empty text proves both that the label
    // is visible and that it says something.
    std::string Shown(const engine::Label& label) const {
        return label.GetNode().IsActiveInHierarchy() ? label.Text() : std::string();
    }

    TestProgression progression;
    std::vector<LocationConfig> ends;
    ItemConfig stone;
    UnitTypeConfig unit;
    MenuSetup setup;
    UiStage stage;
    UnitDiscoveryInfo* info = nullptr;
};

TEST_F(UnitDiscoveryInfoTest, AStoneOfTheCampaignIsFoundInTheWorldOfItsProgress) {
    stone.gameMode = GameMode::Campaign;
    stone.gameModeProgress = 12;
    // The worlds end at 10, 20 and 30: progress 12 is past the first end and before the second,
    // which gives index 1, while 5 is before the first, which gives 0.
    EXPECT_EQ(UnitDiscoveryInfo::CampaignProgressIndex(stone, progression.Content()), 1);
    stone.gameModeProgress = 5;
    EXPECT_EQ(UnitDiscoveryInfo::CampaignProgressIndex(stone, progression.Content()), 0);

    info->Show(true, &unit, progression.Content(), {});
    EXPECT_TRUE(info->GetNode().IsActive());
    EXPECT_FALSE(Shown(*info->text).empty());
    EXPECT_TRUE(info->gothereButton->GetNode().IsActive()) << "the campaign is always open";
    EXPECT_FALSE(info->IsCountdownRunning());

    info->Show(false, &unit, progression.Content(), {});
    EXPECT_FALSE(info->GetNode().IsActive());
}

TEST_F(UnitDiscoveryInfoTest, AStoneNotYetFoundCountsDownOnlyWithinSixtyDays) {
    stone.gameMode = GameMode::Pvp;
    stone.unlocksOn = TimeManager::ServerTimeUtc() + TimeSpan::FromDays(30);
    info->Show(true, &unit, progression.Content(), {});
    EXPECT_TRUE(info->IsCountdownRunning());
    EXPECT_FALSE(info->gothereButton->GetNode().IsActive());
    const std::string countdown = Shown(*info->unlocksInText);
    EXPECT_FALSE(countdown.empty());

    stone.unlocksOn = TimeManager::ServerTimeUtc() + TimeSpan::FromDays(90);
    info->Show(true, &unit, progression.Content(), {});
    EXPECT_FALSE(info->IsCountdownRunning());
    // Beyond the sixty days the label still says something, but no longer the countdown's text.
    EXPECT_NE(Shown(*info->unlocksInText), countdown);
    EXPECT_FALSE(Shown(*info->unlocksInText).empty());

    // Once the day comes, the countdown shows where to find it.
    stone.unlocksOn = TimeManager::ServerTimeUtc() + TimeSpan::FromSeconds(1);
    info->Show(true, &unit, progression.Content(), {});
    ASSERT_TRUE(info->IsCountdownRunning());
    // The clock jumps five seconds, past the unlock that is one second away, and the frames after
    // it give the running countdown time to notice.
    engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 5));
    engine::FrameLoop::StepSeconds(1.5f);
    EXPECT_FALSE(info->IsCountdownRunning());
    EXPECT_FALSE(Shown(*info->text).empty());
    EXPECT_FALSE(info->gothereButton->GetNode().IsActive()) << "the arena is not open to a new player";
}

}  // namespace
}  // namespace grix
