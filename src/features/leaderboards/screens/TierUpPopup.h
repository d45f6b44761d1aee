#pragma once

#include <functional>
#include <memory>
#include <string>

#include "content/GameMode.h"
#include "engine/scene/Ref.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix::engine {
class Animator;
class Button;
class Label;
class UiImage;
}  // namespace grix::engine

namespace grix {

class GameEventService;
class GameServices;
class MenuColorSetup;
class MenuSetup;
class MenuSystems;
class Settings;
class SoundPlayer;
class UserProgression;
class UserProgressionData;
struct Reward;

/// Announces a reached tier and its reward, with the open button that starts the owner's claim: the arena's and the
/// tournament's tier-ups, the defeated guild boss and the completed bounty set, each from its own instance. The back
/// key leaves it open: only its button or its owner closes it.
class TierUpPopup : public AModal, public IMenuView {
public:
    using AModal::IsOpen;

    void Describe(Archive& archive) override;

    void Init(MenuSystems& menuSystems, UserProgression& userProgression, SoundPlayer* soundPlayer,
              GameServices* gameServices, const MenuSetup& menuSetup);
    /// `headerText` is a term; `text` is shown as it is.
    void Show(std::function<void()> onOpen, const std::string& headerText, const std::string& text,
              std::shared_ptr<const Reward> tierUpReward, GameMode gameMode, const std::string& gameModeProgressId,
              int creatureDiscoveryTier, const std::string& assetBundleGroup, const std::string& uiTrackingId);
    /// The arena's: the tier reached and the rating it asks; a negative rating hides the requirement.
    void Show(std::function<void()> onOpen, const std::string& currentTierName,
              std::shared_ptr<const Reward> tierUpReward, GameMode gameMode, const std::string& gameModeProgressId,
              int creatureDiscoveryTier, const std::string& tierName, int requiredScore,
              const std::string& assetBundleGroup, const std::string& uiTrackingId);

    void OnOpenButton();
    /// Its owner's claim of the reward runs, begun at this button or elsewhere: the button waits on it with the
    /// spinner, and is pressable again once it has ended. Owners that check every frame may call it every frame.
    void SetClaimRunning(bool running);
    void Close() override;
    bool IsOpen() const override { return IsOpen(false); }
    void OnModalBackButtonPressed(bool& consume) override { consume = true; }

    OptionalRef<engine::Label> tierUpHeader;
    OptionalRef<engine::Label> tierUpText;
    OptionalRef<engine::Label> ratingText;
    OptionalRef<engine::Label> alternativeRequirementsText;
    OptionalRef<engine::Label> rewardName;
    OptionalRef<engine::Label> rewardLevel;
    OptionalRef<Node> requiresGroup;
    OptionalRef<Node> rewardLocator;
    OptionalRef<Node> rewardItemLocator;
    OptionalRef<Node> creatureContainer;
    OptionalRef<Node> creatureDiscoveryGroup;
    OptionalRef<Node> buttonSpinner;
    OptionalRef<engine::Animator> animator;
    Ref<engine::Button> button;
    OptionalRef<Node> noConnectionImage;
    OptionalRef<engine::UiImage> backgroundImage;
    OptionalRef<engine::UiImage> secondaryBackgroundImage;
    OptionalRef<engine::UiImage> headerBackgroundImage;
    OptionalRef<engine::UiImage> corneringBoxImage;
    OptionalRef<engine::UiImage> topDividerImage;
    OptionalRef<engine::UiImage> frameImage;
    OptionalRef<engine::UiImage> darkPanel1;
    OptionalRef<engine::UiImage> darkPanel2;
    const MenuColorSetup* menuColorSetup = nullptr;
    OptionalRef<Node> itemIconTextBlueprint;

protected:
    void OnFrame() override;

private:
    void UpdateColors();
    bool IsOnline() const;
    /// The button's state, which this popup alone sets from its own press, its owner's claim and the connection.
    void UpdateButton();
    void ShowReward(const Reward* reward, const std::string& assetBundleGroup);
    void ShowCreatureTeaser(GameMode gameMode, const std::string& gameModeProgressId, int creatureDiscoveryTier,
                            const std::string& assetBundleGroup);

    static constexpr int kDepth = 450;

    MenuSystems* menuSystems = nullptr;
    UserProgressionData* userProgressionData = nullptr;
    const Settings* settings = nullptr;
    std::function<void()> onOpen;
    SoundPlayer* soundPlayer = nullptr;
    const GameEventService* gameEventService = nullptr;
    const MenuSetup* menuSetup = nullptr;
    bool isProcessing = false;
    bool claimRunning = false;
    /// The animator's trigger that shows the window.
    const std::string showWindowID = "Show";
};

}  // namespace grix
