#include <gtest/gtest.h>

#include "ui/framework/MenuStates.h"

namespace grix {
namespace {

TEST(MenuStates, ScoresDifferOnlyInTheScores) {
    const ScoreProgress shown{.ownScore = 3, .opponentScore = 2, .roundedProgress = 60, .isOwnTeamWinning = true};
    EXPECT_FALSE(shown.HasDifferentValues({3, 2, 10, false}));
    EXPECT_TRUE(shown.HasDifferentValues({3, 4, 60, true}));
}

TEST(MenuStates, ALaneIsMadeOnceAndAGuildChallengeResetKeepsItsIds) {
    MenuStates states;
    EXPECT_EQ(&states.crusade.GetLane("crusade_1"), &states.crusade.GetLane("crusade_1"));
    EXPECT_EQ(states.festival.lastOpenPhase, -1);

    GuildChallengeMenuState& challenge = states.guildChallenge;
    challenge.currentBoutMenuEncounterId = "bout_2";
    challenge.lastGuildChallengeId = 7;
    challenge.lastWipesOwn = 3;
    challenge.animateScore = true;
    challenge.lastSeenScoreProgress.ownScore = 5;
    challenge.Reset();

    EXPECT_EQ(challenge.currentBoutMenuEncounterId, "bout_2");
    EXPECT_EQ(challenge.lastGuildChallengeId, 7);
    EXPECT_EQ(challenge.lastWipesOwn, 0);
    EXPECT_FALSE(challenge.animateScore);
    EXPECT_EQ(challenge.lastSeenScoreProgress.ownScore, 0);
}

}  // namespace
}  // namespace grix
