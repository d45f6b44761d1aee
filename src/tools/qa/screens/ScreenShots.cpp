#include "tools/qa/screens/ScreenShots.h"

#include <algorithm>
#include <exception>

#include <fmt/format.h>

#include "engine/render/Display.h"
#include "engine/render/Screen.h"
#include "engine/scene/Node.h"
#include "features/ftue/logic/FtueProgression.h"
#include "progress/ftue/FtueStep.h"
#include "progression/UserProgression.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// Long enough for a closed screen's own close animation, so that the next picture shows only its screen.
constexpr float kCloseSeconds = 0.6f;
constexpr float kResizeSeconds = 0.2f;
/// Long enough for the notifications of the login to have gone, so that they cover no picture.
constexpr float kLoginNotificationsSeconds = 6;

}  // namespace

ScreenShots::ScreenShots(QaClient& qaClient, Options shotOptions) : client(qaClient), options(std::move(shotOptions)) {}

int ScreenShots::Run() {
    std::filesystem::create_directories(options.outFolder);
    for (const ModalManager::LayerStack& entry : client.Menus().modalManager.Stack()) {
        base.push_back(entry.layer.Get());
    }
    // The samples show a player past the first tutorials of the map, which would otherwise cover the screens they
    // point at; the tutorial director's own samples open theirs.
    FtueProgression& ftue = *client.Progression().ftueProgression;
    for (const FtueStep step :
         {FtueStep::CollectionTutorial, FtueStep::FreeChestTutorial, FtueStep::FreeChestTutorialStore}) {
        ftue.SetStepCompleted(step, true);
    }
    QaClient::StepSeconds(kLoginNotificationsSeconds);
    int failed = 0;
    int shown = 0;
    for (const glm::ivec2& size : options.sizes) {
        engine::Screen::SetSize(size.x, size.y);
        QaClient::StepSeconds(kResizeSeconds);
        for (const ScreenSample* sample : ScreenSamples::All()) {
            if (!sample->name.starts_with(options.only)) {
                continue;
            }
            const std::string fault = Shoot(*sample, size);
            ++shown;
            failed += fault.empty() ? 0 : 1;
            client.Print("{} at {}x{}: {}\n", sample->name, size.x, size.y, fault.empty() ? "ok" : fault);
        }
    }
    client.Print("{} pictures in {}, {} failed\n", shown, options.outFolder.string(), failed);
    return failed;
}

std::string ScreenShots::Shoot(const ScreenSample& sample, glm::ivec2 size) {
    const int errorsBefore = client.ErrorCount();
    std::string fault;
    try {
        ScreenSampleContext context = client.Context();
        IMenuView& screen = sample.show(context);
        QaClient::StepSeconds(sample.settleSeconds);
        if (!screen.IsOpen()) {
            fault = "the screen closed again before its picture";
        } else {
            const std::filesystem::path file =
                options.outFolder / fmt::format("{}_{}x{}.png", sample.name, size.x, size.y);
            engine::Display::Capture().SavePng(file.string());
        }
    } catch (const std::exception& exception) {
        fault = fmt::format("cannot be shown: {}", exception.what());
    }
    CloseAllButTheBase();
    const std::vector<std::string> errors = client.ErrorsSince(errorsBefore);
    if (!errors.empty()) {
        fault +=
            fmt::format("{}{} errors logged, the first: {}", fault.empty() ? "" : "; ", errors.size(), errors.front());
    }
    return fault;
}

void ScreenShots::CloseAllButTheBase() {
    MenuSystems& menus = client.Menus();
    menus.CloseAllTooltips();
    menus.CloseAllMiscMenus();
    for (const ModalManager::LayerStack& entry : menus.modalManager.Stack()) {
        Node* layer = entry.layer.Get();
        if (layer != nullptr && std::ranges::find(base, layer) == base.end()) {
            layer->SetActive(false);
        }
    }
    menus.modalManager.UpdateModalStack();
    QaClient::StepSeconds(kCloseSeconds);
}

}  // namespace grix
