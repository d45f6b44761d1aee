/*
 * Pins the edge cases of the collection helpers: reads outside a list, missing lists, edits in
 * place, stable sorts, comparison and debug texts. The tests build their own small containers and
 * share just the constant kAbsent, so they can run in any order. For input that is missing or out
 * of range the expectations separate three outcomes: a default value, an absent result and an
 * exception.
 */
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "base/OrderedMap.h"
#include "core/collections/DictionaryExtensions.h"
#include "core/collections/ListExtensions.h"
#include "core/collections/ListUtil.h"
#include "core/collections/LongExtension.h"
#include "core/collections/Tuple.h"

namespace grix {
namespace {

using testing::ElementsAre;
using Numbers = std::vector<int>;
using Texts = std::vector<std::string>;

// An empty optional stands for a list that is missing, as opposed to a list with no elements.
const std::optional<Numbers> kAbsent;

TEST(ListExtensions, ReadsOutsideAListGiveTheDefault) {
    const Numbers list{4, 5, 6};

    EXPECT_EQ(Get(list, 2, -1), 6);
    EXPECT_EQ(Get(list, 3, -1), -1);
    EXPECT_EQ(Get(&list, -1, -1), -1);
    EXPECT_EQ(Get(kAbsent, 0, -1), -1);
    // The index is capped at the last element, so 10 reads index 2; a negative index or an empty
    // list gives 0.
    EXPECT_EQ(GetCapped(list, 10), 6);
    EXPECT_EQ(GetCapped(list, -1), 0);
    EXPECT_EQ(GetCapped(Numbers{}, 0), 0);
    EXPECT_EQ(GetLast(std::array{1, 2}), 2);
    EXPECT_EQ(GetLast(kAbsent), 0);
    EXPECT_EQ(ArrayExtension::GetCapped(list, 10), 6);
    // Unlike the free function, this variant has no default to fall back on when the list is
    // empty.
    EXPECT_THROW(ArrayExtension::GetCapped(Numbers{}, 0), std::out_of_range);
}

TEST(ListExtensions, Searches) {
    // The minimum 1 stands at indices 1 and 2, and the first of them wins.
    EXPECT_EQ(IndexOfMin(Numbers{3, 1, 1}), 1);
    EXPECT_THROW(IndexOfMin(Numbers{}), std::invalid_argument);
    EXPECT_TRUE(ContainsNullSafe(Texts{"a"}, "a"));
    EXPECT_FALSE(ContainsNullSafe(kAbsent, 1));
    EXPECT_TRUE(IsNullOrEmptyOrContainsOnlyNullElements(std::vector<int*>{nullptr}));
    EXPECT_FALSE(IsNullOrEmptyOrContainsOnlyNullElements(Numbers{0}));
}

TEST(ListExtensions, AddsAndRemovesInPlace) {
    Numbers list{1, 2};
    // The 3 comes twice but is added once, so a candidate is also compared with those just added.
    AddRangeUnique(list, Numbers{2, 3, 3});
    // A count of -2 adds nothing, and the inner call still hands back the same list, to which the
    // outer call appends 1 twice.
    AddMultiples(AddMultiples(list, 9, -2), 1, 2);
    EXPECT_THAT(list, ElementsAre(1, 2, 3, 1, 1));

    EXPECT_EQ(RemoveAndReturnAt(list, 1), 2);
    EXPECT_THROW(RemoveAndReturnAt(list, -1), std::out_of_range);
    EXPECT_TRUE(RemoveFirst(list, 1));
    EXPECT_THAT(list, ElementsAre(3, 1, 1));

    Texts texts{"a", "", " \t", "b"};
    RemoveEmptyEntries(texts);
    EXPECT_THAT(texts, ElementsAre("a", "b"));
}

TEST(ListExtensions, SortsKeepEqualElementsInOrder) {
    Texts texts{"bb", "aa", "c"};
    // Comparing by size alone makes "bb" and "aa" equal, so their old order must survive.
    Sort(texts, [](const std::string& a, const std::string& b) { return a.size() <=> b.size(); });
    EXPECT_THAT(texts, ElementsAre("c", "bb", "aa"));

    texts = {"a", "b", "c", "keyless"};
    // The keys belong to the texts by position: b and c tie at 10 and go before a with 30. A text
    // without a key stays at the end, while more keys than texts throw.
    SortLike(texts, Numbers{30, 10, 10});
    EXPECT_THAT(texts, ElementsAre("b", "c", "a", "keyless"));
    EXPECT_THROW(SortLike(texts, Numbers(5)), std::invalid_argument);
}

TEST(ListExtensions, MapsAndSplits) {
    EXPECT_THAT(Map(Texts{"a", "bb"}, [](const std::string& text) { return text.size(); }), ElementsAre(1, 2));
    EXPECT_EQ(Map(kAbsent, [](int n) { return n; }), std::nullopt);
    EXPECT_THAT(SplitList(Numbers{1, 2, 3, 4, 5}, 2), ElementsAre(Numbers{1, 2}, Numbers{3, 4}, Numbers{5}));
    EXPECT_THAT(SplitList(Numbers{}, 0), ElementsAre());
}

TEST(ListUtil, ComparesLists) {
    EXPECT_TRUE(ListUtil::ListEquals(kAbsent, kAbsent));
    EXPECT_FALSE(ListUtil::ListEquals(kAbsent, Numbers{}));
    EXPECT_TRUE(ListUtil::ListEqualsCountEmptyAsNull(kAbsent, Numbers{}));
    EXPECT_FALSE(ListUtil::ListEqualsCountEmptyAsNull(Numbers{1, 2}, Numbers{2, 1}));
    // The 2 is dropped at both places, but the repeated 1 is kept, so the result is no set.
    EXPECT_THAT(ListUtil::GetDifference(Numbers{1, 2, 2, 3, 1}, Numbers{2}), ElementsAre(1, 3, 1));
}

TEST(DictionaryExtensions, ReadsAndWrites) {
    OrderedMap<std::string, int> map{{"b", 0}, {"a", 2}};
    EXPECT_EQ(Get(map, "b", 7), 0);
    EXPECT_EQ(GetInt(&map, "z", 7), 7);
    EXPECT_EQ(Get(std::optional<OrderedMap<int, int>>(), 1), 0);

    SetOrAdd(map, "b", 2);
    // Both keys now hold 2; "b" is found because overwriting its value left it in first place.
    EXPECT_EQ(GetKey(map, 2), "b");
    EXPECT_EQ(GetKey(map, 3), "");
}

TEST(Collections, DebugTexts) {
    const OrderedMap<std::string, int> map{{"a", 1}, {"b", 2}};

    EXPECT_EQ(ToStringNullSafe(kAbsent), "null");
    EXPECT_EQ(ToStringNullSafe(std::vector<std::optional<std::string>>{"a", std::nullopt, "b"}), "[a, , b]");
    EXPECT_EQ(ToStringNullSafe(map), "[[a, 1], [b, 2]]");
    EXPECT_EQ(ToStringIncludingContent(map), "{{a=1},{b=2}}");
    // The end mark follows each element and a comma still separates them; the map form below
    // writes no commas.
    EXPECT_EQ(ListUtil::Summarize(Numbers{1, 2, 3}, nullptr, ";"), "1;,2;,3;");
    EXPECT_EQ(ListUtil::Summarize(map, nullptr, [](int n) { return std::string(n, '*'); }, ";"), "a:*;b:**;");
}

TEST(Tuple, IsAnElementOfASet) {
    const OrderedSet<Tuple<int, std::string>> set{{1, "a"}, {2, "a"}, {1, "a"}};
    EXPECT_EQ(set.size(), 2u);
}

TEST(LongExtension, CountsFrom1970) {
    EXPECT_EQ(ToDateTimeUtcFromUnixMs(-1), DateTime(1969, 12, 31, 23, 59, 59, 999));
    EXPECT_EQ(ToDateTimeUtcFromUnixMs(std::nullopt), std::nullopt);
}

}  // namespace
}  // namespace grix
