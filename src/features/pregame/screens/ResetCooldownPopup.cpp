/*
 * Fills a reset offer with its texts and price, then keeps its button in step with what the player
 * can afford and with the store's pending purchase. Show stores the product, callback and
 * progression that later calls rely on, so OnFrame does nothing before the first Show with a
 * product. The button buys nothing by itself: OnResetButton hands over to the callback given to
 * Show.
 */
#include "features/pregame/screens/ResetCooldownPopup.h"

#include "base/Archive.h"
#include "content/settings/StandardRecords.h"
#include "content/store/Cost.h"
#include "content/store/Product.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "progress/UserProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/store/StoreProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/widgets/buttons/CostButton.h"

namespace grix {

void ResetCooldownPopup::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, text, header, button);
    GRIX_METHODS(archive, OnResetButton);
}

void ResetCooldownPopup::Show(const std::string& newText, const std::string& headerText,
                              std::shared_ptr<const Product> newProduct, std::function<void()> newOnReset,
                              UserProgression& newUserProgression, const standard::StandardItems& standardItems) {
    // Returning before any assignment leaves an offer that is already showing as it was.
    if (newProduct == nullptr) {
        return;
    }
    text->SetText(newText);
    header->SetText(headerText);
    onReset = std::move(newOnReset);
    product = std::move(newProduct);
    // Kept as a plain pointer and read on later frames, so the progression must outlive its use
    // here.
    userProgression = &newUserProgression;
    GetNode().SetActive(true);
    const Cost cost = product->GetCostForSmallestAmount(userProgression->userProgressionData.hero.level, 0);
    // Without an hcItem record the price shows as 0.
    button->SetCost(standardItems.hcItem != nullptr ? cost.GetAmount(standardItems.hcItem) : 0, -1, "");
    UpdateAffordability();
    button->SetAutoUpdateOnline(true, &userProgression->gameEventService);
}

void ResetCooldownPopup::UpdateAffordability() {
    button->SetCanAfford(userProgression->userProgressionData.items.CanAffordProductWithGemTradeIn(product, 1));
}

void ResetCooldownPopup::Hide() {
    GetNode().SetActive(false);
}

void ResetCooldownPopup::OnFrame() {
    if (product == nullptr || userProgression == nullptr) {
        return;
    }
    // A reset being bought cannot be bought again until the store has answered.
    const bool pending = userProgression->userProgressionData.store.IsPurchasePending(product);
    UpdateAffordability();
    button->EnableSpinner(pending);
    button->SetInteractable(!pending);
}

void ResetCooldownPopup::OnResetButton() {
    // The copy keeps the callback alive while it runs, even if it calls Show and so replaces
    // onReset.
    if (std::function<void()> reset = onReset) {
        reset();
    }
}

}  // namespace grix
