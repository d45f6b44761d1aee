/*
 * Compares what the player holds of one item with what is needed and writes the result to a text,
 * a fill, a ready mark and a text colour. The entry points that carry amounts end in SetProgress,
 * which draws the parts and stores the three current amounts for later calls. Inventory events
 * take the same path: OnInventoryChanged reads the new holding and calls SetProgress with the
 * stored needs. The item's picture is separate, built by ShowVisuals. The colours and the menu
 * setup must be stored before the first amounts are shown, because SetProgress and ShowVisuals
 * choose by them.
 */
#include "ui/widgets/items/ItemProgressElement.h"

#include <algorithm>
#include <string>

#include "base/Archive.h"
#include "content/catalogue/Item.h"
#include "content/items/ItemConfig.h"
#include "content/store/Cost.h"
#include "content/store/Product.h"
#include "core/engine/RenderUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/store/PlayerProducts.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/reddots/RedDot.h"

namespace grix {
namespace {

/// How long a floating change text stays.
constexpr float kTextPopupSeconds = 2.2f;

}  // namespace

// The event handlers capture this and the events are static, so a handler left behind would be
// called on a destroyed element.
ItemProgressElement::~ItemProgressElement() {
    Unsubscribe();
}

void ItemProgressElement::Describe(Archive& archive) {
    GRIX_FIELDS(archive, itemRoot, itemIcon, readyGroup, fillImage, progressText, redDot, textPopupBlueprint,
                textPopupGroup);
    GRIX_METHODS(archive, OnPressed);
}

// Amounts

int ItemProgressElement::Init(const ItemAmountConfig& newItem, UserProgressionData& newUserProgression) {
    // Holding 7 of an item that costs 5 shows "7/5" and answers 5 - 7 = -2; holding 3 answers 2.
    item = newItem;
    userProgression = &newUserProgression;
    UpdateAmounts(1);
    return currentAmountNeeded - currentAmount;
}

void ItemProgressElement::Init(const ItemAmountConfig& newItem, UserProgressionData& newUserProgression,
                               const MenuSetup& setup) {
    // All of this is set before the amounts, since Init already picks a colour through
    // SetProgress. The in-between look shares the affordable material and differs only in colour.
    showCantAfford = true;
    canAfford = {setup.costTextColorCanAfford, setup.costTextMaterialCanAfford};
    cantAfford = {setup.costTextColorCantAfford, setup.costTextMaterialCantAfford};
    canAffordButNotNext = {setup.costTextColorCanAffordButLimit, setup.costTextMaterialCanAfford};
    menuSetup = &setup;
    Init(newItem, newUserProgression);
}

// Does not store the item, so inventory events go on being matched against the item of the last
// Init or SetupProduct.
void ItemProgressElement::Setup(const ItemConfig* itemConfig, int amount, int amountNeeded,
                                const std::string& assetBundleGroup) {
    ShowVisuals(itemConfig, assetBundleGroup);
    SetProgress(amount, amountNeeded, amountNeeded);
}

void ItemProgressElement::SetupProduct(const std::shared_ptr<const Product>& product,
                                       const std::string& assetBundleGroup, UserProgressionData& newUserProgression) {
    if (product == nullptr) {
        return;
    }
    userProgression = &newUserProgression;
    if (redDot) {
        redDot->InitProductWithProgression(product);
    }
    // Only the first cost of the price is shown. The next need equals the need, so the in-between
    // colour cannot be chosen here.
    const CostAmount cost = ProductExtension::GetCost(*product, newUserProgression).GetFirstCost();
    item = ItemAmountConfig();
    item.item = cost.item;
    item.amount = cost.amount;
    ShowVisuals(cost.item, assetBundleGroup);
    SetProgress(OwnedAmount(), cost.amount, cost.amount);
}

int ItemProgressElement::OwnedAmount() const {
    // Without a progression or an item the holding counts as 0.
    return userProgression != nullptr && item.item != nullptr ? userProgression->items.GetAmountOf(item.item) : 0;
}

void ItemProgressElement::UpdateAmounts(int craftAmount) {
    const int perUnit = item.amount;
    // For 3 units at 5 each the need is 15 and the next need 20; a holding of 17 then covers this
    // step but not the next.
    SetProgress(OwnedAmount(), craftAmount * perUnit, (craftAmount + 1) * perUnit);
}

// Amounts are stored as given, while the fill stops at full: 3 of 4 fills 0.75, and 9 of 4 fills 1
// but still reads "9/4".
void ItemProgressElement::SetProgress(int amount, int amountNeeded, int nextAmountNeeded) {
    if (fillImage) {
        // Callers pass a positive need; a need of 0 counts as met.
        const float fill = amountNeeded > 0
                               ? static_cast<float>(std::min(amount, amountNeeded)) / static_cast<float>(amountNeeded)
                               : 1;
        fillImage->SetFillAmount(fill);
    }
    if (readyGroup) {
        readyGroup->SetActive(amount >= amountNeeded);
    }
    if (showCantAfford) {
        const Appearance* appearance = &canAfford;
        // Too little comes first, then enough for now but not for the next step. The second needs
        // a material, which only the Init with a menu setup provides; otherwise the affordable
        // look stays. A holding of 0 against a need of 0 also keeps the affordable look.
        if (amount < amountNeeded) {
            appearance = &cantAfford;
        } else if (amount != 0 && amount < nextAmountNeeded && canAffordButNotNext.material != nullptr) {
            appearance = &canAffordButNotNext;
        }
        SetProgressTextAppearance(appearance->color, appearance->material);
    }

    currentAmount = amount;
    currentAmountNeeded = amountNeeded;
    currentAmountNeededNext = nextAmountNeeded;
    progressText->SetText(std::to_string(amount) + "/" + std::to_string(amountNeeded));
}

void ItemProgressElement::SetProgressIfChanged(int amount, int amountNeeded) {
    // A difference in the next need alone does not redraw. When it does redraw, the next need
    // becomes the need itself.
    if (amount != currentAmount || amountNeeded != currentAmountNeeded) {
        SetProgress(amount, amountNeeded, amountNeeded);
    }
}

void ItemProgressElement::SetTextColors(const Color& canAffordColor,
                                        std::shared_ptr<engine::Material> canAffordMaterial,
                                        const Color& cantAffordColor,
                                        std::shared_ptr<engine::Material> cantAffordMaterial) {
    canAfford = {canAffordColor, std::move(canAffordMaterial)};
    cantAfford = {cantAffordColor, std::move(cantAffordMaterial)};
    showCantAfford = true;
    // Redraws at once with the stored amounts. Passing the need as the next need also overwrites
    // the stored one, so the in-between colour stays out until UpdateAmounts or SetProgress gives
    // a higher one.
    SetProgress(currentAmount, currentAmountNeeded, currentAmountNeeded);
}

void ItemProgressElement::SetProgressTextAppearance(const Color& color,
                                                    const std::shared_ptr<engine::Material>& material) {
    progressText->SetColor(color);
    progressText->SetMaterial(material);
}

// Looks

void ItemProgressElement::ShowVisuals(const ItemConfig* itemConfig, const std::string& assetBundleGroup) {
    // The old view goes first, so repeated calls replace the picture instead of stacking views.
    RenderUtil::DestroyChildren(itemRoot.Get());
    const ItemVisuals visuals = itemConfig != nullptr ? itemConfig->ToItemVisuals() : ItemVisuals{};
    // The icon is used only once Init has stored a menu setup; before that the item's own template
    // is placed under the root.
    if (menuSetup != nullptr && itemIcon) {
        itemIcon->Init(visuals, *menuSetup, false, false, assetBundleGroup, nullptr, true);
        itemIcon->InitMinMaxAmount(0, 0, false, nullptr);
    } else if (visuals.visuals != nullptr) {
        if (Node* blueprint = visuals.visuals->LoadBlueprint(assetBundleGroup)) {
            RenderUtil::InstantiateBlueprint(blueprint, itemRoot.Get());
        }
    }
    // Change texts still floating are removed along with the old picture.
    if (textPopupGroup) {
        RenderUtil::DestroyChildren(textPopupGroup.Get());
    }
}

// The inventory

void ItemProgressElement::SubscribeToItemEvents(ItemProgressionData& newItemProgressionData) {
    itemProgressionData = &newItemProgressionData;
    // Dropping earlier handlers first keeps a second call from registering this element twice.
    Unsubscribe();
    ItemProgressionData::onItemAdded.Subscribe(
        this, [this](const ItemConfig* added, int, bool, DateTime) { OnInventoryChanged(added); });
    ItemProgressionData::onItemConsumed.Subscribe(
        this, [this](const ItemConfig* consumed, int, DateTime) { OnInventoryChanged(consumed); });
}

void ItemProgressElement::OnInventoryChanged(const ItemConfig* changed) {
    // Items are matched by id, not by address. Changes to other items leave the display alone.
    if (changed == nullptr || item.item == nullptr || changed->id != item.item->id) {
        return;
    }
    // The inventory passed to SubscribeToItemEvents takes precedence over the one in the user
    // progression.
    const int owned = itemProgressionData != nullptr ? itemProgressionData->GetAmountOf(item.item) : OwnedAmount();
    SetProgress(owned, currentAmountNeeded, currentAmountNeededNext);
}

void ItemProgressElement::Unsubscribe() {
    ItemProgressionData::onItemAdded.Unsubscribe(this);
    ItemProgressionData::onItemConsumed.Unsubscribe(this);
}

void ItemProgressElement::Clear() {
    // The shown amounts stay as they are; they merely stop following the inventory. The destructor
    // may repeat this.
    Unsubscribe();
}

// Input and texts

void ItemProgressElement::OnPressed() {
    // The call runs on a copy, so an action that replaces onPressed, or destroys this element,
    // does not destroy the function while it is running.
    const std::function<void()> action = onPressed;
    if (action) {
        action();
    }
}

void ItemProgressElement::PopUpText(const std::string& text) {
    if (!textPopupBlueprint || !textPopupGroup) {
        return;
    }
    Node* popup = RenderUtil::InstantiateBlueprint(textPopupBlueprint.Get(), textPopupGroup.Get());
    if (popup == nullptr) {
        return;
    }
    if (auto* label = popup->GetComponentInChildren<engine::Label>(true)) {
        label->SetText(text);
    }
    // Each text removes itself after the delay, so several can be on show together.
    popup->Destroy(kTextPopupSeconds);
}

void ItemProgressElement::PopUpTextFromAmountNeeded() {
    // Uses the total need last shown: after UpdateAmounts(3) at 5 each the text is "-15".
    PopUpText("-" + std::to_string(currentAmountNeeded));
}

void ItemProgressElement::DisableButton() {
    if (auto* button = GetNode().GetComponentInChildren<engine::Button>(true)) {
        button->SetInteractable(false);
    }
}

}  // namespace grix
