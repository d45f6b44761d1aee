#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/Loader.h"
#include "base/Require.h"
#include "core/engine/SceneLoader.h"
#include "engine/assets/SceneLoading.h"
#include "engine/scene/Scene.h"
#include "features/worldmap/screens/WorldMap.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "settings/Settings.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {
namespace {

/// Game time within which the map's scene and its worlds' grounds have loaded.
constexpr float kMapLoadSeconds = 30;
/// The map's own opening: its camera's flight to the player's step and its markers' first states.
constexpr float kMapSettleSeconds = 1.5f;

/// The shell over the campaign map, which it loads as the game does on the way to the map, with the map's first-time
/// tutorials held back (their own samples show them); closing it closes the shell and the top bar, leaves the map for
/// an empty scene, as the loader would on the way to a battle, and lets the tutorials show again.
class ShellOverTheMap : public IMenuView {
public:
    void Close() override {
        if (shell != nullptr) {
            shell->Close();
        }
        if (topBar != nullptr) {
            topBar->Close();
        }
        SceneLoader::LoadScene("Empty", "loader");
        QaClient::StepSeconds(0.1f);
        if (settings != nullptr) {
            settings->SetDisableTutorials(tutorialsWereHeldBack);
        }
    }
    bool IsOpen() const override { return shell != nullptr && shell->IsOpen(); }

    WorldMenu* shell = nullptr;
    TopBar* topBar = nullptr;
    Settings* settings = nullptr;
    bool tutorialsWereHeldBack = false;
};

ShellOverTheMap& View() {
    static auto* view = new ShellOverTheMap();
    return *view;
}

/// Loads the map and the ground of each world beside it.
void LoadTheMap() {
    SceneLoader::LoadScene("World", std::string(SceneLoaderUtil::kBundleGroup));
    std::vector<std::shared_ptr<engine::SceneLoad>> loads;
    for (const std::string& area : Loader::worldScenes) {
        loads.push_back(
            SceneLoader::LoadSceneAsync(area, engine::LoadSceneMode::Additive, SceneLoaderUtil::kBundleGroup));
    }
    const auto loaded = [&loads] {
        const bool areas =
            std::ranges::all_of(loads, [](const auto& load) { return load == nullptr || load->IsDone(); });
        return areas && engine::Scene::FindComponent<WorldMap>() != nullptr;
    };
    if (!QaClient::StepUntil(loaded, kMapLoadSeconds)) {
        throw std::runtime_error("the map's scenes did not load");
    }
    QaClient::StepSeconds(kMapSettleSeconds);
}

// The shell as the player first sees it: on the play screen over the campaign, the top bar above it.
const ScreenSampleRegistration worldMenu({.name = "WorldMenu", .show = [](ScreenSampleContext& context) -> IMenuView& {
                                              ShellOverTheMap& view = View();
                                              view.settings = &Required(context.client.settings);
                                              view.tutorialsWereHeldBack = view.settings->IsSuppressingTutorials();
                                              view.settings->SetDisableTutorials(true);
                                              LoadTheMap();
                                              view.shell = context.menus.GetWorldMenu();
                                              view.topBar = context.menus.GetTopBar();
                                              view.shell->Show(nullptr);
                                              view.shell->ShowPlay(true, false,
                                                                   WorldMenu::DisplayMode::CampaignOverlay);
                                              view.topBar->Show();
                                              return view;
                                          }});

// Each bottom button whose screen exists is tapped from the map: a later screen adds its button's name here
// ("Store", "Team", "Guild").
const TourStepRegistration worldMenuTour({.screen = "WorldMenu", .opens = {"Store", "Team"}});

}  // namespace
}  // namespace grix
