#include <algorithm>
#include <array>
#include <chrono>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "battle/ai/BotManager.h"
#include "battle/ai/ThreadedScoredMoveSetGenerator.h"
#include "battle/ai/TwoStepBot.h"
#include "battle/board/Board.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameCommander.h"
#include "battle/flow/GameLogic.h"
#include "battle/flow/GameRoundValues.h"
#include "content/GameConfig.h"
#include "content/GameMode.h"
#include "content/LogicTypes.h"
#include "content/tuning/AiConfig.h"
#include "content/world/LocationConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/logging/ZTLogger.h"
#include "core/math/GlobalRandom.h"
#include "core/text/Localization.h"
#include "core/time/TimeManager.h"
#include "engine/EngineTypes.h"
#include "engine/assets/Assets.h"
#include "engine/device/AppFolders.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/StartEncounterContext.h"
#include "progress/hero/HeroStats.h"
#include "progression/HeadlessGlobals.h"
#include "tools/headless/BotLevelTester.h"
#include "tools/headless/GameModeEncounters.h"

namespace grix {
namespace {

/// The resident memory of the process, in KiB.
int64_t ResidentKib() {
    std::ifstream statm("/proc/self/statm");
    int64_t size = 0;
    int64_t resident = 0;
    statm >> size >> resident;
    return resident * 4;
}

double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::ranges::sort(values);
    const size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

/// Loads the package's content and finds the hard bot and the locations; false, with the benchmark skipped, when
/// the package lacks any of them.
bool LoadContent(benchmark::State& state, const AiConfig*& ai, std::span<const char* const> locationIds,
                 std::vector<const LocationConfig*>& locations) {
    ZTLogger::SetLogger(nullptr);
    engine::Assets::Mount(engine::AppFolders::Package());
    engine::RegisterEngineTypes();
    RegisterLogicTypes();
    GrixAssets::InitHeadless();
    Localization::LoadBuiltIn();
    const HeadlessGlobals& globals = HeadlessGlobals::GetHeadless();
    if (globals.gameConfig == nullptr || globals.universe == nullptr || globals.settings == nullptr ||
        globals.userProgressionData == nullptr || globals.gameLogicConfig() == nullptr) {
        state.SkipWithError("The package has no content");
        return false;
    }
    ai = globals.gameConfig->GetAiConfig("ai_hard", false);
    locations.clear();
    for (const char* id : locationIds) {
        if (const LocationConfig* location = globals.gameConfig->GetLocation(id, false)) {
            locations.push_back(location);
        }
    }
    if (ai == nullptr || locations.size() != locationIds.size()) {
        state.SkipWithError("The package has no hard bot or not every campaign location");
        return false;
    }
    return true;
}

constexpr std::array<const char*, 6> kFirstWorld = {"world1_ms_0010", "world1_ms_0020", "world1_ms_0030",
                                                    "world1_ms_0040", "world1_ms_0050", "world1_ms_0060"};
/// A middle location of each world.
constexpr std::array<const char*, 5> kMiddleLocations = {"world1_ms_0040", "world2_ms_0040", "world3_ms_0040",
                                                         "world4_ms_0040", "world5_ms_0040"};
/// The team generator draws from the process's generator and each battle's seeds from the seed generator: fixed seeds
/// play the same battles each run.
constexpr int kSeed = 5;

/// A whole campaign battle, the first encounter of each location of the first world in turn, played by the hard bot
/// without views, one to its end each round. The counters are the median battle in ms and the growth of resident
/// memory after the first battle, in KiB. With `keep` 1 every result is kept, as the simulator keeps them, and only
/// they may add to it; with `keep` 0 nothing is, and it must not grow.
void BotBattle(benchmark::State& state) {
    const AiConfig* ai = nullptr;
    std::vector<const LocationConfig*> locations;
    if (!LoadContent(state, ai, kFirstWorld, locations)) {
        return;
    }
    const bool keep = state.range(0) != 0;
    GlobalRandom::Initialize(kSeed);
    SeedGenerator::Initialize(kSeed);

    std::vector<double> battleMs;
    std::vector<LevelTestResult> kept;
    int64_t firstResident = 0;
    for ([[maybe_unused]] auto round : state) {
        const auto start = std::chrono::steady_clock::now();
        const BotEncounter battle = GameModeEncounters::MakeCampaignAtItsPower(
            *locations[battleMs.size() % locations.size()], *HeadlessGlobals::GetHeadless().gameConfig);
        BotLevelTester tester;
        tester.SetSliceCount(4);
        LevelTestResult result = tester.TestPlay(battle.encounter, battle.hero, false, 120000, *ai, *ai);
        battleMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (result.gameResult == nullptr) {
            state.SkipWithError("A battle did not end");
            break;
        }
        if (keep) {
            kept.push_back(std::move(result));
        }
        if (battleMs.size() == 1) {
            firstResident = ResidentKib();
        }
    }
    state.counters["median_ms"] = Median(battleMs);
    state.counters["growth_kib"] = static_cast<double>(ResidentKib() - firstResident);
    HeadlessGlobals::Reset();
}
BENCHMARK(BotBattle)->ArgName("keep")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(3);

/// The team power of the crusade's bot battles: that of the sample crusade's first chamber.
constexpr int kCrusadeTeamPower = 700;

/// A whole crusade battle played by the hard bot without views, with its sacrifices and the drafts that refill the
/// line-up and open the creature boxes, answered as the bots answer them. The counter is the median battle in ms, to
/// hold against `BotBattle`'s.
void BotCrusadeBattle(benchmark::State& state) {
    const AiConfig* ai = nullptr;
    std::vector<const LocationConfig*> locations;
    if (!LoadContent(state, ai, kFirstWorld, locations)) {
        return;
    }
    GlobalRandom::Initialize(kSeed);
    SeedGenerator::Initialize(kSeed);
    const HeadlessGlobals& globals = HeadlessGlobals::GetHeadless();
    std::vector<double> battleMs;
    for ([[maybe_unused]] auto round : state) {
        const auto start = std::chrono::steady_clock::now();
        const BotEncounter battle =
            GameModeEncounters::Make(GameMode::Crusade, kCrusadeTeamPower, *globals.gameConfig, *globals.universe);
        BotLevelTester tester;
        tester.SetSliceCount(4);
        const LevelTestResult result = tester.TestPlay(battle.encounter, battle.hero, false, 120000, *ai, *ai);
        battleMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (result.gameResult == nullptr) {
            state.SkipWithError("A crusade battle did not end");
            break;
        }
    }
    state.counters["median_ms"] = Median(battleMs);
    HeadlessGlobals::Reset();
}
BENCHMARK(BotCrusadeBattle)->Unit(benchmark::kMillisecond)->MinTime(3);

/// One move search of the hard bot, split four ways, in positions of real battles: each round the hard bot plays a
/// battle of a middle location of a world, one world after the other, and at the start of each of its turns from the
/// second on, with the boards filled, the same search as the bot's is timed on that position. The bot's own play goes
/// on unchanged. The counters are the median and the slowest search in ms, and the number of positions.
void BotSearch(benchmark::State& state) {
    constexpr int kFirstTurn = 2;
    constexpr int kMaxTicks = 100000;

    const AiConfig* ai = nullptr;
    std::vector<const LocationConfig*> locations;
    if (!LoadContent(state, ai, kMiddleLocations, locations)) {
        return;
    }
    const HeadlessGlobals& globals = HeadlessGlobals::GetHeadless();
    GlobalRandom::Initialize(kSeed);

    std::vector<double> searchMs;
    int battles = 0;
    for ([[maybe_unused]] auto round : state) {
        GameLogic logic(*globals.gameLogicConfig(), *globals.tweakValues, *globals.universe, *globals.gameConfig,
                        *globals.settings);
        auto context =
            std::make_shared<StartEncounterContext>("bench", 7 + battles, 11, TimeManager::ServerTimeUtc(),
                                                    std::vector<std::string>{}, std::vector<BuffConfig>{}, false);
        const BotEncounter battle =
            GameModeEncounters::MakeCampaignAtItsPower(*locations[battles % locations.size()], *globals.gameConfig);
        GameRoundValues values(context, battle.encounter, *globals.universe, *globals.userProgressionData,
                               *globals.gameConfig);
        values.battleConfig->battleUnlocks.SetAllUnlocked();
        values.battleConfig->playerHeroStats = battle.hero;
        values.battleConfig->playerStartHp = battle.hero.health();
        logic.StartLevel(values.battleConfig, values.battleProgressionData);
        bool ended = false;
        logic.gameEvents.onGameResultDecided2.Subscribe(&logic, [&](ResultType, ResultReason) { ended = true; });

        std::vector<double> battleSearchMs;
        {
            GameCommander commander(logic, nullptr);
            BotManager bots(commander, logic);
            bots.SetPlaybackPacing(true);
            bots.StartBot(std::make_unique<TwoStepBot>(*ai, logic.GetBoard(Side::Player), logic, false, 4),
                          Side::Player);
            ThreadedScoredMoveSetGenerator search(ai, logic.GetBoard(Side::Player), logic, false, true, false,
                                                  ai->useUnitScoreOverrides, 4);
            int searchedTurn = 0;
            for (int tick = 0; tick < kMaxTicks && !ended; ++tick) {
                logic.FixedUpdate();
                // Where the bot starts its own search, before it acts.
                if (logic.GetTurn() >= kFirstTurn && logic.GetTurn() != searchedTurn &&
                    logic.GetTurnSide() == Side::Player && logic.AcceptsUserInput(Side::Player, false) &&
                    logic.GetNumMovesLeft() == logic.GetMovesThisTurn()) {
                    searchedTurn = logic.GetTurn();
                    const auto start = std::chrono::steady_clock::now();
                    search.CalculateBestMoveSetAsync(logic.GetNumMovesLeft(), [](std::optional<ScoredMoveSet>) {});
                    while (search.IsCalculating()) {
                        search.UpdateCalculating(0);
                        std::this_thread::yield();
                    }
                    battleSearchMs.push_back(
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
                }
                bots.FixedUpdate();
                logic.PostFixedUpdate();
            }
        }
        logic.Destroy();
        ++battles;
        if (!ended || battleSearchMs.empty()) {
            state.SkipWithError("A battle did not end, or the bot never had a turn to search");
            break;
        }
        state.SetIterationTime(Median(battleSearchMs) / 1000);
        searchMs.insert(searchMs.end(), battleSearchMs.begin(), battleSearchMs.end());
    }
    state.counters["median_ms"] = Median(searchMs);
    state.counters["slowest_ms"] = searchMs.empty() ? 0 : std::ranges::max(searchMs);
    state.counters["positions"] = static_cast<double>(searchMs.size());
    HeadlessGlobals::Reset();
}
BENCHMARK(BotSearch)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

}  // namespace
}  // namespace grix
