/*
 * Shows a price on a button and keeps its labels, icon, colours and enabled state in step with the
 * cost, the player's means and the connection. SetProduct and the gem form of SetCost work out an
 * amount, an icon and whether it can be paid, and hand them to the plain SetCost, SetCostIcon and
 * SetCanAfford. What is visible is decided in ShowPriceTag from a few stored flags, while colours
 * and the online state are worked out again on each frame. The progression and the event service
 * are borrowed as raw pointers, so they must outlive their use here; the product is held by shared
 * ownership. CostButtonBlueprint creates such a button from a template and passes its clicks on.
 */
#include "ui/widgets/buttons/CostButton.h"

#include "base/Archive.h"
#include "content/catalogue/Item.h"
#include "content/items/ItemConfig.h"
#include "content/settings/StandardRecords.h"
#include "content/store/Cost.h"
#include "content/store/Product.h"
#include "core/logging/GrixLogger.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/store/PlayerProducts.h"
#include "progression/UserProgression.h"
#include "services/events/GameEventService.h"
#include "ui/widgets/TextBehaviours.h"

namespace grix {
namespace {

// Takes null so that callers can pass optional nodes unchecked. A node already in the wanted state
// is left alone, which matters because some callers run on each frame.
void Show(Node* node, bool shown) {
    if (node != nullptr && node->IsActive() != shown) {
        node->SetActive(shown);
    }
}

bool SameColor(const Color& left, const Color& right) {
    const float dr = left.r - right.r;
    const float dg = left.g - right.g;
    const float db = left.b - right.b;
    const float da = left.a - right.a;
    // This is the squared distance, so colours count as equal when less than 0.00001 apart. One
    // step of an 8-bit channel, 1/255, gives about 0.000015 when squared, far above the limit, and
    // is still noticed.
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

void SetOutlineColor(engine::Label& label, const Color& color) {
    // The style is edited as a copy and written back only when the outline differs, since the
    // colour pass comes through here on each frame.
    engine::TextStyle style = label.Style();
    if (style.outlineColor != color) {
        style.outlineColor = color;
        label.SetStyle(style);
    }
}

}  // namespace

void CostButton::Describe(Archive& archive) {
    // The affordable colours are not listed, because they are read from the labels at run time;
    // only the colours for the other states are described here.
    GRIX_FIELDS(archive, button, text, costText, costTextLTXro, standardCostText, secondaryCostText, standardCostGroup,
                discountCostGroup, discountGroup, discountCostText, costImage, costImageGroup, customText, spinner,
                costGroup, dividingLine, noConnection, costTextColorCantAfford, costTextOutlineColorCantAfford,
                costTextColorCanAffordButNotNext, disabledIfOffline);
}

void CostButton::OnCreate() {
    Show(spinner.Get(), false);
    Show(noConnection.Get(), false);
    if (engine::Button* engineButton = button.Get()) {
        // The graphic is looked up once, here. Without a button it stays null, and the price then
        // keeps the white, neutral tint.
        buttonCanvasRenderer = engineButton->TargetGraphic();
    }
}

void CostButton::OnStart() {
    // A price coloured before the first frame has already taken its affordable colour from the template; taken
    // again now, it would take the red of a price that cannot be paid for good.
    if (costTextColorCanAfford.a == 0) {
        CaptureAffordableColors();
    }
}

void CostButton::OnFrame() {
    // The tint is read before the text is coloured, so that the price follows the button within
    // the same frame.
    UpdateCurrentButtonColor();
    UpdateCostTextColor();
    if (autoUpdateOnline) {
        UpdateOnline();
    }
}

void CostButton::CaptureAffordableColors() {
    // costText wins when both labels exist, and it alone can carry an outline. With costTextLTXro
    // the outline flag is off, so the black stored for it is not applied. An alpha of zero in
    // costTextColorCanAfford means that nothing has been captured yet.
    if (engine::Label* legacy = costText.Get()) {
        costTextOutline = legacy->Style().outlineWidth > 0;
        costTextColorCanAfford = legacy->GetColor();
        costTextOutlineColorCanAfford = costTextOutline ? legacy->Style().outlineColor : Color{0, 0, 0, 1};
    } else if (engine::Label* label = costTextLTXro.Get()) {
        costTextOutline = false;
        costTextColorCanAfford = label->GetColor();
        costTextOutlineColorCanAfford = {0, 0, 0, 1};
    }
}

void CostButton::SetCost(int cost, int standardCost, const std::string& customCostPrefix) {
    const bool hasLabel = costText.Get() != nullptr || costTextLTXro.Get() != nullptr;
    // The texts are written only for a price above zero that differs from the last one written. A
    // free cost leaves them and currentCost untouched: going from 50 to 0 and back to 50 just
    // hides and shows the amount, as the labels still read 50.
    if (cost > 0 && hasLabel && cost != currentCost) {
        const std::string shown = customCostPrefix + std::to_string(cost);
        if (engine::Label* standard = standardCostText.Get()) {
            // With a cost of 80 and a standard cost of 100 the price is discounted, and both are
            // shown. A standard cost of -1 can't exceed a positive cost, so it means no discount.
            const bool discounted = cost < standardCost;
            Show(&standard->GetNode(), discounted);
            if (discounted) {
                standard->SetText(std::to_string(standardCost) + " ");
            }
            // A layout with a separate discount group swaps whole groups: the standard one goes
            // while the discount one, with its own copy of the price, comes up.
            if (Node* discountCost = discountCostGroup.Get()) {
                Show(discountCost, discounted);
                Show(discountGroup.Get(), discounted);
                Show(standardCostGroup.Get(), !discounted);
                if (engine::Label* discountLabel = discountCostText.Get()) {
                    discountLabel->SetText(shown);
                }
            }
        }
        for (engine::Label* label : {costText.Get(), costTextLTXro.Get()}) {
            if (label != nullptr) {
                label->SetText(shown);
            }
        }
        currentCost = cost;
    }
    // Set on each call, even when the texts were skipped, because visibility depends on this flag
    // and not on currentCost.
    priced = cost > 0;
    ShowPriceTag();
}

void CostButton::HidePrice(bool hidden) {
    if (hidden == priceHidden) {
        return;
    }
    // Kept apart from priced, so a cost set while the price is hidden updates the texts without
    // bringing the group back into view.
    priceHidden = hidden;
    ShowPriceTag();
}

void CostButton::ShowPriceTag() {
    // The tag carries a custom text on its own too, which is what a button without a price shows there.
    const engine::Label* label = customText.Get();
    const bool hasCustomText = label != nullptr && label->GetNode().IsActive();
    // A secondary price (a raid's ticket) is a price of its own, shown even where the first one is free.
    const engine::Label* secondary = secondaryCostText.Get();
    const bool hasSecondaryCost = secondary != nullptr && secondary->GetNode().IsActive();
    // For a free first cost with an active ticket label, the group is shown while the icon group
    // and the main amount below stay hidden. A hidden price overrules all three reasons to show
    // the group.
    Show(costGroup.Get(), (priced || hasCustomText || hasSecondaryCost) && !priceHidden);
    Show(costImageGroup.Get(), priced);
    for (engine::Label* amount : {costText.Get(), costTextLTXro.Get()}) {
        if (amount != nullptr) {
            Show(&amount->GetNode(), priced);
        }
    }
    // Must come last, since the line's visibility is read from the cost group's active state set
    // above.
    UpdateDividingLine();
}

void CostButton::SetCost(int hcCost, const standard::StandardItems& standardItems, UserProgression& progression) {
    userProgression = &progression;
    amount = 1;
    // The -1 and the empty prefix stand for no standard price and nothing before the number.
    SetCost(hcCost, -1, "");
    const Item* gem = standardItems.hcItem != nullptr ? standardItems.hcItem->GetItemAsset() : nullptr;
    SetCostIcon(gem != nullptr ? gem->icon.Get() : nullptr);
    const int held = progression.userProgressionData.items.GetAmountOf(standardItems.hcItem);
    // Holding exactly the price is enough: 100 held pays for 100, while 99 does not.
    SetCanAfford(held < hcCost ? Affordability::CantAfford : Affordability::CanAfford);
}

void CostButton::SetProduct(std::shared_ptr<const Product> shown, UserProgression& progression,
                            bool overwriteFirstCost) {
    amount = 1;
    userProgression = &progression;
    if (shown == nullptr) {
        // Without a product the price becomes free and the icon is cleared. UpdateCanAfford then
        // returns early, so the affordability last set stays as it was.
        product = nullptr;
        SetCost(0, -1, "");
        SetCostIcon(nullptr);
        UpdateCanAfford();
        return;
    }
    const UserProgressionData& player = progression.userProgressionData;
    const ItemProgressionData& items = player.items;
    const int heroLevel = ProductExtension::GetHeroLevel(player);
    Cost cost = ProductExtension::GetCostForSmallestAmount(*shown, player, heroLevel);
    // The first cost decides whether a conversion is looked up. It is kept in its own variable
    // because cost is replaced below when one is found.
    const CostAmount firstCost = cost.GetFirstCost();
    if (overwriteFirstCost ||
        (items.IsChestTokenCost(firstCost, heroLevel) && !items.CanAffordFirstCostInProduct(shown.get(), 1))) {
        if (const std::optional<ProductAmount> conversion =
                items.GetConversionProductsForChestTokens(firstCost, heroLevel);
            conversion && conversion->product != nullptr) {
            // Product, amount and cost are replaced together, so that ShownProduct, ShownAmount
            // and later affordability checks all speak of the conversion. When no conversion is
            // found, the original product stays with an amount of 1.
            shown = conversion->product;
            amount = conversion->amount;
            cost = ProductExtension::GetCostWithHeroLevel(*shown, player, heroLevel, amount);
        }
    }
    Show(costImageGroup.Get(), true);
    // Stored before UpdateCanAfford runs below, because that method reads the product from the
    // member.
    product = std::move(shown);
    // Several cost items are logged but not refused; the button goes on with the first one.
    if (!cost.IsFree() && cost.GetNumCostItems() > 1) {
        GrixLogger::LogError("Trying to show a product with multiple cost items.");
    }
    const CostAmount shownCost = cost.GetFirstCost();
    // A cost without an item is passed on as zero, which hides the amount and its icon group as
    // for a free product.
    SetCost(shownCost.item != nullptr ? shownCost.amount : 0, -1, "");
    const Item* asset = shownCost.item != nullptr ? shownCost.item->GetItemAsset() : nullptr;
    SetCostIcon(asset != nullptr ? asset->icon.Get() : nullptr);
    UpdateCanAfford();
}

void CostButton::UpdateCanAfford() {
    // Does nothing until SetProduct has stored both. Afterwards it can be called again whenever
    // the player's items change: it works out the cost anew for the stored amount and recolours
    // the price, but leaves the price text alone.
    if (userProgression == nullptr || product == nullptr) {
        return;
    }
    const UserProgressionData& player = userProgression->userProgressionData;
    const Cost cost = ProductExtension::GetCost(*product, player, amount);
    SetCanAfford(player.items.CanAffordFirstCost(cost));
}

void CostButton::SetCanAfford(bool canAfford) {
    SetCanAfford(canAfford ? Affordability::CanAfford : Affordability::CantAfford);
}

void CostButton::SetCanAfford(Affordability affordability) {
    canAffordPrimaryCost = affordability;
    UpdateCostTextColor();
}

void CostButton::SetCanAffordCached(bool canAfford) {
    // CanAffordButNotNext counts as affordable here. A call with true therefore keeps that state
    // and its colour, where SetCanAfford(true) would replace it with CanAfford.
    const bool couldAfford = canAffordPrimaryCost != Affordability::CantAfford;
    if (couldAfford != canAfford) {
        SetCanAfford(canAfford);
    }
}

void CostButton::SetCanAffordSecondaryCost(bool canAfford) {
    canAffordSecondary = canAfford;
    UpdateCostTextColor();
}

void CostButton::UpdateCostTextColor() {
    // The setters can get here before OnStart, so the template's colours are captured before the
    // first write to a label.
    if (costTextColorCanAfford.a == 0) {
        CaptureAffordableColors();
    }
    Color primary = costTextColorCanAfford;
    if (canAffordPrimaryCost == Affordability::CantAfford) {
        primary = costTextColorCantAfford;
    } else if (canAffordPrimaryCost == Affordability::CanAffordButNotNext) {
        primary = costTextColorCanAffordButNotNext;
    }
    for (engine::Label* label : {costText.Get(), costTextLTXro.Get()}) {
        if (label != nullptr) {
            // The tint is multiplied into the stored, untinted colour on each pass, so it doesn't
            // build up on the label from frame to frame.
            label->SetColor(primary * currentButtonColor);
        }
    }
    if (engine::Label* secondary = secondaryCostText.Get()) {
        secondary->SetColor((canAffordSecondary ? costTextColorCanAfford : costTextColorCantAfford) *
                            currentButtonColor);
    }
    if (engine::Label* legacy = costText.Get(); legacy != nullptr && costTextOutline) {
        // CanAffordButNotNext changes the text colour alone; its outline stays the affordable one.
        const Color outline = canAffordPrimaryCost == Affordability::CantAfford ? costTextOutlineColorCantAfford
                                                                                : costTextOutlineColorCanAfford;
        SetOutlineColor(*legacy, outline * currentButtonColor);
    }
}

void CostButton::UpdateCurrentButtonColor() {
    if (buttonCanvasRenderer == nullptr || !button.Get()) {
        return;
    }
    const Color rendered = buttonCanvasRenderer->DrawColor();
    // Differences within the tolerance keep the old value.
    if (!SameColor(rendered, currentButtonColor)) {
        currentButtonColor = rendered;
    }
}

bool CostButton::IsOnline() const {
    // Without a service the button counts as offline.
    return gameEventService != nullptr && gameEventService->CanDoOnlineEvent(true, false);
}

void CostButton::UpdateOnline() {
    const bool online = IsOnline();
    Show(noConnection.Get(), !online);
    // The menu's wish and the connection are combined anew on each frame. With a wish of true,
    // losing the connection disables the button and regaining it enables it again, with no further
    // call from the menu.
    ApplyInteractable(interactable && (online || !disabledIfOffline));
}

void CostButton::SetCostIcon(const engine::Sprite* costIcon) {
    if (engine::UiImage* image = costImage.Get()) {
        image->SetSprite(costIcon);
    }
}

void CostButton::SetCustomText(const std::string& newText) {
    engine::Label* label = customText.Get();
    if (label == nullptr) {
        return;
    }
    const bool shown = !newText.empty();
    // The label is switched before ShowPriceTag, which reads its active state to decide on the
    // group and the dividing line. An empty text only hides the label and leaves the old words in
    // it.
    Show(&label->GetNode(), shown);
    if (shown) {
        label->SetText(newText);
    }
    ShowPriceTag();
}

void CostButton::UpdateDividingLine() {
    // The line parts a price from the custom text beside it, so it stands only between the two.
    const bool showsPrice = priced && (costGroup.Get() == nullptr || costGroup->IsActive());
    const engine::Label* label = customText.Get();
    Show(dividingLine.Get(), showsPrice && label != nullptr && label->GetNode().IsActive());
}

void CostButton::EnableSpinner(bool enabled) {
    Show(spinner.Get(), enabled);
}

void CostButton::ShowNoConnection(bool showNoConnection) {
    Show(noConnection.Get(), showNoConnection);
}

void CostButton::SetAutoUpdateOnline(bool follow, const GameEventService* service) {
    // Only stores the choice; the marker and the button are brought up to date by the next
    // OnFrame.
    autoUpdateOnline = follow;
    gameEventService = service;
}

void CostButton::SetInteractable(bool wanted) {
    // The wish is kept even while offline: dropping it would let a disabled button come back with the connection.
    interactable = wanted;
    // The connection is checked at once, so that a wish of true made offline doesn't enable the
    // button until the next frame.
    if (autoUpdateOnline && disabledIfOffline && !IsOnline()) {
        ApplyInteractable(false);
        return;
    }
    ApplyInteractable(wanted);
}

void CostButton::ApplyInteractable(bool value) {
    if (engine::Button* engineButton = button.Get();
        engineButton != nullptr && engineButton->IsInteractable() != value) {
        engineButton->SetInteractable(value);
    }
}

void CostButtonBlueprint::Describe(Archive& archive) {
    GRIX_FIELDS(archive, buttonLabelTerm, buttonBlueprint, onClick);
}

void CostButtonBlueprint::OnStart() {
    InitButton();
}

void CostButtonBlueprint::InitButton() {
    // Both OnStart and GetButton come through here, in either order, so an existing instance ends
    // the call. A missing template leaves the node as it is.
    if (costButton.Get() != nullptr || buttonBlueprint.Get() == nullptr) {
        return;
    }
    CostButton& instance = engine::Instantiate(*buttonBlueprint.Get(), &GetNode());
    costButton = &instance;
    if (engine::Label* label = instance.text.Get()) {
        localize = Localize::Of(*label);
        localize->SetTerm(buttonLabelTerm);
    }
    if (engine::Button* engineButton = instance.button.Get()) {
        // Clicks on the instance are passed on to the blueprint's own event, so listeners can be
        // attached in the layout before the instance exists.
        engineButton->onClick.Subscribe(this, [this] { onClick(); });
    }
    instance.ShowNoConnection(false);
}

CostButton* CostButtonBlueprint::GetButton() {
    InitButton();
    // The result comes from a search below this node and not from costButton, so it can be null
    // when there was no template to create from.
    return GetNode().GetComponentInChildren<CostButton>(true);
}

}  // namespace grix
