// The battle driver's post-game screens, which it builds, tells of the round's end and closes by their classes.
#include "engine/scene/Node.h"
#include "features/postgame/screens/PostGameMenu.h"
#include "features/postgame/screens/PostGamePresenter.h"
#include "presentation/battle/Main.h"
#include "progression/Globals.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

// Keeps one presenter at a time: the old one is destroyed before the next is added to the same
// node. globals, settings and gameConfig must be set by now, as they are dereferenced unchecked.
void Main::ReplacePostGamePresenter() {
    if (postGamePresenter) {
        postGamePresenter->DestroyComponent();
    }
    PostGamePresenter& presenter = GetNode().AddComponent<PostGamePresenter>();
    presenter.Init(menuSystems, *this, globals->userProgression.get(), *settings, *gameConfig, soundPlayer,
                   globals->soundSetup(), gameViews.get());
    postGamePresenter = &presenter;
}

void Main::ClosePostGamePresenter() {
    if (!postGamePresenter) {
        return;
    }
    postGamePresenter->Close();
    postGamePresenter->DestroyComponent();
    // Cleared so that later round events are skipped and do not reach a destroyed component.
    postGamePresenter = nullptr;
}

void Main::ClosePostGameMenu() {
    // Neither the globals nor the menu is created here; if one is missing, there is nothing to
    // close.
    Globals* root = Globals::GetDontCreate();
    if (PostGameMenu* menu =
            root != nullptr && root->menuSystems ? root->menuSystems->GetPostGameMenu(false) : nullptr) {
        menu->Close();
    }
}

// Like the two notifications below, this is dropped when no presenter exists.
void Main::PostGameOnStartRefused(bool endRefused) {
    if (postGamePresenter) {
        postGamePresenter->OnStartRefused(gameRoundValues.encounter, endRefused);
    }
}

void Main::PostGameOnResultDecided() {
    if (postGamePresenter) {
        postGamePresenter->OnGameResultDecided(gameEndData);
    }
}

void Main::PostGameOnGameEnd() {
    if (postGamePresenter) {
        postGamePresenter->OnGameEnd(gameEndData);
    }
}

}  // namespace grix
