/*
 * Moves a level and the experience gained on it along a table of running totals. A level's size is
 * the difference between two neighbouring totals. GetLevelAndXpAfter passes losses to LoseXp and
 * gains to GainXp, and WillChangeLevelAfter runs the same calculation and compares levels.
 */
#include "content/heroes/LevelXpTable.h"

#include <algorithm>

#include "core/collections/ListExtensions.h"

namespace grix {

namespace {

// A negative `xpLeft` is a debt that the lower levels pay off. With totals 0, 100, 250, losing 100
// at level 2 with 30 leaves -70; level 1 is worth 150, so the result is level 1 with 80.
LevelXpTable::LevelAndXp LoseXp(const LevelXpTable& table, int level, int xpLeft) {
    while (xpLeft < 0) {
        if (level <= 0) {
            return {0, 0};
        }
        // The levels from the highest on hold no experience to lose.
        level = std::max(0, std::min(level, table.GetMaxLevel()) - 1);
        xpLeft += table.GetXpFromStartToEndOfLevel(level);
    }
    return {level, xpLeft};
}

LevelXpTable::LevelAndXp GainXp(const LevelXpTable& table, int level, int xpOnLevel, int xpAdded) {
    if (level >= table.GetMaxLevel()) {
        return {table.GetMaxLevel(), xpOnLevel + xpAdded};
    }

    const int needed = table.GetXpFromStartToEndOfLevel(level) - xpOnLevel;
    if (needed == 0 || needed > xpAdded) {
        return {level, xpOnLevel + xpAdded};
    }

    LevelXpTable::LevelAndXp result = {level + 1, xpAdded - needed};
    int size = table.GetXpFromStartToEndOfLevel(result.level);
    // With totals 0, 100, 250, adding 300 at level 0 with 40 first gives level 1 with 240, then
    // level 2 with 90. Size 0 marks the highest level and ends the loop.
    while (size < 0 || (size > 0 && result.xp >= size)) {
        result.xp -= size;
        ++result.level;
        size = table.GetXpFromStartToEndOfLevel(result.level);
    }
    return result;
}

}  // namespace

// An empty table gives -1.
int LevelXpTable::GetMaxLevel() const {
    return static_cast<int>(levelXp.size()) - 1;
}

int LevelXpTable::GetXp(int level) const {
    return GetCapped(levelXp, level);
}

int LevelXpTable::GetXpFromStartToEndOfLevel(int level) const {
    return level >= GetMaxLevel() ? 0 : GetXp(level + 1) - GetXp(level);
}

int LevelXpTable::GetSurplusXpOnLevel(int level, int xpOnLevel) const {
    return xpOnLevel - GetXpFromStartToEndOfLevel(level);
}

LevelXpTable::LevelAndXp LevelXpTable::GetLevelAndXpAfter(int level, int xpOnLevel, int xpAdded) const {
    if (xpAdded == 0) {
        return {level, xpOnLevel};
    }
    return xpAdded < 0 ? LoseXp(*this, level, xpOnLevel + xpAdded) : GainXp(*this, level, xpOnLevel, xpAdded);
}

bool LevelXpTable::WillChangeLevelAfter(int level, int xpOnLevel, int xpAdded) const {
    return GetLevelAndXpAfter(level, xpOnLevel, xpAdded).level != level;
}

}  // namespace grix
