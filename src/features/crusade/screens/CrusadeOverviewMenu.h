#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/Rarity.h"
#include "core/engine/IntervalScheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/framework/IMenu.h"

namespace grix {

namespace engine {
class Label;
class UiImage;
}  // namespace engine

class BlueprintPlaceholderUtil;
class CollectionLockedElement;
class CrusadeMenu;
class CrusadeNextReward;
class CrusadeProgressBar;
class GameConfig;
class GameModeMenu;
class GameModeStoreButton;
class MenuSetup;
class MenuSystems;
class Settings;
class SoundPlayer;
class UserProgression;
struct CrusadeProgressionData;

/// One crusade lane in the overview: its name and lock, its chamber's progress with the next reward, its attempts, and
/// the button that enters its screen, or why it cannot be entered yet.
class CrusadeOverviewElement : public Component {
public:
    void Describe(Archive& archive) override;

    void Setup(std::shared_ptr<CrusadeProgressionData> crusade, std::function<void()> onEnter,
               UserProgression& userProgression, const GameConfig& gameConfig, const MenuSetup& menuSetup,
               MenuSystems& menuSystems, Settings* settings, std::function<void()> onCheat,
               const std::string& assetBundleGroup);
    void OnEnterButton();
    void Button_CheatEncounter(bool up);
    void Button_CheatEncounterUp() { Button_CheatEncounter(true); }
    void Button_CheatEncounterDown() { Button_CheatEncounter(false); }
    void UpdateState();
    const std::shared_ptr<CrusadeProgressionData>& Crusade() const { return crusade; }
    bool CanEnter() const;
    /// "You need {rarity} creatures of two elements to enter", for the rarity of the lane's current encounter.
    std::string CannotEnterText() const;

    OptionalRef<CollectionLockedElement> collectionLockedElement;
    Ref<Node> crusadeProgressBarHolder;
    Ref<engine::Label> lockedName;
    Ref<engine::Label> unlockedName;
    Ref<engine::Label> attemptsText;
    Ref<engine::Label> chamberText;
    Ref<engine::Label> cannotEnterText;
    Ref<Node> activeGroup;
    Ref<Node> canStartGroup;
    Ref<Node> waitingForTicketGroup;
    OptionalRef<Node> playButtonCooldownClock;
    OptionalRef<engine::Label> playButtonCooldownText;
    OptionalRef<CrusadeNextReward> nextReward;
    Ref<Node> rewardIconRoot;
    std::vector<Ref<engine::UiImage>> lutImages;
    Ref<Node> button;
    Ref<engine::Label> buttonLabel;
    Ref<Node> outOfAttemptsGroup;
    Ref<engine::Label> outOfAttemptsText;
    Ref<Node> cheatRoot;

protected:
    void OnFrame() override;

private:
    void UpdateTimers();

    CrusadeProgressBar* progressBar = nullptr;
    std::function<void()> onEnter;
    std::function<void()> onCheat;
    std::shared_ptr<CrusadeProgressionData> crusade;
    IntervalScheduler scheduler{1};
    const GameConfig* gameConfig = nullptr;
    UserProgression* userProgression = nullptr;
    const MenuSetup* menuSetup = nullptr;
    Settings* settings = nullptr;
    std::string assetBundleGroup;
    bool canEnter = false;
};

/// The crusade lanes, strongest rarity first, each entering its crusade screen; after a crusade battle it opens the
/// screen of that lane again at once. Stands in the mode menus' frame; the game-modes screen opens it.
class CrusadeOverviewMenu : public Component, public IMenuView {
public:
    static constexpr const char* kUiTrackingId = "CrusadeOverviewMenu";

    void Describe(Archive& archive) override;

    void Init(MenuSystems& menuSystems, SoundPlayer* soundPlayer, UserProgression& userProgression,
              const GameConfig& gameConfig, const MenuSetup& menuSetup, Settings* settings);
    void Show(std::function<void()> onBack);
    void Populate();
    void ShowCrusadeMenu(std::shared_ptr<CrusadeProgressionData> crusade);
    void Back();
    void OnBackButton() { Back(); }
    void Close() override;
    bool IsOpen() const override;
    void DebugNavigate_ToRarity(Rarity rarity);

    std::vector<CrusadeOverviewElement*> Elements() const;

    Ref<Node> crusadesRoot;
    Ref<Node> crusadeOverviewElementBlueprint;
    OptionalRef<GameModeStoreButton> storeButton;

protected:
    void OnDisable() override;

private:
    void OpenCrusadeMenu(CrusadeMenu& screen, std::shared_ptr<CrusadeProgressionData> crusade);

private:
    MenuSystems* menuSystems = nullptr;
    UserProgression* userProgression = nullptr;
    const GameConfig* gameConfig = nullptr;
    const MenuSetup* menuSetup = nullptr;
    Settings* settings = nullptr;
    OptionalRef<GameModeMenu> gameModeMenu;
    std::function<void()> onClose;
};

}  // namespace grix
