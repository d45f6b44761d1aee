/*
 * Checks the UIUtils lookups that turn item types, rarities, loot and rewards into something a
 * widget can show, without needing a stage. StandardPictures supplies standard items with known
 * ids, and IdOf turns a found item into text for comparison. Many lookups answer through reference
 * parameters, which the tests declare beforehand and read after the call. The stone tests also
 * depend on the player's inventory and collected units, since these decide whether a stone is new
 * or completes a creature.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/catalogue/Item.h"
#include "content/catalogue/StandardAssets.h"
#include "content/loot/Loot.h"
#include "content/loot/Reward.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "support/TestLog.h"
#include "support/logic/TestPlayer.h"
#include "ui/widgets/utils/UIUtilsItems.h"

namespace grix {
namespace {

/// The designed standard items, each an asset of its own name.
class StandardPictures {
public:
    // Goes through a table of field addresses and ids, so one loop can create an item for each
    // field and point the field at it. A further standard item needs only another row.
    StandardPictures() {
        const struct {
            const Item** field;
            const char* id;
        } fields[] = {{&items.commonGemItem, "common_gem"},     {&items.rareGemItem, "rare_gem"},
                      {&items.epicGemItem, "epic_gem"},         {&items.legendaryGemItem, "legendary_gem"},
                      {&items.mythicalGemItem, "mythical_gem"}, {&items.commonRune, "common_rune"},
                      {&items.rareRune, "rare_rune"},           {&items.epicRunin, "epic_runin"},
                      {&items.mythicalRune, "mythical_rune"},   {&items.materials, "materials"},
                      {&items.genericItem, "generic"},          {&items.genericEpicItem, "generic_epic"},
                      {&items.sunGemsItem, "sun_gems"},         {&items.playpassesItem, "play_passes"}};
        for (const auto& field : fields) {
            // The items live on the heap, so the pointers stored in the fields stay valid when the
            // vector grows. The reference itself is good only until the next emplace_back.
            auto& item = assets.emplace_back(std::make_unique<Item>());
            item->id = field.id;
            *field.field = item.get();
        }
    }

    // Holds plain pointers to items owned by assets, so it must not be used after this object is
    // gone.
    StandardItems items;

private:
    std::vector<std::unique_ptr<Item>> assets;
};

// Null becomes "none", so a failed lookup shows up as a readable mismatch instead of a null
// access.
std::string IdOf(const Item* item) {
    return item != nullptr ? item->id : "none";
}

TEST(ItemLookups, StandardPictureOfATypeAndRarity) {
    TestPlayer test;
    StandardPictures pictures;
    // Uncommon stones fall back to the common gem. The Runin component gets runes for common and
    // rare but the runin for epic.
    const struct {
        ItemType type;
        Rarity rarity;
        const char* expected;
    } cases[] = {
        {ItemType::CreatureStone, Rarity::Epic, "epic_gem"},
        {ItemType::CreatureStone, Rarity::Uncommon, "common_gem"},
        {ItemType::AbilityLevelUpComponentRunin, Rarity::Common, "common_rune"},
        {ItemType::AbilityLevelUpComponentRunin, Rarity::Rare, "rare_rune"},
        {ItemType::AbilityLevelUpComponentRunin, Rarity::Epic, "epic_runin"},
        {ItemType::AbilityLevelUpComponent, Rarity::Mythical, "mythical_rune"},
        {ItemType::IdolSlotMaterial, Rarity::Legendary, "materials"},
        {ItemType::PlayPass, Rarity::Common, "play_passes"},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(IdOf(UIUtils::GetItemForItemType(c.type, c.rarity, pictures.items, test.content)));
        EXPECT_EQ(IdOf(UIUtils::GetItemForItemType(c.type, c.rarity, pictures.items, test.content)), c.expected);
    }
}

TEST(ItemLookups, ATypeWithoutAStandardItemWarnsAndShowsNothing) {
    TestPlayer test;
    StandardPictures pictures;

    // With no standard item for the type, the result is empty and a warning names the type.
    EXPECT_FALSE(UIUtils::GetItemVisualsForItemType(ItemType::Currency, Rarity::Rare, pictures.items, test.content));

    EXPECT_TRUE(TestLog::Contains("No item defined for itemType Currency"));
    EXPECT_FALSE(UIUtils::GetItemVisualsForItemType(ItemType::Currency, pictures.items));
    // The overload without a rarity gives stones one shared picture, the sun gems, instead of a
    // gem by rarity.
    EXPECT_EQ(IdOf(UIUtils::GetItemVisualsForItemType(ItemType::CreatureStone, pictures.items)->visuals), "sun_gems");
}

TEST(ItemLookups, TheVisualsTakeTheHighestCertainRarityAndTheRarityTheLowest) {
    TestPlayer test;
    StandardPictures pictures;
    LootItemType rareAndEpic;
    // A value of 1 means certain. With rare and epic both certain, the picture takes the higher,
    // epic, and the rarity takes the lower, rare.
    rareAndEpic.rare = 1;
    rareAndEpic.epic = 1;
    LootItemType halfEpic;
    // At 0.5 the epic is not certain and does not count, so picture and rarity both fall back to
    // common.
    halfEpic.epic = 0.5f;

    EXPECT_EQ(
        IdOf(UIUtils::GetItemVisualsForItemType(rareAndEpic, ItemType::CreatureStone, pictures.items, test.content)
                 ->visuals),
        "epic_gem");
    EXPECT_EQ(UIUtils::GetRarityForItemType(rareAndEpic), Rarity::Rare);
    EXPECT_EQ(IdOf(UIUtils::GetItemVisualsForItemType(halfEpic, ItemType::CreatureStone, pictures.items, test.content)
                       ->visuals),
              "common_gem");
    EXPECT_EQ(UIUtils::GetRarityForItemType(halfEpic), Rarity::Common);
}

TEST(ItemLookups, TheFirstTypeOfALootNamesItsEntry) {
    TestPlayer test;
    StandardPictures pictures;
    Loot loot;
    loot.types[ItemType::CreatureStone].rare = 1;
    loot.types[ItemType::AbilityLevelUpComponent].mythical = 1;
    const LootItemType* entry = nullptr;
    // Starts as Currency so that the reset to None for a null loot can be seen.
    ItemType type = ItemType::Currency;

    EXPECT_FALSE(UIUtils::GetItemVisualsForFirstLootItemType(nullptr, pictures.items, test.content, entry, type));
    EXPECT_EQ(entry, nullptr);
    EXPECT_EQ(type, ItemType::None);

    const auto visuals = UIUtils::GetItemVisualsForFirstLootItemType(&loot, pictures.items, test.content, entry, type);

    EXPECT_EQ(type, ItemType::CreatureStone);
    // The entry points into the loot itself and is no copy, so it is valid only as long as the
    // loot keeps that entry.
    EXPECT_EQ(entry, &loot.types.at(ItemType::CreatureStone));
    ASSERT_TRUE(visuals);
    EXPECT_EQ(IdOf(visuals->visuals), "rare_gem");
}

TEST(ItemLookups, HighestRarityAndMiscItem) {
    StandardPictures pictures;
    const std::vector<Rarity> none;
    // The highest rarity stands in the middle, so taking the first or the last entry would fail. A
    // null list and an empty one both give common.
    const std::vector<Rarity> some{Rarity::Rare, Rarity::Epic, Rarity::Poor};

    EXPECT_EQ(UIUtils::GetHighestRarity(nullptr), Rarity::Common);
    EXPECT_EQ(UIUtils::GetHighestRarity(&none), Rarity::Common);
    EXPECT_EQ(UIUtils::GetHighestRarity(&some), Rarity::Epic);
    EXPECT_EQ(IdOf(UIUtils::GetMiscItem(Rarity::Epic, pictures.items)), "generic_epic");
    EXPECT_EQ(IdOf(UIUtils::GetMiscItem(Rarity::Rare, pictures.items)), "generic");
}

TEST(ItemLookups, ALootPreviewCountsOnlyWhatIsCertain) {
    TestPlayer test;
    const ItemConfig& wood = test.AddItem("wood");
    auto first = std::make_shared<Reward>();
    first->xp = 5;
    // The loot is optional and has to be created before items can be put in it.
    first->loot.emplace();
    first->loot->items["gold"] = {&test.gold, 1, 2, 2};
    // With a chance of 0.3 the wood is not certain. It still gets an entry in the result, but with
    // the amount 0.
    first->loot->items["wood"] = {&wood, 0.3f, 4, 4};
    auto second = std::make_shared<Reward>();
    second->xp = 7;
    second->loot.emplace();
    second->loot->items["gold"] = {&test.gold, 1, 3, 3};
    // The null between the two rewards must be skipped without ending the sum: gold gives 2 + 3 =
    // 5 and xp 5 + 7 = 12.
    const std::vector<std::shared_ptr<const Reward>> rewards{first, nullptr, second};
    UIUtils::GuaranteedItems guaranteed;
    // Starting at -1 shows that the result is set and not added to, which would give 11.
    int xp = -1;

    UIUtils::GetLootPreview(rewards, guaranteed, xp);

    ASSERT_EQ(guaranteed.size(), 2U);
    EXPECT_EQ(guaranteed.begin()->first, &test.gold);
    EXPECT_EQ(guaranteed.at(&test.gold), 5);
    EXPECT_EQ(guaranteed.at(&wood), 0);
    EXPECT_EQ(xp, 12);
}

TEST(ItemLookups, AStoneIsNewWhenItBroughtTheFirstOfAnUncollectedCreature) {
    TestPlayer test;
    const UnitTypeConfig& fox = test.AddUnit("unit_fox", UnitElement::RED);
    const UnitTypeConfig& owl = test.AddUnit("unit_owl", UnitElement::PURPLE);
    ItemConfig& foxStone = const_cast<ItemConfig&>(*fox.gem);
    foxStone.gem->numGemsToUnlockUnit = 5;
    test.Bind();
    // The owl is already collected, so its stones count neither as new nor as enough, even though
    // all 10 come from the gain asked about below.
    test.player.units.AddUnit(&owl, false, false);
    test.player.items.AddItem(owl.gem, 10);

    // Here owned already includes the amount just gained, and 5 stones unlock the fox. With 3 of 3
    // all are fresh, so it is new, but 3 < 5. With 5 of which 3 are fresh, 2 were there before, so
    // it is not new, but it is enough. With 6 of 6 both hold.
    const struct {
        int owned;
        int amount;
        bool newCreature;
        bool enough;
    } cases[] = {{3, 3, true, false}, {5, 3, false, true}, {6, 6, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.owned);
        // Empties the stock first, as the amounts would otherwise add up over the cases: the
        // second would own 3 + 5 = 8.
        test.player.items.ConsumeAll(&foxStone);
        test.player.items.AddItem(&foxStone, c.owned);
        bool newCreature = false;
        bool enough = false;

        UIUtils::GetGemInfo(&foxStone, c.amount, test.player, newCreature, enough);

        EXPECT_EQ(newCreature, c.newCreature);
        EXPECT_EQ(enough, c.enough);
    }

    // Both start as true, so the call has to write false itself.
    bool newCreature = true;
    bool enough = true;
    UIUtils::GetGemInfo(owl.gem, 10, test.player, newCreature, enough);
    EXPECT_FALSE(newCreature);
    EXPECT_FALSE(enough);
}

TEST(ItemLookups, StonesSortNewThenCollectableThenByRarity) {
    TestPlayer test;
    const UnitTypeConfig& fox = test.AddUnit("unit_fox", UnitElement::RED, Rarity::Common);
    const UnitTypeConfig& bear = test.AddUnit("unit_bear", UnitElement::YELLOW, Rarity::Epic);
    const UnitTypeConfig& frog = test.AddUnit("unit_frog", UnitElement::GREEN, Rarity::Legendary);
    const_cast<ItemConfig&>(*fox.gem).gem->numGemsToUnlockUnit = 5;
    const_cast<ItemConfig&>(*bear.gem).gem->numGemsToUnlockUnit = 5;
    const_cast<ItemConfig&>(*frog.gem).gem->numGemsToUnlockUnit = 5;
    test.Bind();
    // The fox's stones are its first; the bear and the frog had some before.
    test.player.items.AddItem(fox.gem, 2);
    test.player.items.AddItem(bear.gem, 8);
    test.player.items.AddItem(frog.gem, 4);
    // The amounts are what was just gained: the fox's 2 equal its stock of 2, so it is new, while
    // the bear has 8 and the frog 4 in stock for 1 gained.
    std::vector<ItemAmountVisuals> stones{{frog.gem->ToItemVisuals(), 1},
                                          {bear.gem->ToItemVisuals(), 1},
                                          {fox.gem->ToItemVisuals(), 2},
                                          {test.gold.ToItemVisuals(), 100}};

    // The fox leads as new although it is common. The bear follows because 8 reaches the 5 needed,
    // ahead of the frog, which is legendary but has only 4. Gold is no stone and goes last.
    std::ranges::stable_sort(stones, UIUtils::GemComparerItemAmount(test.player, true));

    EXPECT_EQ(stones[0].itemVisuals.config, fox.gem);
    EXPECT_EQ(stones[1].itemVisuals.config, bear.gem);
    EXPECT_EQ(stones[2].itemVisuals.config, frog.gem);
    EXPECT_EQ(UIUtils::CompareGems(frog.gem->ToItemVisuals(), 1, test.gold.ToItemVisuals(), 1, test.player), -1);
    // Two items that are not stones compare as equal, so a stable sort keeps them in their given
    // order.
    EXPECT_EQ(UIUtils::CompareGems(test.gold.ToItemVisuals(), 1, test.gems.ToItemVisuals(), 1, test.player), 0);
    // With false the fox compares behind the bear, the reverse of the order sorted above.
    EXPECT_EQ(UIUtils::GemComparerItemAmount(test.player, false).Compare(stones[0], stones[1]), 1);
}

TEST(ItemLookups, ARewardDifferenceSubtractsTheOldAndNegatesWhatIsGone) {
    TestPlayer test;
    const ItemConfig& wood = test.AddItem("wood");
    const std::vector<ItemAmountConfig> newReward{{&test.gold, 100}, {&test.gems, 5}};
    const std::vector<ItemAmountConfig> oldReward{{&test.gold, 40}, {&wood, 3}};

    // Gold is in both lists and gives 100 - 40 = 60. Gems are only in the new one and keep 5. Wood
    // is only in the old one and follows at the end as -3.
    const auto difference = UIUtils::GetItemAmountListDiff(&newReward, &oldReward);

    const std::vector<ItemAmountConfig> expected{{&test.gold, 60}, {&test.gems, 5}, {&wood, -3}};
    EXPECT_EQ(difference, expected);
    EXPECT_EQ(UIUtils::GetItemAmountListDiff(&newReward, nullptr), newReward);
    // Without a new reward the result is empty; the old amounts are not negated in this case.
    EXPECT_TRUE(UIUtils::GetItemAmountListDiff(nullptr, &oldReward).empty());
}

TEST(ItemLookups, EachVariantOfAnEntryIsReportedWithTheEntrysIndex) {
    TestPlayer test;
    const ItemConfig& hat = test.AddItem("hat", ItemType::Equipment);
    const std::vector<ItemAmountConfig> entries{
        {&test.gold, 10},
        {&hat, 1, RewardItemProperties::Create(false, 0b101, false)},
        {&hat, 1, RewardItemProperties::Create(true, 0b100, true)},
    };
    // Keeps plain values instead of the item passed in, so the checks do not depend on how long
    // that item lives.
    struct Call {
        int index;
        bool onlyVariants;
        uint64_t variants;
    };
    std::vector<Call> calls;

    UIUtils::IterateItemAmountConfigsWithVariants(entries, [&](const ItemAmountConfig& item, int index) {
        const auto& properties = item.rewardItemProperties;
        // The gold has no properties, so they are tested first and recorded as false and 0.
        calls.push_back({index, properties && properties->variantsConfig.onlyVariantsForItem,
                         properties ? properties->variantsConfig.variants : 0});
    });

    ASSERT_EQ(calls.size(), 4U);
    EXPECT_EQ(calls[0].index, 0);
    EXPECT_EQ(calls[1].index, 1);
    EXPECT_FALSE(calls[1].onlyVariants);
    // Both calls for the hat carry index 1, the entry's place in the list and not a running number
    // of calls.
    EXPECT_EQ(calls[2].index, 1);
    EXPECT_TRUE(calls[2].onlyVariants);
    EXPECT_EQ(calls[2].variants, 0b100U);
    EXPECT_EQ(calls[3].index, 2);
    EXPECT_TRUE(calls[3].onlyVariants);
}

}  // namespace
}  // namespace grix
