/*
 * Steps a list of timed dialogs through one index and one clock. SetupDialogs builds a popup slot
 * per dialog, FixedUpdate advances the clock and opens or closes the current popup, and
 * OnDialogClicked, the callback handed to Show, moves the index on. The popup list and the dialog
 * list share their indices. Init has to come before SetupDialogs, or the dialogs run through on
 * their delays with no popups and no skip button.
 */
#include "presentation/intro/CutSceneTextPlayer.h"

#include "base/Bind.h"
#include "core/engine/RenderUtil.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/Button.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "ui/framework/MenuCanvas.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

CutSceneTextPlayer::CutSceneTextPlayer() = default;

// The button hangs under the menu canvas, not under this player, so it has to be destroyed
// explicitly.
CutSceneTextPlayer::~CutSceneTextPlayer() {
    tutorialPopups.clear();
    if (Node* button = fullScreenButton.Get()) {
        button->Destroy();
    }
}

void CutSceneTextPlayer::Init(MenuSystems& menus, const MenuSetup& setup, HeroGearManager* gearManager,
                              std::function<void()> onSkip) {
    menuSystems = &menus;
    menuSetup = &setup;
    heroGearManager = gearManager;
    onFullScreenButton = std::move(onSkip);
}

void CutSceneTextPlayer::SetupDialogs(const std::vector<IntroSetup::Dialog>& newDialogs, const std::string& prefix) {
    tutorialPopups.clear();
    dialogs = newDialogs;
    for (size_t index = 0; index < dialogs.size(); ++index) {
        const MetaTutorial* tutorial = dialogs[index].metaTutorial.Get();
        if (tutorial == nullptr || menuSystems == nullptr) {
            // An empty slot keeps popup and dialog indices equal. Funnel ids count list positions
            // too: with prefix "boss_intro_" and no tutorial at index 1, the ids are
            // "boss_intro_0" and "boss_intro_2".
            tutorialPopups.push_back(nullptr);
            continue;
        }
        tutorialPopups.push_back(std::make_unique<BasicPopupContainer>(
            tutorial, *menuSystems, *menuSetup, heroGearManager, prefix + std::to_string(index)));
    }
    timeSpent = 0;
    currentPopup = 0;
    // A button left from the previous set is kept, so consecutive sets share one. Testing
    // menuSystems covers menuSetup as well, since Init sets both together.
    if (!fullScreenButton && menuSystems != nullptr && menuSetup->introSkipButton) {
        Node* parent = menuSystems->menuCanvas.safeCanvas.Get();
        if (Node* button = RenderUtil::InstantiateBlueprint(menuSetup->introSkipButton.Get(), parent)) {
            fullScreenButton = button;
            if (auto* control = button->GetComponentInChildren<engine::Button>(true)) {
                control->onClick.Subscribe(this, &CutSceneTextPlayer::OnFullScreenButtonClicked);
            }
        }
    }
}

BasicPopupContainer* CutSceneTextPlayer::GetPopup(int index) const {
    // Callers rely on the null past the end: after the last of three dialogs currentPopup is 3,
    // and Close still asks for that popup.
    if (index < 0 || index >= static_cast<int>(tutorialPopups.size())) {
        return nullptr;
    }
    return tutorialPopups[static_cast<size_t>(index)].get();
}

void CutSceneTextPlayer::FixedUpdate(float stepSeconds) {
    if (currentPopup < static_cast<int>(dialogs.size())) {
        const IntroSetup::Dialog& dialog = dialogs[static_cast<size_t>(currentPopup)];
        BasicPopupContainer* popup = GetPopup(currentPopup);
        if (timeSpent < dialog.delay) {
            timeSpent += stepSeconds;
            if (timeSpent >= dialog.delay) {
                ShowNextPopup();
            }
        } else if (popup == nullptr) {
            // Nothing to show: the dialog counts as closed once its delay has passed.
            ShowNextPopup();
        } else if (!popup->IsOpen()) {
            // Asked again on every step until it opens.
            timeSpent += stepSeconds;
            if (timeSpent >= dialog.delay) {
                ShowNextPopup();
            }
        } else if (dialog.duration > 0) {
            // The clock counts from the start of the delay, not from the opening: with delay 1 and
            // duration 2 the popup closes once timeSpent exceeds 3.
            timeSpent += stepSeconds;
            if (timeSpent > dialog.delay + dialog.duration) {
                popup->CloseAndTrack();
            }
        }
    }
    const bool backDown = engine::Input::GetKey(engine::KeyCode::Escape);
    // Acts on the release: a key held for several steps skips once, on the first step that finds
    // it up. The flag is stored and the callback copied beforehand, and nothing is touched
    // afterwards, because the callback may change this player.
    if (backButtonDown && !backDown && onFullScreenButton) {
        backButtonDown = backDown;
        std::function<void()> skip = onFullScreenButton;
        skip();
        return;
    }
    backButtonDown = backDown;
}

// Shows the dialog at currentPopup; the index moves on when that dialog closes, not here.
void CutSceneTextPlayer::ShowNextPopup() {
    BasicPopupContainer* popup = GetPopup(currentPopup);
    if (popup == nullptr) {
        OnDialogClicked();
        return;
    }
    // The cut scene goes on behind its dialogs, and its skip button stays in reach.
    popup->Show(Bind(this, &CutSceneTextPlayer::OnDialogClicked), [popup] { popup->DisableInputBlocker(true); });
    popup->DisableInputBlocker(true);
}

void CutSceneTextPlayer::OnDialogClicked() {
    if (currentPopup >= static_cast<int>(dialogs.size())) {
        return;
    }
    const IntroSetup::Dialog& closed = dialogs[static_cast<size_t>(currentPopup)];
    ++currentPopup;
    if (currentPopup >= static_cast<int>(dialogs.size())) {
        return;
    }
    // A timed dialog hands its remainder to the next one. With delay 1 and duration 2, closing at
    // 3.02 leaves 0.02 towards the next delay, while closing early at 2 leaves -1, so the next
    // dialog still keeps its place in the schedule. Without a duration the clock restarts at 0.
    timeSpent = closed.duration == 0 ? 0 : timeSpent - (closed.delay + closed.duration);
}

void CutSceneTextPlayer::OnFullScreenButtonClicked() {
    if (onFullScreenButton) {
        std::function<void()> skip = onFullScreenButton;
        skip();
    }
}

bool CutSceneTextPlayer::IsDone() const {
    return !dialogs.empty() && currentPopup >= static_cast<int>(dialogs.size());
}

// The menus and the skip callback from Init stay, so SetupDialogs can be called again without
// another Init.
void CutSceneTextPlayer::Reset() {
    tutorialPopups.clear();
    dialogs.clear();
    timeSpent = 0;
    currentPopup = 0;
    if (Node* button = fullScreenButton.Get()) {
        button->Destroy();
    }
    fullScreenButton = nullptr;
}

void CutSceneTextPlayer::Close() {
    // The whole dialog goes: closing its part would show the dialog's next part, which nothing would then close.
    if (BasicPopupContainer* popup = GetPopup(currentPopup); popup != nullptr && popup->IsOpen()) {
        popup->Destroy();
    }
    if (Node* button = fullScreenButton.Get()) {
        button->Destroy();
    }
    fullScreenButton = nullptr;
}

}  // namespace grix
