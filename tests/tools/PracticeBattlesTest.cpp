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
#include "content/settings/Locks.h"
#include "content/world/LocationConfig.h"
#include "core/math/GlobalRandom.h"
#include "presentation/battle/tutorial/MoveHint.h"
#include "progression/HeadlessGlobals.h"
#include "support/TestHook.h"
#include "support/logic/TinyBattle.h"
#include "support/tools/HeadlessPackageTest.h"
#include "support/tools/NewcomerLineup.h"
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
    static constexpr const char* kTeamAtTheEncountersPower =
        R"({"autoTeam": true, "autoTeamPowerFromEncounter": true})";

    /// Called at each battle's first player turn, before its first move, with the battle as the player's bot holds it.
    using FirstTurn = std::function<void(GameLogic&)>;

    /// The player's team as the simulator's `playerTeam` describes it: a line-up at the encounter's power, or
    /// `playerTeam`'s.
    static std::vector<LevelTestResult> Play(const std::string& locationId, bool slowNewcomer, int runs = 10,
                                             const FirstTurn& firstTurn = {}, int encounterIndex = 0,
                                             const std::string& playerTeam = kTeamAtTheEncountersPower) {
        SeedGenerator::Initialize(83);
        GlobalRandom::Initialize(83);
        GameTesterConfig config;
        ReadJson(fmt::format(R"({{"locationIds": ["{}"], "encounterIndex": {}, "numRuns": {},
                                  "aiDifficulty": "Dumb", "enemyAiDifficulty": "Dumb", "timeoutMs": 60000,
                                  "playerTeam": {}}})",
                             locationId, encounterIndex, runs, playerTeam),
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

/// The heroic battles' place as a newcomer meets it: the map's lesson starts its first battle once the hero reaches the
/// level that opens heroic battles, which a newcomer who follows the map by taps does as it enters the third world, and
/// once that is won the next lesson points at its heroic one. Both are fought with the newcomer's line-up and hero of
/// that moment.
constexpr int kHarbourRuns = 20;
/// The median turns that the easiest bot takes to win each of them.
constexpr std::pair<double, double> kHarbourEasiestBotsMedian{20, 30};
/// The longest battle of the third world for the slow newcomer, won or lost.
constexpr int kSlowNewcomersLongestThere = 75;

double MedianOf(std::vector<int> values) {
    if (values.empty()) {
        return 0;
    }
    std::ranges::sort(values);
    const size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

TEST_F(PracticeBattles, TheHeroicHarboursBattlesAreFightsThatANewcomerWinsAsHeroicBattlesOpen) {
    const GameConfig& content = Required(root->gameConfig);
    const LocationConfig& harbour = Required(content.standardLocations.heroicTutorial);
    const int heroicLevel = Required(content.locks).heroicUnlock.minHeroLevel;
    // The newcomer's line-up from the place at which its hero has reached that level.
    const auto opening = std::ranges::find_if(
        NewcomerLineups(), [heroicLevel](const NewcomerLineup& row) { return row.heroLevel >= heroicLevel; });
    ASSERT_NE(opening, NewcomerLineups().end()) << "no newcomer reaches the level that opens heroic battles";
    const std::string newcomersTeam = NewcomerPlayerTeam(opening->world, opening->fromPlace);
    for (const int encounter : {0, 1}) {
        for (const bool slowNewcomer : {false, true}) {
            const std::string player = slowNewcomer ? "slow newcomer" : "easiest bot";
            SCOPED_TRACE(fmt::format("encounter {}, {}", encounter, player));
            const std::vector<LevelTestResult> results =
                Play(harbour.id, slowNewcomer, kHarbourRuns, {}, encounter, newcomersTeam);
            ASSERT_EQ(results.size(), static_cast<size_t>(kHarbourRuns));
            std::vector<int> turnsToWin;
            int longest = 0;
            for (const LevelTestResult& result : results) {
                EXPECT_FALSE(result.crash);
                EXPECT_FALSE(result.timedOut);
                ASSERT_NE(result.gameResult, nullptr) << "a battle that did not end";
                EXPECT_LE(result.longestEmptyBoardRun, kLongestEmptyBoard)
                    << "the enemy keeps coming while it has health";
                const int turns = result.gameResult->numberOfRoundsPlayed;
                longest = std::max(longest, turns);
                if (result.gameResult->IsVictory()) {
                    turnsToWin.push_back(turns);
                }
            }
            const double median = MedianOf(turnsToWin);
            const std::string line =
                fmt::format("{} {:13} wins {:2}/{}  median turns to win {:4.1f}  longest {}",
                            results.front().level != nullptr ? results.front().level->data.id : harbour.id, player,
                            turnsToWin.size(), results.size(), median, longest);
            RecordProperty(fmt::format("encounter {}, {}", encounter, player), line);
            fmt::print("{}\n", line);
            if (slowNewcomer) {
                EXPECT_GE(turnsToWin.size() * 2, results.size()) << "the slow newcomer wins at least every other time";
                EXPECT_LE(longest, kSlowNewcomersLongestThere) << "the slow newcomer's longest battle";
            } else {
                EXPECT_EQ(turnsToWin.size(), results.size()) << "the easiest bot wins every battle";
                EXPECT_GE(median, kHarbourEasiestBotsMedian.first) << "the easiest bot's median battle";
                EXPECT_LE(median, kHarbourEasiestBotsMedian.second) << "the easiest bot's median battle";
            }
        }
    }
}

}  // namespace
}  // namespace grix
