#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "FrameTimes.h"
#include "app/AppTypes.h"
#include "battle/definitions/TweakValues.h"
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
#include "progress/encounters/Encounter.h"
#include "progression/HeadlessGlobals.h"
#include "tools/headless/GameModeEncounters.h"
#include "tools/qa/shown/ShownBattle.h"

namespace grix {
namespace {

constexpr int kTeamPower = 5000;
constexpr float kFieldOfView = 36;
constexpr float kFarClip = 400;

/// A frame of a battle on screen at 540x960, as the battle scenes show it: the scene's camera and ground, both boards
/// filled by line-ups at a high team power, the simple bot playing both sides so that attacks, hits and deaths keep
/// running, and every view, effect and text drawn. The counters are CPU time per frame on the main thread, in ms:
/// `median_ms` and `p99_ms` are our own, which leaves out the time spent inside the GL driver's calls that draw,
/// stream, clear and wait (with the software renderer, its vertex and triangle set-up on this thread: see
/// `driver_median_ms`); `total_median_ms` and `total_p99_ms` count both. The software rasteriser's own threads are
/// never counted. `drawCalls` is the most of any frame.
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

    // The battle scenes' camera and ground.
    Node& cameraNode = Node::Create("GameCamera");
    cameraNode.SetTag("MainCamera");
    auto& camera = cameraNode.AddComponent<engine::Camera>();
    camera.fieldOfView = kFieldOfView;
    camera.nearClip = 1;
    camera.farClip = kFarClip;
    camera.backgroundColor = Color(0x23 / 255.0f, 0x30 / 255.0f, 0x4f / 255.0f);
    Node& ground = engine::Instantiate(Required(engine::Assets::Load<Node>("battle/scenery/battle_ground.xml")));
    const TweakValues& tweaks = *globals.tweakValues;
    GameCameraMover mover(&camera, tweaks.moveEase, tweaks.switchTargetsMoveEase, tweaks.defaultCameraPosition);

    // The campaign's most crowded opening among the first battles of each world's locations, each side's line-up
    // at a team power that fills its board.
    const GameConfig& content = *globals.gameConfig;
    std::shared_ptr<Encounter> crowded;
    std::string crowdedId;
    int most = -1;
    for (int world = 1; world <= 5; ++world) {
        for (int index = 1; index <= 6; ++index) {
            const LocationConfig* location = content.GetLocation(fmt::format("world{}_ms_00{}0", world, index), false);
            if (location == nullptr) {
                continue;
            }
            const BotEncounter made = GameModeEncounters::MakeAt(*location, 0, kTeamPower, content);
            if (made.encounter == nullptr) {
                continue;
            }
            ShownBattle probe(globals, made.encounter, mover, 7);
            for (int frame = 0; frame < 600 && !probe.Logic().AcceptsUserInput(Side::Player, false); ++frame) {
                probe.Logic().FixedUpdate();
                probe.Logic().PostFixedUpdate();
            }
            if (const int units = probe.UnitsOnBoards(); units > most) {
                most = units;
                crowded = made.encounter;
                crowdedId = location->id;
            }
        }
    }
    if (crowded == nullptr) {
        state.SkipWithError("The package has no campaign location");
        return;
    }

    int seed = 7;
    auto battle = std::make_unique<ShownBattle>(globals, crowded, mover, seed);
    for (int frame = 0; frame < 120; ++frame) {
        battle->Frame();  // the board fills and the first templates are made
    }
    int battles = 1;
    {
        FrameTimes times;
        for ([[maybe_unused]] auto round : state) {
            times.BeginFrame();
            battle->Frame();
            times.EndFrame();
            if (battle->IsOver()) {
                state.PauseTiming();
                battle.reset();
                battle = std::make_unique<ShownBattle>(globals, crowded, mover, ++seed);
                ++battles;
                state.ResumeTiming();
            }
        }
        times.Report(state);
    }
    state.counters["units"] = most;
    state.counters["battles"] = battles;
    state.SetLabel(crowdedId + ": median_ms and p99_ms are ours, the driver's calls on this thread left out");
    battle.reset();
    ground.Destroy();
    cameraNode.Destroy();
    engine::FrameLoop::Reset();
    HeadlessGlobals::Reset();
}
BENCHMARK(BattleFrame)->Unit(benchmark::kMillisecond)->Iterations(1800)->MeasureProcessCPUTime();

}  // namespace
}  // namespace grix
