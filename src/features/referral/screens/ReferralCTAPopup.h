#pragma once

#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/framework/IMenu.h"

namespace grix::engine {
class Label;
}  // namespace grix::engine

namespace grix {

class GameConfig;
class MenuSetup;
class MenuSystems;
class ModalComponent;
class UserProgression;

/// Asks the player, once, to enter the code of a friend who invited them, with the gift that registering brings; OK
/// opens the referral programme.
class ReferralCTAPopup : public Component, public IMenuView {
public:
    static constexpr std::string_view kAssetBundleGroup = "ReferralCTAPopup";
    static constexpr int kDepth = 450;

    void Describe(Archive& archive) override;

    void Init(MenuSystems& menuSystems, const MenuSetup& menuSetup, UserProgression& userProgression);
    /// Offered once a referral milestone is done, to a player without a referrer who has not seen it yet. A player
    /// who already has one is marked as having seen it.
    static bool ShouldShow(UserProgression& userProgression, const GameConfig& gameConfig);
    void Show();

    void OnOkButton();
    void OnCancelButton();
    void Close() override;
    bool IsOpen() const override;

    Ref<ModalComponent> modal;
    Ref<Node> referralRewardContent;
    Ref<Node> noReferralRewardContent;
    Ref<Node> referralRewardsContainer;
    Ref<engine::Label> descriptionText;

private:
    MenuSystems* menuSystems = nullptr;
    const MenuSetup* menuSetup = nullptr;
    UserProgression* userProgression = nullptr;
};

}  // namespace grix
