#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "battle/ai/ThreadedScoredMoveSetGenerator.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameLogic.h"
#include "battle/flow/GameRoundValues.h"
#include "content/GameConfig.h"
#include "content/LogicTypes.h"
#include "content/tuning/AiConfig.h"
#include "content/world/LocationConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/logging/ZTLogger.h"
#include "core/text/Localization.h"
#include "core/time/TimeManager.h"
#include "engine/EngineTypes.h"
#include "engine/assets/Assets.h"
#include "engine/device/AppFolders.h"
#include "progress/encounters/EncounterUtil.h"
#include "progress/encounters/StartEncounterContext.h"
#include "progress/hero/HeroStats.h"
#include "progression/HeadlessGlobals.h"
#include "tools/headless/BotLevelTester.h"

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

/// Loads the package's content; null, with the benchmark skipped, without a hard bot or the first location.
const LocationConfig* LoadFirstLocation(benchmark::State& state, const AiConfig*& ai) {
    ZTLogger::SetLogger(nullptr);
    engine::Assets::Mount(engine::AppFolders::Package());
    engine::RegisterEngineTypes();
    RegisterLogicTypes();
    GrixAssets::InitHeadless();
    Localization::LoadBuiltIn();
    const HeadlessGlobals& globals = HeadlessGlobals::GetHeadless();
    ai = globals.gameConfig != nullptr ? globals.gameConfig->GetAiConfig("ai_hard", false) : nullptr;
    const LocationConfig* location =
        globals.gameConfig != nullptr ? globals.gameConfig->GetLocation("world1_ms_0010", false) : nullptr;
    if (ai == nullptr || location == nullptr || globals.universe == nullptr || globals.settings == nullptr ||
        globals.userProgressionData == nullptr || globals.gameLogicConfig() == nullptr) {
        state.SkipWithError("The package has no hard bot or first campaign location");
        return nullptr;
    }
    return location;
}

/// A whole campaign battle of the first location, played by the hard bots without views, one to its end each round.
/// The counters are the median battle in ms and the growth of resident memory after the first battle, in KiB; only
/// the kept results may add to it.
void BotBattle(benchmark::State& state) {
    const AiConfig* ai = nullptr;
    const LocationConfig* location = LoadFirstLocation(state, ai);
    if (location == nullptr) {
        return;
    }

    std::vector<double> battleMs;
    std::vector<LevelTestResult> kept;
    int64_t firstResident = 0;
    for ([[maybe_unused]] auto round : state) {
        const auto start = std::chrono::steady_clock::now();
        BotLevelTester tester;
        LevelTestResult result = tester.TestPlay(EncounterUtil::CreateCampaignEncounter(*location, 0), HeroStats(1, {}),
                                                 false, 120000, *ai, *ai);
        battleMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (result.gameResult == nullptr) {
            state.SkipWithError("A battle did not end");
            break;
        }
        kept.push_back(std::move(result));
        if (kept.size() == 1) {
            firstResident = ResidentKib();
        }
    }
    state.counters["median_ms"] = Median(battleMs);
    state.counters["growth_kib"] = static_cast<double>(ResidentKib() - firstResident);
    HeadlessGlobals::Reset();
}
BENCHMARK(BotBattle)->Unit(benchmark::kMillisecond)->MinTime(3);

/// One move search of the hard bot, split four ways, from the first position of the first campaign battle at which
/// the player may act: the counter is the median search in ms.
void BotSearch(benchmark::State& state) {
    const AiConfig* ai = nullptr;
    const LocationConfig* location = LoadFirstLocation(state, ai);
    if (location == nullptr) {
        return;
    }
    const HeadlessGlobals& globals = HeadlessGlobals::GetHeadless();
    GameLogic logic(*globals.gameLogicConfig(), *globals.tweakValues, *globals.universe, *globals.gameConfig,
                    *globals.settings);
    auto context = std::make_shared<StartEncounterContext>(
        "bench", 7, 11, TimeManager::ServerTimeUtc(), std::vector<std::string>{}, std::vector<BuffConfig>{}, false);
    GameRoundValues round(context, EncounterUtil::CreateCampaignEncounter(*location, 0), *globals.universe,
                          *globals.userProgressionData, *globals.gameConfig);
    round.battleConfig->battleUnlocks.SetAllUnlocked();
    logic.StartLevel(round.battleConfig, round.battleProgressionData);
    for (int tick = 0; tick < 3000 && !logic.AcceptsUserInput(Side::Player, false); ++tick) {
        logic.FixedUpdate();
        logic.PostFixedUpdate();
    }
    if (!logic.AcceptsUserInput(Side::Player, false)) {
        state.SkipWithError("The battle never waits for the player");
        return;
    }

    ThreadedScoredMoveSetGenerator search(ai, logic.GetBoard(Side::Player), logic, false, true, false,
                                          ai->useUnitScoreOverrides, 4);
    std::vector<double> searchMs;
    for ([[maybe_unused]] auto round : state) {
        const auto start = std::chrono::steady_clock::now();
        bool found = false;
        search.CalculateBestMoveSetAsync(logic.GetNumMovesLeft(),
                                         [&](std::optional<ScoredMoveSet> best) { found = best.has_value(); });
        while (search.IsCalculating()) {
            search.UpdateCalculating(0);
            std::this_thread::yield();
        }
        searchMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (!found) {
            state.SkipWithError("The search found no move");
            break;
        }
    }
    state.counters["median_ms"] = Median(searchMs);
    logic.Destroy();
    HeadlessGlobals::Reset();
}
BENCHMARK(BotSearch)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace grix
