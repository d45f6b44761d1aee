/*
 * Tests the hero's level, energy from levels, equipment, wardrobes and saved text. The fixture
 * fills the experience table and the soft cap before binding the player, then resets the hero and
 * records each level-up event in levelUps. Experience reaches the hero either directly through
 * ChangeExperienceLocally or through the inbox, which holds delayed amounts until they are
 * consumed. The energy test also drives the device clock, which is shared by the whole process and
 * must be handed back at the end.
 */
#include <gtest/gtest.h>

#include "base/Json.h"
#include "content/heroes/EquipmentConfig.h"
#include "content/heroes/LevelXpTable.h"
#include "content/schedules/EnergyConfig.h"
#include "engine/device/DeviceClock.h"
#include "progress/energy/EnergyProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "support/TestLog.h"
#include "support/logic/TestPlayer.h"

namespace grix {
namespace {

class Hero : public testing::Test, public Tracked {
protected:
    Hero() {
        // Ten experience for each level.
        for (int level = 0; level <= 20; ++level) {
            // The index is the level and the value the total needed to reach it: 0 for levels 0
            // and 1, 10 for level 2, 190 for level 20. The max keeps level 0 from becoming -10.
            test.content.playerLevelXpTable->levelXp.push_back(std::max(0, 10 * (level - 1)));
        }
        // Indexed by the level reached: level 5 brings 2 and level 6 brings 3.
        test.content.energy->bonusEnergyPerLevel = {0, 0, 0, 0, 0, 2, 3};
        test.content.heroLevelSoftCap = 10;
        test.Bind();
        hero.Reset();
        hero.OnHeroLevelUp.Subscribe(this, [this](int level) { levelUps.push_back(level); });
    }

    // The returned reference has to stay valid while further gear is added, since the tests hold
    // several at once and compare their addresses.
    ItemConfig& AddGear(const std::string& id, EquipmentSlot slot) {
        ItemConfig& gear = test.AddItem(id, ItemType::Equipment);
        gear.equipment.emplace().slot = slot;
        return gear;
    }

    TestPlayer test;
    HeroProgressionData& hero = test.player.hero;
    std::vector<int> levelUps;
};

TEST_F(Hero, EachLevelGainedGrantsItsBonusAndOneMoreEnergy) {
    hero.level = 4;
    const int energyBefore = test.player.energy.energyWhenUpdated;
    // From level 4, 25 experience pays for two levels of 10 and leaves 5.
    hero.ChangeExperienceLocally(25, false);

    EXPECT_EQ(hero.level, 6);
    EXPECT_EQ(hero.xpOnLevel, 5);
    // Level 5 gives its bonus of 2 and level 6 its 3, with one more for each level: 7 in all.
    EXPECT_EQ(test.player.energy.energyWhenUpdated - energyBefore, (2 + 1) + (3 + 1));
    // A climb over several levels raises one event, with the final level, not one for each step.
    EXPECT_EQ(levelUps, std::vector<int>{6});
}

// The back end gives a level's energy when it counts the battle's win, and energy above the maximum regenerates no
// more. The device shows the level a little later; a point that regenerated in between is not the back end's.
TEST_F(Hero, ALevelShownLateAddsItsEnergyToTheEnergyOfWhenItWasEarned) {
    const DateTime start(2026, 5, 1, 8);
    EnergyConfig& config = *test.content.energy;
    config.initialMaxAmount = 30;
    config.energyDelayInMinutes = 5;
    config.maxPredictedEnergyUseageAllowed = 10;
    // The list ends before level 2, so its last entry serves: the level is worth 10 + 1 = 11
    // energy.
    config.bonusEnergyPerLevel = {10};
    EnergyProgressionData& energy = test.player.energy;
    InboxProgressionData& inbox = test.player.inbox;
    // Sets the device clock and returns the same moment, so that code reading the clock and code
    // given a time agree.
    const auto at = [&](double minutes) {
        engine::DeviceClock::Set(start.AddMinutes(minutes));
        return start.AddMinutes(minutes);
    };

    // The back end: 30 - 1 at the start, 29 + 11 at the win after 4.9 minutes, and 40 from then on.
    const struct {
        const char* road;
        bool syncedBetween;
        bool savedWithoutTime;
        int energy;
    } roads[] = {
        {"shown on the post-game screen", false, false, 40},
        {"a full state came before it was shown", true, false, 40},
        {"a save from before, which does not tell when", false, true, 41},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.road);
        hero.level = 1;
        // All roads share one player, so the hero, the inbox and the energy have to be put back
        // for each of them.
        hero.xpOnLevel = 0;
        inbox.Reset();
        energy.Reset(config, at(0));
        ASSERT_TRUE(energy.SpendEnergy(1, at(0)));
        // Called only to move the clock: the experience added next is earned at 4.9 minutes, just
        // before the first point regenerates at 5.
        at(4.9);
        inbox.AddDelayedXp(4);
        // 4 + 6 reaches the 10 that level 2 needs; the 3 after it must not disturb the time at
        // which the level was earned.
        inbox.AddDelayedXp(6);
        inbox.AddDelayedXp(3);
        EXPECT_EQ(energy.GetCurrentEnergy(at(5.1)), 30) << "a point came while the level waited to be shown";
        if (road.syncedBetween) {
            // The back end's amount less the level's energy still to come, counted from its last whole delay.
            energy.Reset(config, at(5.1));
            // 29 counted from the start still gains its point at 5 minutes, so this road too must
            // go back to the 29 of minute 4.9 to arrive at 40.
            energy.SetEnergy(40 - 11, 30, start);
        }
        if (road.savedWithoutTime) {
            // Without the time the level's 11 can only be added to the energy of now: 30 + 11 =
            // 41, one more than on the other roads.
            inbox.xpRewardEarnedAt = {};
        }
        // 12 of the 13 waiting are taken, enough for level 2. The last 1 stays in the inbox until
        // PopAndApplyDelayedXp empties it and clears the time.
        EXPECT_EQ(inbox.ConsumeDelayedXp(12), 12);
        EXPECT_EQ(hero.level, 2);
        EXPECT_EQ(energy.GetCurrentEnergy(at(5.2)), road.energy);
        inbox.PopAndApplyDelayedXp();
        EXPECT_EQ(inbox.xpRewardEarnedAt, DateTime{});
        EXPECT_EQ(energy.GetCurrentEnergy(at(60)), road.energy) << "above the maximum nothing regenerates";
    }
    // The clock setting is static and outlives this test; left in place, later tests in the same
    // process would see a time in the past or future of the real one.
    engine::DeviceClock::UseSystemClock();
}

TEST_F(Hero, ExperiencePilesUpOnTheSoftCap) {
    hero.level = 9;
    hero.ChangeExperienceLocally(30, false);
    // Three levels of 10 lead from 9 to 12, past the cap of 10.
    EXPECT_EQ(hero.level, 12) << "a climb that starts below the cap goes by the table";

    hero.level = 10;
    hero.xpOnLevel = 0;
    hero.ChangeExperienceLocally(30, false);
    EXPECT_EQ(hero.level, 10);
    // At the cap the level stands still but the experience is kept, even though 30 would pay for
    // three levels.
    EXPECT_EQ(hero.xpOnLevel, 30);
    EXPECT_TRUE(hero.IsMaxLevel());

    // The climb to 12 left an event behind; clearing it lets the check below prove that a loss
    // raises none.
    levelUps.clear();
    hero.xpOnLevel = 0;
    hero.ChangeExperienceLocally(-5, false);
    EXPECT_EQ(hero.level, 9) << "a loss goes by the table";
    EXPECT_TRUE(levelUps.empty());
}

TEST_F(Hero, ASoftCapOfZeroIsNoCap) {
    test.content.heroLevelSoftCap = 0;
    hero.level = 15;
    hero.ChangeExperienceLocally(20, false);
    EXPECT_EQ(hero.level, 17);
    EXPECT_FALSE(hero.IsMaxLevel());
}

// ApplyEquipment has to check the whole outfit before it changes anything. With the boots missing,
// even the owned helmet stays off and wardrobe "1" is not created.
TEST_F(Hero, AnOutfitIsWornWholeOrNotAtAll) {
    const ItemConfig& helmet = AddGear("helmet", EquipmentSlot::Head);
    const ItemConfig& boots = AddGear("boots", EquipmentSlot::Feet);
    test.player.items.AddItem(helmet.id, 1, true);

    EquipmentMap outfit;
    outfit.SetEquipment(helmet);
    outfit.SetEquipment(boots);
    TestLog::ExpectError("Trying to equip item boots but player doesn't own the item.");
    EXPECT_FALSE(hero.ApplyEquipment(outfit, "1"));
    EXPECT_FALSE(hero.HasEquippedItem());
    EXPECT_FALSE(hero.wardrobes.contains("1"));

    test.player.items.AddItem(boots.id, 1, true);
    EXPECT_TRUE(hero.ApplyEquipment(outfit, "1"));
    EXPECT_EQ(hero.GetEquipmentForSlot(EquipmentSlot::Feet), &boots);
    EXPECT_TRUE(hero.wardrobes.contains("1"));
    EXPECT_TRUE(hero.CanUnequip(&boots));
    EXPECT_TRUE(hero.UnequipItem(&boots));
    // The slot is already empty, so a second removal reports false.
    EXPECT_FALSE(hero.UnequipItem(&boots));
}

TEST_F(Hero, ChangingAWardrobeCostsGoldForEachNewPieceAndColour) {
    test.content.equipmentConfig->updateEquipmentSlotGoldCost = {7};
    test.content.equipmentConfig->updateVariationGoldCost = 3;
    const ItemConfig& helmet = AddGear("helmet", EquipmentSlot::Head);
    const ItemConfig& hood = AddGear("hood", EquipmentSlot::Head);
    hero.wardrobes["0"] = {};
    hero.wardrobes["1"].SetEquipment(helmet);

    EquipmentMap outfit;
    outfit.SetEquipment(helmet, 2);
    // The helmet is already in wardrobe "1" with variant 0, so only the colour is paid for.
    EXPECT_EQ(hero.GetCostToUpdateWardrobeSlot(outfit, "1").amount, 3);
    // Given without a variant, the hood keeps the slot's variant 2, so both the piece and the
    // colour are charged.
    outfit.SetEquipment(hood);
    EXPECT_EQ(hero.GetCostToUpdateWardrobeSlot(outfit, "1").amount, 7 + 3);
    outfit.SetVariantInSlot(EquipmentSlot::Head, 0);
    EXPECT_EQ(hero.GetCostToUpdateWardrobeSlot(outfit, "1").amount, 7);
    EXPECT_EQ(hero.GetCostToUpdateWardrobeSlot(outfit, "0").amount, 0) << "filling an empty wardrobe is free";
    EXPECT_EQ(hero.GetCostToUpdateWardrobeSlot(outfit, "1").item, &test.gold);

    // Wardrobes are keyed by number as text; "0" and "1" are taken, so the new one gets "2".
    EXPECT_EQ(hero.AddNewWardrobeSlot(), "2");
}

TEST_F(Hero, SavesAndReadsBackTheSameText) {
    hero.name = "Ada";
    hero.level = 7;
    hero.wardrobes["0"].SetEquipmentInSlot(EquipmentSlot::Head, "helmet", 1);
    hero.clientProperties["seen"] = "true";

    const std::string text = ToJson(hero, {.omitDefaults = true});
    HeroProgressionData read;
    ReadJson(text, read);
    EXPECT_EQ(ToJson(read, {.omitDefaults = true}), text);
    // The slot is written by its name, so renaming the enumerator would change the saved text.
    EXPECT_NE(text.find("\"Head\""), std::string::npos) << text;
}

}  // namespace
}  // namespace grix
