/*
 * Runs bots in small real battles and checks what they do through the recorded actions. A bot acts
 * through the commander, which writes each action to a record; tests compare that record, the
 * ticks at which it grew and the final boards. Some tests tick the whole battle, others only the
 * bots, and the last one steps a bot by hand and carries out none of its actions. Battles start
 * from fixed seeds, so that equal runs can be compared exactly.
 */
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "battle/ai/BotManager.h"
#include "battle/ai/TestBot.h"
#include "battle/ai/TwoStepBot.h"
#include "battle/board/Board.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameCommander.h"
#include "battle/flow/GameLogic.h"
#include "battle/replay/ReplayData.h"
#include "battle/replay/ReplayManager.h"
#include "battle/units/Unit.h"
#include "content/tuning/AiConfig.h"
#include "support/TestLog.h"
#include "support/logic/TinyBattle.h"

namespace grix {
namespace {

/// A new handful of creatures every turn, and an enemy that only stands in the way.
TinyLevelDrawing BotLevel() {
    return {.id = "bot_level",
            .playerWaves = {{"rgr", "rg"}, {"gyg"}, {"yry"}, {"rgy"}, {"gry"}, {"ygr"}},
            .enemyWaves = {{"g.y"}}};
}

AiConfig Tuning() {
    AiConfig config;
    config.aiConfigId = "hard";
    config.baseScores[AiScoreReason::MatchColumn] = 100;
    config.baseScores[AiScoreReason::MatchWall] = 20;
    config.baseScores[AiScoreReason::PreparedColumn] = 10;
    config.baseScores[AiScoreReason::Reinforce] = 1;
    return config;
}

/// One battle, ticked as the battle scene ticks it: the battle, then the replay manager, then the bots.
struct PlayedBattle {
    explicit PlayedBattle(TinyBattle& battle, const Level& level, int seed)
        : config(battle.MakeConfig(level, seed, 12)),
          logic(battle.MakeLogic()),
          commander(*logic, &record),
          replay(commander, *logic, unusedRecord),
          bots(commander, *logic) {
        // The level starts here, so a new PlayedBattle is already running and needs only ticks
        // and, where wanted, a bot.
        logic->StartLevel(config, nullptr);
    }

    /// Ticks until the battle is over; false when it is not after `maxTicks`.
    bool PlayOut(int maxTicks) {
        for (int tick = 0; tick < maxTicks; ++tick) {
            if (!logic->IsGameRunning()) {
                return true;
            }
            logic->FixedUpdate();
            replay.FixedUpdate();
            bots.FixedUpdate();
            logic->PostFixedUpdate();
            // Notes the tick of each action recorded since the last pass. It loops because one
            // tick may add several: with 2 ticks noted and 4 actions recorded, the current tick is
            // added twice.
            while (actionTicks.size() < record.record.size()) {
                actionTicks.push_back(tick);
            }
        }
        // Asks once more, since the battle may have ended in the very last tick, after the check
        // at the top of the loop.
        return !logic->IsGameRunning();
    }

    // Puts both boards, both sides' hit points and the turn into one line, so that two battles
    // compare as text and a failure shows where they parted.
    std::string Outcome() const {
        return fmt::format("{} | {} | {} {} | turn {}", fmt::join(DrawBoard(logic->GetBoard(Side::Player)), "/"),
                           fmt::join(DrawBoard(logic->GetBoard(Side::Enemy)), "/"),
                           logic->GetBoard(Side::Player).GetHp(), logic->GetBoard(Side::Enemy).GetHp(),
                           logic->GetTurn());
    }

    // The order of these members matters: the logic and the record must exist before the commander
    // is given them, and destruction in reverse removes the bots and the replay manager before the
    // battle.
    std::shared_ptr<BattleConfig> config;
    std::unique_ptr<GameLogic> logic;
    ReplayData record;
    ReplayData unusedRecord;
    GameCommander commander;
    ReplayManager replay;
    BotManager bots;
    std::vector<int> actionTicks;
};

class BotTest : public testing::Test {
protected:
    // As fixture members these outlive the battles and bots that the test bodies create as locals.
    TinyBattle battle;
    AiConfig tuning = Tuning();
};

TEST_F(BotTest, TheSearchingBotWinsASmallBattleTheSameWayEveryTime) {
    const Level& level = battle.AddLevel(BotLevel());
    // A search that finds nothing ends the turn.
    TestLog::AllowErrors("no possible moves");
    // Each call builds a new battle from the same level and seed, so any difference between two
    // results comes from the play itself. It lives on the heap, so its parts keep their addresses
    // when it is handed back.
    const auto play = [&] {
        auto played = std::make_unique<PlayedBattle>(battle, level, 5);
        Board& board = played->logic->GetBoard(Side::Player);
        played->bots.SetPlaybackPacing(true);
        played->bots.StartBot(std::make_unique<TwoStepBot>(tuning, board, *played->logic, false, 3), Side::Player);
        EXPECT_TRUE(played->PlayOut(20000));
        return played;
    };

    const auto first = play();
    const auto second = play();
    EXPECT_LE(first->logic->GetBoard(Side::Enemy).GetHp(), 0) << first->Outcome();
    EXPECT_GT(first->logic->GetTurn(), 1);
    EXPECT_FALSE(first->record.record.empty());
    EXPECT_EQ(first->record.record, second->record.record);
    // Equal records could still hide a different pace, so the ticks are compared as well.
    EXPECT_EQ(first->actionTicks, second->actionTicks);
    EXPECT_EQ(first->Outcome(), second->Outcome());
    // Starts at 1, because each action is measured against the one before it.
    for (size_t index = 1; index < first->actionTicks.size(); ++index) {
        EXPECT_GE(first->actionTicks[index] - first->actionTicks[index - 1], BotManager::kPlaybackActionTicks)
            << "action " << index;
    }

    // Played back at playback's pace, the recording makes the same battle.
    PlayedBattle replayed(battle, level, 5);
    // No bot is started here, so the actions come from the recording alone. They still pass
    // through this battle's own commander, which fills the record that actionTicks follows.
    replayed.replay.StartReplay(std::make_shared<ReplayData>(first->record));
    EXPECT_TRUE(replayed.PlayOut(20000));
    EXPECT_FALSE(replayed.replay.DidMoveFail());
    EXPECT_EQ(replayed.Outcome(), first->Outcome());
    EXPECT_EQ(replayed.actionTicks, first->actionTicks);
}

TEST_F(BotTest, TheSimpleBotPlaysThroughTheSameActionPath) {
    const Level& level = battle.AddLevel(BotLevel());
    PlayedBattle played(battle, level, 5);
    Board& board = played.logic->GetBoard(Side::Player);
    played.bots.StartBot(std::make_unique<TestBot>(board, played.logic->GetMatcher(), *played.logic), Side::Player);
    // The simple bot can also run out of moves in this level, so this error is expected here too.
    TestLog::AllowErrors("no possible moves");

    EXPECT_TRUE(played.PlayOut(40000)) << played.Outcome();
    EXPECT_FALSE(played.record.record.empty());
    // The enemy has no bot, so an action of its side in the record would be wrong.
    for (const GameAction& action : played.record.record) {
        EXPECT_EQ(action.side, Side::Player);
    }
}

/// A board filled to its pool where no creature can move and no single one sent away makes a match: the simple bot
/// sends one away, which leaves it room to move on, where it once stopped working and left the battle hanging.
TEST_F(BotTest, TheSimpleBotMakesRoomOnAFullBoardWithoutAMove) {
    const Level& level = battle.AddLevel(
        {.playerWaves = {{"rgy", "gyr", "yrg", "rgy"}}, .enemyWaves = {{"g.y"}}, .reinforcementPool = 12});
    PlayedBattle played(battle, level, 5);
    Board& board = played.logic->GetBoard(Side::Player);
    ASSERT_TRUE(TickUntilInput(*played.logic, Side::Player));
    // Four rows of three make 12 units, which is the whole pool. Together with the check for zero
    // reinforcements below, this ensures that the bot cannot just call for more.
    ASSERT_EQ(board.population, 12) << played.Outcome();
    ASSERT_EQ(played.logic->GetNumberOfReinforcements(Side::Player), 0);
    played.bots.StartBot(std::make_unique<TestBot>(board, played.logic->GetMatcher(), *played.logic), Side::Player);

    // Stops at the second action: the first must be the unit sent away, and the second shows that
    // the bot went on afterwards. The 2000 ticks only keep a stuck bot from looping forever.
    for (int tick = 0; tick < 2000 && played.record.record.size() < 2; ++tick) {
        played.logic->FixedUpdate();
        played.replay.FixedUpdate();
        ASSERT_TRUE(played.bots.FixedUpdate()) << "the bot stopped working: " << played.Outcome();
        played.logic->PostFixedUpdate();
    }
    ASSERT_GE(played.record.record.size(), 2U) << played.Outcome();
    EXPECT_EQ(played.record.record[0].type, GameActionType::Delete);
}

TEST_F(BotTest, AHumanisedBotWaitsAndDragsItsDrop) {
    const Level& level = battle.AddLevel({.playerWaves = {{"rgr", "rg"}}, .enemyWaves = {{"g.y"}}});
    PlayedBattle played(battle, level, 5);
    Board& board = played.logic->GetBoard(Side::Player);
    ASSERT_TRUE(TickUntilInput(*played.logic, Side::Player));
    played.bots.SetHumanization(true);
    played.bots.StartBot(std::make_unique<TwoStepBot>(tuning, board, *played.logic, false, 1), Side::Player);

    int accepting = 0;
    // Only the bots are polled here, not the battle, so the board stays as it is while the wait is
    // counted. The short sleep gives the search real time to finish.
    while (played.record.record.empty() && accepting < 1000) {
        accepting += played.logic->AcceptsUserInput(Side::Player, true) ? 1 : 0;
        played.bots.FixedUpdate();
        if (played.record.record.empty()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ASSERT_EQ(played.record.record.size(), 1U);
    EXPECT_EQ(played.record.record[0].type, GameActionType::Select);
    EXPECT_GT(accepting, 15) << "it waits 15 accepting ticks before it first asks";

    // The drop is made and queued at the next tick. It is held back 40 to 64 ticks, and 15 more once the unit has been
    // dragged over to its column, which always happens in time two columns away.
    int ticks = 0;
    while (played.record.record.size() < 2 && ticks < 200) {
        played.bots.FixedUpdate();
        ++ticks;
    }
    ASSERT_EQ(played.record.record.size(), 2U);
    EXPECT_EQ(played.record.record[1].type, GameActionType::Drop);
    // Column 0 already holds reds at heights 0 and 1, so the third red lands at height 2, two
    // columns from where it stood.
    EXPECT_EQ(played.record.record[1].target, (Vector2i{0, 2}));
    // One tick to queue the drop, then the delay and the drag: 1 + 40 + 15 = 56 at the least and 1
    // + 64 + 15 = 80 at the most, well inside the loop's limit of 200.
    EXPECT_GE(ticks, 1 + 40 + 15);
    EXPECT_LE(ticks, 1 + 64 + 15);
}

TEST_F(BotTest, APlannedDropOntoACellTakenSinceTheSearchLandsBehindTheNewcomer) {
    const Level& level = battle.AddLevel({.playerWaves = {{"rgr", "rg"}}, .enemyWaves = {{"g.y"}}});
    PlayedBattle played(battle, level, 5);
    Board& board = played.logic->GetBoard(Side::Player);
    ASSERT_TRUE(TickUntilInput(*played.logic, Side::Player));
    TwoStepBot bot(tuning, board, *played.logic, false, 1);
    // The search may need many polls, so it is asked again every millisecond, up to 5000 times,
    // before the test gives up.
    for (int poll = 0; poll < 5000 && !bot.StepCalculate(); ++poll) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(bot.GetPlan().has_value());
    const PossibleMove planned = bot.GetPlan()->moves.front();
    ASSERT_TRUE(planned.IsMove());

    // Another unit takes the planned cell, as a first move that the search foresaw only roughly can make it.
    std::optional<Vector2i> newcomer;
    // Looks for a unit in a column that the plan does not touch; taking one from the source or
    // target column would upset the move itself. For a plan from {2, 0} to {0, 2}, that is the
    // green at {1, 1}.
    for (int x = 0; x < board.size().x && !newcomer; ++x) {
        const Unit* last = board.GetLastUnitInColumn(x, false);
        if (x != planned.target.x && x != planned.pos.x && last != nullptr) {
            newcomer = last->GetPosition();
        }
    }
    ASSERT_TRUE(newcomer.has_value());
    board.MoveUnit(*newcomer, planned.target, false);
    ASSERT_NE(board.GetUnit(planned.target), nullptr);

    // The bot must look at the board again before each action, and must accept the plan although
    // its exact cell is taken.
    ASSERT_TRUE(bot.StepCalculate()) << "the column still has room, so the plan holds";
    const std::optional<GameAction> select = bot.GetNextAction();
    ASSERT_TRUE(select.has_value());
    EXPECT_EQ(select->type, GameActionType::Select);
    EXPECT_EQ(select->target, planned.pos);
    ASSERT_TRUE(bot.StepCalculate());
    const std::optional<GameAction> drop = bot.GetNextAction();
    ASSERT_TRUE(drop.has_value());
    EXPECT_EQ(drop->type, GameActionType::Drop);
    // The drop moves up by one in the same column: planned for {0, 2}, it goes to {0, 3}. The
    // check below makes sure that this cell is free.
    EXPECT_EQ(drop->target, (Vector2i{planned.target.x, planned.target.y + 1}));
    EXPECT_EQ(board.GetUnit(drop->target), nullptr);
}

}  // namespace
}  // namespace grix
