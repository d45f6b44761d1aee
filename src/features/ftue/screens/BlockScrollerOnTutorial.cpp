#include "features/ftue/screens/BlockScrollerOnTutorial.h"

#include "base/Archive.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/ScrollView.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

void BlockScrollerOnTutorial::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, scroller);
}

void BlockScrollerOnTutorial::Init(MenuSystems& systems, Node* button) {
    menuSystems = &systems;
    backButton = button;
    hasBackButton = button != nullptr;
    blocking = false;
    if (scroller) {
        scroller->SetEnabled(true);
    }
}

bool BlockScrollerOnTutorial::IsDirectorShowingTutorial() const {
    const WorldMenu* shell = menuSystems != nullptr ? MenuOf(menuSystems->worldMenu, false) : nullptr;
    const WorldFtueTutorialManager* director = shell != nullptr ? shell->GetWorldFtueTutorialManager() : nullptr;
    // Its popup on the screen: a tutorial whose popup has closed and whose step waits for the player's move elsewhere
    // lights nothing here, and would hold the list and its back button until that move.
    return director != nullptr && director->IsShowingTutorialPopup();
}

void BlockScrollerOnTutorial::OnFrame() {
    if (menuSystems == nullptr) {
        return;
    }
    const bool showing = IsDirectorShowingTutorial();
    if (showing != blocking) {
        blocking = showing;
        if (scroller) {
            scroller->SetEnabled(!showing);
        }
    }
    if (hasBackButton) {
        if (Node* button = backButton.Get()) {
            button->SetActive(!showing);
        }
    }
}

}  // namespace grix
