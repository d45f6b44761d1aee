#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/Event.h"
#include "base/OrderedMap.h"
#include "base/Tracked.h"
#include "content/store/Cost.h"
#include "sdk/events/PlayerEventSender.h"

namespace grix {

class GameConfig;
class GameEventService;
class UserProgression;
class UserProgressionData;
enum class PurchaseContext;
struct CooldownStateDto;
struct GameEvent;
struct GetAllOffersResponseDto;
struct LocationConfig;
struct LoyaltyDto;
struct Product;
struct PurchaseProductResponseDto;
struct Reward;
struct RewardResult;
struct SubscriptionDto;

/// The one road by which the client buys a store product with in-game currency or for free. It checks in a fixed
/// order, pays at once, reports the purchase as "PURCHASE_PRODUCT_3" and hands out the rewards: at once for a
/// product that the device may grant itself, on the answer for one that the server runs, which gives the price back
/// when it fails. It also unlocks timed offers and asks for the products that the server made. Owned by
/// UserProgression for the run.
class ProductProgression : public Tracked {
public:
    using ProductPtr = std::shared_ptr<const Product>;
    using RewardResults = std::vector<std::shared_ptr<RewardResult>>;

    struct PurchaseProductSettings {
        /// The event may not age in the queue, even for a product that the server runs.
        bool neverAge = false;
        bool ignoreOnlineCheck = false;
        /// A developer purchase: the checks stop after the price, and the event is flagged.
        bool cheat = false;
    };

    /// Empty results with an error after a refusal or a failed answer.
    using OnPurchaseCompleteMulti = std::function<void(const RewardResults& rewardResults, const MaybeError& error)>;
    /// The first result of the list, or none.
    using OnPurchaseComplete =
        std::function<void(const std::shared_ptr<RewardResult>& rewardResult, const MaybeError& error)>;
    using OnPurchase = Event<const ProductPtr&>;
    using OnPurchaseCompleteHandOutReward = Event<const ProductPtr&, const std::string&, const RewardResults&>;
    using SegmentationCallback = std::function<void(const std::string& segments, const std::string& parameters,
                                                    const std::string& spendingHistory)>;

    ProductProgression(UserProgression& userProgression, UserProgressionData& userProgressionData,
                       GameEventService& gameEventService, const GameConfig& gameConfig);

    /// After every successful purchase.
    OnPurchase onPurchase;
    /// At the end of every hand-out of a purchase's rewards: the product, the live event's id and the results.
    OnPurchaseCompleteHandOutReward onPurchaseCompleteHandOutReward;
    /// After a purchase that the device had completed itself was refused by the server and taken back, so that the
    /// player can be told.
    OnPurchase onLocalPurchaseTakenBack;

    /// False when a check refused, the callback having run already. `location` and `liveEventId` may be empty.
    bool PurchaseProductMulti(const ProductPtr& product, bool addDelayedLoot, PurchaseContext purchaseContext,
                              int amount, const LocationConfig* location, const std::string& liveEventId,
                              OnPurchaseCompleteMulti purchaseCompleteCallback,
                              std::optional<PurchaseProductSettings> purchaseProductSettings = std::nullopt);
    bool PurchaseProduct(const ProductPtr& product, bool addDelayedLoot, PurchaseContext purchaseContext, int amount,
                         const LocationConfig* location, const std::string& liveEventId,
                         OnPurchaseComplete purchaseCompleteCallback,
                         std::optional<PurchaseProductSettings> purchaseProductSettings = std::nullopt);
    bool EndGamePurchasePlayOn(const LocationConfig* location, bool addDelayedLoot,
                               const ProductPtr& endGamePurchaseProduct, OnPurchaseComplete purchaseCompletedCallback);

    bool IsPurchasesPending() const { return numPendingPurchases > 0; }
    bool IsOnlineToPurchaseProduct(const ProductPtr& product, bool ignoreOnlineCheck) const;
    bool CanPurchaseProductWithOnlineCheck(const ProductPtr& product, int amount, bool cheat, bool ignoreOnlineCheck);
    /// Whether the price can be paid when missing gold may be bought with diamonds.
    bool CanAffordProductWithGemTradeIn(const ProductPtr& product, int amount) const;
    bool CanAffordProductWithGemTradeIn(int goldCost, int amount) const;

    /// Starts the clock of a timed offer that is about to be shown. An empty trigger point stands for none.
    void UnlockProduct(const ProductPtr& product, const std::string& triggerPointId, bool isSpecialOfferProduct);
    /// Every offer that is due now; a developer shortcut.
    void UnlockAllProducts();

    /// An empty list asks for all.
    void RequestDynamicProducts(const std::optional<std::vector<std::string>>& productIds);
    void RequestAllDynamicProducts() { RequestDynamicProducts(std::nullopt); }
    bool IsRequestingDynamicProducts() const { return numPendingProductRequests > 0; }
    /// How many purchases of earlier runs have had their answer in this one; what they gave waits in the inbox.
    int GetRestoredPurchasesHandedOut() const { return numRestoredPurchasesHandedOut; }

    /// Without an answer's cooldown, a local purchase counts one activation now.
    void HandlePurchaseCooldownResponse(const std::string& productId, const CooldownStateDto* cooldownDto);

    void Cheat_DiscardOffers();
    void Cheat_GetAllOffers(bool onlyProductIds, EventCallback<GetAllOffersResponseDto> callback);
    void Cheat_GetSegmentationData(SegmentationCallback callback);
    void Cheat_AddAllMissingItems(const ProductPtr& product, int amount);

private:
    /// What an unanswered purchase keeps for its answer.
    struct PendingPurchase {
        ProductPtr product;
        int amount = 0;
        Cost cost;
        std::shared_ptr<const Reward> reward;
        std::string liveEventId;
        bool addDelayedLoot = false;
        OnPurchaseCompleteMulti callback;
    };

    bool Refuse(const std::string& reason, const OnPurchaseCompleteMulti& callback) const;
    /// A purchase that an earlier run sent and did not see answered: its rewards are handed out as its answer would
    /// have, a chest's to wait in the inbox for its opening, or its price is given back.
    void OnRestoredGameEventAnswered(const GameEvent& gameEvent, const std::string& response, const MaybeError& error);
    void OnPurchaseProductResponse(const PendingPurchase& purchase,
                                   const std::optional<PurchaseProductResponseDto>& answer, const MaybeError& error);
    void HandlePurchaseProductResponse(const ProductPtr& product, int amount, const std::string& liveEventId,
                                       const RewardResults& rewardResults, const CooldownStateDto* purchaseCooldown,
                                       const LoyaltyDto* loyalty, std::optional<DateTime> purchaseTime,
                                       const std::vector<SubscriptionDto>* subscriptions);
    /// A purchase that the device completed itself and the server then refused: the price comes back and what it
    /// granted goes, as the server's record has it.
    void TakeBackLocalPurchase(const ProductPtr& product, const Cost& taken, const RewardResults& granted,
                               const MaybeError& error);
    void CallPurchaseCallback(const ProductPtr& product, const OnPurchaseCompleteMulti& callback,
                              const RewardResults& rewardResults, const MaybeError& error);

    UserProgression& userProgression;
    UserProgressionData& userProgressionData;
    GameEventService& gameEventService;
    const GameConfig& gameConfig;

    int numPendingPurchases = 0;
    int numPendingProductRequests = 0;
    int numRestoredPurchasesHandedOut = 0;
};

}  // namespace grix
