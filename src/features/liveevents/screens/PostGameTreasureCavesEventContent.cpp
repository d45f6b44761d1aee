/*
 * Handles the offer made after a treasure-caves battle, from counting the missed emberstones to
 * the done state once they are bought. Init must come before Show, because Show prices the offer
 * with the services and the product that Init keeps. Show sets the amount, and the price, the
 * purchase and the reward flight all read that same field. Button_Buy either buys at once or goes
 * through the gem store first, and both ways end in Buy. When the purchase succeeds, Complete
 * swaps the active nodes for the completed ones.
 */
#include "features/liveevents/screens/PostGameTreasureCavesEventContent.h"

#include <string>

#include "base/Archive.h"
#include "base/Bind.h"
#include "battle/modes/GameEndData.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/store/Cost.h"
#include "content/store/Product.h"
#include "content/store/PurchaseContext.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/store/logic/ProductProgression.h"
#include "features/store/screens/StorePurchaseFlows.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/TreasureCavesEncounter.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/store/StoreProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/buttons/CostButton.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {

void PostGameTreasureCavesEventContent::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, missedRoot, numMissedText, buyMissedButton, treasureItem, activeObjects, completedObjects,
                delayBetweenBuyAndComplete);
    GRIX_METHODS(archive, Button_Buy);
}

// Only addresses are kept for the three arguments, so they must outlive this component. The
// product is held by shared pointer, and may be null: Show then sets no price and Button_Buy does
// nothing.
void PostGameTreasureCavesEventContent::Init(const GameConfig& newGameConfig, UserProgression& newUserProgression,
                                             MenuSystems& newMenuSystems) {
    gameConfig = &newGameConfig;
    userProgression = &newUserProgression;
    menuSystems = &newMenuSystems;
    product = newGameConfig.standardProducts.buyRemainingEmberstones;
}

void PostGameTreasureCavesEventContent::Show(const GameEndData& gameEndData) {
    buyMissedButton->SetInteractable(true);
    const Encounter* encounter = gameEndData.gameRoundValues.encounter.get();
    // A battle without an encounter, or with one of another kind, counts as 0 missed and hides the
    // block.
    amount = encounter != nullptr && encounter->treasureCavesEvent != nullptr
                 ? encounter->treasureCavesEvent->missedEmberstones
                 : 0;
    missedRoot->SetActive(amount > 0);
    // Past this point the amount is at least 1, which also proves that the encounter is not null,
    // so its event id is read below without a check.
    if (amount < 1) {
        return;
    }
    numMissedText->SetText("x" + std::to_string(amount));
    // Cleared first so that an item from an earlier Show cannot linger. Without an item the
    // purchase still works, only the flight to the top bar is left out.
    collectItem = nullptr;
    if (userProgression != nullptr) {
        const std::shared_ptr<LiveEventProgressionData> liveEvent =
            userProgression->userProgressionData.liveEvents.GetLiveEvent(encounter->liveEventId, false);
        if (liveEvent != nullptr && liveEvent->treasureCavesEvent) {
            collectItem = liveEvent->treasureCavesEvent->collectItem;
        }
    }
    if (product != nullptr && userProgression != nullptr && gameConfig != nullptr) {
        const UserProgressionData& player = userProgression->userProgressionData;
        const Cost cost = product->GetCost(player.hero.level, player.store.GetNumActivations(product.get()), amount);
        const ItemConfig* gems = gameConfig->standardItems.hcItem;
        int gemCost = 0;
        // A cost has two slots and only gems count towards the button's price: 40 gems beside 10
        // of another item show as 40, while 20 and 5 gems show as 25.
        for (const CostAmount& part : {cost.itemCost1, cost.itemCost2}) {
            if (part.IsItem(gems)) {
                gemCost += part.amount;
            }
        }
        buyMissedButton->SetCost(gemCost, gameConfig->standardItems, *userProgression);
    }
    for (const Ref<Node>& node : activeObjects) {
        node->SetActive(true);
    }
    for (const Ref<Node>& node : completedObjects) {
        node->SetActive(false);
    }
}

void PostGameTreasureCavesEventContent::Button_Buy() {
    if (userProgression == nullptr || menuSystems == nullptr || product == nullptr || amount < 1) {
        return;
    }
    if (userProgression->userProgressionData.items.CanAffordFirstCostInProduct(product.get(), amount)) {
        Buy();
        return;
    }
    // Short of gems: the gem store, and the purchase once the player comes back able to pay.
    StoreUtil::ShowDiamondStorePopup(
        PurchaseContext::PostGame,
        Bind(this,
             [this] {
                 // Asked again because closing the store does not mean that enough gems were
                 // bought.
                 if (userProgression->userProgressionData.items.CanAffordFirstCostInProduct(product.get(), amount)) {
                     Buy();
                 }
             }),
        *menuSystems, *userProgression);
}

void PostGameTreasureCavesEventContent::Buy() {
    buyMissedButton->EnableSpinner(true);
    // Locked until the purchase answers, so that a second press cannot start another one.
    buyMissedButton->SetInteractable(false);
    userProgression->productProgression->PurchaseProduct(
        product, false, PurchaseContext::PostGame, amount, nullptr, std::string(),
        Bind(this, [this](const std::shared_ptr<RewardResult>&, const MaybeError& error) {
            buyMissedButton->EnableSpinner(false);
            if (error) {
                // The offer stays open for another try.
                buyMissedButton->SetInteractable(true);
                return;
            }
            TopBar* topBar = MenuOf(menuSystems->topBar, false);
            if (topBar != nullptr && collectItem != nullptr && collectItem->asset != nullptr) {
                // The treasure node is optional; without it the reward flies from the
                // missed-amount label.
                const Node& from = treasureItem ? *treasureItem : numMissedText->GetNode();
                topBar->TriggerReward(*collectItem->asset, amount, from.Position());
            }
            StartRoutine(Complete());
        }));
}

// Undoes what Show set on the two node lists, after a pause that leaves time for the flight; with
// the default delay of 1 the swap comes a second after the purchase.
engine::Routine PostGameTreasureCavesEventContent::Complete() {
    co_await engine::Wait::Seconds(delayBetweenBuyAndComplete);
    for (const Ref<Node>& node : activeObjects) {
        node->SetActive(false);
    }
    for (const Ref<Node>& node : completedObjects) {
        node->SetActive(true);
    }
}

}  // namespace grix
