/*
 * Runs a battle's pause menu around one piece of state, `onClose`, the callback that undoes the
 * caller's pause. Init wires the menu to the services and builds the cheat buttons, InitGame
 * points it at a battle, and Show stores the callback and opens the menu as a modal. Close(true)
 * hides the menu and uses the callback up, while Close(false) hides it and keeps the callback, so
 * that Quit can ask its question with the pause still in force. OnMenuRelease drops the battle's
 * pointers, which is why handlers test them for null when they run.
 */
#include "presentation/battle/hud/IngameMenu.h"

#include "base/Archive.h"
#include "base/Bind.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameLogic.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "features/ftue/logic/FtueProgression.h"
#include "platform/crash/LogUploadManager.h"
#include "presentation/battle/Main.h"
#include "presentation/sound/SoundPlayer.h"
#include "progress/UserProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/ModalManager.h"

namespace grix {
namespace {

void SetActive(const OptionalRef<Node>& node, bool active) {
    if (Node* target = node.Get()) {
        target->SetActive(active);
    }
}

}  // namespace

void IngameMenu::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, cheatButtonBlueprint, quitButton, settingsButton, cheatButtonsContainer, levelState);
    GRIX_METHODS(archive, Resume, Quit, OnShowSettingsMenu);
}

void IngameMenu::Init(MenuSystems& registry, Settings* gameSettings, UserProgression* progression,
                      LogUploadManager* logUploads) {
    menuSystems = &registry;
    settings = gameSettings;
    userProgression = progression;
    logUploadManager = logUploads;
    // The handlers read `main` and `gameLogic` when pressed, not here, so buttons made once serve
    // whichever battle InitGame has set by then.
    AddCheatButton("BOT", [this] {
        Close(true);
        if (main != nullptr) {
            main->StartOrToggleBot(nullptr, false);
        }
    });
    AddCheatButton("RESTART", [this] {
        Close(true);
        AskToRestart();
    });
    AddCheatButton("NEXT LEVEL", [this] {
        if (main != nullptr) {
            main->CheatCompleteEncounterAndStartNext();
        }
    });
    AddCheatButton("ADD MOVE", [this] {
        Close(true);
        if (main != nullptr) {
            main->Cheat_AddMove();
        }
    });
    AddCheatButton("WIN", [this] {
        Close(true);
        if (gameLogic != nullptr) {
            gameLogic->CheatWin();
        }
    });
    AddCheatButton("DIE", [this] {
        Close(true);
        if (gameLogic != nullptr) {
            gameLogic->CheatLose();
        }
    });
}

void IngameMenu::AddCheatButton(std::string_view header, std::function<void()> onPress) {
    Node* button = RenderUtil::InstantiateBlueprint(cheatButtonBlueprint.Get(), cheatButtonsContainer.Get());
    if (button == nullptr) {
        return;
    }
    if (auto* label = button->GetComponentInChildren<engine::Label>(true)) {
        label->SetText(header);
    }
    if (auto* control = button->GetComponent<engine::Button>()) {
        control->onClick.Subscribe(this, [press = std::move(onPress)] { press(); });
    }
}

void IngameMenu::InitGame(Main* driver, GameLogic* logic, SoundPlayer* sounds) {
    main = driver;
    gameLogic = logic;
    soundPlayer = sounds;
}

void IngameMenu::Show(const std::string& locationText, std::function<void()> onHide) {
    // A callback still held from a Close(false) is replaced here without being run.
    onClose = std::move(onHide);
    shownOnFrame = engine::Time::FrameCount();
    // Set before the modal appears, so that it opens with the right buttons; OnFrame repeats it,
    // so a switch of cheat mode shows while the menu is open.
    UpdateVisibleButtons();
    if (soundPlayer != nullptr) {
        soundPlayer->OnIngameMenuOpen();
    }
    if (engine::Label* text = levelState.Get()) {
        text->SetText(locationText);
    }
    menuSystems->modalManager.Show(*this, std::string(uiTrackingId), 0, false, true, false, false,
                                   ModalGroup::SlideUps);
}

void IngameMenu::Close(bool backToGame) {
    // A back press may have left a close waiting for the next frame. Stopping it keeps that one
    // from closing the menu a second time when a button was quicker.
    closeRoutine.Stop();
    if (backToGame && onClose) {
        // Moved out and the member emptied before the call, so the callback runs once even if it
        // leads back into Close, and a callback that a new Show stores meanwhile is not wiped
        // afterwards. The explicit nullptr is needed because a moved-from std::function may hold
        // anything.
        const std::function<void()> undo = std::move(onClose);
        onClose = nullptr;
        undo();
    }
    if (soundPlayer != nullptr) {
        soundPlayer->OnPopupClose();
    }
    GetNode().SetActive(false);
}

void IngameMenu::OnModalBackButtonPressed(bool& consume) {
    // Set before the early return, so the press counts as consumed even when the menu stays open.
    consume = true;
    // The press that opened the menu, seen again by the menus later in the same frame, leaves it open.
    if (engine::Time::FrameCount() == shownOnFrame) {
        return;
    }
    closeRoutine = StartRoutine(CloseNextFrame());
}

engine::Routine IngameMenu::CloseNextFrame() {
    // Back acts as Resume does, one frame later: for the rest of the frame of the press the menu
    // is still open.
    co_await engine::Wait::NextFrame();
    Close(true);
}

void IngameMenu::OnMenuRelease() {
    // The per-frame ShowsQuitButton and the button handlers read both pointers, so they must not
    // outlast the battle.
    main = nullptr;
    gameLogic = nullptr;
}

void IngameMenu::OnFrame() {
    UpdateVisibleButtons();
}

// The order of the tests decides. Cheat mode or no battle shows the button, missing progression
// hides it, and a location's tutorial level hides it even after the first location is completed;
// otherwise that completion shows it. `settings` must not be null here, which UpdateVisibleButtons
// checks before it calls.
bool IngameMenu::ShowsQuitButton() const {
    if (settings->IsCheatMode()) {
        return true;
    }
    if (gameLogic == nullptr) {
        return true;
    }
    if (userProgression == nullptr) {
        return false;
    }
    if (userProgression->ftueProgression->IsLevelALocationTutorialLevel(gameLogic->level)) {
        return false;
    }
    return userProgression->userProgressionData.locations.FirstLocationCompleted();
}

void IngameMenu::UpdateVisibleButtons() {
    if (settings == nullptr) {
        return;
    }
    const bool cheats = settings->IsCheatMode();
    SetActive(cheatButtonsContainer, cheats);
    if (engine::Label* text = levelState.Get()) {
        text->GetNode().SetActive(cheats);
    }
    SetActive(quitButton, ShowsQuitButton());
}

void IngameMenu::Quit() {
    // Keeps the callback, so the battle stays paused behind the question; both answers end in
    // Close(true), which lifts the pause.
    Close(false);
    if (soundPlayer != nullptr) {
        soundPlayer->OnIngameMenuOpen();
    }
    MessagePopup* popup = menuSystems->GetMessagePopup();
    // With no popup there is no answer to wait for, so the kept callback runs now; otherwise the
    // battle would stay paused with its menu hidden.
    if (popup == nullptr) {
        Close(true);
        return;
    }
    // A guild boss keeps the damage of a battle that is left, as of one that ends; only there is leaving no loss.
    const bool guildBoss = gameLogic != nullptr && gameLogic->battleConfig != nullptr &&
                           gameLogic->battleConfig->gameMode == GameMode::GuildBoss;
    popup->Show(LocalizationUtil::GetString(guildBoss ? "term:ui/are_you_sure_quit_popup_guild_boss"
                                                      : "term:ui/are_you_sure_quit_popup"),
                true,
                Bind(this,
                     [this] {
                         // The logs are sent before QuitLevel ends the level. A turn of exactly 30
                         // seconds sends nothing, one of 31 does.
                         if (gameLogic != nullptr &&
                             gameLogic->gameStats.secondsSpentInCurrentEnemyTurn > kMaybeStuckSeconds &&
                             logUploadManager != nullptr) {
                             logUploadManager->UploadLogs("QUIT_MAYBE_STUCK", LogMetadata::UploadType::Automatic);
                             logUploadManager->UploadActiveReplay();
                         }
                         // Tested when the answer comes, since OnMenuRelease may have cleared the
                         // pointer while the question was open.
                         if (gameLogic != nullptr) {
                             gameLogic->QuitLevel();
                         }
                         // The pause is lifted last, when the level has already been told to quit.
                         Close(true);
                     }),
                Bind(this, [this] { Close(true); }), true, "term:buttons/ok", "term:buttons/cancel");
}

void IngameMenu::AskToRestart() {
    // Cancel needs no handler: the cheat button ran Close(true) before asking, so the battle
    // already has its undo.
    MessagePopup* popup = menuSystems->GetMessagePopup();
    if (popup == nullptr) {
        return;
    }
    // OK goes back to the encounter's pre-game screen, as a retry: the line-up may change before the new start.
    popup->Show(LocalizationUtil::GetString("term:ui/are_you_sure_restart_popup"), true,
                Bind(this, [this] { ShowPreGameMenuForRestart(); }), {}, true, "term:buttons/ok",
                "term:buttons/cancel");
}

}  // namespace grix
