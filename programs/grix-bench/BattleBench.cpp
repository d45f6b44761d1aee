#include <algorithm>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "app/AppTypes.h"
#include "battle/flow/GameLogic.h"
#include "content/GameConfig.h"
#include "content/world/LocationConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/logging/ZTLogger.h"
#include "core/text/Localization.h"
#include "engine/assets/Assets.h"
#include "engine/device/AppFolders.h"
#include "engine/render/Display.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "presentation/battle/camera/GameCameraMover.h"
#include "progress/encounters/EncounterUtil.h"
#include "progression/HeadlessGlobals.h"
#include "tools/qa/shown/ShownBattle.h"

namespace grix {
namespace {

double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) {
        return 0;
    }
    std::ranges::sort(values);
    const auto index = static_cast<size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

/// A frame of a battle on screen at 540x960: both boards full, the simple bot playing both sides so that attacks,
/// hits and deaths keep running, and every view, effect and text drawn. The counters are our own CPU time per frame
/// on the main thread, median and 99th percentile in ms, and the most draw calls of a frame; the software
/// rasteriser's threads are not counted.
void BattleFrame(benchmark::State& state) {
    ZTLogger::SetLogger(nullptr);
    engine::Assets::Mount(engine::AppFolders::Package());
    RegisterClientTypes();
    GrixAssets::InitHeadless();
    Localization::LoadBuiltIn();
    engine::Display::OpenOffscreen();
    const HeadlessGlobals& globals = HeadlessGlobals::GetHeadless();
    if (globals.gameConfig == nullptr || globals.universe == nullptr || globals.userProgressionData == nullptr) {
        state.SkipWithError("The package has no content");
        return;
    }

    Node& cameraNode = Node::Create("Camera");
    cameraNode.SetTag("MainCamera");
    auto& camera = cameraNode.AddComponent<engine::Camera>();
    GameCameraMover mover(&camera, Curve::Linear(0, 0, 1, 1), Curve::Linear(0, 0, 1, 1), Vector3(0, 45, -28));
    mover.InstaFocus(Vector3(0), 55);

    // The campaign's most crowded opening among the first battles of each world's locations.
    const LocationConfig* crowded = nullptr;
    int most = -1;
    for (int world = 1; world <= 5; ++world) {
        for (int index = 1; index <= 6; ++index) {
            const LocationConfig* location =
                globals.gameConfig->GetLocation(fmt::format("world{}_ms_00{}0", world, index), false);
            if (location == nullptr) {
                continue;
            }
            ShownBattle probe(globals, EncounterUtil::CreateCampaignEncounter(*location, 0), mover, 7);
            for (int frame = 0; frame < 600 && !probe.Logic().AcceptsUserInput(Side::Player, false); ++frame) {
                probe.Logic().FixedUpdate();
                probe.Logic().PostFixedUpdate();
            }
            if (const int units = probe.UnitsOnBoards(); units > most) {
                most = units;
                crowded = location;
            }
        }
    }
    if (crowded == nullptr) {
        state.SkipWithError("The package has no campaign location");
        return;
    }

    int seed = 7;
    auto battle =
        std::make_unique<ShownBattle>(globals, EncounterUtil::CreateCampaignEncounter(*crowded, 0), mover, seed);
    for (int frame = 0; frame < 120; ++frame) {
        battle->Frame();  // the board fills and the first templates are made
    }
    std::vector<double> frameMs;
    int drawCalls = 0;
    int battles = 1;
    for ([[maybe_unused]] auto round : state) {
        const double start = ThreadCpuMs();
        battle->Frame();
        frameMs.push_back(ThreadCpuMs() - start);
        drawCalls = std::max(drawCalls, engine::Display::LastFrame().drawCalls);
        if (battle->IsOver()) {
            state.PauseTiming();
            battle.reset();
            battle = std::make_unique<ShownBattle>(globals, EncounterUtil::CreateCampaignEncounter(*crowded, 0), mover,
                                                   ++seed);
            ++battles;
            state.ResumeTiming();
        }
    }
    state.counters["median_ms"] = Percentile(frameMs, 0.5);
    state.counters["p99_ms"] = Percentile(frameMs, 0.99);
    state.counters["drawCalls"] = drawCalls;
    state.counters["units"] = most;
    state.counters["battles"] = battles;
    state.SetLabel(crowded->id);
    battle.reset();
    cameraNode.Destroy();
    engine::FrameLoop::Reset();
    HeadlessGlobals::Reset();
}
BENCHMARK(BattleFrame)->Unit(benchmark::kMillisecond)->Iterations(1800)->MeasureProcessCPUTime();

}  // namespace
}  // namespace grix
