#pragma once

#include <functional>
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "features/guildchallenge/screens/ViewCommandExecutor.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix {

namespace engine {
class Button;
class Label;
}  // namespace engine

class GuildChallengeScoreRewardChestProgressBar;
class LootChestView;
class MenuSetup;
class MenuSystems;
class UserProgression;
struct LiveEventProgressionData;
struct PvpMatch;
struct Reward;
struct RewardResult;

/// Opens the guild chest that the guild earned with challenge points: the chest bar, the oldest unclaimed chest (or
/// that it holds none) and one button that claims it. The guild service sends the claim; the popup closes on the
/// answer and hands the reward to the challenge screen, which plays it.
class GuildChallengeClaimChestPopup : public AModal, public IMenuView {
public:
    using AModal::IsOpen;
    using OnClaim = std::function<void(GuildChallengeClaimChestPopup&, std::shared_ptr<RewardResult>)>;

    static constexpr const char* assetBundleGroup = "GuildChallengeClaimChestPopup";
    static constexpr const char* uiTrackingId = "GuildChallengeClaimChestPopup";
    static constexpr int kModalDepth = 450;

    void Describe(Archive& archive) override;

    void Init(UserProgression& userProgression, MenuSystems& menuSystems, const MenuSetup& menuSetup);
    void Show(const std::shared_ptr<LiveEventProgressionData>& liveEvent, const AModal& parentModal, OnClaim onClaim);
    void Close() override;
    bool IsOpen() const override { return IsOpen(false); }
    void OnModalBackButtonPressed(bool& consume) override {
        consume = true;
        OnBackButton();
    }

    void HandleOnClaimButtonClicked();
    void OnChestButton();
    void OnBackButton() { CloseIfNotConnected(); }
    /// Closes only while the player is offline: online the chest must be claimed.
    void CloseIfNotConnected();

    Ref<engine::Button> button;
    Ref<engine::Label> buttonText;
    OptionalRef<Node> spinner;
    OptionalRef<Node> noConnectionIcon;
    Ref<Node> rewardContainer;
    OptionalRef<engine::Label> rewardTitleText;
    Ref<LootChestView> rewardLocator;
    Ref<GuildChallengeScoreRewardChestProgressBar> guildChestProgressBar;
    Ref<Node> noRewardContainer;

protected:
    void OnFrame() override;

private:
    void ShowReward(const Reward* reward);

    UserProgression* userProgression = nullptr;
    MenuSystems* menuSystems = nullptr;
    const MenuSetup* menuSetup = nullptr;
    ViewCommandExecutor viewCommandExecutor;
    OnClaim onClaim;
};

/// The header of a challenge duel on the pre-game and post-game screens: the player's avatar and name facing the
/// opponent's.
class GuildChallengeCrest : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(UserProgression& userProgression, const MenuSetup& menuSetup);
    void Show(const PvpMatch& match);

    Ref<Node> opponentAvatarLocator;
    Ref<Node> guildAvatarLocator;
    Ref<engine::Label> guildNameText;
    Ref<engine::Label> opponentNameText;

private:
    UserProgression* userProgression = nullptr;
    const MenuSetup* menuSetup = nullptr;
};

}  // namespace grix
