/*
 * Exercises a bout tournament from choosing a lineup through playing matches to claiming the bout,
 * along with its tiers and saved form. Each test starts from a fixture that joins one event, its
 * challenge data and a player at a fixed device time, and calls the challenge on bouts and history
 * set by hand. Starting an encounter fills in a match, completing it adds points that are still
 * unclaimed, and claiming the bout turns it into a history entry. Refusals show up as log lines,
 * announced with TestLog::ExpectError before the call that writes them.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Json.h"
#include "engine/device/DeviceClock.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/HeroChallengeEncounter.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/herochallenge/HeroChallengeProgressionData.h"
#include "support/TestLog.h"
#include "support/logic/TestPlayer.h"

namespace grix {
namespace {

using Status = EncounterStatus;

// The time slot of the event reaches one day to either side of this moment, so the tournament is
// running at it.
const DateTime kStart(2026, 6, 1, 12, 0, 0);

// Gives every match the same reward but a score only to those won: Win, Win, Loss with a
// matchScore of 10 scores 10 + 10 + 0. The set id must equal the boutId that an encounter carries,
// or OnStartEncounter refuses it.
HeroChallengeBoutData Bout(const std::vector<Status>& statuses, int pointsReward = 0, int matchScore = 0) {
    HeroChallengeBoutData bout;
    bout.encounterSetId = "bout-1";
    bout.opponent.userId = "rival";
    bout.pointsReward = pointsReward;
    for (Status status : statuses) {
        HeroChallengeEncounterData& match = bout.encounters.emplace_back();
        match.status = status;
        match.pointsReward = matchScore;
        match.score = status == Status::Win ? matchScore : 0;
    }
    return bout;
}

// Two wins of three make a won bout, one a lost bout; the score is 10 either way.
HeroChallengeCompletedBoutData Finished(bool won) {
    return {.matchesPlayed = 3, .matchesWon = won ? 2 : 1, .score = 10};
}

/// A player in a running tournament with three tiers, red and green creatures and a spell for each slot.
class HeroChallenge : public testing::Test {
protected:
    HeroChallenge() {
        engine::DeviceClock::Set(kStart);
        test.AddUnit("unit_fox", UnitElement::RED);
        test.AddUnit("unit_wolf", UnitElement::RED);
        test.AddUnit("unit_frog", UnitElement::GREEN);
        AddSpell("spell_sun", SpellSlotType::Sun);
        AddSpell("spell_sun_2", SpellSlotType::Sun);
        AddSpell("spell_moon", SpellSlotType::Moon);
        test.content.heroChallenge.tierPowerFactors = {100, 110, 120};
        test.Bind();

        event->liveEventId = "tournament";
        event->type = LiveEventType::Bout;
        event->activeTimeSlot = TimeSlot{kStart - TimeSpan::FromDays(1), kStart + TimeSpan::FromDays(1)};
        event->heroChallenge = std::make_shared<HeroChallengeProgressionData>();
        // A single reward at 15 lies between one match win of 10 points and two, so the second win
        // is what makes it claimable.
        event->scoreRewardLanes.emplace_back().tiers = {{.score = 15, .totalScore = 15}};
        event->OnLoad(player);
        challenge().InitModel(test.content, event->parameters);
        challenge().boutConfig = BoutConfig{.numMatches = 3};
    }

    void AddSpell(const std::string& id, SpellSlotType slotType) {
        test.AddItem(id, ItemType::HeroSpell).heroSpell.emplace().slotType = slotType;
    }

    HeroChallengeProgressionData& challenge() const { return *event->heroChallenge; }

    TestPlayer test;
    // Refers into test, which must therefore be declared, and so constructed, before it.
    UserProgressionData& player = test.player;
    std::shared_ptr<LiveEventProgressionData> event = std::make_shared<LiveEventProgressionData>();
};

// A majority decides only once no match is open: two wins of three with one match not started
// still count as in progress. A bout without matches is neither won nor lost.
TEST_F(HeroChallenge, DecidesABoutByTheMajorityOfItsMatches) {
    const struct {
        std::vector<Status> statuses;
        bool won;
        bool lost;
        bool inProgress;
    } cases[] = {
        {{Status::Win, Status::Win, Status::NotStarted}, false, false, true},
        {{Status::Win, Status::Win, Status::Loss}, true, false, false},
        {{Status::Loss, Status::Loss, Status::Win}, false, true, false},
        // A level bout of an even number of matches is neither, and stays in progress.
        {{Status::Win, Status::Loss}, false, false, true},
        {{}, false, false, true},
    };
    for (const auto& c : cases) {
        challenge().bout = Bout(c.statuses);
        EXPECT_EQ(challenge().IsBoutWon(), c.won) << testing::PrintToString(c.statuses);
        EXPECT_EQ(challenge().IsBoutLost(), c.lost) << testing::PrintToString(c.statuses);
        EXPECT_EQ(challenge().IsBoutInProgress(*event), c.inProgress) << testing::PrintToString(c.statuses);
    }
}

TEST_F(HeroChallenge, ScoresTheBoutRewardOnlyForAWonBoutAndCountsTheStreak) {
    challenge().bout = Bout({Status::Win, Status::Win, Status::Loss}, 50, 10);
    // Both wins score 10 and the won bout adds its 50; the lost bout below keeps only the 10 of
    // its single win.
    EXPECT_EQ(challenge().GetBoutScore(), 70);
    challenge().bout = Bout({Status::Loss, Status::Win, Status::Loss}, 50, 10);
    EXPECT_EQ(challenge().GetBoutScore(), 10);
    challenge().bout = Bout({Status::Win, Status::Loss, Status::Win}, 50, 10);
    EXPECT_EQ(challenge().GetBoutScore(), 70);

    challenge().boutHistory = {Finished(true), Finished(false), Finished(true), Finished(true)};
    // The current bout, won just above, counts as well: it follows the two wins that end the
    // history, and the loss before those stops the count at 3.
    EXPECT_EQ(challenge().GetBoutWinStreak(), 3);
    challenge().boutConfig->streakBonusFactors = {110, 125};
    // Factors are percentages, the first for a streak of 1. A streak of 3 runs past the two
    // entries and takes the last, 125, while a streak of 0 leaves the points as they are.
    EXPECT_FLOAT_EQ(challenge().GetBoutWinStreakBonusFactor(3), 1.25f);
    EXPECT_FLOAT_EQ(challenge().GetBoutWinStreakBonusFactor(1), 1.1f);
    EXPECT_FLOAT_EQ(challenge().GetBoutWinStreakBonusFactor(0), 1.0f);
    // The part of the bout's 50 points that the streak of 3 adds: 50 − 50 / 1.25.
    EXPECT_EQ(challenge().GetCurrentBoutPointsRewardWithoutBonus(), 10);
    // The history adds 4 × 10, its lost bout included.
    EXPECT_EQ(challenge().GetTotalScore(), 70 + 40);
}

TEST_F(HeroChallenge, PlaysAMatchHandsOutItsPointsAndClaimsTheBout) {
    HeroChallengeProgressionData& c = challenge();
    c.pickableBouts = {{.userId = "rival"}, {.userId = "other"}};
    c.bout = Bout({Status::Win, Status::NotStarted, Status::NotStarted}, 30, 10);
    c.lineup = std::vector<std::string>{"unit_fox"};
    c.UpdateScore(false);
    EXPECT_EQ(c.score.points, 10);
    EXPECT_EQ(c.score.GetVisiblePoints(), 10);

    Encounter encounter(nullptr, nullptr, 1);
    encounter.heroChallenge = std::make_shared<HeroChallengeEncounter>();
    encounter.heroChallenge->boutId = "bout-1";
    c.OnStartEncounter(encounter, {"buff"}, {{.unitId = "unit_wolf"}}, "round-1", false, "tournament");
    // This reference stays good only while the matches are not resized and the bout is not
    // dropped; its last use comes before ClaimBout.
    HeroChallengeEncounterData& match = c.bout->encounters[1];
    EXPECT_EQ(match.status, Status::InProgress);
    EXPECT_EQ(match.gameRoundId, "round-1");
    EXPECT_TRUE(match.WasStartedOnThisClient());
    EXPECT_EQ(match.player.units, std::vector<UnitInfo>{{.unitId = "unit_wolf"}});
    // The match took the units passed in, not the fox of the lineup, and the lineup is then
    // cleared.
    EXPECT_FALSE(c.lineup.has_value());
    EXPECT_EQ(HeroChallengeProgressionData::GetCurrentEncounterInProgress(*event), &match);
    EXPECT_TRUE(HeroChallengeProgressionData::CanForfeitCurrentEncounterInProgress(*event));
    TestLog::ExpectError("Can't claim bout that is in progress for tournament");
    EXPECT_FALSE(HeroChallengeProgressionData::ValidateCanClaimBout(event.get()));

    // The win of 10 points is handed out and moves the lane past its tier at 15; the bout is then won.
    match.status = Status::Win;
    match.score = match.pointsReward;
    c.CompleteEncounter(*event);
    // Points rise to 20 at once, but the new 10 stay unclaimed, and the visible points are the
    // difference: 20 − 10. The lane goes by the full 20, so its tier at 15 is claimable even
    // before ClaimPoints.
    EXPECT_EQ(c.score.points, 20);
    EXPECT_EQ(c.score.unclaimedPoints, 10);
    EXPECT_EQ(c.score.GetVisiblePoints(), 10);
    EXPECT_EQ(event->scoreRewardLanes[0].GetNumClaimableRewards(), 1);
    c.ClaimPoints();
    EXPECT_EQ(c.score.GetVisiblePoints(), 20);
    c.bout->encounters[2].status = Status::Loss;
    EXPECT_TRUE(c.IsBoutWon());

    ASSERT_TRUE(HeroChallengeProgressionData::ValidateCanClaimBout(event.get()));
    // Counts the won bout's 30 points in first. The claim then moves 10 + 10 + 30 = 50 from the
    // bout to the history, so the total read here must be the same afterwards.
    c.UpdateScore(false);
    const int points = c.score.points;
    c.ClaimBout();
    EXPECT_FALSE(c.bout.has_value());
    ASSERT_TRUE(c.boutHistory.has_value());
    EXPECT_EQ(c.boutHistory->back().matchesPlayed, 3);
    EXPECT_EQ(c.boutHistory->back().matchesWon, 2);
    EXPECT_EQ(c.boutHistory->back().score, 50);
    EXPECT_EQ(c.score.points, points);
    EXPECT_EQ(c.tier, 1);
    // The tier is zero-based and its text is one higher; the bout number likewise is one more than
    // the bouts finished.
    EXPECT_EQ(c.GetPlayerTier(), "2");
    EXPECT_EQ(c.GetBoutNumber(), 2);
    EXPECT_TRUE(c.NeedsNewOpponents());
}

TEST_F(HeroChallenge, RefusesStartsAndClaimsThatDoNotFit) {
    HeroChallengeProgressionData& c = challenge();
    Encounter encounter(nullptr, nullptr, 5);
    encounter.heroChallenge = std::make_shared<HeroChallengeEncounter>();
    encounter.heroChallenge->boutId = "bout-1";

    TestLog::ExpectError("Missing bout for tournament");
    c.OnStartEncounter(encounter, {}, {}, "round", false, "tournament");
    TestLog::ExpectError("Can't claim null bout for tournament");
    EXPECT_FALSE(HeroChallengeProgressionData::ValidateCanClaimBout(event.get()));

    c.bout = Bout({Status::NotStarted});
    TestLog::ExpectError("Missing encounter: 5 for tournament");
    c.OnStartEncounter(encounter, {}, {}, "round", false, "tournament");
    encounter.heroChallenge->boutId = "bout-2";
    // The encounter's 5 still fits no match here, yet the id is what gets reported, so the id is
    // compared before the match is looked up.
    TestLog::ExpectError("Bout id mismatch: bout-1 expected bout-2 for tournament");
    c.OnStartEncounter(encounter, {}, {}, "round", false, "tournament");
    EXPECT_EQ(c.bout->encounters[0].status, Status::NotStarted);

    TestLog::ExpectError("Can't claim bout for null live event");
    EXPECT_FALSE(HeroChallengeProgressionData::ValidateCanClaimBout(nullptr));
    event->claimed = true;
    TestLog::ExpectError("Can't claim bout for claimed live event tournament");
    EXPECT_FALSE(HeroChallengeProgressionData::ValidateCanClaimBout(event.get()));

    TestLog::ExpectError("No bout cooldown exists for hero challenge live event: ");
    EXPECT_EQ(c.GetNumBoutAttemptsLeft(kStart), 0);
    EXPECT_EQ(c.GetNumBoutTicketsPerDay(), 0);
    TestLog::ExpectError("No bout cooldown exists for hero challenge");
    EXPECT_LE(c.GetTimeUntilBoutAttemptsRefresh(kStart).timeLeft, TimeSpan::Zero());
    // A second call, because the error is logged once and not each time. The message about
    // attempts goes on with "live event: ", so matching the end of the line keeps it out of the
    // count.
    EXPECT_LE(c.GetTimeUntilBoutAttemptsRefresh(kStart).timeLeft, TimeSpan::Zero());
    const auto once = [](const std::string& line) {
        return line.ends_with("No bout cooldown exists for hero challenge");
    };
    EXPECT_EQ(std::ranges::count_if(TestLog::Lines(TestLog::Level::Error), once), 1);
}

TEST_F(HeroChallenge, MovesTheTierWithinItsBounds) {
    HeroChallengeProgressionData& c = challenge();
    c.UpdateTier(false);
    EXPECT_EQ(c.tier, 0);
    c.UpdateTier(true);
    c.UpdateTier(true);
    c.UpdateTier(true);
    // Three wins from tier 0 would give 3, but the three power factors of the fixture make 2 the
    // highest tier, just as a loss at 0 stays at 0.
    EXPECT_EQ(c.tier, 2);
    c.UpdateTier(false);
    EXPECT_EQ(c.tier, 1);
}

TEST_F(HeroChallenge, KeepsOneUnitOfEachElementAndOneSpellOfEachSlot) {
    HeroChallengeProgressionData& c = challenge();
    const std::vector<std::string> first = {"unit_fox", "unit_frog"};
    EXPECT_TRUE(c.UpdateLineup(&first, "test"));
    // The wolf is red like the fox and replaces it, but joins at the end, so the frog moves to the
    // front. The result tells whether the lineup changed, hence false for the same unit again.
    EXPECT_TRUE(c.UpdateLineup("unit_wolf"));
    EXPECT_FALSE(c.UpdateLineup("unit_wolf"));
    EXPECT_EQ(*c.lineup, (std::vector<std::string>{"unit_frog", "unit_wolf"}));
    EXPECT_EQ(c.GetUnitInLineup(UnitElement::RED)->id, "unit_wolf");
    EXPECT_EQ(c.GetUnitInLineup(UnitElement::PURPLE), nullptr);
    c.RemoveUnitsOfColor(UnitElement::GREEN);
    EXPECT_EQ(*c.lineup, std::vector<std::string>{"unit_wolf"});
    EXPECT_EQ(event->GetUnitInLineup(test.content, UnitElement::RED)->id, "unit_wolf");

    const std::vector<std::string> spells = {"spell_sun", "spell_moon", "spell_sun_2"};
    // The same rule holds inside one list: the second Sun spell pushes out the first and goes to
    // the end, which leaves the Moon spell in front.
    EXPECT_TRUE(c.UpdateLineupSpell(&spells));
    EXPECT_FALSE(c.UpdateLineupSpell("spell_moon"));
    EXPECT_EQ(*c.lineupSpells, (std::vector<std::string>{"spell_moon", "spell_sun_2"}));
    EXPECT_EQ(c.GetSpellInLineup(SpellSlotType::Sun)->id, "spell_sun_2");
    TestLog::ExpectError("Failed to get item: unknown");
    EXPECT_FALSE(c.UpdateLineupSpell("unknown"));
    EXPECT_EQ(event->GetSpellInLineup(test.content, SpellSlotType::Moon, player)->id, "spell_moon");
}

TEST_F(HeroChallenge, AJoinedTournamentIsOverOnlyOnceClaimed) {
    const DateTime afterEnd = event->activeTimeSlot->end + TimeSpan::FromSeconds(1);
    // Visibility ends well before afterEnd, so it cannot be what keeps the joined event from
    // removal further down.
    event->visibleUntil = kStart;
    EXPECT_TRUE(event->IsHeroChallengeEventAvailable(kStart));
    EXPECT_TRUE(event->IsHeroChallengeEventOver(afterEnd));
    EXPECT_TRUE(event->IsLiveEventEligibleForRemoval(afterEnd));

    // One finished bout is enough to count as joined. From here the end of the time slot no longer
    // closes the event; the claim does, and it also ends availability inside the slot.
    challenge().boutHistory = {Finished(true)};
    EXPECT_TRUE(challenge().HasJoined());
    EXPECT_FALSE(event->IsHeroChallengeEventOver(afterEnd));
    EXPECT_FALSE(event->IsLiveEventEligibleForRemoval(afterEnd));
    event->claimed = true;
    EXPECT_TRUE(event->IsHeroChallengeEventOver(afterEnd));
    EXPECT_FALSE(event->IsHeroChallengeEventAvailable(kStart));
}

TEST_F(HeroChallenge, ReadsBackToTheSameText) {
    HeroChallengeProgressionData& c = challenge();
    c.tier = 1;
    c.bout = Bout({Status::Win, Status::InProgress}, 20, 5);
    c.bout->opponent.displayName = "Rival";
    c.bout->opponent.equipment.emplace();
    c.boutHistory = {Finished(false)};
    c.pickableBouts = {{.userId = "next", .displayName = "Next", .boutPower = 300, .boutPowerIsBoosted = true}};
    c.lineupSpells = std::vector<std::string>{"spell_moon"};
    c.endCriteriaConfig = TournamentEndConfigDto{.numBoutsLost = 3};
    c.UpdateScore(false);
    const std::string text = ToJson(*event, {.omitDefaults = true});
    EXPECT_NE(text.find("\"eq\""), std::string::npos);
    EXPECT_EQ(text.find("Rival"), std::string::npos);

    auto read = std::make_shared<LiveEventProgressionData>();
    ReadJson(text, *read);
    ASSERT_NE(read->heroChallenge, nullptr);
    EXPECT_EQ(ToJson(*read, {.omitDefaults = true}), text);
    // The won match gives 5 and the finished bout 10; the 20 of the bout still in progress are not
    // counted.
    EXPECT_EQ(read->heroChallenge->score.points, 5 + 10);
    EXPECT_EQ(read->heroChallenge->pickableBouts[0].boutPower, 300);
}

}  // namespace
}  // namespace grix
