/*
 * Checks the small state objects that menus keep between visits: score progress, crusade lanes,
 * the guild challenge and the tournament streak. The streak tests follow one value from its whole
 * percentage to the shown factor and to the hundredths stored as last seen.
 */
#include <gtest/gtest.h>

#include "progress/events/LiveEventProgressionData.h"
#include "progress/herochallenge/HeroChallengeProgressionData.h"
#include "ui/framework/MenuStates.h"

namespace grix {
namespace {

TEST(MenuStates, ScoresDifferOnlyInTheScores) {
    const ScoreProgress shown{.ownScore = 3, .opponentScore = 2, .roundedProgress = 60, .isOwnTeamWinning = true};
    // The scores are equal while the progress and the winning flag differ, so this must count as
    // unchanged; the next line changes just the opponent's score.
    EXPECT_FALSE(shown.HasDifferentValues({3, 2, 10, false}));
    EXPECT_TRUE(shown.HasDifferentValues({3, 4, 60, true}));
}

TEST(MenuStates, ALaneIsMadeOnceAndAGuildChallengeResetKeepsItsIds) {
    MenuStates states;
    // Compares addresses: the second call has to return the lane that the first one made, not an
    // equal copy.
    EXPECT_EQ(&states.crusade.GetLane("crusade_1"), &states.crusade.GetLane("crusade_1"));
    EXPECT_EQ(states.festival.lastOpenPhase, -1);

    GuildChallengeMenuState& challenge = states.guildChallenge;
    // Everything gets a value other than its default, so that the checks can tell the two ids that
    // survive Reset from the fields that it clears.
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

TEST(MenuStates, ATournamentStreakShowsItsWholePercentage) {
    // Percentages whose factor (percent times 0.01f) lies a hair below the hundredths.
    const struct {
        int percent;
        int hundredths;
        float shown;
    } cases[] = {{100, 100, 1.0f}, {105, 105, 1.05f}, {120, 120, 1.2f}, {133, 133, 1.33f}, {250, 250, 2.5f}};

    for (const auto& c : cases) {
        SCOPED_TRACE(c.percent);
        LiveEventProgressionData liveEvent;
        liveEvent.heroChallenge = std::make_shared<HeroChallengeProgressionData>();
        liveEvent.heroChallenge->boutConfig = BoutConfig{.streakBonusFactors = {c.percent}};
        liveEvent.heroChallenge->boutHistory = {{HeroChallengeCompletedBoutData{.matchesPlayed = 3, .matchesWon = 2}}};
        PvpTournamentState state;

        // Called for its side effect: it stores the streak as last seen, which the checks below
        // read. Cutting a factor just under 1.33 would store 132 instead of 133.
        state.GetVisibleStreakValue(liveEvent);

        EXPECT_EQ(state.lastSeenStreak, c.hundredths);
        EXPECT_FLOAT_EQ(state.GetVisibleStreakValue(liveEvent), c.shown);
        float streak = 0;
        EXPECT_FALSE(state.HasStreakValueChanged(liveEvent, streak));
    }
}

TEST(MenuStates, AStreakFactorsHundredthsDropTheirFraction) {
    EXPECT_EQ(PvpTournamentState::Hundredths(1.2f), 120);
    // The fraction is dropped, not rounded: 125.99 hundredths become 125.
    EXPECT_EQ(PvpTournamentState::Hundredths(1.2599f), 125);
    EXPECT_EQ(PvpTournamentState::Hundredths(0.0f), 0);
}

}  // namespace
}  // namespace grix
