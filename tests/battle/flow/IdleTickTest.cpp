/*
 * Replaces the global allocation operators of the whole test program with counting ones, then uses
 * the count to check that a resting battle allocates nothing. Each replaced operator new adds one
 * to a shared atomic counter before it asks the C library for memory. The test lets a battle
 * settle, reads the counter, ticks on and compares.
 */
#include <atomic>
#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameLogic.h"
#include "support/logic/TinyBattle.h"

// Every allocation of this program is counted, on any thread, so that a test can see that a stretch of work makes
// none. The count is all that changes: memory comes from malloc as before.
namespace {

std::atomic<long> allocations{0};

void* Allocate(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc may answer a request for zero bytes with null, which would be taken here for a lack
    // of memory, so at least one byte is asked for.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment: 20 bytes at alignment 16
    // become 35 / 16 * 16 = 32. Zero bytes stay zero, so the call below asks for one full
    // alignment instead.
    const std::size_t rounded = (size + align - 1) / align * align;
    if (void* memory = std::aligned_alloc(align, rounded == 0 ? align : rounded)) {
        return memory;
    }
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
// The nothrow forms report a failure by returning null, so they cannot go through Allocate, which
// throws.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
// Memory from malloc and from aligned_alloc is both given back with free, so the sized, aligned
// and array forms of delete can all do the same.
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}

namespace grix {
namespace {

TEST(IdleTick, ATickInWhichNothingHappensAllocatesNothing) {
    TinyBattle battle;
    Level& level = battle.AddLevel({.playerWaves = {{"rgr", "rg"}, {"g"}}, .enemyWaves = {{"g.y", "yg"}, {"gy"}}});
    const long atStart = allocations.load();
    const auto logic = battle.MakeLogic();
    logic->StartLevel(battle.MakeConfig(level, 7), nullptr);
    // If the replaced operators were not in use, the count would stand still and the check for
    // zero below would pass without proving anything.
    ASSERT_GT(allocations.load(), atStart) << "the count sees the battle's own allocations";
    ASSERT_TRUE(TickUntilInput(*logic, Side::Player));
    // The board has settled and waits for the player.
    for (int tick = 0; tick < 10; ++tick) {
        logic->FixedUpdate();
        logic->PostFixedUpdate();
    }

    const long before = allocations.load();
    for (int tick = 0; tick < 600; ++tick) {
        logic->FixedUpdate();
        logic->PostFixedUpdate();
    }
    EXPECT_EQ(allocations.load() - before, 0);
    // A battle that had ended or moved on would make the zero above meaningless.
    EXPECT_TRUE(logic->AcceptsUserInput(Side::Player, false)) << "still waiting";
}

}  // namespace
}  // namespace grix
