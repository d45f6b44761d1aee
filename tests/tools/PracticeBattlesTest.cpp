#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/Json.h"
#include "base/Require.h"
#include "battle/ai/TestBot.h"
#include "battle/board/Board.h"
#include "battle/definitions/levels/Level.h"
#include "battle/definitions/tutorials/ForcedMove.h"
#include "battle/definitions/tutorials/Tutorial.h"
#include "battle/flow/GameCommander.h"
#include "battle/flow/GameLogic.h"
#include "battle/matching/MatchFinder.h"
#include "battle/matching/MatchGrid.h"
#include "battle/matching/MatchType.h"
#include "battle/matching/Matcher.h"
#include "battle/modes/GameEndData.h"
#include "battle/units/Unit.h"
#include "content/GameConfig.h"
#include "core/math/GlobalRandom.h"
#include "presentation/battle/tutorial/MoveHint.h"
#include "progression/HeadlessGlobals.h"
#include "support/TestHook.h"
#include "support/logic/TinyBattle.h"
#include "support/tools/HeadlessPackageTest.h"
#include "support/tools/SlowNewcomer.h"
#include "tools/headless/GameTester.h"
#include "tools/headless/GameTesterConfig.h"
#include "tools/headless/LevelTestResult.h"

namespace grix {
namespace {

const TestHook dropHeadlessGlobals({.after = HeadlessGlobals::Reset});

/// Turns in a row that may begin before an enemy board without a foe while the enemy has health left.
constexpr int kLongestEmptyBoard = 2;
/// The sunburst's practice against 200 health: the turns that the easiest bot takes to win it, and the most that the
/// slow newcomer takes.
constexpr std::pair<int, int> kEasiestBotsTurns{13, 27};
constexpr int kSlowNewcomersLongest = 55;

/// The practice battles that the map's lessons start, played by the simulator's easiest bot and by a slower newcomer.
class PracticeBattles : public HeadlessPackageTest {
protected:
    /// Called at each battle's first player turn, before its first move, with the battle as the player's bot holds it.
    using FirstTurn = std::function<void(GameLogic&)>;

    static std::vector<LevelTestResult> Play(const std::string& locationId, bool slowNewcomer, int runs = 10,
                                             const FirstTurn& firstTurn = {}) {
        SeedGenerator::Initialize(83);
        GlobalRandom::Initialize(83);
        GameTesterConfig config;
        ReadJson(fmt::format(R"({{"locationIds": ["{}"], "encounterIndex": 0, "numRuns": {},
                                  "aiDifficulty": "Dumb", "enemyAiDifficulty": "Dumb", "timeoutMs": 60000,
                                  "playerTeam": {{"autoTeam": true, "autoTeamPowerFromEncounter": true}}}})",
                             locationId, runs),
                 config);
        GameTester tester(config);
        GameLogic* battle = nullptr;
        bool seen = false;
        if (slowNewcomer || firstTurn) {
            // The first turn is looked at before any move, and any bot will do after it.
            tester.playerBot = [&battle, &seen, slowNewcomer](Board& board, GameLogic& logic) -> std::unique_ptr<Bot> {
                battle = &logic;
                seen = false;
                if (slowNewcomer) {
                    return std::make_unique<SlowNewcomer>(board, logic);
                }
                return std::make_unique<TestBot>(board, logic.GetMatcher(), logic);
            };
        }
        if (firstTurn) {
            tester.onTick = [&](const GameLogic& logic) {
                if (!seen && battle == &logic && logic.GetTurn() == 0 && logic.GetMovesUsedThisTurn() == 0 &&
                    logic.AcceptsUserInput(Side::Player, false)) {
                    seen = true;
                    firstTurn(*battle);
                }
            };
        }
        tester.Go();
        return tester.GetResults();
    }
};

/// The moves of the player's board that line up five of a colour in a row, each with the cells of that row.
std::vector<std::pair<ForcedMove, std::vector<Vector2i>>> RowsOfFiveOneMoveAway(GameLogic& logic) {
    const MatchGrid board(logic.GetBoard(Side::Player).GetUnitGrid());
    std::vector<Vector2i> pickups;
    std::vector<Vector2i> drops;
    board.GetAllPossibleMoves(pickups, drops);
    std::vector<std::pair<ForcedMove, std::vector<Vector2i>>> rows;
    for (const Vector2i pickup : pickups) {
        for (const Vector2i drop : drops) {
            if (drop.x == pickup.x) {
                continue;
            }
            MatchGrid after(board);
            after.Swap(pickup, drop);
            for (const Match& match : logic.GetMatcher().GetFinder().FindMatches(after, drop.x)) {
                if (match.matchType != nullptr && match.matchType->kind == MatchKind::Row5) {
                    std::vector<Vector2i> cells = match.coordsInvolved;
                    std::ranges::sort(cells, {}, &Vector2i::x);
                    rows.push_back({ForcedMove{.fromPosition = pickup, .toPosition = drop}, cells});
                }
            }
        }
    }
    return rows;
}

std::vector<Vector2i> CellsOf(const std::vector<TileHighlightConfig>& tiles) {
    std::vector<Vector2i> cells;
    for (const TileHighlightConfig& tile : tiles) {
        cells.push_back(tile.pos);
    }
    std::ranges::sort(cells, {}, &Vector2i::x);
    return cells;
}

TEST_F(PracticeBattles, TheSunburstsPracticeIsWonWithinItsTurnsAndKeepsItsEnemyComing) {
    for (const bool slowNewcomer : {false, true}) {
        SCOPED_TRACE(slowNewcomer ? "slow newcomer" : "easiest bot");
        const std::vector<LevelTestResult> results = Play("location_sunburst_tutorial", slowNewcomer);
        ASSERT_FALSE(results.empty());
        for (const LevelTestResult& result : results) {
            EXPECT_FALSE(result.crash);
            EXPECT_FALSE(result.timedOut);
            ASSERT_NE(result.gameResult, nullptr) << "a battle that did not end";
            EXPECT_TRUE(result.gameResult->IsVictory()) << "a practice is won";
            EXPECT_LE(result.longestEmptyBoardRun, kLongestEmptyBoard) << "the enemy keeps coming while it has health";
            const int turns = result.gameResult->numberOfRoundsPlayed;
            if (slowNewcomer) {
                EXPECT_LE(turns, kSlowNewcomersLongest) << "the slow newcomer's battle";
            } else {
                EXPECT_GE(turns, kEasiestBotsTurns.first) << "the easiest bot's battle";
                EXPECT_LE(turns, kEasiestBotsTurns.second) << "the easiest bot's battle";
            }
        }
    }
}

TEST_F(PracticeBattles, TheSunburstsPracticeOpensOnARowOfFiveOneMoveAwayWhichItsLessonAndItsHintShow) {
    int battles = 0;
    const auto firstTurn = [this, &battles](GameLogic& logic) {
        ++battles;
        SCOPED_TRACE(testing::PrintToString(DrawBoard(logic.GetBoard(Side::Player))));
        const std::vector<std::pair<ForcedMove, std::vector<Vector2i>>> rows = RowsOfFiveOneMoveAway(logic);
        ASSERT_FALSE(rows.empty()) << "no row of five is one move away";
        const auto makesARow = [&rows](Vector2i from, Vector2i to) -> const std::vector<Vector2i>* {
            for (const auto& [move, cells] : rows) {
                if (move.fromPosition == from && move.toPosition == to) {
                    return &cells;
                }
            }
            return nullptr;
        };

        // The lesson's part shows its move, and holds until the player starts it.
        const Tutorial& lesson = Required(Required(logic.level).tutorial.Get());
        ASSERT_EQ(lesson.forcedMoves.size(), 1U);
        const ForcedMove& taught = lesson.forcedMoves.front();
        EXPECT_EQ(taught.type, ForcedMove::Type::Move);
        EXPECT_EQ(taught.turn, 1);
        EXPECT_EQ(taught.move, 1);
        const std::vector<Vector2i>* taughtRow = makesARow(taught.fromPosition, taught.toPosition);
        ASSERT_NE(taughtRow, nullptr) << "the lesson's move makes no row of five";
        EXPECT_EQ(CellsOf(taught.highlightedTiles), *taughtRow) << "the lesson lights the row it makes";
        ASSERT_FALSE(lesson.modals.empty());
        EXPECT_FALSE(lesson.modals.front().dialog.closeButton) << "the lesson stands until its move is made";
        if (battles == 1) {
            // Made as the lesson asks, in a battle of the same start, the move turns the row into a sunburst.
            GameLogic taughtBattle(*root->gameLogicConfig(), *root->tweakValues, *root->universe, *root->gameConfig,
                                   *root->settings);
            taughtBattle.StartLevel(logic.battleConfig, nullptr);
            ASSERT_TRUE(TickUntilInput(taughtBattle, Side::Player));
            GameCommander player(taughtBattle, nullptr);
            const Unit& moved = Required(taughtBattle.GetBoard(Side::Player).GetUnit(taught.fromPosition));
            ASSERT_TRUE(player.Select(moved.id, Side::Player));
            player.DropUnit(taught.toPosition, Side::Player);
            ASSERT_TRUE(TickUntilInput(taughtBattle, Side::Player));
            EXPECT_EQ(taughtBattle.gameStats.numColorBombs, 1);
            taughtBattle.Destroy();
        }

        // The timed hint, as the battle's tutorial manager shows it with the content's own search.
        MoveHint hint(nullptr, nullptr, logic, nullptr, Required(root->gameConfig).defaultAiConfig);
        ForcedMove timed{.type = ForcedMove::Type::SoftMove, .dynamic = true, .superDynamicMoves = 5};
        hint.Show(timed);
        EXPECT_EQ(timed.type, ForcedMove::Type::Move);
        const std::vector<Vector2i>* hinted = makesARow(timed.fromPosition, timed.toPosition);
        ASSERT_NE(hinted, nullptr) << "the hint proposes (" << timed.fromPosition.x << ", " << timed.fromPosition.y
                                   << ") to (" << timed.toPosition.x << ", " << timed.toPosition.y << ")";
        EXPECT_EQ(CellsOf(hint.CurrentHighlights()), *hinted) << "the hint lights the row it makes";
        EXPECT_EQ(timed.fromPosition, taught.fromPosition) << "the hint and the lesson show one move";
        EXPECT_EQ(timed.toPosition, taught.toPosition);
        hint.Destroy();
    };
    constexpr int kSeeds = 20;
    const std::vector<LevelTestResult> results = Play("location_sunburst_tutorial", false, kSeeds, firstTurn);
    EXPECT_EQ(battles, kSeeds) << "every battle's first turn was looked at";
    EXPECT_EQ(results.size(), static_cast<size_t>(kSeeds));
}

}  // namespace
}  // namespace grix
