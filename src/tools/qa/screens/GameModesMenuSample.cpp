#include "app/Globals.h"
#include "base/Require.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "services/GameServices.h"
#include "settings/Settings.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleMapScene.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {
namespace {

/// The play area on its list of game modes, over the shell and the map behind it, with the map's first-time tutorials
/// held back (their own samples show them); closing it closes the shell and the top bar and leaves the map.
class PlayAreaView : public IMenuView {
public:
    void Close() override {
        if (shell != nullptr) {
            shell->Close();
        }
        if (topBar != nullptr) {
            topBar->Close();
        }
        SampleMapScene::Leave();
        if (settings != nullptr) {
            settings->SetDisableTutorials(tutorialsWereHeldBack);
        }
    }
    bool IsOpen() const override {
        return screen != nullptr && screen->IsShowingDisplayMode(GameModesMenu::DisplayMode::GameModeScreen);
    }

    WorldMenu* shell = nullptr;
    TopBar* topBar = nullptr;
    GameModesMenu* screen = nullptr;
    Settings* settings = nullptr;
    bool tutorialsWereHeldBack = false;
};

PlayAreaView& View() {
    static auto* view = new PlayAreaView();
    return *view;
}

/// The shell's play screen on the list of game modes, as Play from the map opens it.
GameModesMenu& ShowGameModes(ScreenSampleContext& context) {
    PlayAreaView& view = View();
    view.settings = &Required(context.client.settings);
    view.tutorialsWereHeldBack = view.settings->IsSuppressingTutorials();
    view.settings->SetDisableTutorials(true);
    if (context.client.gameServices != nullptr) {
        context.client.gameServices->SyncWarningReceived();
    }
    SampleMapScene::Load();
    view.shell = context.menus.GetWorldMenu();
    view.topBar = context.menus.GetTopBar();
    view.shell->Show(nullptr);
    view.shell->ShowPlay(true, false, WorldMenu::DisplayMode::GameModeScreen);
    view.topBar->Show();
    view.screen = &Required(context.menus.GetMainNavigationMenus()->GetPlayArea(), "the main navigation's play area");
    // The sections load as the list shows; their refresh once a second fills their clocks.
    QaClient::StepSeconds(1.1f);
    return *view.screen;
}

/// The sample player's list of game modes: the posters of the running live events, the campaign, and a slot for each
/// mode, open with its section or locked with what it waits for.
const ScreenSampleRegistration gameModesMenu({.name = "GameModesMenu",
                                              .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                  ShowGameModes(context);
                                                  return View();
                                              }});

// The campaign's panel opens the map, which leaves the list; the sections open their modes.
const TourStepRegistration gameModesMenuTour({.screen = "GameModesMenu"});

}  // namespace
}  // namespace grix
