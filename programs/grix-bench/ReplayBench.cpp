#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "battle/replay/ReplayData.h"
#include "content/GameConfig.h"
#include "content/LogicTypes.h"
#include "core/assets/GrixAssets.h"
#include "core/logging/ZTLogger.h"
#include "core/text/Localization.h"
#include "engine/EngineTypes.h"
#include "engine/assets/Assets.h"
#include "engine/device/AppFolders.h"
#include "progression/HeadlessGlobals.h"
#include "tools/headless/CampaignReplays.h"
#include "tools/headless/ReplayValidator2.h"

namespace grix {
namespace {

/// The team generator draws from the process's generator and each battle's seeds from the seed generator: fixed seeds
/// record the same battles each run.
constexpr int kSeed = 5;
constexpr int kRecordingTimeoutMs = 120000;

/// The campaign's first battles, recorded anew with their snapshots. A battle that does not end is a fault of the
/// set-up, not of the replay.
std::vector<std::shared_ptr<ReplayData>> RecordBattles(benchmark::State& state) {
    engine::Assets::Mount(engine::AppFolders::Package());
    engine::RegisterEngineTypes();
    RegisterLogicTypes();
    GrixAssets::InitHeadless();
    Localization::LoadBuiltIn();
    const HeadlessGlobals& globals = HeadlessGlobals::GetHeadless();
    std::vector<std::shared_ptr<ReplayData>> replays;
    if (globals.gameConfig == nullptr || globals.universe == nullptr) {
        state.SkipWithError("The package has no content to play with");
        return replays;
    }
    const AiConfig* ai = globals.gameConfig->GetAiConfig("ai_easy", false);
    if (ai == nullptr) {
        state.SkipWithError("The package has no bot to play with");
        return replays;
    }
    for (const CampaignReplays::Recording& recording :
         CampaignReplays::Record(*globals.gameConfig, *ai, kSeed, kRecordingTimeoutMs)) {
        if (recording.replay == nullptr) {
            state.SkipWithError(fmt::format("{}: {}", recording.locationId, recording.problem).c_str());
            replays.clear();
            return replays;
        }
        replays.push_back(recording.replay);
    }
    if (replays.empty()) {
        state.SkipWithError("No battle of the campaign could be recorded");
    }
    return replays;
}

/// Replays recorded battles without views, as the server's check does, one battle to its end each round. The
/// counter `ticks` is the logic ticks a second, `actions` those of a battle.
void ReplayTicks(benchmark::State& state) {
    ZTLogger::SetLogger(nullptr);
    const std::vector<std::shared_ptr<ReplayData>> replays = RecordBattles(state);
    int64_t ticks = 0;
    int64_t actions = 0;
    size_t next = 0;
    for ([[maybe_unused]] auto round : state) {
        if (replays.empty()) {
            break;
        }
        ReplayValidator2 validator;
        if (!validator.Validate(replays[next])) {
            state.SkipWithError(
                fmt::format("A recorded battle does not replay the same: {}", validator.DescribeFailure()).c_str());
            break;
        }
        ticks += validator.GetSteps();
        actions += static_cast<int64_t>(replays[next]->record.size());
        next = (next + 1) % replays.size();
    }
    state.counters["ticks"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
    state.counters["actions"] = benchmark::Counter(static_cast<double>(actions), benchmark::Counter::kAvgIterations);
    HeadlessGlobals::Reset();
}
BENCHMARK(ReplayTicks)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace grix
