/*
 * Fills a player record with units, items, a hero, store use and energy, writes it as JSON and
 * reads it into a second record. Both must give the same text, unit power and energy over time.
 * The expected values are also worked out by hand in two places, so that two equally wrong records
 * do not pass.
 */
#include <gtest/gtest.h>

#include "base/Json.h"
#include "content/schedules/EnergyConfig.h"
#include "content/units/UnitConfigFactory.h"
#include "engine/device/DeviceClock.h"
#include "progress/energy/EnergyProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/items/LootProgressionData.h"
#include "progress/store/LoyaltyProgressionData.h"
#include "progress/store/StoreProgressionData.h"
#include "progress/units/GameModeLineups.h"
#include "progress/units/UnitCalculator.h"
#include "progress/units/UnitProgressionData.h"
#include "support/logic/TestPlayer.h"

namespace grix {
namespace {

int PowerOf(const UnitTypeConfig& unit, const UserProgressionData& player, const GameConfig& content) {
    return UnitCalculator::GetTotalUnitPowerWithIdolsAndEquipment(&unit, 0, content, player);
}

TEST(PlayerRecord, ACollectionInventoryHeroStoreAndEnergyReadBackToTheSameTextAndAnswers) {
    const DateTime now = DateTime::FromUnixMilliseconds(1'700'000'000'000);
    engine::DeviceClock::Set(now);
    TestPlayer test;
    test.content.unitPowerCalculationFactors = {.strength = 100};
    test.content.energy->initialMaxAmount = 30;
    test.content.energy->energyDelayInMinutes = 5;
    test.content.energy->maxPredictedEnergyUseageAllowed = 1000;
    UnitTypeConfig& fox = test.AddUnit("unit_fox", UnitElement::RED);
    // The strengths differ per rank, 4 and 9, so the total power shows which ranks were counted.
    fox.upgradeTable.emplace().ranks = {{.slots = {{UnitUpgrade::Strength, 4}}},
                                        {.slots = {{UnitUpgrade::Strength, 9}}}};
    ItemConfig& idol = test.AddItem("idol_sun", ItemType::Idol);
    idol.idol.emplace().unitModifier.emplace().addStats.emplace().stats.emplace().strength = 6;
    const Product& offer = test.AddProduct("offer", {{&test.gems, 5}});
    test.Bind();

    UserProgressionData& player = test.player;
    UnitProgress& owned = *player.units.AddUnit(&fox, false, false);
    // Moving up to rank 1 counts the slot of rank 0 as filled, and the line below fills the first
    // slot of the new rank.
    owned.ChangeRank(1);
    owned.filledRuneSlots = {0};
    owned.SetIdol(IdolSlot::Left, idol.id);
    owned.attackLevel = 2;
    player.units.lineups.UpdateLineup(UnitElement::RED, GameModeLineups::GetDefaultLineupId(), fox.id);
    player.units.lineups.UpdateLineupSpell(SpellSlotType::Sun, GameModeLineups::GetDefaultLineupId(), "fireball");
    player.items.AddItem(&idol, 1);
    player.items.AddItem(&test.gold, 250);
    player.hero.level = 12;
    player.hero.name = "Ada";
    player.loot.UpdateRollState("chest", {.numMisses = 2});
    player.store.GetOrAddProductProgression(test.content.products.at("offer"))
        ->ActivateCooldown(DateTime::FromUnixMilliseconds(1'700'000'000'000));
    player.store.SetOfferTriggerUsed("first_win", true);
    player.loyalty.tier = 3;
    // Energy is reset from the config first and then set to 10 of 30, below the maximum, so that
    // it has room to refill.
    player.energy.Reset(*test.content.energy, now);
    player.energy.SetEnergy(10, 30, now);
    // Spending 3 two minutes later leaves 7, and makes the saved energy depend on more than one
    // moment.
    ASSERT_TRUE(player.energy.SpendEnergy(3, now.AddMinutes(2)));
    const int power = PowerOf(fox, player, test.content);
    // On top of 10 come 4 from the completed rank, 9 from the filled slot and 6 from the idol, 29
    // in all. With the strength factor of 100 a point of strength counts as one of power.
    EXPECT_EQ(power, 10 + 4 + 9 + 6);

    const std::string text = ToJson(player, {.omitDefaults = true});
    UserProgressionData read;
    read.neverSave = true;
    ReadJson(text, read);
    read.OnLoad();
    read.InitModel(nullptr, test.content, test.settings);

    EXPECT_EQ(ToJson(read, {.omitDefaults = true}), text);
    // Power is computed from unit, idol and content together, so it fails if the copy's links to
    // the content are not restored.
    EXPECT_EQ(PowerOf(fox, read, test.content), power);
    EXPECT_EQ(read.store.GetNumActivations(test.content.products.at(offer.productId)), 1);
    // The unit was stored under the default line-up's id and is asked for here by mode, so the two
    // must lead to the same line-up.
    EXPECT_EQ(read.units.lineups.GetUnitInLineup(UnitElement::RED, "Campaign"), fox.id);
    // The moments are that of the spending, one delay of 5 minutes later, and one long past the
    // refill: the missing 23 points take about 115 minutes.
    for (const double minutes : {2.0, 7.0, 600.0}) {
        SCOPED_TRACE(minutes);
        EXPECT_EQ(read.energy.GetCurrentEnergy(now.AddMinutes(minutes)),
                  player.energy.GetCurrentEnergy(now.AddMinutes(minutes)));
        EXPECT_EQ(read.energy.TimeUntilNextEnergy(now.AddMinutes(minutes)),
                  player.energy.TimeUntilNextEnergy(now.AddMinutes(minutes)));
    }
    // The loop only compares the two records with each other, so this fixes the value itself: 10
    // less 3 is 7, and one point has come back by minute 7.
    EXPECT_EQ(read.energy.GetCurrentEnergy(now.AddMinutes(7)), 8);
}

}  // namespace
}  // namespace grix
