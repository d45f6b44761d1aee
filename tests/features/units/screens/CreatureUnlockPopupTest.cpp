/*
 * Checks which creature unlock the popup would announce and when it refuses to open. The fixture
 * sets the clock and ties one stone to one unlock entry, and Pick asks for the choice with or
 * without the developers' switch. The tests then change the stone's date or complete the ftue step
 * and ask again.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "base/DateTime.h"
#include "content/catalogue/Item.h"
#include "content/catalogue/Universe.h"
#include "content/items/ItemConfig.h"
#include "core/time/TimeManager.h"
#include "engine/device/DeviceClock.h"
#include "features/units/screens/CreatureUnlockPopup.h"
#include "progress/UserProgressionData.h"
#include "progress/ftue/FtueProgressionData.h"
#include "support/client/MenuStack.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// A creature whose stones unlocked a day ago and whose unlock is shown for a week after.
class CreatureUnlockPopupTest : public testing::Test {
protected:
    CreatureUnlockPopupTest() {
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        stone.unlocksOn = TimeManager::ServerTimeUtc() - TimeSpan::FromDays(1);
        // The unlock entry names its stone through shardAsset and not through the ItemConfig, so
        // the two are tied here by id and by pointer.
        shardAsset.id = stone.id;
        stone.asset = &shardAsset;
        universe.creatureUnlocks.push_back({.unitShard = &shardAsset, .duration = {.days = 7}});
    }

    const Universe::CreatureUnlock* Pick(bool cheat) {
        return CreatureUnlockPopup::GetUnlockToShow(universe, progression.Player(), progression.Content(), cheat);
    }

    // progression comes first because stone is bound to an item it creates, and members are
    // initialised in the order they are declared.
    TestProgression progression;
    ItemConfig& stone = progression.Test().AddItem("stone_fox", ItemType::CreatureStone, Rarity::Rare);
    Item shardAsset;
    Universe universe;
};

TEST_F(CreatureUnlockPopupTest, PicksAnUnlockOnlyWithinItsTimeAndOnce) {
    EXPECT_EQ(Pick(false), &universe.creatureUnlocks[0]);
    EXPECT_EQ(CreatureUnlockPopup::GetFtueStepName(shardAsset), "unit_unlocked_stone_fox");

    // Seen once, it is not picked again; the developers' switch picks it still.
    progression.Player().ftue.SetStepCompleted(CreatureUnlockPopup::GetFtueStepName(shardAsset));
    EXPECT_EQ(Pick(false), nullptr);
    EXPECT_EQ(Pick(true), &universe.creatureUnlocks[0]);
}

TEST_F(CreatureUnlockPopupTest, TheTimeWindowAndTheUnlockDateDecide) {
    struct Case {
        const char* what;
        int unlockedDaysAgo;
        bool picked;
    };
    // With a duration of 7 days, a stone unlocked 8 days ago is too old, one unlocked exactly 7
    // days ago still counts, and -1 puts the date a day ahead.
    for (const Case& row :
         {Case{"past its week", 8, false}, Case{"on its last day", 7, true}, Case{"not unlocked yet", -1, false}}) {
        stone.unlocksOn = TimeManager::ServerTimeUtc() - TimeSpan::FromDays(row.unlockedDaysAgo);
        EXPECT_EQ(Pick(false) != nullptr, row.picked) << row.what;
        EXPECT_NE(Pick(true), nullptr) << row.what << ", with the developers' switch";
    }
    stone.unlocksOn.reset();
    EXPECT_EQ(Pick(true), nullptr) << "stones without an unlock date are never announced";
}

TEST_F(CreatureUnlockPopupTest, WithoutAnOfferOfItsStonesNothingShows) {
    TestMenus menus(progression.Make());
    CreatureUnlockPopup& popup = *menus.Menus().GetMenu<CreatureUnlockPopup>();

    EXPECT_FALSE(popup.TryShowUnlock(universe.creatureUnlocks[0]));
    EXPECT_FALSE(popup.IsOpen());
    // A refused popup must not complete the step, or the unlock would count as seen and would not
    // be picked later.
    EXPECT_FALSE(progression.Player().ftue.IsStepCompleted(CreatureUnlockPopup::GetFtueStepName(shardAsset)));
}

}  // namespace
}  // namespace grix
