/*
 * Checks that the first SetStartState call gives a player the start items and start equipment, and
 * that a second call returns false and gives nothing more.
 */
#include <gtest/gtest.h>

#include "content/heroes/EquipmentItemConfig.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "support/logic/TestPlayer.h"

namespace grix {

TEST(UserProgressionDataStart, GrantsTheStartItemsAndEquipmentOnce) {
    TestPlayer test;
    ItemConfig& sword = test.AddItem("sword", ItemType::Equipment);
    sword.equipment = EquipmentItemConfig{.slot = EquipmentSlot::Weapon, .startEquipped = true};
    ItemConfig& cap = test.AddItem("cap", ItemType::Equipment);
    cap.equipment = EquipmentItemConfig{.slot = EquipmentSlot::Head, .startEquipped = true};
    ItemConfig& crown = test.AddItem("crown", ItemType::Equipment);
    // Not marked startEquipped, so the crown can only reach the head slot by the explicit call
    // below.
    crown.equipment = EquipmentItemConfig{.slot = EquipmentSlot::Head};
    test.content.startItems = {{&test.gold, 250}};
    test.Bind();
    // Fills the head slot before the start state is set, so the cap finds its place taken.
    test.player.hero.equipmentMap.SetEquipmentInSlot(EquipmentSlot::Head, "crown");
    // The gold is compared with this baseline, so the check holds whatever amount the test player
    // begins with.
    const int goldBefore = test.player.items.GetAmountOf(&test.gold);

    EXPECT_TRUE(test.player.SetStartState(test.content));
    EXPECT_EQ(test.player.hero.GetEquipmentForSlot(EquipmentSlot::Weapon), &sword);
    EXPECT_EQ(test.player.hero.GetEquipmentForSlot(EquipmentSlot::Head), &crown) << "a taken slot keeps its piece";
    EXPECT_EQ(test.player.items.GetAmountOf(&cap), 1) << "and the start piece is still owned";
    EXPECT_EQ(test.player.items.GetAmountOf(&test.gold), goldBefore + 250);
    EXPECT_TRUE(test.player.claimedStartState);

    EXPECT_FALSE(test.player.SetStartState(test.content));
    EXPECT_EQ(test.player.items.GetAmountOf(&test.gold), goldBefore + 250);
}

}  // namespace grix
