#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "BenchClient.h"
#include "engine/render/Display.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// Long enough for a closed screen's close animation and for the stack to drop it.
constexpr float kCloseSeconds = 0.6f;

QaClient& Client() {
    return BenchClient();
}

/// Milliseconds from the request to the first frame that shows the screen, drawn.
double Show(const ScreenSample& sample) {
    const auto start = std::chrono::steady_clock::now();
    ScreenSampleContext context = Client().Context();
    IMenuView& screen = sample.show(context);
    QaClient::Frame();
    engine::Display::DrawOffscreen();
    const double milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!screen.IsOpen()) {
        throw std::runtime_error(fmt::format("{} did not open", sample.name));
    }
    screen.Close();
    return milliseconds;
}

/// The time to show a screen in its sample state: `first_ms` the first time, when it is made from its template, and
/// `again_ms` when it is shown again after it closed; the time column is the two together. The screen's sample comes
/// from the registry of `grix-qa screens`.
void MenuOpen(benchmark::State& state, const char* screen) {
    const ConsoleSilence silence;
    MenuSystems& menus = Client().Menus();
    const ScreenSample* sample = ScreenSamples::Find(screen);
    if (sample == nullptr) {
        state.SkipWithError(fmt::format("{} has no screen sample", screen).c_str());
        return;
    }
    double first = 0;
    double again = 0;
    for (auto _ : state) {
        // Every closed menu is destroyed, so that the next show makes its screen from the template.
        for (IMenu* menu : std::vector<IMenu*>(menus.CreatedMenus())) {
            if (menu->GetSceneNode() != nullptr && !menu->IsOpen()) {
                menu->Release();
            }
        }
        QaClient::StepSeconds(kCloseSeconds);
        const double firstTime = Show(*sample);
        QaClient::StepSeconds(kCloseSeconds);
        const double againTime = Show(*sample);
        QaClient::StepSeconds(kCloseSeconds);
        first += firstTime;
        again += againTime;
        state.SetIterationTime((firstTime + againTime) / 1000);
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["first_ms"] = first / iterations;
    state.counters["again_ms"] = again / iterations;
}

// One line for each screen, by the name of its sample.
#define GRIX_MENU_OPEN(screen) \
    BENCHMARK_CAPTURE(MenuOpen, screen, #screen)->Unit(benchmark::kMillisecond)->UseManualTime()

GRIX_MENU_OPEN(MessagePopup);
GRIX_MENU_OPEN(QuitPopup);
GRIX_MENU_OPEN(ItemCard);
GRIX_MENU_OPEN(UnitInfoPopup);
GRIX_MENU_OPEN(PostGameMenu);
GRIX_MENU_OPEN(PreGameMenu);
GRIX_MENU_OPEN(UnitSelectMenu);
GRIX_MENU_OPEN(EnergyPopup);
GRIX_MENU_OPEN(WorldCompletedPopup);
GRIX_MENU_OPEN(UnitProfileMenu);
GRIX_MENU_OPEN(AbilityCard2);
GRIX_MENU_OPEN(CollectionMenu);
GRIX_MENU_OPEN(LootOpeningMenu);
GRIX_MENU_OPEN(LootNodePopup);
GRIX_MENU_OPEN(SettingsMenu);
GRIX_MENU_OPEN(PurchasePopup);

}  // namespace
}  // namespace grix
