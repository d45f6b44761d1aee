#include <benchmark/benchmark.h>

#include "engine/EngineTypes.h"
#include "engine/assets/Assets.h"
#include "engine/render/Display.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"

namespace grix {
namespace {

/// A crowded battle: a backdrop, and twelve rows of seven units, each a tile, a creature and an outlined number.
std::string CrowdedBoard() {
    std::string nodes = R"(<Camera orthographic="true" orthographicSize="6.5" position="3 5.5 -10"/>
        <SpriteRenderer sprite="builtin:white" color="#1c2448" size="8 13" position="3 5.5 1"/>
        <ParticleSystem rate="200" startSpeed="2 4" prewarm="true" position="3 5.5 -1"/>)";
    for (int cell = 0; cell < 7 * 12; ++cell) {
        nodes += fmt::format(R"(<Node position="{} {} 0"><SpriteRenderer sprite="builtin:circle" color="#e55"/>
            <SpriteRenderer sprite="emoji:🦊" size="0.8"/><TextMesh text="{}" outlineWidth="2" position="-0.3 -0.3 0"/></Node>)",
                             cell % 7, cell / 7, cell);
    }
    return "<Node>" + nodes + "</Node>";
}

/// A whole frame at 540x960, the rasteriser's work included. It must stay below 16 ms on the software renderer.
void DrawFrame(benchmark::State& state) {
    engine::RegisterEngineTypes();
    engine::Display::OpenOffscreen();
    engine::Assets::AddFile("bench/board.xml", CrowdedBoard());
    engine::Instantiate(Required(engine::Assets::Load<Node>("bench/board.xml")));
    engine::FrameLoop::Step();
    engine::Display::DrawOffscreen();

    for ([[maybe_unused]] auto round : state) {
        engine::FrameLoop::Step();
        engine::Display::DrawOffscreen();
    }
    state.counters["drawCalls"] = engine::Display::LastFrame().drawCalls;
    engine::FrameLoop::Reset();
}
BENCHMARK(DrawFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

}  // namespace
}  // namespace grix
