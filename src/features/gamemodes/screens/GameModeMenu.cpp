/*
 * Carries a mode menu through its life: Init hides it and enters it with the world menu, Show
 * stores the callbacks of one showing, and the back button leads through Back to Close. Init has
 * to come first, because the modal entry, the sounds and the play path use the pointers it stores.
 * A successful start in the pre-game screen also ends in Close, but with the back action dropped
 * beforehand. The small icon component at the end swaps one blueprint instance under its locator.
 */
#include "features/gamemodes/screens/GameModeMenu.h"

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/GameMode.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/KeyboardInputUtil.h"
#include "core/engine/RenderUtil.h"
#include "core/engine/SceneNodeExtensions.h"
#include "engine/scene/Node.h"
#include "features/encounters/logic/EncounterProgression.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/worldmap/screens/WorldMap.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "presentation/sound/SoundPlayer.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalComponent.h"
#include "ui/framework/NotificationView.h"

namespace grix {

void GameModeMenu::Describe(Archive& archive) {
    GRIX_FIELDS(archive, toolTip, menuAssetBundleGroup);
    GRIX_METHODS(archive, OnBackButton, OnShowToolTipButton, OnHideToolTipButton, Back, Close);
}

void GameModeMenu::Init(MenuSystems& registry, SoundPlayer* sound, std::function<void()> closed) {
    menuSystems = &registry;
    soundPlayer = sound;
    onClose = std::move(closed);
    // Hidden directly, not through Close, which would play the exit sound and run `onClose` for a
    // menu that was not shown yet.
    GetNode().SetActive(false);
    SceneNodeExtensions::SetActiveNullSafe(toolTip.Get(), false);

    if (WorldMenu* worldMenu = registry.WorldMenu()) {
        // The world menu may ask this test after the component is gone. The token is checked
        // first, and only a living component has its node read.
        const LifeToken life = Life();
        worldMenu->RegisterPlayMenu(
            GetNode(), [life, this] { return life.IsAlive() && GetNode().IsActive(); },
            Bind(this, &GameModeMenu::Close));
    }
}

void GameModeMenu::Show(std::function<void()> back, BackTest test, BackHandler handler) {
    // All three callbacks are replaced at each showing, so a test or handler left from an earlier
    // one does not linger when the caller passes none.
    onBack = std::move(back);
    canBack = std::move(test);
    customBackHandler = std::move(handler);
    GetNode().SetActive(true);
    // The menu's own modal entry, which the template leaves to be added here, so that the back key reaches it.
    if (ModalComponent* modal = GetModalComponent(); modal != nullptr && menuSystems != nullptr) {
        modal->Add(menuSystems->modalManager);
    }
    if (soundPlayer != nullptr) {
        soundPlayer->OnEnterGameModeMenu();
    }
}

void GameModeMenu::OnBackButton() {
    // A custom handler takes the press whole: `canBack` is not asked, and the menu closes only if
    // the handler sees to it.
    if (customBackHandler) {
        // A copy: the handler may show the menu again with another.
        const BackHandler handler = customBackHandler;
        handler(*this);
        return;
    }
    // An empty test counts as consent.
    if (!canBack || canBack()) {
        Back();
    }
}

void GameModeMenu::Back() {
    // Forgotten before the close, so that a menu closed after its back does not go back twice; a back made with Bind
    // does nothing once its receiver is gone.
    CallOnce(onBack);
    Close();
}

void GameModeMenu::Close() {
    // A second Close ends here, so the exit sound, `onClose` and the unloading happen once for
    // each showing.
    if (!SceneNodeExtensions::IsAliveAndActive(this)) {
        return;
    }
    SceneNodeExtensions::SetActiveNullSafe(toolTip.Get(), false);
    // Hidden before `onClose` runs, so a callback that calls Close again stops at the check above.
    GetNode().SetActive(false);
    if (soundPlayer != nullptr) {
        soundPlayer->OnExitGameModeMenu();
    }
    CallIfSet(onClose);
    // The group goes last, after `onClose` has had its turn; an empty name means there is no group
    // to unload.
    if (!menuAssetBundleGroup.empty()) {
        GrixAssets::UnloadAssetBundleGroup(menuAssetBundleGroup);
    }
}

bool GameModeMenu::IsShowing() const {
    return GetNode().IsActive();
}

void GameModeMenu::OnShowToolTipButton() {
    SceneNodeExtensions::SetActiveNullSafe(toolTip.Get(), true);
}

void GameModeMenu::OnHideToolTipButton() {
    SceneNodeExtensions::SetActiveNullSafe(toolTip.Get(), false);
}

ModalComponent* GameModeMenu::GetModalComponent() {
    // Looked up at first use and then kept. A lookup that finds nothing leaves the reference
    // empty, so the next call looks again.
    if (!modalComponent) {
        modalComponent = OptionalRef<ModalComponent>(GetNode().GetComponent<ModalComponent>());
    }
    return modalComponent.Get();
}

std::string GameModeMenu::GetUiTrackingId() {
    const ModalComponent* modal = GetModalComponent();
    return modal != nullptr ? modal->trackingId : std::string();
}

void GameModeMenu::AddSubModal(Node& subModal, std::function<void()> closeCallback) {
    // Without menu systems, or without a modal component on the node, the sub-modal is not entered
    // and its callback is dropped without being run.
    if (menuSystems == nullptr) {
        return;
    }
    if (ModalComponent* modal = GetModalComponent()) {
        menuSystems->modalManager.AddSubModal(*modal, subModal, std::move(closeCallback));
    }
}

void GameModeMenu::OnPlay(std::shared_ptr<Encounter> encounter, Settings* settings, UserProgression& userProgression,
                          std::function<void()> onWillPlay, std::function<void()> onCheatComplete) {
    if (!encounter || menuSystems == nullptr) {
        return;
    }
    // The cheat needs settings, cheat mode and the held key together. It returns before the
    // pre-game screen, so `onWillPlay` does not run on this path.
    if (settings != nullptr && settings->IsCheatMode() && KeyboardInputUtil::ControlActive()) {
        CheatCompleteEncounter(encounter, userProgression);
        // Runs whatever the outcome of the cheat; errors reach only the QA notification.
        CallIfSet(onCheatComplete);
        return;
    }
    PreGameMenu* preGame = menuSystems->GetPreGameMenu();
    if (preGame == nullptr) {
        return;
    }
    preGame->Show(encounter,
                  Bind(this,
                       [this, onWillPlay = std::move(onWillPlay)](std::shared_ptr<StartEncounterContext> context,
                                                                  std::shared_ptr<Encounter> started) {
                           // Runs while the menu is still showing, before the close below hides
                           // it.
                           CallIfSet(onWillPlay);
                           // The battle comes next: the game-modes screen is not shown again before it.
                           onBack = {};
                           Close();
                           // Loading comes last, so the menu is hidden and its bundle group let go
                           // before the level starts to load.
                           WorldMap::LoadLevel(std::move(context), std::move(started));
                       }),
                  {}, {}, false, false);
}

void GameModeMenu::CheatCompleteEncounter(const std::shared_ptr<Encounter>& encounter,
                                          UserProgression& userProgression) {
    // Both answers are bound to this component and do nothing once it is gone. Success is silent;
    // either error is shown with its code.
    userProgression.encounterProgression->Cheat_StartAndCompleteEncounter(
        encounter,
        Bind(this,
             [this](const std::optional<StartEncounterResponse>&, const MaybeError& error) {
                 if (error) {
                     ShowQaError("Failed to cheat start location\n" + error->ErrorCode());
                 }
             }),
        Bind(this,
             [this](const MaybeError& error, const std::optional<CompleteEncounterResponse>&) {
                 if (error) {
                     ShowQaError("Failed to cheat complete location\n" + error->ErrorCode());
                 }
             }),
        true, true, true);
}

void GameModeMenu::ShowQaError(const std::string& text) const {
    static constexpr float kQaErrorSeconds = 10;
    // Without menu systems or a notification view the text is dropped.
    if (NotificationView* notifications = menuSystems != nullptr ? menuSystems->NotificationView() : nullptr) {
        notifications->ShowQaErrorNotification(text, kQaErrorSeconds);
    }
}

void GameModeIcon::Describe(Archive& archive) {
    GRIX_FIELDS(archive, locator);
}

void GameModeIcon::SetGameMode(GameMode gameMode, int tier, const MenuSetup& menuSetup) {
    Place(menuSetup.GetGameModeIconBlueprint(gameMode, tier));
}

void GameModeIcon::SetUnknownGameMode(const MenuSetup& menuSetup) {
    Place(menuSetup.legendaryDiscoveryIcon.Get());
}

void GameModeIcon::Place(const Node* blueprint) {
    // The old icon goes first, so a null blueprint leaves the place empty instead of showing the
    // icon of the mode before.
    RenderUtil::DestroyChildren(locator.Get());
    if (blueprint != nullptr) {
        engine::Instantiate(*blueprint, locator.Get());
    }
}

}  // namespace grix
