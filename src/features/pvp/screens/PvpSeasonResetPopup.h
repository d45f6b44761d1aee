#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/framework/IMenu.h"

namespace grix {

class AModal;
class GameConfig;
class MenuSetup;
class MenuSystems;
class SoundPlayer;
class UserProgression;
struct ChestConfig;
struct PvpTrophy;
struct Reward;

namespace engine {
class Animator;
class Button;
class Label;
class UiImage;
}  // namespace engine

/// Closes a finished arena season: the final rating and place, the trophy and a new title that the place earned, the
/// league of the next season with its move up, down or none, and the season's reward; its button starts the claim,
/// which the arena's callback answers by closing it. Part of the arena's template, shown as a layer of its screen; the
/// chest's model is loaded under the popup's own bundle group, which closing lets go of.
class PvpSeasonResetPopup : public Component, public IMenuView {
public:
    static constexpr const char* kUiTrackingId = "PvpSeasonResetPopup";
    static constexpr const char* kAssetBundleGroup = "PvpSeasonResetPopup";

    void Describe(Archive& archive) override;

    /// `owner` is the screen whose layer the popup is.
    void Init(MenuSystems& menuSystems, const GameConfig& gameConfig, UserProgression& userProgression,
              SoundPlayer* soundPlayer, const MenuSetup& menuSetup);
    void Show(std::function<void()> onClaim, int finalRating, int64_t finalPosition, int finalTier,
              int previousLeagueIndex, int newLeagueIndex, int leagueChange, const PvpTrophy* trophy,
              int finalTrophyPoints, bool gotNewTitle, const std::string& titleId,
              std::shared_ptr<const Reward> seasonResetReward, AModal& owner);
    void OnOpenButton();
    /// The back key, through its owner, leaves the result unclaimed: the arena shows it again when it next opens.
    void Close() override;
    bool IsOpen() const override;

    Ref<engine::Label> finalRatingText;
    Ref<engine::Label> finalPositionText;
    Ref<Node> trophyContainer;
    Ref<engine::Label> titleText;
    Ref<Node> titleGroup;
    Ref<Node> leagueUpGroup;
    Ref<Node> stayLeagueGroup;
    Ref<Node> leagueDownGroup;
    Ref<engine::Label> leagueName;
    Ref<Node> rewardGroup;
    Ref<Node> rewardLocator;
    Ref<engine::Label> rewardName;
    Ref<Node> noConnectionIcon;
    Ref<Node> spinner;
    Ref<engine::Button> claimButton;
    Ref<engine::Label> buttonText;
    OptionalRef<engine::Label> rewardLevel;
    OptionalRef<engine::UiImage> leagueEmblem;
    OptionalRef<Node> leagueEmblemLocator;
    OptionalRef<Node> midGroup;
    OptionalRef<Node> creatureDiscoveryGroup;
    OptionalRef<Node> creatureDiscoveryRoot;
    OptionalRef<engine::Animator> animator;

protected:
    void OnFrame() override;

private:
    void ShowChest(const Reward& reward, const ChestConfig& chest);

    MenuSystems* menuSystems = nullptr;
    const GameConfig* gameConfig = nullptr;
    UserProgression* userProgression = nullptr;
    SoundPlayer* soundPlayer = nullptr;
    const MenuSetup* menuSetup = nullptr;
    std::function<void()> onClaim;
    AModal* owner = nullptr;
    /// The animator's trigger of the popup's entrance.
    std::string showWindowId = "Show";
};

}  // namespace grix
