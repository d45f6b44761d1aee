/*
 * Checks that a guild challenge defence counts as complete only with three lineups of four present
 * units, and that a refusal says which part is wrong.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/guildchallenge/logic/GuildChallengeProgression.h"

namespace grix {
namespace {

using Lineup = GuildChallengeProgression::Lineup;

Lineup Full(int units = 4) {
    return Lineup(units, UnitInfo{.unitId = "unit_fox"});
}

TEST(GuildChallengeLineup, NeedsThreeLineupsOfFourUnitsNoneMissing) {
    Lineup withHole = Full();
    // An emptied slot leaves the lineup's size at four, so this case passes the count check and
    // fails on the missing unit.
    withHole[2].reset();
    const struct {
        std::vector<Lineup> lineups;
        bool complete;
        const char* error;
    } cases[] = {
        {{Full(), Full(), Full()}, true, ""},
        {{Full(), Full()}, false, "Incorrect number of lineups - Expected/Actual: 3/2"},
        {{Full(), Full(), Full(3)}, false, "Incorrect number of units in lineup 2 - Expected/Actual: 4/3"},
        {{Full(), withHole, Full()}, false, "Unit at 2 in lineup 1 is null"},
    };
    for (const auto& c : cases) {
        // No case expects this text, so a match proves that the check writes the error each time,
        // on success too.
        std::string error = "stale";
        EXPECT_EQ(GuildChallengeProgression::IsCompleteLineup(&c.lineups, error), c.complete) << c.error;
        EXPECT_EQ(error, c.error);
    }
    std::string error;
    EXPECT_FALSE(GuildChallengeProgression::IsCompleteLineup(nullptr, error));
    EXPECT_EQ(error, "Incorrect number of lineups - Expected/Actual: 3/0");
}

}  // namespace
}  // namespace grix
