#pragma once

#include <functional>
#include <memory>
#include <string>

#include "content/catalogue/Universe.h"
#include "content/store/Product.h"
#include "engine/scene/SceneFwd.h"
#include "features/guildchallenge/screens/ViewCommandExecutor.h"

namespace grix {

struct Encounter;
struct ItemConfig;
enum class PurchaseContext;

/// Stands in for the view commands wherever a test builds menus without the world around them: every command does
/// nothing and calls none of the callbacks it is given, and the free chest's lessons never show.
class TestViewCommandExecutor : public IViewCommandExecutor {
public:
    using Callback = std::function<void()>;
    using PurchaseCallback = std::function<void(bool didPurchase)>;
    using ProductPtr = std::shared_ptr<const Product>;

    void ShowGuildChallengeChestRewardsPopup(ViewSemaphore* viewSemaphore,
                                             const GuildProgressionData* guildProgressionData) override;
    void ShowGuildChallengeRewardsPopup(ViewSemaphore* viewSemaphore,
                                        const GuildChallengeProgressionData* guildChallengeProgressionData) override;

    void UpdateModalStack() {}
    void ShowSpecialOfferPopup(const ProductPtr& /*product*/, const Universe::OfferTrigger* /*trigger*/,
                               const std::string& /*uiTrackingId*/) {}
    void ShowTimedSpecialOfferPopupIfNecessary(const std::string& /*uiTrackingId*/) {}
    void GoToPlayGameMode() {}
    void GoToGuildChallenge() {}
    void ShowPreGameMenu(const std::shared_ptr<Encounter>& /*encounter*/, const Callback& /*playCallback*/) {}
    void ShowPurchaseMoldPopup(PurchaseContext /*purchaseContext*/, const ItemConfig* /*moldItem*/,
                               const ProductPtr& /*product*/, const Callback& /*onPurchaseComplete*/) {}
    void ShowPurchasePopup(PurchaseContext /*purchaseContext*/, const ProductPtr& /*product*/,
                           const Node* /*purchasedEffectLocator*/, Node* /*lootEffectLocator*/,
                           bool /*withCantAffordFlow*/, const PurchaseCallback& /*onCloseCallback*/,
                           const Callback& /*onStartPurchaseCallback*/,
                           const Callback& /*onPurchaseCompleteCallback*/) {}
    void OpenFreeChest(PurchaseContext /*purchaseContext*/, const ProductPtr& /*product*/,
                       const Callback& /*onStartPurchaseCallback*/, const Callback& /*onPurchaseCompleteCallback*/) {}
    bool TryShowFreeChestStoreTutorial() { return false; }
    bool TryCompleteFreeChestTutorial() { return false; }
};

}  // namespace grix
