#pragma once

#include <functional>
#include <memory>

#include "engine/scene/Ref.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix {

namespace engine {
class Label;
}  // namespace engine

class CostButton;
class GameConfig;
class LootChestView;
class MenuSetup;
class MenuSystems;
class SoundPlayer;
class UserProgression;
struct CrusadeProgressionData;
struct Product;

/// The reward of a completed crusade set (or of the chamber, after its last set): its chest claimed from the server
/// and opened, one prisoner freed with the box the claim brings, and then two gem purchases for the run, a health
/// refill and an extra creature box. Shown by the crusade screen while the lane's set reward waits.
class CrusadeRewardPopup : public AModal, public IMenuView {
public:
    using AModal::IsOpen;

    static constexpr const char* assetBundleGroup = "CrusadeRewardPopup";
    static constexpr const char* uiTrackingId = "CrusadeRewardPopup";
    static constexpr int kModalDepth = 500;

    void Describe(Archive& archive) override;

    void Init(UserProgression& userProgression, MenuSystems& menuSystems, SoundPlayer* soundPlayer,
              const MenuSetup& menuSetup, const GameConfig& gameConfig);
    void Show(std::function<void()> onBack, std::shared_ptr<CrusadeProgressionData> crusade);
    void Back();
    void Close() override;
    bool IsOpen() const override { return IsOpen(false); }
    /// The reward waits for its claim; the offers are left as Continue leaves them.
    void OnModalBackButtonPressed(bool& consume) override;

    void Button_ClaimReward();
    void Button_Continue();
    void Button_HpRefill();
    void Button_CreatureBox();

    bool ShowsPurchases() const;
    /// The developers' navigation bot's step: claims the reward while it waits for its claim, and leaves the offers
    /// as Continue does; nothing while the claim, its loot or its draft is under way.
    void DebugNavigate_Proceed();

    Ref<Node> setRewardRoot;
    Ref<Node> tierUpRoot;
    Ref<Node> setUpRoot;
    OptionalRef<LootChestView> setChestView;
    OptionalRef<LootChestView> tierChestView;
    Ref<CostButton> claimButton;
    Ref<Node> productsRoot;
    Ref<CostButton> hpRefillButton;
    Ref<CostButton> creatureBoxButton;
    Ref<engine::Label> currentHpText;
    Ref<engine::Label> currentCreaturesText;
    /// Stands in for the chest of a reward that has none, such as a loot node's.
    OptionalRef<Node> chestFallback;

private:
    void ShowRewardView();
    void ShowPurchaseView();
    void RefreshHealth();
    void ShowTheRunBehind();
    void RefreshCreatures();
    void Purchase(const std::shared_ptr<const Product>& product);
    void ConfirmAndBuy(const std::shared_ptr<const Product>& product);
    void OnPurchased(const std::shared_ptr<const Product>& product);
    void DraftOne(bool resetColors, std::function<void()> afterwards);
    void SetPopupVisible(bool visible);
    /// Closes the backdrop that the claim showed under the loot, the draft and the offers, if it still stands.
    void CloseBackdrop();

    UserProgression* userProgression = nullptr;
    MenuSystems* menuSystems = nullptr;
    SoundPlayer* soundPlayer = nullptr;
    const MenuSetup* menuSetup = nullptr;
    const GameConfig* gameConfig = nullptr;
    std::function<void()> onBack;
    std::shared_ptr<CrusadeProgressionData> crusade;
    bool showsBackdrop = false;
};

}  // namespace grix
