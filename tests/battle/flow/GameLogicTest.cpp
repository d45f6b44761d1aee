/*
 * Plays whole small battles through GameLogic and checks the boards, turns, hit points, statistics
 * and results that come out. The fixture turns a drawn level into a config, builds the logic on
 * it, hooks a log to its event bus and sends most actions through a GameCommander. Setting up and
 * settling the board take ticks, so tests tick until the player may act before they read or change
 * a board. In a drawing each string is a row, the front row first, and a cell {x, y} is character
 * x of string y; small letters are units, R is a charging red column and W a wall.
 */
#include <gtest/gtest.h>

#include "base/Tracked.h"
#include "battle/board/Board.h"
#include "battle/definitions/skills/SkillData.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameCommander.h"
#include "battle/flow/GameLogic.h"
#include "battle/units/Unit.h"
#include "support/TestLog.h"
#include "support/logic/TinyBattle.h"

namespace grix {
namespace {

using Rows = std::vector<std::string>;

/// Two columns of red and green, and a third red that completes the red column when it is moved onto it.
const TinyLevelDrawing kMatchReady = {.playerWaves = {{"rgr", "rg"}}, .enemyWaves = {{"g.y"}}};

/// What the bus tells of a battle.
struct BattleLog : Tracked {
    // The handlers capture this, so the log must stay at its address while events can fire; the
    // fixture keeps it on the heap for that.
    explicit BattleLog(GameEvents& events) {
        // An entry reads side, turn, moves: "Player 0 3" is the player's turn 0 with three moves.
        events.onStartTurn.Subscribe(this, [this](Side side, int turn, int moves) {
            turns.push_back(fmt::format("{} {} {}", EnumName(side), turn, moves));
        });
        events.onGameResultDecided2.Subscribe(this, [this](ResultType type, ResultReason why) {
            result = type;
            reason = why;
        });
        // A counter and not a flag, so that a board populated twice would show.
        events.onBoardPopulated.Subscribe(this, [this] { ++populated; });
        events.onPlayerReinforce.Subscribe(
            this, [this](bool, bool initial) { reinforcements.push_back({Side::Player, initial}); });
        events.onEnemyReinforce.Subscribe(
            this, [this](bool, bool initial) { reinforcements.push_back({Side::Enemy, initial}); });
    }

    std::vector<std::string> turns;
    // Empty until a result is told, which lets a test wait for the decision with has_value().
    std::optional<ResultType> result;
    ResultReason reason = ResultReason::None;
    int populated = 0;
    std::vector<std::pair<Side, bool>> reinforcements;
};

class TinyBattleTest : public testing::Test {
protected:
    void Start(Level& level, int seed = 7, int hp = 20) {
        config = battle.MakeConfig(level, seed, hp);
        logic = battle.MakeLogic();
        // The log must subscribe before StartLevel, or events sent during the start would be
        // missed.
        log = std::make_unique<BattleLog>(logic->gameEvents);
        commander = std::make_unique<GameCommander>(*logic, nullptr);
        logic->StartLevel(config, nullptr);
    }
    void Start(const TinyLevelDrawing& drawing, int seed = 7, int hp = 20) {
        Start(battle.AddLevel(drawing), seed, hp);
    }

    Rows Draw(Side side) const { return DrawBoard(logic->GetBoard(side)); }

    /// Picks the player's unit up and drops it at the cell.
    void Move(Vector2i from, Vector2i to) {
        const Unit& unit = Required(logic->GetBoard(Side::Player).GetUnit(from));
        // A failed ASSERT leaves this helper only, not the test that called it, so the test goes
        // on with the unit still in place.
        ASSERT_TRUE(commander->Select(unit.id, Side::Player));
        commander->DropUnit(to, Side::Player);
    }

    /// Completes the red column and ends the turn, and waits for the enemy's turn.
    void MatchAndEndTurn() {
        ASSERT_TRUE(TickUntilInput(*logic, Side::Player));
        // In kMatchReady the reds of column 0 stand in rows 0 and 1, so row 2 is the cell that
        // makes three.
        Move({2, 0}, {0, 2});
        ASSERT_TRUE(TickUntilInput(*logic, Side::Player));
        commander->EndTurn(Side::Player);
        // The second condition covers a battle that ends with the player's attack, where the
        // enemy's turn may never begin.
        ASSERT_TRUE(TickUntil(*logic, [&] { return logic->GetTurnSide() == Side::Enemy || !logic->IsGameRunning(); }));
    }

    // Members are destroyed from the last to the first, so the commander goes before the logic it
    // refers to, and the logic before the config and the battle it was made from.
    TinyBattle battle;
    std::shared_ptr<BattleConfig> config;
    std::unique_ptr<GameLogic> logic;
    std::unique_ptr<BattleLog> log;
    std::unique_ptr<GameCommander> commander;
};

TEST_F(TinyBattleTest, StartsWithBothWavesAndThePlayersFirstMoves) {
    Start({.playerWaves = {{"rg", "rg", "..r"}}, .enemyWaves = {{"g.y"}}});

    ASSERT_TRUE(TickUntilInput(*logic, Side::Player));
    EXPECT_EQ(logic->GetTurn(), 0);
    EXPECT_EQ(logic->GetState(), GameState::State::WaitForInput);
    EXPECT_EQ(logic->GetMovesThisTurn(), 3);
    // The red drawn in the third row has nothing before it in column 2, so it ends in row 0.
    EXPECT_EQ(Draw(Side::Player), (Rows{"rgr", "rg.", "...", "..."})) << "units fall to the front";
    EXPECT_EQ(Draw(Side::Enemy), (Rows{"g.y", "...", "...", "..."}));
    EXPECT_EQ(log->populated, 1);
    EXPECT_EQ(log->turns, (Rows{"Player 0 3"}));
}

TEST_F(TinyBattleTest, RunsTheFirstFrameOfTheSetUpAfterAStartDelay) {
    // The delay has to be set before Start. The set-up must still run, and run once, when the
    // first turn is held back by five ticks.
    battle.tweaks.startPlayerTurnDelay = 5;
    Start({.playerWaves = {{"rg", "rg", "..r"}}, .enemyWaves = {{"g.y"}}});

    ASSERT_TRUE(TickUntilInput(*logic, Side::Player));
    EXPECT_EQ(log->populated, 1);
    EXPECT_EQ(Draw(Side::Enemy), (Rows{"g.y", "...", "...", "..."}));
}

TEST_F(TinyBattleTest, TurnsAlternateAndCountTheirMoves) {
    Start(kMatchReady);
    ASSERT_TRUE(TickUntilInput(*logic, Side::Player));

    // Column 2 holds just this red, so the drop makes no match; it still uses one of the three
    // moves.
    Move({2, 0}, {2, 1});
    EXPECT_EQ(logic->GetMovesUsedThisTurn(), 1);
    EXPECT_EQ(logic->GetNumMovesLeft(), 2);
    EXPECT_FALSE(logic->AcceptsUserInput(Side::Player, false)) << "the board settles first";

    // Only the player's turns are ended by hand; the enemy finishes its own while the next wait
    // ticks on.
    for (int playerTurn = 0; playerTurn < 2; ++playerTurn) {
        ASSERT_TRUE(TickUntilInput(*logic, Side::Player));
        commander->EndTurn(Side::Player);
    }
    ASSERT_TRUE(TickUntilInput(*logic, Side::Player));

    EXPECT_EQ(log->turns, (Rows{"Player 0 3", "Enemy 1 2", "Player 1 2", "Enemy 2 2", "Player 2 2"}));
    // The statistics keep the move of turn 0, while the count of moves used starts again with each
    // turn.
    EXPECT_EQ(logic->gameStats.numMoves, 1);
    EXPECT_EQ(logic->GetMovesUsedThisTurn(), 0);
}

TEST_F(TinyBattleTest, AColumnMatchChargesAnAttackThatStrikesThroughTheColumn) {
    Start(kMatchReady);
    ASSERT_TRUE(TickUntilInput(*logic, Side::Player));
    Move({2, 0}, {0, 2});
    ASSERT_TRUE(TickUntilInput(*logic, Side::Player));

    EXPECT_EQ(Draw(Side::Player), (Rows{"Rg.", ".g.", "...", "..."})) << "three reds make one column";
    EXPECT_EQ(logic->gameStats.numColumnMatches, 1);
    EXPECT_EQ(logic->gameStats.red.unitsMatchedColumnAndTL, 1);
    EXPECT_EQ(logic->GetBoard(Side::Enemy).GetHp(), 20) << "a charging column waits for the end of the turn";

    commander->EndTurn(Side::Player);
    ASSERT_TRUE(TickUntil(*logic, [&] { return logic->GetTurnSide() == Side::Enemy; }));

    EXPECT_EQ(Draw(Side::Enemy), (Rows{"..y", "...", "...", "..."})) << "the green in its way falls";
    // The green in column 0 is killed on the way but takes nothing off the blow: the full column
    // strength reaches the enemy's hit points.
    EXPECT_EQ(logic->GetBoard(Side::Enemy).GetHp(), 20 - TinyBattle::kColumnStrength);
    EXPECT_EQ(logic->gameStats.playerStats.numUnitsKilled, 1);
    EXPECT_EQ(logic->GetBoard(Side::Player).GetHp(), 20);
}

TEST_F(TinyBattleTest, EndsWithTheWinnerThatItsConditionsName) {
    // In the first case the hit points equal the strength of one column, so a single strike brings
    // them to exactly 0. In the others 20 hit points outlast the strike, and the limit of 1 is met
    // because the turn goes from 0 to 1 when the player's turn ends. A limit of 0 sets no limit.
    const struct {
        std::string name;
        int hp;
        int winAfterTurns;
        int loseAfterTurns;
        ResultType result;
        ResultReason reason;
        GameState::State state;
    } cases[] = {
        {"enemy back line destroyed", TinyBattle::kColumnStrength, 0, 0, ResultType::Victory, ResultReason::HpAtZero,
         GameState::State::VictorySequence},
        {"turns survived", 20, 1, 0, ResultType::Victory, ResultReason::NoMoreTurns, GameState::State::VictorySequence},
        {"turns run out", 20, 0, 1, ResultType::Defeat, ResultReason::NoMoreTurns, GameState::State::DefeatSequence},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a level of its own, because the conditions are written into it. They must
        // be in place before Start.
        Level& level = battle.AddLevel(kMatchReady);
        level.data.gameEndConditions.winAfterTurns = c.winAfterTurns;
        level.data.gameEndConditions.loseAfterTurns = c.loseAfterTurns;
        Start(level, 7, c.hp);

        MatchAndEndTurn();
        // The turn may have passed to the enemy before the verdict is told, so this waits on the
        // event itself.
        ASSERT_TRUE(TickUntil(*logic, [&] { return log->result.has_value(); }));
        EXPECT_EQ(log->result, c.result);
        EXPECT_EQ(log->reason, c.reason);
        EXPECT_EQ(logic->GetState(), c.state);
        EXPECT_FALSE(logic->gameStats.cheater);
    }
}

TEST_F(TinyBattleTest, AKillThatForcesTheWinIsFairWhileTheCheatIsMarked) {
    for (const bool cheat : {false, true}) {
        SCOPED_TRACE(cheat ? "cheat" : "forced win");
        Start(kMatchReady);
        ASSERT_TRUE(TickUntilInput(*logic, Side::Player));

        if (cheat) {
            logic->CheatWin();
        } else {
            logic->gameEvents.ForceWin();
        }
        // No tick lies between the call and these checks: both ways tell the result and bring the
        // enemy to 0 at once. They differ in the mark alone.
        EXPECT_EQ(log->result, ResultType::Victory);
        EXPECT_EQ(logic->GetBoard(Side::Enemy).GetHp(), 0);
        EXPECT_EQ(logic->gameStats.cheater, cheat);
    }
}

TEST_F(TinyBattleTest, TheSameSeedAndActionsPlayTheSameBattle) {
    const auto play = [&](int seed) {
        Level& level = battle.AddLevel({.playerWaves = kMatchReady.playerWaves, .enemyWaves = {{"gyg", "yg"}, {"g"}}});
        Start(level, seed);
        // Start has already begun the level without the coin flip. The logic shares this config,
        // so setting the flag and starting the level again brings the flip into play.
        config->randomSideStarts = true;
        logic->StartLevel(config, nullptr);

        for (int playerTurn = 0; playerTurn < 3 && logic->IsGameRunning(); ++playerTurn) {
            // EXPECT and not ASSERT, since an ASSERT returns without a value and this lambda has
            // to return a string.
            EXPECT_TRUE(TickUntilInput(*logic, Side::Player));
            if (playerTurn == 0) {
                Move({2, 0}, {0, 2});
                EXPECT_TRUE(TickUntilInput(*logic, Side::Player));
            }
            commander->EndTurn(Side::Player);
        }
        EXPECT_TRUE(TickUntilInput(*logic, Side::Player));
        // The summary joins the turns, both boards, both hit points and the number of draws, so
        // even one extra draw that changes nothing on the boards makes two runs differ.
        return fmt::format("{} | {} | {} | {} {} | {}", fmt::join(log->turns, ", "), fmt::join(Draw(Side::Player), "/"),
                           fmt::join(Draw(Side::Enemy), "/"), logic->GetBoard(Side::Player).GetHp(),
                           logic->GetBoard(Side::Enemy).GetHp(), logic->GetGameRandom().GetCount());
    };

    const std::string first = play(11);
    EXPECT_EQ(play(11), first);
    // Guards the comparison above: had nothing been drawn, equal runs would say little about the
    // seed.
    EXPECT_GT(logic->GetGameRandom().GetCount(), 0);
}

TEST_F(TinyBattleTest, ALevelThatReinforcesByItselfCallsInOncePerTurnOnBothSides) {
    // Both boards start with column 2 empty, and each reinforcement brings one unit to that
    // column, so the drawings at the end show whether it came exactly once.
    Level& level = battle.AddLevel({.playerWaves = {{"rg"}},
                                    .enemyWaves = {{"gy"}},
                                    .playerReinforcements = {{}, {"..y"}},
                                    .enemyReinforcements = {{"..r"}},
                                    .reinforcementPool = 3});
    level.data.autoReinforceGameBoard = true;
    level.data.disableFirstReinforce = true;
    Start(level);

    ASSERT_TRUE(TickUntilInput(*logic, Side::Player));
    EXPECT_EQ(log->reinforcements, (std::vector<std::pair<Side, bool>>{{Side::Player, true}}))
        << "the first turn begins before the board can take a reinforcement";
    commander->EndTurn(Side::Player);
    ASSERT_TRUE(TickUntilInput(*logic, Side::Player));

    // The flag is true for the call of the set-up alone. After it, each side has one call of its
    // own, the enemy's first because its turn comes between the player's two.
    EXPECT_EQ(log->reinforcements,
              (std::vector<std::pair<Side, bool>>{{Side::Player, true}, {Side::Enemy, false}, {Side::Player, false}}));
    EXPECT_EQ(logic->GetMovesUsedThisTurn(), 1) << "a reinforcement costs a move";
    EXPECT_EQ(Draw(Side::Player), (Rows{"rgy", "...", "...", "..."}));
    EXPECT_EQ(Draw(Side::Enemy), (Rows{"gyr", "...", "...", "..."}));
}

TEST_F(TinyBattleTest, ASpellThatFindsNoTargetCostsNothingAndDrawsNothing) {
    SkillDefinition whiff;
    whiff.id = "whiff";
    // Both filters must refuse the baseline, or the fallback would still find a target. The level
    // below has no enemy waves, so there is no unit to hit either.
    whiff.targeting.filter.canHitBaseline = false;
    whiff.targeting.fallbackFilter.canHitBaseline = false;
    whiff.targeting.targeters = {&battle.forwardColumn};
    whiff.targeting.mover = &battle.instantMover;
    // At no cost, a lack of mana cannot be what refuses the spell.
    whiff.skillRanks.emplace_back().manaCost = 0;

    Start({.playerWaves = kMatchReady.playerWaves});
    SpellConfig spell;
    spell.spellData = std::make_shared<SkillData>(&whiff);
    // The logic reads the shared config, so a spell added after Start is still found in slot 0.
    config->playerHeroSpells = {spell};
    ASSERT_TRUE(TickUntilInput(*logic, Side::Player));

    const int draws = logic->GetGameRandom().GetCount();
    // For a skill the fourth value is the slot. Slot 0 holds the spell, so the refusal comes from
    // the missing target; slot -1 lies outside the list and must be refused as well.
    EXPECT_FALSE(commander->DoAndRecord({Side::Player, GameActionType::SkillActivate, {}, 0, UnitElement::NONE}));
    // A refused spell must leave the random sequence where it was, or later draws would differ
    // from a battle in which it was not tried.
    EXPECT_EQ(logic->GetGameRandom().GetCount(), draws);
    EXPECT_FALSE(commander->DoAndRecord({Side::Player, GameActionType::SkillActivate, {}, -1, UnitElement::NONE}))
        << "a slot from a damaged replay";
    EXPECT_EQ(logic->gameStats.numSpells, 0);
}

}  // namespace
}  // namespace grix

namespace grix {
namespace {

TEST_F(TinyBattleTest, WhileTheBoardSettlesADropWaitsAndMostActionsAreRefused) {
    Start(kMatchReady);
    ASSERT_TRUE(TickUntilInput(*logic, Side::Player));
    // Actions name a unit by its id, so both ids are read while the units stand at known cells.
    const int red = Required(logic->GetBoard(Side::Player).GetUnit(Vector2i{2, 0})).id;
    const int green = Required(logic->GetBoard(Side::Player).GetUnit(Vector2i{1, 1})).id;
    ASSERT_TRUE(commander->Select(red, Side::Player));
    // Marks the board as unsettled by hand, so no real move is needed to reach this state.
    logic->SetWaitForStable(true);

    const auto act = [&](GameActionType type) {
        return logic->DoAction({Side::Player, type, {}, green, UnitElement::NONE});
    };
    for (const GameActionType refused :
         {GameActionType::Deselect, GameActionType::Delete, GameActionType::Reinforce, GameActionType::EndTurn,
          GameActionType::SkillActivate, GameActionType::SkillTarget, GameActionType::StunUnit}) {
        SCOPED_TRACE(EnumName(refused));
        EXPECT_FALSE(act(refused));
    }
    // The drop is accepted but held back: the moves used stay at 0 until the board has settled,
    // and go to 1 when the drop is carried out. It moves the red selected before, so the id is
    // left at 0.
    EXPECT_TRUE(logic->DoAction({Side::Player, GameActionType::Drop, {0, 2}, 0, UnitElement::NONE}));
    EXPECT_FALSE(logic->AcceptsUserScreenInput());
    EXPECT_FALSE(act(GameActionType::AddMove)) << "nothing else until the drop is done";
    EXPECT_EQ(logic->GetMovesUsedThisTurn(), 0);

    ASSERT_TRUE(TickUntil(*logic, [&] { return logic->AcceptsUserScreenInput(); }));
    EXPECT_EQ(logic->GetMovesUsedThisTurn(), 1);
    ASSERT_TRUE(TickUntilInput(*logic, Side::Player));
    // The delayed drop ends in the same board as one made on a settled board.
    EXPECT_EQ(DrawBoard(logic->GetBoard(Side::Player)), (Rows{"Rg.", ".g.", "...", "..."}));
}

TEST_F(TinyBattleTest, ADeleteCostsAMoveAndATargetActionChangesNothing) {
    Start(kMatchReady);
    ASSERT_TRUE(TickUntilInput(*logic, Side::Player));
    const int green = Required(logic->GetBoard(Side::Player).GetUnit(Vector2i{1, 1})).id;

    // The error has to be announced before the action that logs it. The action still returns true,
    // though it uses no move.
    TestLog::ExpectError("Unknown action: SkillTarget");
    EXPECT_TRUE(logic->DoAction({Side::Player, GameActionType::SkillTarget, {1, 1}, 0, UnitElement::NONE}));
    EXPECT_EQ(logic->GetMovesUsedThisTurn(), 0);

    EXPECT_TRUE(logic->DoAction({Side::Player, GameActionType::Delete, {}, green, UnitElement::NONE}));
    EXPECT_EQ(logic->GetMovesUsedThisTurn(), 1);
    EXPECT_EQ(logic->gameStats.numDiscarded, 1);
    EXPECT_EQ(logic->gameStats.green.unitsDiscarded, 1);
    ASSERT_TRUE(TickUntilInput(*logic, Side::Player));
    // The green at {1, 1} was the last of its column, so nothing moves up and row 1 keeps only its
    // red.
    EXPECT_EQ(DrawBoard(logic->GetBoard(Side::Player)), (Rows{"rgr", "r..", "...", "..."}));

    // The unlock is read when the action arrives, so changing the config in mid-battle takes
    // effect at once.
    config->battleUnlocks.delete_ = false;
    const int red = Required(logic->GetBoard(Side::Player).GetUnit(Vector2i{0, 1})).id;
    EXPECT_FALSE(logic->DoAction({Side::Player, GameActionType::Delete, {}, red, UnitElement::NONE}))
        << "deleting is not unlocked";
}

TEST_F(TinyBattleTest, KillingTheLastUnitOfTheEnemyWinsAtOnceWhenItIsTheTarget) {
    Level& level = battle.AddLevel({.playerWaves = kMatchReady.playerWaves, .enemyWaves = {{"g"}}});
    // Two settings are needed: the condition that makes kills count, and the mark on the unit.
    // Both are made before Start, and as the unit is in the first wave, no turns are left to wait
    // for it.
    level.data.gameEndConditions.killTargets = true;
    level.enemyGridDefinition.waves[0].GetUnit(0, 0)->instanceData.AddBool("KillTarget", true);
    Start(level);
    ASSERT_TRUE(TickUntilInput(*logic, Side::Player));
    EXPECT_EQ(logic->GetTurnsLeftToBoss(), 0);

    const int target = Required(logic->GetBoard(Side::Enemy).GetUnit(Vector2i{0, 0})).id;
    // The side names the board the unit stands on, not who acts; the kill is still credited to the
    // player.
    EXPECT_TRUE(commander->DoAndRecord({Side::Enemy, GameActionType::KillUnit, {}, target, UnitElement::NONE}));
    EXPECT_EQ(log->result, ResultType::Victory);
    EXPECT_EQ(log->reason, ResultReason::TargetsKilled);
    // The kill itself does no harm to the hit points; the win brings them to 0.
    EXPECT_EQ(logic->GetBoard(Side::Enemy).GetHp(), 0);
    EXPECT_EQ(logic->gameStats.playerStats.numUnitsKilled, 1);
}

}  // namespace
}  // namespace grix

namespace grix {
namespace {

TEST_F(TinyBattleTest, OnlyACoinFlipDrawsAtTheStartAndItsZeroLetsTheEnemyBegin) {
    Start(kMatchReady);
    EXPECT_EQ(logic->GetGameRandom().GetCount(), 0);
    EXPECT_EQ(logic->GetTurnSide(), Side::Player);

    for (const int seed : {1, 2, 3, 4}) {
        SCOPED_TRACE(seed);
        config->battleSeed = seed;
        config->randomSideStarts = true;
        logic->StartLevel(config, nullptr);
        // A second generator with the same seed foretells the flip. It draws once, so the equal
        // counts also prove that the start draws nothing else.
        GrixRandom same(seed);
        EXPECT_EQ(logic->GetTurnSide(), same.Next(2) == 0 ? Side::Enemy : Side::Player);
        EXPECT_EQ(logic->GetGameRandom().GetCount(), same.GetCount());
    }
}

TEST_F(TinyBattleTest, ARowOfThreeBecomesWallsOfTheHerosWallPowerThatSortToTheFront) {
    Level& level = battle.AddLevel({.playerWaves = {{"gyg", "rr.", "r.."}}, .enemyWaves = {{"g.y"}}});
    // The steps of Start are written out here because the wall power must be in the config before
    // the level starts.
    config = battle.MakeConfig(level, 7);
    config->playerHeroStats.stats.wallPower = 6;
    logic = battle.MakeLogic();
    commander = std::make_unique<GameCommander>(*logic, nullptr);
    logic->StartLevel(config, nullptr);
    ASSERT_TRUE(TickUntilInput(*logic, Side::Player));
    ASSERT_EQ(Draw(Side::Player), (Rows{"gyg", "rr.", "r..", "..."}));

    // The lone red behind the others fills the gap at {2, 1} and completes row 1. The walls made
    // there then change places with the row in front.
    Move({0, 2}, {2, 1});
    ASSERT_TRUE(TickUntilInput(*logic, Side::Player));

    EXPECT_EQ(Draw(Side::Player), (Rows{"WWW", "gyg", "...", "..."})) << "walls stand before everything else";
    const Board& board = logic->GetBoard(Side::Player);
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(Required(board.GetUnit({x, 0})).GetStrength(), 6) << "wall " << x;
        EXPECT_EQ(Required(board.GetUnit({x, 1})).GetStrength(), 1) << "base unit " << x;
    }
    // A row counts as one, not as three walls.
    EXPECT_EQ(logic->gameStats.numWalls, 1);
    EXPECT_EQ(logic->gameStats.numColumnMatches, 0);
}

// Five of one colour side by side make the hero's match-five unit: under the updated rule the five stand as walls and
// the unit joins at the back of the column that completed them; under the old one they join into it where the row was
// completed.
TEST_F(TinyBattleTest, ARowOfFiveMakesASunburstBehindItsWallsOrInTheirPlaceByTheRule) {
    const struct {
        bool updated;
        Rows after;
    } cases[] = {{true, {"WWWWW", "..?..", ".....", "....."}}, {false, {"..?..", ".....", ".....", "....."}}};

    for (const auto& c : cases) {
        SCOPED_TRACE(c.updated);
        // Set before Start, which builds the logic anew for each case.
        battle.content.sunBurstUpdateEnabled = c.updated;
        Start({.sizeX = 5, .playerWaves = {{"rr.rr", "....r"}}, .enemyWaves = {{"g.y.g"}}});
        ASSERT_TRUE(TickUntilInput(*logic, Side::Player));
        ASSERT_EQ(Draw(Side::Player), (Rows{"rr.rr", "....r", ".....", "....."}));

        // The red waiting behind column 4 fills the gap in the middle, so column 2 completes the
        // row and is where the new unit, drawn as a question mark, appears.
        Move({4, 1}, {2, 0});
        ASSERT_TRUE(TickUntilInput(*logic, Side::Player));

        EXPECT_EQ(Draw(Side::Player), c.after);
        logic->Destroy();
    }
}

TEST_F(TinyBattleTest, StackedWallsMergeIntoOneWithTheSecondsFuseBonus) {
    Level& level =
        battle.AddLevel({.sizeY = 5, .playerWaves = {{"gyg", "rr.", "yy.", "y..", "r.."}}, .enemyWaves = {{"g.y"}}});
    config = battle.MakeConfig(level, 7);
    config->playerHeroStats.stats.wallPower = 6;
    logic = battle.MakeLogic();
    commander = std::make_unique<GameCommander>(*logic, nullptr);
    logic->StartLevel(config, nullptr);
    ASSERT_TRUE(TickUntilInput(*logic, Side::Player));
    ASSERT_EQ(Draw(Side::Player), (Rows{"gyg", "rr.", "yy.", "y..", "r.."}));

    Move({0, 4}, {2, 1});
    ASSERT_TRUE(TickUntilInput(*logic, Side::Player));
    ASSERT_EQ(Draw(Side::Player), (Rows{"WWW", "gyg", "yy.", "y..", "..."}));
    Move({0, 3}, {2, 2});
    ASSERT_TRUE(TickUntilInput(*logic, Side::Player));

    // Each new wall of 6 passes on a fuse bonus of 6 / 3: the wall in front becomes max(6, 6) + min(6, 2).
    EXPECT_EQ(Draw(Side::Player), (Rows{"WWW", "gyg", "...", "...", "..."}));
    const Board& board = logic->GetBoard(Side::Player);
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(Required(board.GetUnit({x, 0})).GetStrength(), 8) << "wall " << x;
    }
    // Each completed row adds one; the merge into the wall in front adds none.
    EXPECT_EQ(logic->gameStats.numWalls, 2);
}

TEST_F(TinyBattleTest, ColumnsOfOneElementAndCountdownLinkAndEachStrikesWithTheBonus) {
    battle.red.data.baseStats.attack.linkedBonus = 2;
    // The two columns stand apart: a link needs the same element and countdown, not a neighbour.
    Start({.playerWaves = {{"rgr", "rgr", ".r.", ".r."}}, .enemyWaves = {{"g.y"}}});
    ASSERT_TRUE(TickUntilInput(*logic, Side::Player));
    // The rearmost red of the middle column goes first, so the other still stands at {1, 2} for
    // the second move. Both matches fall in the same turn, which gives the columns the same
    // countdown.
    Move({1, 3}, {0, 2});
    ASSERT_TRUE(TickUntilInput(*logic, Side::Player));
    Move({1, 2}, {2, 2});
    ASSERT_TRUE(TickUntilInput(*logic, Side::Player));
    ASSERT_EQ(Draw(Side::Player), (Rows{"RgR", ".g.", "...", "..."}));

    const Board& board = logic->GetBoard(Side::Player);
    for (const int x : {0, 2}) {
        const Unit& column = Required(board.GetUnit({x, 0}));
        // The bonus shows in the attack strength alone; the column's own strength stays as it was.
        EXPECT_EQ(column.GetStrength(), TinyBattle::kColumnStrength) << "column " << x;
        EXPECT_EQ(column.GetAttackStrength(), TinyBattle::kColumnStrength + 2) << "column " << x;
    }

    commander->EndTurn(Side::Player);
    ASSERT_TRUE(TickUntil(*logic, [&] { return logic->GetTurnSide() == Side::Enemy; }));
    // Both columns strike in the same turn, and each brings its own bonus of 2. The green and the
    // yellow in their way take nothing off.
    EXPECT_EQ(logic->GetBoard(Side::Enemy).GetHp(), 20 - 2 * (TinyBattle::kColumnStrength + 2));
}

}  // namespace
}  // namespace grix
