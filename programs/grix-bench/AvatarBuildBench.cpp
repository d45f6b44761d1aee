#include <algorithm>
#include <array>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchClient.h"
#include "core/assets/GrixAssets.h"
#include "engine/render/Display.h"
#include "engine/scene/Node.h"
#include "presentation/hero/avatar/HeroGearCustomization.h"
#include "presentation/hero/avatar/HeroGearManager.h"
#include "progress/UserProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progression/Globals.h"
#include "tools/qa/screens/QaClient.h"

namespace grix {
namespace {

constexpr const char* kOtherHead = "item_gear_skald_head";

double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::ranges::sort(values);
    return values[values.size() / 2];
}

/// The battle's hero, built from the player's gear with its parts' bundles already open: each round puts on another
/// helmet, which assembles the whole avatar again (parts instantiated, merged onto one skeleton, baked into the
/// atlases), then changes the colour of its chest, which repaints it in place. The counters are the main thread's CPU
/// time in ms: `median_ms` for the full build, `recolour_ms` for the colour change, each from its loaded parts until
/// the avatar is built.
void AvatarBuild(benchmark::State& state) {
    const ConsoleSilence silence;
    QaClient& client = BenchClient();
    Globals& root = client.Root();
    HeroGearManager* manager = root.heroGearManager.Get();
    if (manager == nullptr || root.userProgressionData == nullptr) {
        state.SkipWithError("The client has no hero gear manager");
        return;
    }
    // Two looks that differ in a piece, so that each round loads and merges anew, and each in a second colour.
    std::array<EquipmentMap, 2> looks{root.userProgressionData->hero.GetEquipmentMapCopy(), {}};
    looks[1] = looks[0];
    looks[1].SetEquipmentInSlot(EquipmentSlot::Head, kOtherHead);
    const EquipmentMap& look = looks[0];

    Node& stage = Node::Create("AvatarBuildBench");
    HeroGearCustomization* avatar = manager->GetZozazForBattle(stage, look, GrixAssets::kIngameGroup);
    if (avatar == nullptr || !QaClient::StepUntil([avatar] { return avatar->HasBuilt(); }, 10)) {
        state.SkipWithError("The avatar was not built");
        return;
    }

    // The parts' loads answer in a later frame; what is timed is the assembly, from the loaded parts on.
    const auto timed = [avatar](const EquipmentMap& shown) {
        avatar->UpdateVisuals(shown);
        while (avatar->IsBuilding()) {
            QaClient::Frame();
        }
        return avatar->LastBuildMs();
    };
    std::vector<double> fullMs;
    std::vector<double> recolourMs;
    size_t round = 0;
    for ([[maybe_unused]] auto step : state) {
        const EquipmentMap& next = looks[++round % looks.size()];
        EquipmentMap recoloured = next;
        recoloured.SetVariantInSlot(EquipmentSlot::Body, 1);
        fullMs.push_back(timed(next));
        recolourMs.push_back(timed(recoloured));
    }
    state.counters["median_ms"] = Median(fullMs);
    state.counters["recolour_ms"] = Median(recolourMs);
    stage.Destroy();
    QaClient::Frame();
}
BENCHMARK(AvatarBuild)->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace
}  // namespace grix
