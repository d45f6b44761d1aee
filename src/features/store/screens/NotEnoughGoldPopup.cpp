/*
 * Sells the missing gold for gems. Show works out which gold products cover the sum and what they
 * cost, and a press on the button either leads to the missing-gems popup or sends the purchases.
 * Each answer is counted in OnGoldPurchased, and the last one decides between an error message and
 * the reward sequence, which finally runs the completion callback. The purchasing flag spans the
 * whole time from the press to the end of that sequence and blocks further presses.
 */
#include "features/store/screens/NotEnoughGoldPopup.h"

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/store/GameConfigExtension.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/store/logic/ProductProgression.h"
#include "features/store/screens/NotEnoughDiamondsPopup.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/store/PlayerProducts.h"
#include "progress/store/StoreProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/widgets/buttons/CostButton.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {

void NotEnoughGoldPopup::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, costButton, text);
    GRIX_METHODS(archive, OnBuyButtonPressed, OnBackButtonPressed);
}

void NotEnoughGoldPopup::Init(const GameConfig& config, UserProgression& progression, MenuSystems& registry) {
    gameConfig = &config;
    userProgression = &progression;
    menuSystems = &registry;
}

void NotEnoughGoldPopup::Show(int gold, PurchaseContext context, Callback purchaseComplete, Callback back) {
    // A finished purchase leaves the button switched off, and so does leaving while answers are
    // pending, so each showing has to turn it on again.
    costButton->SetInteractable(true);
    costButton->EnableSpinner(false);
    purchaseContext = context;
    onPurchaseComplete = std::move(purchaseComplete);
    onBack = std::move(back);
    goldNeeded = gold;
    purchasing = false;

    UserProgressionData& player = userProgression->userProgressionData;
    const int heroLevel = ProductExtension::GetHeroLevel(player);
    productAmounts = GameConfigExtension::GetProductAmountsToBuyGold(*gameConfig, goldNeeded, heroLevel);
    totalCost = GameConfigExtension::GetDiamondCostOf(
        *gameConfig, productAmounts, heroLevel,
        [&player](const Product& product) { return player.store.GetNumActivations(&product); });
    costButton->SetCost(totalCost, gameConfig->standardItems, *userProgression);

    StringReplaceParameters parameters;
    parameters.AddParameter(
        "gold_amount", std::to_string(GameConfigExtension::GetTotalGoldAmount(*gameConfig, productAmounts, heroLevel)));
    text->SetText(LocalizationUtil::GetString("term:store/buy_gold_direct_question", parameters));
    GetNode().SetActive(true);
    menuSystems->modalManager.Show(*this, std::string(kTrackingId), kDepth, false, true, false, false,
                                   ModalGroup::Popups);
}

void NotEnoughGoldPopup::ShowDefault(int costOfProduct, PurchaseContext context, Callback purchaseComplete,
                                     Callback /*onShowStore*/) {
    const int held = userProgression->userProgressionData.items.GetAmountOf(gameConfig->standardItems.goldItem);
    // Only the shortfall is offered: with a price of 500 and 320 gold held, Show gets 180.
    Show(
        costOfProduct - held, context,
        [this, purchaseComplete = std::move(purchaseComplete)] {
            Close();
            if (purchaseComplete) {
                purchaseComplete();
            }
        },
        [this] { Close(); });
}

void NotEnoughGoldPopup::OnFrame() {
    // The price is set again each frame against the current progression, except during a purchase,
    // when the button shows its spinner.
    if (userProgression != nullptr && !purchasing) {
        costButton->SetCost(totalCost, gameConfig->standardItems, *userProgression);
    }
}

void NotEnoughGoldPopup::OnBuyButtonPressed() {
    if (purchasing) {
        return;
    }
    UserProgressionData& player = userProgression->userProgressionData;
    if (player.items.GetAmountOf(gameConfig->standardItems.hcItem) < totalCost) {
        NotEnoughDiamondsPopup* gems = menuSystems->GetNotEnoughDiamondsPopup();
        if (gems == nullptr) {
            return;
        }
        // This popup is hidden rather than closed, so it keeps its amounts and callbacks and can
        // come back through UnHideModal when the player leaves the gems popup or the gem store.
        HideModal();
        gems->Show(Bind(this,
                        [this] {
                            // Looked up again instead of captured, since the callback runs later
                            // and the popup may no longer be there.
                            if (NotEnoughDiamondsPopup* shown = menuSystems->GetNotEnoughDiamondsPopup(false)) {
                                shown->Close();
                            }
                            UnHideModal();
                        }),
                   purchaseContext, false);
        return;
    }
    std::vector<ProductAmount> purchases;
    for (const ProductAmount& purchase : productAmounts) {
        // Entries without a product or with no amount are dropped first, because pendingPurchases
        // must equal the number of answers to come.
        if (purchase.product != nullptr && purchase.amount > 0) {
            purchases.push_back(purchase);
        }
    }
    if (purchases.empty()) {
        return;
    }
    // One press buys once: the button stays off until every answer is in.
    purchasing = true;
    purchaseFailed = false;
    // Set to the full count before the first request, as an answer may arrive while the loop is
    // still running. With three purchases and the second refused at once, the third is counted off
    // without being sent: 3, 2, 1, 0.
    pendingPurchases = static_cast<int>(purchases.size());
    costButton->SetInteractable(false);
    costButton->EnableSpinner(true);
    for (const ProductAmount& purchase : purchases) {
        if (purchaseFailed) {
            // A refusal stops the rest: no more gems go to a sum that can no longer be reached.
            OnGoldPurchased(std::nullopt);
            continue;
        }
        userProgression->productProgression->PurchaseProduct(
            purchase.product, false, purchaseContext, purchase.amount, nullptr, "",
            Bind(this, [this](const std::shared_ptr<RewardResult>& /*result*/, const MaybeError& error) {
                OnGoldPurchased(error);
            }));
    }
}

void NotEnoughGoldPopup::OnGoldPurchased(const MaybeError& error) {
    if (error) {
        purchaseFailed = true;
    }
    // Only the last answer goes on, so a failure is reported once, however many purchases were
    // sent.
    if (--pendingPurchases > 0) {
        return;
    }
    costButton->EnableSpinner(false);
    if (!IsOpen()) {
        // Left while the answers were on their way: the gold is in the inventory, and nobody waits for it.
        purchasing = false;
        return;
    }
    if (purchaseFailed) {
        purchasing = false;
        costButton->SetInteractable(true);
        if (MessagePopup* message = menuSystems->GetMessagePopup()) {
            message->Show(LocalizationUtil::GetString("term:store/buy_gold_failed"));
        }
        return;
    }
    StartRoutine(RewardSequence(), "RewardSequence");
}

Routine NotEnoughGoldPopup::RewardSequence() {
    costButton->SetInteractable(false);
    const ItemConfig* gold = gameConfig->standardItems.goldItem;
    TopBar* topBar = MenuOf(menuSystems->topBar, false);
    if (topBar != nullptr && gold != nullptr && gold->GetItemAsset() != nullptr && goldNeeded > 0) {
        // The flight shows the missing sum, not the total of the bought products, which can differ
        // and is what the question text names.
        topBar->TriggerReward(*gold->GetItemAsset(), goldNeeded, costButton->GetNode().Position(), true);
    }
    co_await Wait::Seconds(kRewardSeconds);
    purchasing = false;
    if (onPurchaseComplete) {
        // Copied for the same reason as the back action: the callback may show the popup again and
        // replace the member while it runs.
        Callback complete = onPurchaseComplete;
        complete();
    }
}

void NotEnoughGoldPopup::OnBackButtonPressed() {
    if (onBack) {
        Callback back = onBack;
        back();
    }
    Close();
}

void NotEnoughGoldPopup::OnModalBackButtonPressed(bool& consume) {
    consume = true;
    OnBackButtonPressed();
}

}  // namespace grix
