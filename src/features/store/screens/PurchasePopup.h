#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/items/ItemAmountConfig.h"
#include "content/store/PurchaseContext.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "features/store/logic/ProductProgression.h"
#include "sdk/web/Error.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix::engine {
class Label;
class UiImage;
}  // namespace grix::engine

namespace grix {

class AdsManager;
class ChestBoost;
class ChestDetailsPopupHolder;
class CostButton;
class GameConfig;
class MenuSetup;
class MenuSystems;
class PurchaseStatusView;
class Settings;
class SoundPlayer;
class StoreElement;
class UserProgression;
class UserProgressionData;
struct Product;
struct Reward;
struct RewardResult;
struct Universe;

/// Presents one product, or a reward without product whose button opens it, and lets the player buy it once or
/// several at once. Most purchases are only reported to the opener, which runs them; a single creature stone or a
/// product tagged "SkipLootSequence" is bought here, without the loot screen, and the owned amount counts up in place.
class PurchasePopup : public AModal, public IMenuView {
public:
    using AModal::IsOpen;
    using PurchaseCallback = std::function<void(int amount)>;
    using Callback = std::function<void()>;
    using ProductPtr = std::shared_ptr<const Product>;

    static constexpr std::string_view kTrackingId = "purchase_popup";
    static constexpr std::string_view kTrackingPrefix = "purchase_popup_";
    static constexpr std::string_view kUnknownProduct = "unknownProduct";
    static constexpr std::string_view kAssetBundleGroup = "PurchasePopup";
    static constexpr std::string_view kDisplayLocation = "PurchasePopup";
    static constexpr int kDepth = 750;

    void Describe(Archive& archive) override;

    void Init(MenuSystems& menuSystems, UserProgression& userProgression, const MenuSetup& menuSetup,
              Settings* settings, const Universe* universe, const GameConfig& gameConfig, SoundPlayer* soundPlayer,
              AdsManager* adsManager);

    /// A product, not locked and without the draft view; `amountHack` is the amount that the element shows.
    void Show(ProductPtr product, PurchaseContext purchaseContext, PurchaseCallback purchaseCallback, Callback onBack,
              const std::string& liveEventId, int amountHack);
    /// A reward without product, as one; `buttonGroup` shows only with `showOpenButton`.
    void Show(std::shared_ptr<const Reward> reward, PurchaseContext purchaseContext, PurchaseCallback purchaseCallback,
              bool locked, Callback onBack, bool showOpenButton, const std::string& liveEventId,
              bool draftChestVisualization);

    /// Calls `onBack` once, then closes.
    void Back(bool purchased);
    void UpdateProduct();
    void SetIsClaimingReward(bool isClaimingReward);
    void ShowChestDetailsButton(bool show);
    /// A line under the reward that says what opens it, as the quest behind a chest of the map; the next `Show`
    /// takes it away.
    void ShowCondition(const std::string& text);
    /// How many the store offers at once, within the stock left.
    int GetMultiBuyAmount() const;

    void OnPurchase();
    void OnPurchaseMulti(int amount);
    void OnPurchaseMultiButton() { OnPurchaseMulti(GetMultiBuyAmount()); }
    void Button_Info();
    void OnBackButton();
    void OnForceNavigate();

    void OnModalClosedInSnapshot() override { Close(); }
    void OnModalBackButtonPressed(bool& consume) override;
    void Close() override;
    bool IsOpen() const override { return IsOpen(false); }

    const ProductPtr& GetProduct() const { return product; }
    const std::shared_ptr<const Reward>& GetReward() const { return reward; }
    bool SkipsLootSequence() const { return skipLootSequence; }
    const std::string& GetUiTrackingId() const { return uiTrackingId; }
    PurchaseStatusView& GetPurchaseStatusView() { return *purchaseStatusView; }

    Ref<StoreElement> storeElement;
    OptionalRef<Node> buttonTutorialHighlight;
    Ref<PurchaseStatusView> purchaseStatusView;
    OptionalRef<Node> fetchingLootGroup;
    OptionalRef<ChestDetailsPopupHolder> chestDetailsGroup;
    OptionalRef<Node> chestDetailsInfoButton;
    OptionalRef<Node> buttonGroup;
    OptionalRef<Node> boostedRewardGroup;
    OptionalRef<Node> boostedRewardLocator;
    OptionalRef<Node> maxedCreatureGroup;
    OptionalRef<Node> maxedCreatureTextGroup;
    OptionalRef<Node> canMaxCreatureTextGroup;
    std::vector<Ref<engine::UiImage>> lutRarityImages;
    OptionalRef<Node> popupTextContainer;
    OptionalRef<engine::Label> conditionText;
    /// No code sets it: a template that does shows the highlight and ignores the back key.
    bool inTutorial = false;

protected:
    void OnFrame() override;
    void OnDisable() override;

private:
    void ShowInternal(ProductPtr shownProduct, std::shared_ptr<const Reward> shownReward, PurchaseCallback callback,
                      Callback back, PurchaseContext context, const std::string& eventId, bool locked, bool draftChest,
                      int amountHack);
    void ShowBoost();
    void ShowCreatureStoneState();
    void OnPurchaseWithoutLootSequenceComplete(const std::shared_ptr<RewardResult>& rewardResult,
                                               const MaybeError& error);
    void OnPurchaseWithoutLootSequenceCompleteMulti(const ProductProgression::RewardResults& rewardResults,
                                                    const MaybeError& error);
    void AfterInPlacePurchase(const ProductProgression::RewardResults& rewardResults, const MaybeError& error,
                              int amount);
    Routine PurchaseSequence(int amount);
    void HandleCantAfford(Callback onGoldPurchaseComplete, int amount);
    bool CanAfford(int amount) const;
    void ShowInfo();
    std::string RewardDisplayName(const Reward* shown) const;
    void CallBackOnce();
    UserProgressionData& Player() const;

    MenuSystems* menuSystems = nullptr;
    UserProgression* userProgression = nullptr;
    const MenuSetup* menuSetup = nullptr;
    Settings* settings = nullptr;
    const Universe* universe = nullptr;
    const GameConfig* gameConfig = nullptr;
    SoundPlayer* soundPlayer = nullptr;
    AdsManager* adsManager = nullptr;

    ProductPtr product;
    std::shared_ptr<const Reward> reward;
    PurchaseCallback purchaseCallback;
    Callback onBack;
    PurchaseContext purchaseContext = PurchaseContext::Unknown;
    std::string liveEventId;
    std::string uiTrackingId;
    bool skipLootSequence = false;
    std::optional<ItemAmountConfig> sunGemItemAmount;
    ChestBoost* chestBoost = nullptr;
    bool draftChestVisualization = false;
    bool isClaimingReward = false;
};

}  // namespace grix
