/*
 * Checks the order in which the pools lend their objects and the state those objects are in.
 * Collections come back emptied, while the records of a ResetObjectPool keep their contents.
 * Memory addresses and pointers serve as identities, since equal contents would not prove reuse.
 */
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "core/collections/CollectionPool.h"
#include "core/collections/ObjectPool.h"
#include "core/collections/ResetObjectPool.h"

namespace grix {
namespace {

using testing::ElementsAre;

TEST(CollectionPool, LendsTheLastListHandedBackEmptyWithItsMemory) {
    std::vector<short> first(10);
    std::vector<short> second(20);
    // The addresses are read before the moves, because afterwards the buffers no longer belong to
    // these vectors.
    const short* firstMemory = first.data();
    const short* secondMemory = second.data();
    ReturnToPool(std::move(first));
    ReturnToPool(std::move(second));

    const auto doubled = MapPooled(std::vector{1, 2}, [](int n) { return static_cast<short>(2 * n); });
    EXPECT_THAT(doubled, ElementsAre(2, 4));
    // The list returned last is lent first, and its room for 20 holds both results without a new
    // allocation.
    EXPECT_EQ(doubled.data(), secondMemory);
    EXPECT_EQ(CopyFromPool(doubled).data(), firstMemory);
}

TEST(CollectionPool, SetsAndMapsComeBackEmpty) {
    HashSetPool<int>::Release({1, 2});
    DictionaryPool<std::string, int>::Release({{"a", 1}});

    EXPECT_TRUE(HashSetPool<int>::Get().empty());
    EXPECT_TRUE((DictionaryPool<std::string, int>::Get().empty()));
}

TEST(SimpleObjectPool, NeedsAGenerator) {
    EXPECT_THROW(SimpleObjectPool<int>(nullptr), std::invalid_argument);
}

TEST(ObjectPool, LendsInTheOrderOfReturn) {
    ObjectPool<int> pool;
    int* a = pool.Get();
    int* b = pool.Get();
    int* c = pool.Get();
    // The nested lists are taken in reading order, which gives c, a, b.
    pool.PutAll({{c, a}, {b}});

    EXPECT_EQ(pool.Get(), c);
    EXPECT_EQ(pool.Get(), a);
    EXPECT_EQ(pool.Get(), b);
    EXPECT_THAT(pool.Get(), testing::Not(testing::AnyOf(a, b, c)));
}

TEST(ResetObjectPool, LendsTheSameRecordsAfterAReset) {
    ResetObjectPool<int> pool;
    *pool.Get() = 1;
    *pool.Get() = 2;
    pool.Reset();

    // The reset starts again at the first record without clearing it; the third Get goes past the
    // two used before and finds a fresh 0.
    EXPECT_EQ(*pool.Get(), 1);
    EXPECT_EQ(*pool.Get(), 2);
    EXPECT_EQ(*pool.Get(), 0);
}

}  // namespace
}  // namespace grix
