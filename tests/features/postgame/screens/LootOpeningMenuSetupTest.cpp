/*
 * Checks two lookups that pick a setup by rarity and a size entry by item count. Results are
 * compared by address, so an entry with equal contents in another place does not pass.
 */
#include <gtest/gtest.h>

#include "features/postgame/screens/LootItemsSize.h"
#include "features/postgame/screens/LootOpeningMenuSetup.h"

namespace grix {
namespace {

TEST(LootOpeningMenuSetup, PoorCommonAndUncommonShareTheCommonSetup) {
    LootOpeningMenuSetup setup;
    const std::pair<Rarity, const LootOpeningMenuSetup::RarityBasedSetup*> cases[] = {
        {Rarity::Poor, &setup.commonSetup},       {Rarity::Common, &setup.commonSetup},
        {Rarity::Uncommon, &setup.commonSetup},   {Rarity::Rare, &setup.rareSetup},
        {Rarity::Epic, &setup.epicSetup},         {Rarity::Legendary, &setup.legendarySetup},
        {Rarity::Mythical, &setup.mythicalSetup},
    };
    for (const auto& [rarity, expected] : cases) {
        EXPECT_EQ(&setup.GetSetup(rarity), expected) << EnumName(rarity);
    }
}

TEST(LootItemsSize, TakesTheEntryForTheMostItemsThatTheCountReaches) {
    LootItemsSize table;
    // The entries are unsorted and 5 occurs twice, at index 0 and 3. A count of 4 reaches just the
    // 1 at index 1; 9 reaches 5, 1 and 5, and the first 5 wins; 300 takes the 10 at index 2.
    for (const int from : {5, 1, 10, 5}) {
        table.datas.push_back(LootItemsSizeData{.maxItemsPerRow = from, .fromAmountGet = from});
    }
    // No entry starts at 0 or below, so nothing is reached and the result is null, as it is for an
    // empty table.
    EXPECT_EQ(table.GetFromThreshold(0), nullptr);
    EXPECT_EQ(table.GetFromThreshold(4), &table.datas[1]);
    for (const int count : {5, 9}) {
        EXPECT_EQ(table.GetFromThreshold(count), &table.datas[0]) << count << ": the earliest of equal entries";
    }
    for (const int count : {10, 300}) {
        EXPECT_EQ(table.GetFromThreshold(count), &table.datas[2]) << count;
    }
    EXPECT_EQ(LootItemsSize{}.GetFromThreshold(3), nullptr);
}

}  // namespace
}  // namespace grix
