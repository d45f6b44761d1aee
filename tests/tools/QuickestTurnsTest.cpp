// The back end bounds a battle's turns by the time since it began the battle, at the fewest ticks that a turn takes on
// the device. Every mode's battle is played here at the battle's own pace, tick by tick, by the quickest honest
// players: one who ends each turn at the first tick that takes input, with no move, and the hard bot, whose moves kill
// in as few turns as it can; every turn counted, the first and the one that ends the battle among them, must have
// taken at least that many ticks.

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "battle/ai/Bot.h"
#include "battle/board/Board.h"
#include "battle/flow/GameAction.h"
#include "battle/flow/GameLogic.h"
#include "battle/modes/GameEndData.h"
#include "content/GameConfig.h"
#include "content/GameMode.h"
#include "content/tuning/AiConfig.h"
#include "progression/HeadlessGlobals.h"
#include "server/BattleReports.h"
#include "support/TestHook.h"
#include "support/TestLog.h"
#include "support/tools/HeadlessPackageTest.h"
#include "tools/headless/BotLevelTester.h"
#include "tools/headless/GameModeEncounters.h"

namespace grix {
namespace {

const TestHook dropHeadlessGlobals({.after = HeadlessGlobals::Reset});

constexpr int kTeamPower = 1500;
/// The ender's battles are cut off here: every turn after the first is played alike, and a duel's sudden death has
/// begun well before.
constexpr int kEnderTurns = 24;
constexpr int kEnderMs = 3000;
constexpr int kBattleMs = 120000;

/// A player who ends each turn at once, with no move, and waits once the battle reaches its last turn, where the
/// tester stops it.
class Ender final : public Bot {
public:
    Ender(const Board& board, const GameLogic& logic) : side(board.side), logic(logic) {}

    bool StepCalculate() override { return true; }
    std::optional<GameAction> GetNextAction() override {
        if (logic.GetTurn() >= kEnderTurns) {
            return std::nullopt;
        }
        return GameAction(side, GameActionType::EndTurn, {0, 0}, -1, UnitElement::NONE);
    }
    void SetAllowSunBurst(bool /*allow*/) override {}

private:
    Side side;
    const GameLogic& logic;
};

/// The ticks of a battle at which its turn counter, the turns that its report gives, went up.
struct Pace {
    std::vector<int64_t> turnTicks;
    int64_t endTicks = 0;
    int endTurn = 0;
};

struct ModeCase {
    const char* name;
    GameMode mode;
    bool cavesEvent = false;
};

void PrintTo(const ModeCase& mode, std::ostream* out) {
    *out << mode.name;
}

class QuickestTurns : public HeadlessPackageTest, public testing::WithParamInterface<ModeCase> {
protected:
    QuickestTurns() : HeadlessPackageTest(RefusedDrops::Allowed) {}

    void SetUp() override {
        HeadlessPackageTest::SetUp();
        // The ender's every turn is a turn with no move.
        TestLog::AllowErrors("no possible moves");
        TestLog::AllowErrors("BOT LEVEL PLAYER TIMEOUT");
    }

    Pace Play(bool ender) {
        const GameConfig& content = *root->gameConfig;
        const AiConfig& hard = *content.GetAiConfig(BotType::Hard);
        const ModeCase& mode = GetParam();
        const BotEncounter battle =
            mode.cavesEvent ? GameModeEncounters::MakeTreasureCavesEvent(kTeamPower, content, *root->universe)
                            : GameModeEncounters::Make(mode.mode, kTeamPower, content, *root->universe);
        Pace pace;
        if (battle.encounter == nullptr) {
            ADD_FAILURE() << "the sample offers the mode at " << GameModeEncounters::LocationOf(mode.mode);
            return pace;
        }
        BotLevelTester tester;
        tester.SetSliceCount(2);
        int64_t ticks = 0;
        tester.SetOnTick([&](const GameLogic& logic) {
            ++ticks;
            while (std::ssize(pace.turnTicks) < logic.GetTurn()) {
                pace.turnTicks.push_back(ticks);
            }
        });
        if (ender) {
            tester.SetPlayerBot([](Board& board, GameLogic& logic) { return std::make_unique<Ender>(board, logic); });
            tester.SetStopAtPlayerTurn(kEnderTurns);
        }
        // A battle that the ender cannot lose, as a villain's who never falls, is cut off after a while.
        const LevelTestResult result =
            tester.TestPlay(battle.encounter, battle.hero, false, ender ? kEnderMs : kBattleMs, hard, hard);
        EXPECT_FALSE(result.crash);
        pace.endTicks = ticks;
        pace.endTurn = result.gameResult != nullptr ? result.gameResult->numberOfRoundsPlayed
                                                    : static_cast<int>(pace.turnTicks.size());
        return pace;
    }

    /// Every count of turns that the battle reached, and the one it ended on, in fewer ticks than the back end's
    /// quickest turns allow, is a fault; the fewest ticks of the first turn and of any other are printed.
    static void ExpectWithinTheBound(const Pace& pace, const char* player) {
        ASSERT_FALSE(pace.turnTicks.empty()) << player << " played no turn";
        int64_t fewest = std::numeric_limits<int64_t>::max();
        for (size_t turn = 1; turn < pace.turnTicks.size(); ++turn) {
            fewest = std::min(fewest, pace.turnTicks[turn] - pace.turnTicks[turn - 1]);
        }
        const auto fits = [](int turns, int64_t ticks) {
            return turns <= ticks / BattleReports::kQuickestTurnTicks + 1;
        };
        for (size_t turn = 0; turn < pace.turnTicks.size(); ++turn) {
            EXPECT_TRUE(fits(static_cast<int>(turn) + 1, pace.turnTicks[turn]))
                << player << ": turn " << turn + 1 << " counted at tick " << pace.turnTicks[turn];
        }
        EXPECT_TRUE(fits(pace.endTurn, pace.endTicks))
            << player << ": " << pace.endTurn << " turns reported at tick " << pace.endTicks;
        EXPECT_GE(pace.turnTicks.front(), BattleReports::kQuickestTurnTicks) << player << ": the first turn";
        if (fewest != std::numeric_limits<int64_t>::max()) {
            EXPECT_GE(fewest, BattleReports::kQuickestTurnTicks) << player << ": a turn after the first";
        }
        std::cout << "[ pace     ] " << GetParam().name << ", " << player << ": first turn " << pace.turnTicks.front()
                  << " ticks, the fewest of another " << (fewest == std::numeric_limits<int64_t>::max() ? 0 : fewest)
                  << ", " << pace.endTurn << " turns in " << pace.endTicks << " ticks\n";
    }
};

TEST_P(QuickestTurns, NeverOutrunTheBackEndsBound) {
    ExpectWithinTheBound(Play(true), "the player who ends each turn at once");
    ExpectWithinTheBound(Play(false), "the hard bot");
}

INSTANTIATE_TEST_SUITE_P(
    EveryGameMode, QuickestTurns,
    testing::Values(ModeCase{"Campaign", GameMode::Campaign}, ModeCase{"Bounties", GameMode::Bounties},
                    ModeCase{"Pvp", GameMode::Pvp}, ModeCase{"Crusade", GameMode::Crusade},
                    ModeCase{"GuildBoss", GameMode::GuildBoss}, ModeCase{"HeroChallenge", GameMode::HeroChallenge},
                    ModeCase{"TeamChallenge", GameMode::TeamChallenge},
                    ModeCase{"DwarvenDwellings", GameMode::DwarvenDwellings},
                    ModeCase{"TreasureCavesEvent", GameMode::DwarvenDwellings, true},
                    ModeCase{"TreasureHunt", GameMode::TreasureHunt}, ModeCase{"BossArena", GameMode::BossArena}),
    [](const testing::TestParamInfo<ModeCase>& info) { return info.param.name; });

}  // namespace
}  // namespace grix
