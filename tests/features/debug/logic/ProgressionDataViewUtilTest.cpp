/*
 * Checks the made-up lock configs of the debug tools in both forms: a single filter that asks for
 * one creature, or one filter for each of four elements that asks for four creatures.
 */
#include <gtest/gtest.h>

#include "content/units/UnitElement.h"
#include "features/debug/logic/ProgressionDataViewUtil.h"

namespace grix {
namespace {

TEST(ProgressionDataViewUtil, AMockLockForAllAsksForFourOfEachElementOfTheRarity) {
    const LockConfig one = ProgressionDataViewUtil::MockLockConfig(Rarity::Epic, false);
    ASSERT_TRUE(one.collectionRequirements.has_value());
    ASSERT_EQ(one.collectionRequirements->lineupFilters.size(), 1u);
    EXPECT_EQ(one.collectionRequirements->lineupFilters[0].min, 1);
    EXPECT_FALSE(one.simpleCollectionRequirements->all);

    const LockConfig all = ProgressionDataViewUtil::MockLockConfig(Rarity::Epic, true);
    ASSERT_TRUE(all.collectionRequirements.has_value());
    const auto& filters = all.collectionRequirements->lineupFilters;
    ASSERT_EQ(filters.size(), 4u);
    // The order matters: filter i is held against colour i, so the filters must come as red,
    // yellow, green, purple.
    const UnitElement colors[] = {UnitElement::RED, UnitElement::YELLOW, UnitElement::GREEN, UnitElement::PURPLE};
    for (size_t i = 0; i < filters.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(filters[i].min, 4);
        const UnitFilterConfig& filter = filters[i].unitFilters->filters.at(0);
        EXPECT_EQ(*filter.rarities, std::vector<Rarity>{Rarity::Epic});
        EXPECT_EQ(*filter.colors, std::vector<UnitElement>{colors[i]});
    }
    // The simple requirement stands beside the filters and has to carry the same rarity and the
    // "all" flag.
    EXPECT_EQ(all.simpleCollectionRequirements->rarity, Rarity::Epic);
    EXPECT_TRUE(all.simpleCollectionRequirements->all);
}

}  // namespace
}  // namespace grix
