#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix {

class AdsManager;
class GameConfig;
class MenuSetup;
class MenuSystems;
class PurchaseStatusView;
class Settings;
class SoundPlayer;
class StoreSection;
class StoreSpecialOffer;
class UserProgression;
struct Product;
struct Universe;

/// The buyable buffs of a mode, one guild buff card each, above a store section of buff products that buys through
/// the store's purchase flow. The arena's duel panel and the treasure caves' live menu open it.
class BuffListPopup : public AModal, public IMenuView {
public:
    using AModal::IsOpen;
    using ProductPtr = std::shared_ptr<const Product>;

    static constexpr const char* kUiTrackingId = "BuffListPopup";
    static constexpr const char* kAssetBundleGroup = "GuildBossPlayerBuffsPopup";
    static constexpr int kDepth = 450;

    void Describe(Archive& archive) override;

    void Init(UserProgression& userProgression, const MenuSetup& menuSetup, MenuSystems& menuSystems,
              const GameConfig& gameConfig, const Universe* universe, SoundPlayer* soundPlayer, Settings* settings,
              AdsManager* adsManager);
    /// `buffItemProducts[i]` buys the booster that `buffProducts[i]` costs; the store section shows the first section
    /// of the first tab of the store layout `storeId`, when it has one.
    void Show(const std::vector<ProductPtr>& buffProducts, const std::vector<ProductPtr>& buffItemProducts,
              const std::string& storeId);
    void OnPurchase(const ProductPtr& product, StoreSpecialOffer& elementView);
    void OnBackButton() { Close(); }

    void OnModalBackButtonPressed(bool& consume) override;
    void Close() override;
    bool IsOpen() const override { return IsOpen(false); }

    Ref<Node> buffRoot;
    Ref<Node> guildBuffCardBlueprint;
    Ref<StoreSection> storeSection;
    Ref<PurchaseStatusView> purchaseStatusView;

private:
    UserProgression* userProgression = nullptr;
    MenuSystems* menuSystems = nullptr;
    const GameConfig* gameConfig = nullptr;
    const MenuSetup* menuSetup = nullptr;
    const Universe* universe = nullptr;
    AdsManager* adsManager = nullptr;
    SoundPlayer* soundPlayer = nullptr;
};

}  // namespace grix
