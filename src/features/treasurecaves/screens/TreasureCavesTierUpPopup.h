#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/scene/Ref.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix {

class GameConfig;
class GameEventService;
class GameServices;
class MenuSetup;
class MenuSystems;
class SoundPlayer;
class UserProgression;

namespace engine {
class Button;
class Label;
}  // namespace engine

/// The harvest-complete popup of a treasure cave: it celebrates a completed set, shows the creature that the next set
/// can still give and how far away auto-harvest is, and its one button claims the set. The back key leaves it open.
class TreasureCavesTierUpPopup : public AModal, public IMenuView {
public:
    using AModal::IsOpen;
    static constexpr std::string_view uiTrackingId = "TreasureCavesTierUpPopup";

    void Describe(Archive& archive) override;

    void Init(MenuSystems& menus, SoundPlayer* soundPlayer, UserProgression& userProgression,
              const GameConfig& gameConfig, const MenuSetup& menuSetup, GameServices* gameServices);
    /// `progress` is the cave's place of the set after the completed one (tier × 10 + set); `levelsUntilAutoHarvest`
    /// is none for a cave without auto-harvest.
    void Show(std::function<void()> claim, const std::string& caveId, int progress, const std::string& assetBundleGroup,
              std::optional<int> levelsUntilAutoHarvest);
    void OnOpenButton();
    void UpdateButton();

    void OnModalBackButtonPressed(bool& consume) override { consume = true; }
    void Close() override { GetNode().SetActive(false); }
    bool IsOpen() const override { return IsOpen(false); }

    Ref<Node> unitContainer;
    Ref<Node> creatureDiscoveryGroup;
    Ref<Node> simulationLockedGroup;
    Ref<Node> simulationUnlockedGroup;
    Ref<Node> simulationUnlockedNowGroup;
    Ref<engine::Label> simulationUnlockText;
    Ref<engine::Button> button;
    OptionalRef<Node> buttonSpinner;
    Ref<Node> noConnectionImage;
    OptionalRef<Node> winEffects;
    OptionalRef<Node> winEffectLocator;

protected:
    void OnFrame() override { UpdateButton(); }

private:
    MenuSystems* menuSystems = nullptr;
    std::function<void()> onClaim;
    SoundPlayer* soundPlayer = nullptr;
    UserProgression* userProgression = nullptr;
    const GameConfig* gameConfig = nullptr;
    const MenuSetup* menuSetup = nullptr;
    GameEventService* gameEventService = nullptr;
};

}  // namespace grix
