// The in-game menu's ways out to the settings and to the pre-game screen, which it opens by their classes.
#include <memory>
#include <utility>

#include "base/Bind.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/settings/screens/SettingsMenu.h"
#include "presentation/battle/Main.h"
#include "presentation/battle/hud/IngameMenu.h"
#include "progress/encounters/Encounter.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

void IngameMenu::OnShowSettingsMenu() {
    Close(false);
    SettingsMenu* settingsMenu = menuSystems != nullptr ? menuSystems->GetSettingsMenu() : nullptr;
    if (settingsMenu == nullptr) {
        Close(true);
        return;
    }
    // Leaving the settings runs the pending undo action, which resumes the battle.
    settingsMenu->Show(Bind(this, [this] { Close(); }));
}

void IngameMenu::ShowPreGameMenuForRestart() {
    if (main == nullptr) {
        return;
    }
    const std::shared_ptr<Encounter> encounter = main->GetGameRoundValues().encounter;
    PreGameMenu* preGame = encounter != nullptr && menuSystems != nullptr ? menuSystems->GetPreGameMenu() : nullptr;
    if (preGame == nullptr) {
        // A battle without an encounter of the player's (a replay, a test level) starts again as it was.
        main->RestartLevel();
        return;
    }
    // The screen stands over the battle, which ends with this menu: a late answer then does nothing.
    preGame->Show(encounter,
                  Bind(this,
                       [this](std::shared_ptr<StartEncounterContext> context, std::shared_ptr<Encounter> started) {
                           main->LoadLevel(std::move(context), std::move(started));
                       }),
                  Bind(this, [this] { main->Quit(); }), {}, true, false);
}

}  // namespace grix
