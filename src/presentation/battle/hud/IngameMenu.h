#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix::engine {
class Label;
}

namespace grix {

class GameLogic;
class LogUploadManager;
class Main;
class MenuSystems;
class Settings;
class SoundPlayer;
class UserProgression;

/// The pause menu of a battle: back to the battle, the settings or quitting it, and in cheat mode a row of cheat
/// buttons and the level's name. Whoever opens it has paused the battle and hands over what undoes the pause.
class IngameMenu : public AModal, public IMenuView, public IMenuRelease {
public:
    using AModal::IsOpen;

    static constexpr std::string_view uiTrackingId = "IngameMenu";
    /// A player whose enemy has thought longer than this may be stuck; quitting then sends the logs.
    static constexpr float kMaybeStuckSeconds = 30;

    void Describe(Archive& archive) override;

    /// Once, after the registry made the menu.
    void Init(MenuSystems& menuSystems, Settings* settings, UserProgression* userProgression,
              LogUploadManager* logUploadManager);
    /// For each battle scene.
    void InitGame(Main* main, GameLogic* gameLogic, SoundPlayer* soundPlayer);
    /// `onHide` runs once when the player goes back to the battle.
    void Show(const std::string& locationText, std::function<void()> onHide);

    void Close() override { Close(true); }
    /// Without `backToGame` the battle stays paused until a later Close(true).
    void Close(bool backToGame);
    void OnModalBackButtonPressed(bool& consume) override;
    bool IsOpen() const override { return IsOpen(false); }
    void OnMenuRelease() override;

    // The template's buttons
    void Resume() { Close(true); }
    void Quit();
    void OnShowSettingsMenu();

    OptionalRef<Node> cheatButtonBlueprint;
    OptionalRef<Node> quitButton;
    OptionalRef<Node> settingsButton;
    OptionalRef<Node> cheatButtonsContainer;
    OptionalRef<engine::Label> levelState;

protected:
    void OnFrame() override;

private:
    void AddCheatButton(std::string_view header, std::function<void()> onPress);
    void UpdateVisibleButtons();
    bool ShowsQuitButton() const;
    void AskToRestart();
    /// The encounter's pre-game screen over the battle, as a retry: play loads the battle again, back leaves it.
    void ShowPreGameMenuForRestart();
    engine::Routine CloseNextFrame();

    Main* main = nullptr;
    GameLogic* gameLogic = nullptr;
    MenuSystems* menuSystems = nullptr;
    Settings* settings = nullptr;
    UserProgression* userProgression = nullptr;
    std::function<void()> onClose;
    SoundPlayer* soundPlayer = nullptr;
    LogUploadManager* logUploadManager = nullptr;
    engine::RoutineHandle closeRoutine;
    /// The frame of the last Show, so that the back press that opened the menu does not close it at once.
    std::int64_t shownOnFrame = -1;
};

}  // namespace grix
