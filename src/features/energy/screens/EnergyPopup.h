#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/Enum.h"
#include "content/store/PurchaseContext.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix::engine {
class Label;
}  // namespace grix::engine

namespace grix {

class AdsManager;
class CostButton;
class GameConfig;
class GameServices;
class MenuSetup;
class MenuSystems;
class PurchaseStatusView;
class StoreSection;
class StoreSpecialOffer;
class Settings;
class SoundPlayer;
class UiTracker;
class UserProgression;
struct ItemConfig;
struct Product;
struct Universe;

/// The popup that sells energy and raid-ticket refills for in-game currency: opened when a battle or a raid lacks
/// energy or tickets, or when the top bar's energy counter is tapped.
class EnergyPopup : public AModal, public IMenuView {
public:
    using AModal::IsOpen;

    GRIX_NESTED_ENUM(Context, InGame, InMenus);

    static constexpr std::string_view kTrackingId = "EnergyPopup";
    static constexpr std::string_view kAssetBundleGroup = "EnergyPopup";

    void Describe(Archive& archive) override;

    void Init(MenuSystems& menuSystems, const GameConfig& gameConfig, UserProgression& userProgression,
              GameServices* gameServices, SoundPlayer* soundPlayer, const Universe* universe,
              const MenuSetup& menuSetup, Settings* settings, AdsManager* adsManager);

    /// A battle lacks energy. `context` says whether it was asked for from the battle scene.
    void ShowOutOfEnergy(Context popupContext, PurchaseContext popupPurchaseContext);
    /// A raid lacks tickets.
    void ShowOutOfRaidTickets(Context popupContext, PurchaseContext popupPurchaseContext);
    /// The plain refill, in the menus.
    void ShowBuy(PurchaseContext popupPurchaseContext);

    void OnBuyEnergyButton(bool showStorePopupIfCantAfford);
    void OnBuyRaidTicketsButton(bool showStorePopupIfCantAfford);
    /// A purchase from the popup's store section.
    void OnPurchase(const std::shared_ptr<const Product>& product, StoreSpecialOffer& offer);

    void Close() override;
    void OnCloseButton() { Close(); }
    void OnModalBackButtonPressed(bool& consume) override;
    bool IsOpen() const override { return IsOpen(false); }

    Context GetContext() const { return context; }
    PurchaseContext GetPurchaseContext() const { return purchaseContext; }
    const std::string& StoreId() const { return storeId; }

    Ref<engine::Label> redHeaderText;
    Ref<engine::Label> yellowHeaderText;
    Ref<engine::Label> messageText;
    Ref<CostButton> buyEnergyButton;
    Ref<CostButton> buyRaidTicketsButton;
    Ref<Node> energyGroup;
    Ref<engine::Label> energyAmountText;
    Ref<Node> raidTicketGroup;
    Ref<engine::Label> raidTicketAmountText;
    /// The offers of the store layout's first section: the wide section, or the narrow one of a narrow popup.
    OptionalRef<StoreSection> storeSection;
    OptionalRef<StoreSection> storeSectionNarrow;
    /// The status of a purchase from the store section.
    Ref<PurchaseStatusView> purchaseStatusView;

private:
    void OnBuyEnergy() { OnBuyEnergyButton(true); }
    void OnBuyRaidTickets() { OnBuyRaidTicketsButton(true); }
    struct Form {
        std::string_view trackingPopup;
        std::string_view header;
        bool redHeader = false;
        std::string_view message;
        bool raidTickets = false;
        std::string_view storeLayoutId;
        bool narrow = false;
    };
    void ShowForm(const Form& form);
    void Show(const std::string& storeLayoutId, bool narrow);
    void Buy(const std::shared_ptr<const Product>& product, CostButton& button, const ItemConfig* item,
             bool showStorePopupIfCantAfford, std::string_view cantAffordHeader, std::string_view cantAfford);
    void OnBought(CostButton& button, const ItemConfig* item, int amount);
    Routine CloseAfterPurchase();

    MenuSystems* menuSystems = nullptr;
    const GameConfig* gameConfig = nullptr;
    UserProgression* userProgression = nullptr;
    UiTracker* uiTracker = nullptr;
    SoundPlayer* soundPlayer = nullptr;
    const Universe* universe = nullptr;
    AdsManager* adsManager = nullptr;
    GameServices* gameServices = nullptr;
    Context context = Context::InMenus;
    PurchaseContext purchaseContext = PurchaseContext::PreGame;
    std::string storeId;
    bool narrowStore = false;
    /// The purchase slid the top bar in, so the closing slides it out again; a bar that a screen below showed stays.
    bool slidTopBarIn = false;
};

}  // namespace grix
