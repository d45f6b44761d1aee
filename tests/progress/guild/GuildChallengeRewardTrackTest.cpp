/*
 * Checks the guild's reward track, a row of chests that fill with the points of guild challenges.
 * A chest holds its score, the score it needs and the entries not yet claimed; claiming a
 * challenge moves its points into the scores, and clearing removes a full chest from the front.
 * The tests build chests by hand and read scores, participation and forecasts from them.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "progress/guild/GuildChallengeGuildState.h"
#include "support/logic/TestPlayer.h"

namespace grix {
namespace {

std::shared_ptr<GuildChallengeProgressionScoreEntry> Points(const std::string& challengeId, int points,
                                                            Participation participation = {}) {
    return std::make_shared<GuildChallengeProgressionScoreEntry>(GuildChallengeProgressionScoreEntry{
        .guildChallengeId = challengeId, .participation = participation, .points = points});
}

std::shared_ptr<GuildChallengeRewardState> Chest(
    int currentScore, int scoreNeeded, std::vector<std::shared_ptr<GuildChallengeProgressionScoreEntry>> entries) {
    auto chest = std::make_shared<GuildChallengeRewardState>();
    chest->currentScore = currentScore;
    chest->scoreNeeded = scoreNeeded;
    chest->unclaimedChallengePoints = std::move(entries);
    return chest;
}

TEST(GuildChallengeRewardTrack, ClaimsAChallengesPointsIntoEveryChestThatHoldsThem) {
    TestPlayer test;
    test.Bind();
    GuildChallengeGuildState track;
    // Kept in a variable because the claim returns the entry itself, compared by pointer, and
    // takes the one from the first chest.
    const auto first = Points("c1", 30, {.current = 1, .max = 2});
    track.guildChallengeRewardStates = {Chest(0, 100, {first, Points("c2", 5)}), Chest(0, 100, {Points("c1", 20)})};

    EXPECT_TRUE(track.HasUnclaimedGuildChallengePoints("c1"));
    EXPECT_EQ(track.GetGuildChallengeIdOfNextClaimablePointsInAnyScoreState(), "c1");
    // 0 + 30 stays below the 100 needed.
    EXPECT_FALSE(track.WouldClaimingNextPointsReachOrExceedScoreNeededForReward("c1"));
    EXPECT_EQ(track.ClaimPointsForGuildChallenge("c1", test.content, 10), first);
    const auto& chests = *track.guildChallengeRewardStates;
    EXPECT_EQ(chests[0]->currentScore, 30);
    EXPECT_EQ(chests[0]->participation, (Participation{.current = 1, .max = 2}));
    EXPECT_EQ(chests[1]->currentScore, 20);
    EXPECT_FALSE(track.HasUnclaimedGuildChallengePoints("c1"));
    EXPECT_EQ(track.ClaimPointsForGuildChallenge("c1", test.content, 10), nullptr);
    // The five points of c2 are still unclaimed, yet a call without an id claims nothing.
    EXPECT_EQ(track.ClaimPointsForGuildChallenge(std::nullopt, test.content, 10), nullptr);

    // Nothing is cleared below the score; once full, the oldest chest takes no more and goes when opened.
    track.ClearNextClaimableChallengeScoreReward();
    EXPECT_EQ(track.guildChallengeRewardStates->size(), 2u);
    chests[0]->currentScore = 100;
    // An id without points adds nothing, so the answer rests on the chest alone, which already has
    // 100 of 100.
    EXPECT_TRUE(track.WouldClaimingNextPointsReachOrExceedScoreNeededForReward("unknown"));
    track.ClearNextClaimableChallengeScoreReward();
    EXPECT_EQ(track.guildChallengeRewardStates->size(), 1u);
    EXPECT_EQ(track.GetOldestGuildChallengeRewardState()->currentScore, 20);
}

TEST(GuildChallengeRewardTrack, ShowsWhatTheNextClaimAddsToAChestsParticipation) {
    EXPECT_EQ(Participation::GetPercentage(2, 3), 66);
    EXPECT_EQ(Participation::GetPercentage(1, 0), 0);

    GuildChallengeRewardState chest;
    chest.participation = Participation{.current = 1, .max = 2};
    // The counts are added before the percentage is taken: 1 of 2 with 1 of 2 is 2 of 4, still 50,
    // so 0 is added; 1 of 2 with 2 of 2 is 3 of 4, or 75, so 25 is added.
    const struct {
        Participation entry;
        int added;
    } cases[] = {{{.current = 1, .max = 2}, 0}, {{.current = 2, .max = 2}, 25}};
    for (const auto& c : cases) {
        chest.unclaimedChallengePoints = {Points("c", 10, c.entry)};
        // No case expects -1, so a call that left the output unwritten would show.
        int added = -1;
        EXPECT_EQ(chest.GetParticipation(added), 50);
        EXPECT_EQ(added, c.added);
        int unclaimedPoints = -1;
        EXPECT_EQ(chest.GetScore(unclaimedPoints), 0);
        EXPECT_EQ(unclaimedPoints, 10);
    }
}

}  // namespace
}  // namespace grix
