/*
 * Times single frames of a long list built from markup. The template text is mounted as an asset,
 * instantiated under the stage's canvas and stepped until settled, and only then does the timed
 * loop scroll, step and draw it. Counts of layouts and text shapings are read on both sides of the
 * loop, so setup work stays out of the reported counters.
 */
#include <string>

#include <benchmark/benchmark.h>

#include "base/Require.h"
#include "engine/EngineTypes.h"
#include "engine/assets/Assets.h"
#include "engine/device/AppFolders.h"
#include "engine/render/Display.h"
#include "engine/render/text/ShapedText.h"
#include "engine/scene/FrameLoop.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/layout/Layout.h"

namespace grix {
namespace {

using namespace engine;

std::string LongListTemplate() {
    constexpr int kRowsOfTenNodes = 200;
    std::string rows;
    for (int row = 0; row < kRowsOfTenNodes; ++row) {
        // The row number fills each placeholder, so row 7 reads "Creature 7", "Power 70" and "x7",
        // and the rows differ in their text.
        rows += fmt::format(R"(<Well with="Row" height="72" padding="8" spacing="8">
                                 <Icon sprite="emoji:🦊" size="56 56"/>
                                 <Column flex="1"><Heading text="Creature {0}"/><Caption text="Power {0}0"/></Column>
                                 <Number text="x{0}"/><BlueButton text="Pick" width="100"/>
                               </Well>)",
                            row);
    }
    return fmt::format(R"(<Backdrop><ScrollList padding="16">{}</ScrollList></Backdrop>)", rows);
}

/// One frame of a list of 2,000 nodes that is being scrolled. The CPU column is the main thread's own time, the
/// handing of vertices to the driver included; the software rasteriser's threads show only in the wall time.
void UiFrame(benchmark::State& state) {
    RegisterEngineTypes();
    Assets::Mount(AppFolders::Package());
    Display::OpenOffscreen();
    Assets::AddFile("long_list.xml", LongListTemplate());
    Node& stage = Instantiate(Required(Assets::Load<Node>("ui/stage.xml")));
    Node& screen = Instantiate(Required(Assets::Load<Node>("long_list.xml")), stage.Find("Canvas"));
    ScrollView& list = Required(screen.GetComponentInChildren<ScrollView>());
    FrameLoop::StepFrames(2);

    // Both counts keep running from earlier work, so the loop's share is the difference. The
    // counters are totals over all iterations, not per frame.
    const auto rebuilds = Layout::RebuildCount();
    const auto shapings = ShapedText::ShapeCount();
    for (auto _ : state) {
        // A step of 0.001 crosses the range from 1 to 0 in about 1000 frames, then Repeat wraps
        // the position round so that the scrolling never stops at an end.
        list.SetVerticalPosition(Repeat(list.VerticalPosition() - 0.001f, 1));
        FrameLoop::Step();
        Display::DrawOffscreen();
    }

    int nodes = 0;
    screen.Visit([&nodes](Node&) { ++nodes; });
    state.counters["nodes"] = nodes;
    state.counters["drawCalls"] = Display::LastFrame().drawCalls;
    state.counters["layouts"] = static_cast<double>(Layout::RebuildCount() - rebuilds);
    state.counters["shapings"] = static_cast<double>(ShapedText::ShapeCount() - shapings);
    FrameLoop::Reset();
}
BENCHMARK(UiFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace grix
