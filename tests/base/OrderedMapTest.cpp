/*
 * Checks that the map iterates in insertion order, keeps its entries at fixed addresses while
 * others come and go, and copies deeply.
 */
#include <ranges>

#include <gtest/gtest.h>

#include "base/OrderedMap.h"

namespace grix {
namespace {

static_assert(std::ranges::bidirectional_range<OrderedMap<int, int>>);

TEST(OrderedMap, KeepsOrderAndAddressesThroughChanges) {
    OrderedMap<std::string, int> map = {{"c", 1}, {"a", 2}, {"b", 3}};
    const int* address = map.Find("b");

    // A hundred insertions would make contiguous storage grow and move, which would break the
    // address taken above.
    for (int index = 0; index < 100; ++index) {
        map[std::to_string(index)] = -1;
    }
    map.erase("a");
    // Assigning to a present key keeps its place, while the erased "a" returns at the end, hence
    // c, b, a.
    map.insert_or_assign("c", 4);
    map["a"] = 5;
    map.EraseIf([](const std::string&, int value) { return value < 0; });

    EXPECT_EQ(map.Keys(), (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(map.Values(), (std::vector<int>{4, 3, 5}));
    EXPECT_EQ(map.Find("b"), address);
    EXPECT_THROW(map.at("z"), RequirementError);
}

TEST(OrderedMap, CopiesAreIndependent) {
    OrderedMap<std::pair<int, std::string>, int> map;
    map[{1, "a"}] = 1;
    auto copy = map;
    EXPECT_EQ(copy, map);

    ++copy[{1, "a"}];

    EXPECT_EQ(map.GetOr({1, "a"}), 1);
    EXPECT_EQ(map.GetOr({2, "a"}, 7), 7);
}

}  // namespace
}  // namespace grix
