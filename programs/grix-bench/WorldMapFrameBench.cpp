#include <cmath>
#include <numbers>
#include <string>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "BenchClient.h"
#include "FrameTimes.h"
#include "content/GameConfig.h"
#include "content/world/LocationConfig.h"
#include "core/engine/SceneLoader.h"
#include "engine/render/Display.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "features/worldmap/logic/WorldMapCamera.h"
#include "features/worldmap/screens/WorldMap.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventType.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progression/Globals.h"
#include "settings/Settings.h"
#include "tools/qa/screens/QaClient.h"

namespace grix {
namespace {

constexpr float kLoadSeconds = 2;
// The steps of the first worlds are won, so that the map shows done, next and locked steps with their paths.
constexpr int kWonSteps = 15;
// A pan from one end of the map to the other and back takes this many frames.
constexpr int kPanFrames = 600;

/// A frame of the campaign map at 540x960 with the shell over it: every place of the five worlds shown (cheat mode
/// makes them all visible), the first worlds won, and the camera panning from the first world to the last and
/// back, half-way out. The counters are CPU time per frame on the main thread, in ms, as in `BattleFrame`:
/// `median_ms` and `p99_ms` are our own, without the GL driver's calls; `total_median_ms` counts both.
/// `drawCalls` is the most of any frame.
void WorldMapFrame(benchmark::State& state) {
    const ConsoleSilence silence;
    QaClient& client = BenchClient();
    Globals& root = client.Root();
    root.settings->SetCheatMode(true);
    UserProgressionData& record = *root.userProgressionData;
    for (int step = 0; step < kWonSteps; ++step) {
        const std::string id = fmt::format("world{}_ms_00{}0", step / 6 + 1, step % 6 + 1);
        if (const LocationConfig* location = root.gameConfig->GetLocation(id, false)) {
            record.locations.CompleteEncounter(location, LiveEventType::Unknown, 0);
        }
    }
    SceneLoader::LoadScene("World", "world");
    QaClient::StepSeconds(kLoadSeconds);
    Ref<WorldMap> map = engine::Scene::FindComponent<WorldMap>();
    if (!map) {
        state.SkipWithError("The world scene has no map");
        return;
    }
    map->SetZoom(0.5f);
    map->ClampCamera();
    const Vector3 start = map->GetWorldCamera()->GetNode().Position();
    const WorldMapCameraView view = map->GetCameraView();
    const WorldMapCameraRange depth = WorldMapCamera::AllowedZ(view, start.y);

    FrameTimes times;
    int frame = 0;
    for ([[maybe_unused]] auto round : state) {
        const float phase = static_cast<float>(frame++ % kPanFrames) / kPanFrames;
        const float along = (1 - std::cos(phase * 2 * std::numbers::pi_v<float>)) / 2;
        times.BeginFrame();
        map->SetPosition(Vector3(start.x, start.y, depth.min + (depth.max - depth.min) * along));
        QaClient::Frame();
        engine::Display::DrawOffscreen();
        times.EndFrame();
    }
    times.Report(state);
    state.counters["markers"] = static_cast<double>(map->GetWorldLocationMarkers().size());
    state.SetLabel("median_ms and p99_ms are ours, the driver's calls on this thread left out");
}
BENCHMARK(WorldMapFrame)->Unit(benchmark::kMillisecond)->Iterations(1200)->MeasureProcessCPUTime();

}  // namespace
}  // namespace grix
