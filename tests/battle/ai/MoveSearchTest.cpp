/*
 * Checks the search that plans moves for the bots, from the scores it reads to the plan it
 * returns. Most tests start a small battle, let a generator search the player's board and compare
 * the plan's moves and score with a board worked out by hand. The scoring table, the choice
 * between two plans and the memory of refused spells are also tested alone. The sliced search
 * works through a callback: it must be polled until it is done, may give up slow slices and must
 * survive the end of the battle.
 */
#include <algorithm>
#include <thread>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "battle/ai/AiScoresWrapper.h"
#include "battle/ai/ScoredMoveSetGenerator.h"
#include "battle/ai/ThreadedScoredMoveSetGenerator.h"
#include "battle/board/Board.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameCommander.h"
#include "battle/flow/GameLogic.h"
#include "battle/matching/AttackMatchTypes.h"
#include "battle/matching/RowMatchTypes.h"
#include "battle/units/Unit.h"
#include "content/tuning/AiConfig.h"
#include "support/TestLog.h"
#include "support/logic/TinyBattle.h"

namespace grix {
namespace {

/// Two columns of red and green, and a third red that completes the red column when it is moved onto it.
const TinyLevelDrawing kMatchReady = {.playerWaves = {{"rgr", "rg"}}, .enemyWaves = {{"g.y"}}};

// A column is worth far more than the rest, so a score shows how many columns a plan makes: 100 is
// one and 200 is two.
AiConfig ColumnsFirst() {
    AiConfig config;
    config.aiConfigId = "columns_first";
    config.baseScores[AiScoreReason::MatchColumn] = 100;
    config.baseScores[AiScoreReason::MatchWall] = 10;
    config.baseScores[AiScoreReason::PreparedColumn] = 5;
    return config;
}

class MoveSearchTest : public testing::Test {
protected:
    // Builds and starts a battle and waits until the player may act, since only then is the board
    // settled enough to search. It returns nothing and fills the members instead, because gtest's
    // ASSERT macros need a void function.
    void Start(const TinyLevelDrawing& drawing, const BattleUnlocks& unlocks = {}) {
        config = battle.MakeConfig(battle.AddLevel(drawing), 7);
        // Must be set before StartLevel, so that the battle starts with these kinds of match
        // unlocked or locked.
        config->battleUnlocks = unlocks;
        logic = battle.MakeLogic();
        logic->StartLevel(config, nullptr);
        ASSERT_TRUE(TickUntilInput(*logic, Side::Player));
    }

    // The generator gets the address of aiConfig and the current battle. Set the scores and call
    // Start before this, and make a new generator after another Start, which replaces the logic.
    ScoredMoveSetGenerator MakeGenerator(bool allowReinforce = false) {
        return ScoredMoveSetGenerator(&aiConfig, logic->GetBoard(Side::Player), *logic, false, allowReinforce, false,
                                      false, 0, false);
    }

    TinyBattle battle;
    AiConfig aiConfig = ColumnsFirst();
    std::shared_ptr<BattleConfig> config;
    // Declared last, so the battle is destroyed before the config and the scores that it and the
    // searches were given.
    std::unique_ptr<GameLogic> logic;
};

TEST_F(MoveSearchTest, PicksTheMoveThatCompletesAColumn) {
    Start(kMatchReady);
    ScoredMoveSetGenerator generator = MakeGenerator();

    for (const int maxMoves : {1, 3}) {
        SCOPED_TRACE(maxMoves);
        const std::optional<ScoredMoveSet> best = generator.CalculateBestMoveSetAtOnce(maxMoves);
        ASSERT_TRUE(best.has_value());
        ASSERT_FALSE(best->moves.empty());
        // With three moves the completing move may stand anywhere in the plan, so it is searched
        // for instead of expected first.
        EXPECT_NE(std::ranges::find(best->moves, PossibleMove::MakeMove({2, 0}, {0, 2})), best->moves.end());
        // Further moves may add to the column's 100, so only the single move has an exact score.
        EXPECT_GE(best->score, 100);
        if (maxMoves == 1) {
            EXPECT_EQ(best->moves.size(), 1U) << "no look-ahead with one move left";
            EXPECT_EQ(best->score, 100);
        }
    }
    EXPECT_EQ(DrawBoard(logic->GetBoard(Side::Player)), (std::vector<std::string>{"rgr", "rg.", "...", "..."}))
        << "the search leaves the board alone";
}

TEST_F(MoveSearchTest, LooksASecondMoveAheadForTheBetterSequence) {
    // The green on top of the third column completes the greens, and frees the red beneath it for the reds.
    Start({.playerWaves = {{"rgr", "rgg"}}, .enemyWaves = {{"g.y"}}});
    ScoredMoveSetGenerator generator = MakeGenerator();

    const std::optional<ScoredMoveSet> best = generator.CalculateBestMoveSetAtOnce(2);
    ASSERT_TRUE(best.has_value());
    ASSERT_EQ(best->moves.size(), 2U);
    // The order is forced: the red at {2, 0} lies under the green at {2, 1}. Moving the green away
    // first completes column 1, and the red then completes column 0, which makes 100 + 100.
    EXPECT_EQ(best->moves[0], PossibleMove::MakeMove({2, 1}, {1, 2}));
    EXPECT_EQ(best->moves[1], PossibleMove::MakeMove({2, 0}, {0, 2}));
    EXPECT_EQ(best->score, 200);
    EXPECT_EQ(generator.CalculateBestMoveSetAtOnce(1)->score, 100) << "one move makes one column";
}

TEST_F(MoveSearchTest, WithdrawsWhenNothingElseIsOpen) {
    // Full columns of walls and creatures: nothing can be picked up, but the front units can be withdrawn.
    Start({.sizeX = 2, .sizeY = 1, .playerWaves = {{"rg"}}, .enemyWaves = {{"g"}}});
    ScoredMoveSetGenerator generator = MakeGenerator();

    const std::optional<ScoredMoveSet> best = generator.CalculateBestMoveSetAtOnce(1);
    ASSERT_TRUE(best.has_value());
    ASSERT_EQ(best->moves.size(), 1U);
    // Both cells of the 2 by 1 board are taken, so there is no cell to move to, and sending a unit
    // away is all that is left.
    EXPECT_TRUE(best->moves.front().delete_);
}

TEST_F(MoveSearchTest, ResolvesOnlyTheKindsOfMatchThatTheBattleHasUnlocked) {
    // Each board holds a shape that the battle would match, had it unlocked that kind, and a column that one move of
    // a green completes. The shape stands, so the plan is the green's move alone, scored for its column only.
    const struct {
        const char* locked;
        BattleUnlocks unlocks;
        TinyLevelDrawing drawing;
        AiScoreReason shape;
        PossibleMove move;
    } cases[] = {
        {"walls",
         {.wall = false},
         {.playerWaves = {{"rrr", "gg.", "g.."}}},
         AiScoreReason::MatchWall,
         PossibleMove::MakeMove({1, 1}, {0, 3})},
        {"2 x 2 units",
         {.large = false},
         {.playerWaves = {{"rrg", "rrg", ".g."}}},
         AiScoreReason::Match2x2,
         PossibleMove::MakeMove({1, 2}, {2, 2})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locked);
        TinyLevelDrawing drawing = c.drawing;
        // The cases share one set of levels, so each gets an id of its own.
        drawing.id = c.locked;
        drawing.enemyWaves = {{"g.y"}};
        // The shape gets a score on purpose: if the search resolved it despite the lock, the total
        // would exceed the 100 checked below.
        aiConfig.baseScores[c.shape] = 50;
        Start(drawing, c.unlocks);
        const std::vector<std::string> standing = DrawBoard(logic->GetBoard(Side::Player));
        // Had the battle matched the shape while starting, the search would see another board and
        // the case would prove nothing.
        ASSERT_EQ(standing[0], drawing.playerWaves[0][0]) << "the battle leaves the shape as it is";

        const std::optional<ScoredMoveSet> best = MakeGenerator().CalculateBestMoveSetAtOnce(1);
        ASSERT_TRUE(best.has_value());
        EXPECT_EQ(best->moves, std::vector<PossibleMove>{c.move});
        EXPECT_EQ(best->score, 100) << "the standing shape scores nothing";

        // The battle makes the move as planned, onto the cell that the plan names.
        GameCommander commander(*logic, nullptr);
        Board& board = logic->GetBoard(Side::Player);
        ASSERT_TRUE(commander.Select(Required(board.GetUnit(c.move.pos)).id, Side::Player));
        commander.DropUnit(c.move.target, Side::Player);
        // The match is resolved while the battle ticks, so it must run until it takes input again
        // before the matches are counted.
        ASSERT_TRUE(TickUntilInput(*logic, Side::Player));
        EXPECT_EQ(logic->gameStats.numColumnMatches, 1);
    }
}

TEST(RefusedSpells, ASpellThatTheBattleRefusedStaysRefusedForTheRestOfThatTurnOnly) {
    // The arguments are the spell slot and then the turn.
    RefusedSpells refused;
    refused.Refuse(1, 3);
    EXPECT_TRUE(refused.IsRefused(1, 3));
    EXPECT_FALSE(refused.IsRefused(0, 3)) << "the other slot stays open";
    EXPECT_FALSE(refused.IsRefused(1, 4)) << "a new turn may try it again";

    refused.Refuse(0, 3);
    EXPECT_TRUE(refused.IsRefused(0, 3));
    EXPECT_TRUE(refused.IsRefused(1, 3)) << "a second refusal in the turn keeps the first";

    // A refusal in a new turn forgets those of the last.
    refused.Refuse(0, 4);
    EXPECT_TRUE(refused.IsRefused(0, 4));
    EXPECT_FALSE(refused.IsRefused(1, 4));

    // Slots that the battle does not have are never refused, nor do they clear anything.
    refused.Refuse(2, 4);
    refused.Refuse(-1, 4);
    EXPECT_FALSE(refused.IsRefused(2, 4));
    EXPECT_FALSE(refused.IsRefused(-1, 4));
    // The refusals of the bad slots 2 and -1 must leave this earlier one in the same turn
    // untouched.
    EXPECT_TRUE(refused.IsRefused(0, 4));
}

TEST(PickBest, PrefersPointsThenFewerMovesThenPreparedShapes) {
    const PossibleMove move = PossibleMove::MakeMove({0, 0}, {1, 0});
    const ScoredMoveSet high{.moves = {move, move}, .score = 10};
    // Counts as 5 + 4 = 9 and so beats a plain 8 below, although its own score is lower. Against
    // 10 points it still loses, even with fewer moves.
    const ScoredMoveSet low{.moves = {move}, .score = 5, .unmatchedScore = 4};
    const ScoredMoveSet shortTie{.moves = {move}, .score = 10};
    const ScoredMoveSet prepared{.moves = {move}, .score = 10, .prepScore = 3};

    const struct {
        const char* name;
        ScoredMoveSet a;
        ScoredMoveSet b;
        int expectedScore;
        size_t expectedMoves;
        int expectedPrep;
    } cases[] = {
        {"points", high, low, 10, 2, 0},
        {"unmatched counts with the points", low, ScoredMoveSet{.moves = {move}, .score = 8}, 5, 1, 0},
        {"fewer moves", high, shortTie, 10, 1, 0},
        {"prepared shapes", shortTie, prepared, 10, 1, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both orders are tried, so a plan cannot win merely because it was passed first.
        for (const bool swapped : {false, true}) {
            const auto best = swapped ? ScoredMoveSetGenerator::PickBest(c.b, c.a, nullptr)
                                      : ScoredMoveSetGenerator::PickBest(c.a, c.b, nullptr);
            ASSERT_TRUE(best.has_value());
            EXPECT_EQ(best->score, c.expectedScore);
            EXPECT_EQ(best->moves.size(), c.expectedMoves);
            EXPECT_EQ(best->prepScore, c.expectedPrep);
        }
    }

    EXPECT_FALSE(ScoredMoveSetGenerator::PickBest(std::nullopt, std::nullopt, nullptr).has_value());
    // A missing plan loses to any present one, whatever its score.
    EXPECT_EQ(ScoredMoveSetGenerator::PickBest(std::nullopt, low, nullptr)->score, 5);

    // A full tie: without a random source the first wins; with one, its draws decide, both ways over some draws.
    const ScoredMoveSet first{.moves = {PossibleMove::MakeMove({0, 0}, {1, 0})}};
    const ScoredMoveSet second{.moves = {PossibleMove::MakeMove({1, 0}, {0, 0})}};
    EXPECT_EQ(ScoredMoveSetGenerator::PickBest(first, second, nullptr)->moves, first.moves);
    // The fixed seed makes the draws the same in each run, so the bounds below cannot fail by
    // chance.
    IntBasedMersenneTwister random(0);
    int firstWins = 0;
    for (int draw = 0; draw < 32; ++draw) {
        firstWins += ScoredMoveSetGenerator::PickBest(first, second, &random)->moves == first.moves ? 1 : 0;
    }
    EXPECT_GT(firstWins, 0);
    EXPECT_LT(firstWins, 32);
}

TEST(AiScoresWrapper, ElementTablesComeFirstAndTreasureCavesIgnoreWalls) {
    AiConfig config = ColumnsFirst();
    config.baseScores[AiScoreReason::MergeWalls] = 7;

    const AiScoresWrapper plain(&config, false);
    EXPECT_EQ(plain.GetScore(AiScoreReason::MatchWall, UnitElement::RED), 10);
    EXPECT_EQ(plain.GetScore(AiScoreReason::Fuse, UnitElement::RED), 0) << "a reason without a score";

    AiScoresWrapper caves(&config, true);
    // The base table gives walls 10 and merged walls 7, but the treasure cave flag turns both to
    // zero and leaves columns alone.
    EXPECT_EQ(caves.GetScore(AiScoreReason::MatchWall, UnitElement::RED), 0);
    EXPECT_EQ(caves.GetScore(AiScoreReason::MergeWalls, UnitElement::RED), 0);
    EXPECT_EQ(caves.GetScore(AiScoreReason::MatchColumn, UnitElement::RED), 100);
    caves.AddElementScores(UnitElement::RED, {{AiScoreReason::MatchWall, 30}});
    // A second table for the same element does not replace the first, so 30 stays and 99 is
    // ignored.
    caves.AddElementScores(UnitElement::RED, {{AiScoreReason::MatchWall, 99}});
    // The element's own table is asked before the cave rule, so a wall can score here after all.
    // Green has no table and stays at zero.
    EXPECT_EQ(caves.GetScore(AiScoreReason::MatchWall, UnitElement::RED), 30) << "the first table of an element";
    EXPECT_EQ(caves.GetScore(AiScoreReason::MatchColumn, UnitElement::RED), 100) << "falls back to the base table";
    EXPECT_EQ(caves.GetScore(AiScoreReason::MatchWall, UnitElement::GREEN), 0);

    // Without a config there is no table to ask, and each score is zero instead of a failure.
    const AiScoresWrapper none(nullptr, false);
    EXPECT_EQ(none.GetScore(AiScoreReason::MatchColumn, UnitElement::RED), 0);
}

TEST_F(MoveSearchTest, ScoresMatchBonusesByTheirNeighboursAndTheEnemyOpposite) {
    Start(kMatchReady);
    aiConfig.baseScores[AiScoreReason::MatchAdjacentToAnotherUnitBonus] = 3;
    aiConfig.baseScores[AiScoreReason::MatchInSameColumnAsEnemyBonus] = 20;
    aiConfig.baseScores[AiScoreReason::MatchInSameColumnAsEnemyAboutToAttackBonus] = 40;
    const AiScoresWrapper scores(&aiConfig, false);
    MatchGrid grid(logic->GetBoard(Side::Player).unitGrid);
    // Marks the cell next to the match's origin as an attacking column, so that exactly one
    // neighbour earns the bonus.
    grid.At({1, 0}).form = UnitForm::Column;
    grid.At({1, 0}).occupied = true;

    const MatchTypeColumn column;
    const Match match{.matchType = &column, .coordsInvolved = {{0, 0}, {0, 1}, {0, 2}}, .origin = {0, 0}};
    // The list has one entry for each column, with the turns until the enemy there attacks and -1
    // for no enemy. Only the entry of the origin's column, 0, is varied here.
    EXPECT_EQ(scores.GetMatchScore(match, {-1, -1, -1}, grid), 100 + 3) << "one attacker beside the origin";
    EXPECT_EQ(scores.GetMatchScore(match, {2, -1, -1}, grid), 100 + 3 + 20);
    // An enemy at 0 turns earns the general bonus and the urgent one: 100 + 3 + 20 + 40 = 163.
    EXPECT_EQ(scores.GetMatchScore(match, {0, -1, -1}, grid), 100 + 3 + 20 + 40) << "about to attack adds both";

    aiConfig.baseScores[AiScoreReason::MatchAdjacentToAnotherUnitBonus] = -3;
    const AiScoresWrapper negative(&aiConfig, false);
    // With -3 the attacker beside the origin would give 97 if it were counted, but the score stays
    // at 100.
    EXPECT_EQ(negative.GetMatchScore(match, {-1, -1, -1}, grid), 100) << "a negative bonus counts no neighbours";

    const MatchTypeRow row;
    const Match wall{.matchType = &row, .coordsInvolved = {{0, 0}, {1, 0}, {2, 0}}, .origin = {0, 0}};
    // A wall earns its base score only; the neighbour bonus is for attacking matches.
    EXPECT_EQ(scores.GetMatchScore(wall, {-1, -1, -1}, grid), 10);
}

TEST_F(MoveSearchTest, SlicedSearchesTogetherFindWhatOneSearchFinds) {
    Start({.playerWaves = {{"rgy", "rgy", "gyr"}}, .enemyWaves = {{"g.y"}}});
    ScoredMoveSetGenerator whole = MakeGenerator();
    const std::optional<ScoredMoveSet> expected = whole.CalculateBestMoveSetAtOnce(2);
    ASSERT_TRUE(expected.has_value());

    // One slice must match the plain search, and 3 and 8 show that the split neither loses a plan
    // nor counts one twice.
    for (const int slices : {1, 3, 8}) {
        SCOPED_TRACE(slices);
        ThreadedScoredMoveSetGenerator threaded(&aiConfig, logic->GetBoard(Side::Player), *logic, false, false, false,
                                                false, slices);
        EXPECT_EQ(threaded.GetSliceCount(), slices);
        std::optional<ScoredMoveSet> merged;
        bool called = false;
        threaded.CalculateBestMoveSetAsync(2, [&](std::optional<ScoredMoveSet> best) {
            merged = std::move(best);
            called = true;
        });
        for (int poll = 0; poll < 100000 && threaded.IsCalculating(); ++poll) {
            // Zero elapsed time is reported, so no slice can run out of time here, however slow
            // the machine is. The count of abandoned slices below relies on that.
            threaded.UpdateCalculating(0);
            std::this_thread::yield();
        }
        ASSERT_TRUE(called);
        ASSERT_TRUE(merged.has_value());
        // Points and number of moves are compared, not the moves themselves, because plans that
        // tie may be merged in another order.
        EXPECT_EQ(merged->score + merged->unmatchedScore, expected->score + expected->unmatchedScore);
        EXPECT_EQ(merged->moves.size(), expected->moves.size());
        EXPECT_EQ(threaded.GetAbandonedThisBatch(), 0);
    }
}

TEST(ThreadedSearch, HasFourSlicesForEachProcessorUpToThirtyTwo) {
    // Zero processors counts as one, which still gives 4 slices. At the other end, 16 times 4
    // would be 64 but stops at 32.
    EXPECT_EQ(ThreadedScoredMoveSetGenerator::SliceCountFor(0), 4);
    EXPECT_EQ(ThreadedScoredMoveSetGenerator::SliceCountFor(2), 8);
    EXPECT_EQ(ThreadedScoredMoveSetGenerator::SliceCountFor(8), 32);
    EXPECT_EQ(ThreadedScoredMoveSetGenerator::SliceCountFor(16), 32);
}

TEST_F(MoveSearchTest, TheBattleCanGoWhileTheWorkersStillSearch) {
    Start({.playerWaves = {{"rgy", "rgy", "gyr"}}, .enemyWaves = {{"g.y"}}});
    auto threaded = std::make_unique<ThreadedScoredMoveSetGenerator>(&aiConfig, logic->GetBoard(Side::Player), *logic,
                                                                     false, true, false, false, 8);
    bool called = false;
    threaded->CalculateBestMoveSetAsync(2, [&](std::optional<ScoredMoveSet>) { called = true; });

    // The battle changes and is destroyed while the slices run; they only read their copy of the position.
    logic->GetBoard(Side::Player).RemoveAll(true);
    logic->Destroy();
    logic.reset();
    threaded.reset();
    // The search was never polled after it started, and destroying it must not deliver a result
    // either, since the battle that asked is gone.
    EXPECT_FALSE(called);
}

TEST_F(MoveSearchTest, GivesUpSlicesThatDoNotFinishInTime) {
    Start(kMatchReady);
    ThreadedScoredMoveSetGenerator threaded(&aiConfig, logic->GetBoard(Side::Player), *logic, false, false, false,
                                            false, 4);
    std::optional<ScoredMoveSet> merged;
    bool called = false;
    threaded.CalculateBestMoveSetAsync(1, [&](std::optional<ScoredMoveSet> best) {
        merged = std::move(best);
        called = true;
    });
    // A poll that claims more time than any slice may take gives up all that are not done yet.
    TestLog::AllowErrors("Thread exceeded max allowed");
    // One unit above the limit is enough to exceed it at once, without the test having to wait
    // that long.
    threaded.UpdateCalculating(ThreadedScoredMoveSetGenerator::MAX_THREAD_RUNNING_TIME + 1);
    for (int poll = 0; poll < 100000 && threaded.IsCalculating(); ++poll) {
        threaded.UpdateCalculating(0);
        std::this_thread::yield();
    }
    // The callback must come even when slices were given up, or a bot would wait forever. The
    // merged plan is not checked, because how many slices finished before the poll depends on
    // timing.
    EXPECT_TRUE(called);
    EXPECT_FALSE(threaded.IsCalculating());
}

}  // namespace
}  // namespace grix
