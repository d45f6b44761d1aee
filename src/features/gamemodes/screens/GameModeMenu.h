#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

class MenuSetup;
class MenuSystems;
class ModalComponent;
class Settings;
class SoundPlayer;
class UserProgression;
enum class GameMode;
struct Encounter;

/// The frame of every full-screen menu of a game mode: it enters the menu in the world menu's list of play menus, so
/// that the play button and every other screen close it; shows and closes it with the mode menus' sound mix; runs its
/// back (a plain back, a test that may refuse it, or the menu's own handler); lets go of the menu's bundle group as it
/// closes; and starts the mode's encounters through the pre-game screen. A companion on the mode menu's own node: the
/// menu finds it there in its Init, keeps it, and forwards its show, back and close to it.
class GameModeMenu : public Component {
public:
    using BackTest = std::function<bool()>;
    using BackHandler = std::function<void(GameModeMenu&)>;

    void Describe(Archive& archive) override;

    /// Once, from the mode menu's Init. `onClose` runs at every close; `soundPlayer` may be null in a client without
    /// sound. Leaves the menu hidden.
    void Init(MenuSystems& menuSystems, SoundPlayer* soundPlayer, std::function<void()> onClose);
    /// Shows the menu. `onBack` runs once when the player goes back; `canBack`, when set, may refuse the back button;
    /// `customBackHandler`, when set, takes the whole back button instead.
    void Show(std::function<void()> onBack, BackTest canBack = {}, BackHandler customBackHandler = {});

    /// Runs the back action, forgets it, and closes.
    void Back();
    /// Hides the menu and lets go of its bundle group; nothing for a menu that is closed already or gone.
    void Close();
    /// The back button of the menu's template, and the back key through the menu.
    void OnBackButton();
    void OnShowToolTipButton();
    /// A tap on the tooltip's shade.
    void OnHideToolTipButton();

    /// The menu's entry on the modal stack: the modal component of its node; null without one.
    ModalComponent* GetModalComponent();
    /// The tracking id of that entry; empty without one.
    std::string GetUiTrackingId();
    /// Lets the back key close `subModal` first, before the menu.
    void AddSubModal(Node& subModal, std::function<void()> closeCallback);

    /// Starts an encounter of the mode: the pre-game screen for it, and the battle once it has started there, the
    /// menu closed before it loads without its back action. `onWillPlay` runs as the battle is about to load. A
    /// developer in cheat mode holding a control key completes the encounter at once instead and gets
    /// `onCheatComplete`.
    void OnPlay(std::shared_ptr<Encounter> encounter, Settings* settings, UserProgression& userProgression,
                std::function<void()> onWillPlay, std::function<void()> onCheatComplete);

    bool IsShowing() const;

    /// The menu's info tooltip; hidden by Init and Close.
    OptionalRef<Node> toolTip;
    /// The bundle group of the menu's content, which it loads its own content under too.
    std::string menuAssetBundleGroup;

private:
    void CheatCompleteEncounter(const std::shared_ptr<Encounter>& encounter, UserProgression& userProgression);
    void ShowQaError(const std::string& text) const;

    SoundPlayer* soundPlayer = nullptr;
    MenuSystems* menuSystems = nullptr;
    std::function<void()> onBack;
    BackTest canBack;
    BackHandler customBackHandler;
    std::function<void()> onClose;
    OptionalRef<ModalComponent> modalComponent;
};

/// Where a unit can be found: the icon of its game mode, or the sign of one not known.
class GameModeIcon : public Component {
public:
    void Describe(Archive& archive) override;

    /// The mode's icon from the menu setup (for the campaign, that world's, the last for any later one); none for a
    /// mode without an icon.
    void SetGameMode(GameMode gameMode, int tier, const MenuSetup& menuSetup);
    void SetUnknownGameMode(const MenuSetup& menuSetup);

    Ref<Node> locator;

private:
    void Place(const Node* blueprint);
};

}  // namespace grix
