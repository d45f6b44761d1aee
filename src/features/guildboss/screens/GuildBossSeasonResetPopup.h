#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Ref.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix {

namespace engine {
class Animator;
class Button;
class Label;
}  // namespace engine

class GameConfig;
class LootChestView;
class MenuSetup;
class MenuSystems;
class SoundPlayer;
class UserProgression;
class ViewSemaphore;
struct Reward;

/// The guild's result of a guild boss season that ended, with the season's chest and the one button that claims it.
/// The guild screen and the raid screen show it while a season-end reward waits; the caller claims, and closes it when
/// the claim is answered. Made once by the menu registry, filled anew by each Show.
class GuildBossSeasonResetPopup : public AModal, public IMenuView {
public:
    using AModal::IsOpen;

    static constexpr const char* kTrackingId = "GuildBossSeasonResetPopup";
    static constexpr const char* kAssetBundleGroup = "GuildBossSeasonResetPopup";
    static constexpr const char* kShowWindowId = "Show";

    void Describe(Archive& archive) override;

    void Init(MenuSystems& menuSystems, UserProgression* userProgression, SoundPlayer* soundPlayer,
              const MenuSetup& menuSetup, const GameConfig& gameConfig);
    /// `seasonNumber` and `position` are shown as they are (one-based). With a host modal the popup is a layer of it;
    /// the view semaphore, when given, is released half a second after the popup closes.
    void Show(std::function<void()> onClaim, const std::string& seasonNumber, const std::string& position,
              int bossDamageDone, int crystalDamageDone, int finalSet, int totalSets, const std::string& visualId,
              std::shared_ptr<const Reward> reward, AModal* modal, ViewSemaphore* viewSemaphore);
    void Close() override;
    bool IsOpen() const override { return IsOpen(false); }
    /// The popup stays until its reward is claimed.
    void OnModalBackButtonPressed(bool& consume) override { consume = false; }

    void OnOpenButton();
    /// While the caller's claim runs: the spinner shows and the button waits.
    void SetClaiming(bool claiming);

    OptionalRef<engine::Label> seasonEndedText;
    Ref<engine::Label> positionText;
    Ref<engine::Label> bossDamageText;
    Ref<engine::Label> crystalDamageText;
    OptionalRef<engine::Label> rewardNameText;
    OptionalRef<engine::Label> rewardLevelText;
    Ref<engine::Label> nextSeasonText;
    Ref<engine::Label> setReachedText;
    Ref<LootChestView> rewardLocator;
    OptionalRef<Node> noConnectionIcon;
    OptionalRef<Node> spinner;
    Ref<engine::Button> claimButton;
    OptionalRef<engine::Animator> animator;

protected:
    void OnFrame() override;

private:
    void ShowReward(const std::shared_ptr<const Reward>& reward);

    MenuSystems* menuSystems = nullptr;
    UserProgression* userProgression = nullptr;
    SoundPlayer* soundPlayer = nullptr;
    const MenuSetup* menuSetup = nullptr;
    const GameConfig* gameConfig = nullptr;
    std::function<void()> onClaim;
    ViewSemaphore* viewSemaphore = nullptr;
    std::shared_ptr<const Reward> shownReward;
    bool claiming = false;
};

}  // namespace grix
