/*
 * Runs the parts of the idol popup that change an idol: equipping, replacing, removing and
 * dismantling it, with a shared button that asks for confirmation. Each tab is set up once by its
 * Init, then its Show stores the idol, the slot's idol and a copy of the unit, and hands the
 * button a callback that works on those stored values. The button displays the price and compares
 * it with the owned amount, but deducts nothing; the changes themselves go through the progression
 * services. After a successful change of a unit's slot the surrounding screens are closed and
 * refreshed, while a failed equip, replace or removal shows the popup again from the recorded
 * state.
 */
#include "features/idols/screens/IdolEquipWidget.h"

#include <string>
#include <utility>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/items/IdolConfig.h"
#include "content/items/ItemConfig.h"
#include "content/store/PurchaseContext.h"
#include "content/units/UnitTypeConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/idols/screens/IdolPopup.h"
#include "features/idols/screens/IdolSlotEquipAndCraftView.h"
#include "features/items/logic/ItemProgression.h"
#include "features/store/screens/NotEnoughGoldPopup.h"
#include "features/units/logic/UnitProgression.h"
#include "features/units/screens/UnitProfileMenu.h"
#include "presentation/sound/SoundPlayer.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/units/UnitProgress.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/buttons/CostButton.h"
#include "ui/widgets/items/ItemCard.h"
#include "ui/widgets/stats/StatBuffIcon.h"

namespace grix {

namespace {

void SetShown(OptionalRef<Node>& node, bool shown) {
    if (node) {
        node->SetActive(shown);
    }
}

// Compares ids, so two config objects for the same item match. Null never matches, not even
// another null: an empty slot is not "the same" as a missing idol.
bool SameItem(const ItemConfig* first, const ItemConfig* second) {
    return first != nullptr && second != nullptr && first->id == second->id;
}

/// The popup goes back and the unit profile shows the unit's new idols.
void CloseAndRefreshAround(MenuSystems& menuSystems) {
    // Each screen may be absent or closed, so the same steps serve wherever the popup was opened
    // from. The profile is updated last, once the slot view and the popup have been told to go.
    if (IdolSlotEquipAndCraftView* view = menuSystems.GetIdolSlotEquipAndCraftView(false);
        view != nullptr && view->IsOpen()) {
        view->Close();
    }
    if (IdolPopup* popup = menuSystems.GetIdolPopup(false)) {
        popup->Back();
    }
    if (UnitProfileMenu* profile = menuSystems.GetUnitProfileMenu(false); profile != nullptr && profile->IsOpen()) {
        profile->UpdateUnit(false, true, false);
    }
}

}  // namespace

// The button with confirmation

void IdolEquipWidgetButtonWithConfirm::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, confirmLabel, costInventoryAmountText, costButton, confirmationContents,
                hideWhenConfirmationIsActive);
    GRIX_METHODS(archive, OnActionButton, OnCancelButton);
}

// Must run before Show, because RefreshCost reads the player's items through the pointer kept
// here. The confirmation step exists only if at least one entry of confirmationContents is set; a
// list of empty references counts as no step, and the first press then runs the action.
void IdolEquipWidgetButtonWithConfirm::Init(UserProgressionData& newUserProgressionData, MenuSystems& newMenuSystems) {
    userProgressionData = &newUserProgressionData;
    menuSystems = &newMenuSystems;
    hasConfirmationContent = false;
    for (OptionalRef<Node>& node : confirmationContents) {
        if (node) {
            node->SetActive(false);
            hasConfirmationContent = true;
        }
    }
}

// May be called again for another idol while the button is in use: it replaces the action, the
// item and the price together, so a press can't combine an old action with a new price.
void IdolEquipWidgetButtonWithConfirm::Show(bool /*canApply*/, const std::string& confirmText, Action actionConfirmed,
                                            const ItemConfig* paidItem, int amount) {
    onActionConfirmed = std::move(actionConfirmed);
    costItem = paidItem;
    cost = amount;
    confirmLabel->SetText(confirmText);
    // A confirmation left open for the previous idol is withdrawn, otherwise the next press would
    // run the new action unasked. The saved caption goes back before RefreshCost writes the new
    // cost.
    if (isActionConfirmed) {
        SetConfirmationContentVisible(false);
    }
    RefreshCost();
    GetNode().SetActive(true);
}

void IdolEquipWidgetButtonWithConfirm::RefreshCost() {
    // No cost item counts as zero owned, so a price of 0 still shows as affordable.
    const int owned = costItem != nullptr ? userProgressionData->items.GetAmountOf(costItem) : 0;
    if (costInventoryAmountText) {
        costInventoryAmountText->SetText(std::to_string(owned));
    }
    costButton->SetCost(cost, -1, "");
    const Item* asset = costItem != nullptr ? costItem->GetItemAsset() : nullptr;
    const engine::Sprite* sprite = asset != nullptr ? asset->icon.Get() : nullptr;
    costButton->SetCostIcon(sprite);
    // An item without an icon hides the image, and the next one with an icon brings it back.
    if (costButton->costImage) {
        costButton->costImage->GetNode().SetActive(sprite != nullptr);
    }
    costButton->SetCanAfford(owned >= cost);
}

void IdolEquipWidgetButtonWithConfirm::Hide() {
    GetNode().SetActive(false);
}

// Checked in order: enough of the cost item, then the confirmation. For a price of 1 ticket, a
// player with 0 gets the item card; with 1, the first press opens the confirmation and the second
// runs the action. The amount is compared on both presses, so a ticket spent in between stops the
// second one.
void IdolEquipWidgetButtonWithConfirm::OnActionButton() {
    if (costItem != nullptr && userProgressionData->items.GetAmountOf(costItem) < cost) {
        // Where to get what is missing; the amounts are shown again when that card closes.
        if (ItemCard* card = menuSystems->GetItemCardPopupSimple()) {
            card->ShowSimple(costItem->ToItemVisuals(), nullptr, true);
            // Dropping the earlier subscription first keeps a single refresh per close, however
            // often the button is pressed.
            card->onClose.Unsubscribe(this);
            card->onClose.Subscribe(this, [this] { RefreshCost(); });
        }
        return;
    }
    if (isActionConfirmed) {
        // The step is closed before the action runs, so that if the action fails and the popup
        // stays, the button is back at its first press.
        if (hasConfirmationContent) {
            SetConfirmationContentVisible(false);
        }
        if (onActionConfirmed) {
            // Runs a copy because the action can end in the popup being shown again, and a Show
            // from there assigns onActionConfirmed, which would destroy the callable while it is
            // still executing.
            const Action action = onActionConfirmed;
            action();
        }
        return;
    }
    if (hasConfirmationContent) {
        SetConfirmationContentVisible(true);
        return;
    }
    if (onActionConfirmed) {
        const Action action = onActionConfirmed;
        action();
    }
}

void IdolEquipWidgetButtonWithConfirm::OnCancelButton() {
    if (hasConfirmationContent) {
        SetConfirmationContentVisible(false);
    }
}

// Switches the step, the nodes it displaces, the confirmed flag and the caption together;
// OnActionButton relies on the flag matching what the player sees.
void IdolEquipWidgetButtonWithConfirm::SetConfirmationContentVisible(bool show) {
    // With no step to display, the button counts as confirmed and the next press goes straight to
    // the action.
    if (!hasConfirmationContent) {
        isActionConfirmed = true;
        return;
    }
    for (OptionalRef<Node>& node : confirmationContents) {
        if (node) {
            node->SetActive(show);
        }
    }
    for (OptionalRef<Node>& node : hideWhenConfirmationIsActive) {
        if (node) {
            node->SetActive(!show);
        }
    }
    isActionConfirmed = show;
    if (show) {
        // Saved only when nothing is saved yet. Showing the step twice in a row would otherwise
        // store the confirm caption as the original, and hiding it could not bring the real one
        // back.
        if (!originalCostButtonText && costButton->text) {
            originalCostButtonText = costButton->text->Text();
        }
        if (costButton->text) {
            costButton->text->SetText(LocalizationUtil::GetString("term:buttons/confirm"));
        }
    } else if (originalCostButtonText) {
        if (costButton->text) {
            costButton->text->SetText(*originalCostButtonText);
        }
        // Emptied so that the next confirmation saves the caption of that moment, which may belong
        // to another price.
        originalCostButtonText.reset();
    }
}

// The equip tab

void IdolEquipWidget::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, headerText, equipButton, canEquipInfoGroup, canNotEquipText, equippedIdolInfoGroup,
                equippedIdolInfoPanel, canEquipTexts, replaceButtonWithConfirm, removeButtonWithConfirm);
    GRIX_METHODS(archive, OnEquipButton);
}

// Needed before Show, which uses the game config, the player's data and both confirm buttons
// unchecked. Settings and sound player may be null and are tested where they are used.
void IdolEquipWidget::Init(const MenuReference& menuReference, const std::string& assetBundleGroup) {
    menuSystems = menuReference.menuSystems;
    userProgression = menuReference.userProgression;
    userProgressionData = &userProgression->userProgressionData;
    settings = menuReference.settings;
    soundPlayer = menuReference.soundPlayer;
    gameConfig = menuReference.gameConfig;
    if (equippedIdolInfoPanel) {
        equippedIdolInfoPanel->Init(*menuReference.menuSetup, *gameConfig, *userProgressionData, assetBundleGroup);
    }
    // A plain button: equipping costs nothing.
    if (equipButton->costGroup) {
        equipButton->costGroup->SetActive(false);
    }
    replaceButtonWithConfirm->Init(*userProgressionData, *menuSystems);
    removeButtonWithConfirm->Init(*userProgressionData, *menuSystems);
}

// Static, so the tab can be decided without an initialised widget. An idol in the slot qualifies
// even when the player's items hold none of it, since it can still be removed.
bool IdolEquipWidget::IsVisible(const ItemConfig* shownIdol, const ItemConfig* slotIdol, const UnitConfig* shownUnit,
                                const UserProgressionData& userProgressionData) {
    if (shownIdol == nullptr || !shownIdol->idol || shownUnit == nullptr) {
        return false;
    }
    return userProgressionData.items.HasItem(shownIdol) || SameItem(slotIdol, shownIdol);
}

// Ignores what the slot holds now, so it answers for a replacement as well as for an empty slot.
// Cheat mode stands in for ownership because DoApplyIdol then adds the missing idol first.
bool IdolEquipWidget::CanApplyToEmptySlot() const {
    if (idol == nullptr || !idol->idol || !unitConfig || unitConfig->unit == nullptr) {
        return false;
    }
    return UnitProgressionData::IsCreatureRankEligibleForIdol(idol, unitConfig->rank) &&
           idol->idol->CanBeUsedByUnit(*unitConfig->unit, unitConfig->rank) &&
           (userProgressionData->items.HasItem(idol) || (settings != nullptr && settings->IsCheatMode()));
}

void IdolEquipWidget::Show(const ItemConfig* shownIdol, const ItemConfig* slotIdol, const UnitConfig& shownUnit) {
    // Stored before anything else: CanApplyToEmptySlot, ShowEquippedIdol and the button callbacks
    // read these fields, not the arguments. The unit is copied, so the caller's config need not
    // outlive the call; the two idols are plain pointers and must stay valid while the tab is in
    // use.
    idol = shownIdol;
    equippedIdol = slotIdol;
    unitConfig = shownUnit;
    const ItemConfig* ticket = gameConfig->standardItems.removeIdolTicketItem;
    // Looking at the idol that is already worn turns the tab into the removal view, and nothing of
    // the equip or replace layout below applies.
    if (SameItem(equippedIdol, idol)) {
        ShowEquippedIdol();
        GetNode().SetActive(true);
        return;
    }
    // Two answers choose the layout. Empty and wearable: an active equip button. Empty and not
    // wearable: the same button disabled, with the reason. Occupied and wearable: the worn idol
    // and the replace button. Occupied and not wearable: the worn idol and the reason, with no
    // replace button.
    const bool occupied = equippedIdol != nullptr;
    const bool eligible = UnitProgressionData::IsCreatureRankEligibleForIdol(idol, unitConfig->rank);
    // A replace that the unit could not take would spend the ticket and leave the slot empty.
    const bool canApply = CanApplyToEmptySlot();
    removeButtonWithConfirm->Hide();
    SetShown(equippedIdolInfoGroup, occupied);
    equipButton->GetNode().SetActive(!occupied);
    for (OptionalRef<Node>& text : canEquipTexts) {
        // Hidden here only in the case where the replace button is offered.
        SetShown(text, !(occupied && canApply));
    }
    canNotEquipText->GetNode().SetActive(!canApply);
    // A rank that is too low is named first, as the player can act on it. The other text covers
    // the remaining refusals, including an idol that is not owned. A low rank also makes canApply
    // false, so the text set here is visible.
    if (!eligible) {
        canNotEquipText->SetText(LocalizationUtil::GetString2("term:collection/collection_idols_rank_up_to_apply")
                                     .Replace("rank", idol->GetRankNeededToApplyIdol())
                                     .ToString());
    } else if (!canApply) {
        canNotEquipText->SetText(LocalizationUtil::GetString("term:collection/collection_idols_cannot_wear"));
    }
    SetShown(canEquipInfoGroup, !occupied && canApply);
    if (occupied) {
        headerText->SetText(LocalizationUtil::GetString("term:collection/collection_idols_replace_header"));
        if (equippedIdolInfoPanel) {
            // Points at the widget's own copy of the unit, not at the caller's argument.
            equippedIdolInfoPanel->ShowAsEquippedIdol(equippedIdol, &*unitConfig, idol);
        }
        if (canApply) {
            replaceButtonWithConfirm->Show(
                true,
                LocalizationUtil::GetString2("term:collection/collection_idols_replace_question")
                    .Replace("idol_name", equippedIdol->GetDisplayName())
                    .Replace("idol_rank", equippedIdol->GetMoldRank())
                    .Replace("new_idol_name", idol->GetDisplayName())
                    .Replace("new_idol_rank", idol->GetMoldRank())
                    .ToString(),
                [this] { DoReplaceIdol(); }, ticket, 1);
        } else {
            replaceButtonWithConfirm->Hide();
        }
    } else {
        replaceButtonWithConfirm->Hide();
        headerText->SetText(LocalizationUtil::GetString("term:buttons/equip"));
        equipButton->SetInteractable(canApply);
    }
    GetNode().SetActive(true);
}

// Expects Show to have stored the idol, which here is both the viewed and the worn one. It hides
// everything that Show may have left visible for another idol, since the same widget is reused.
void IdolEquipWidget::ShowEquippedIdol() {
    replaceButtonWithConfirm->Hide();
    SetShown(equippedIdolInfoGroup, false);
    for (OptionalRef<Node>& text : canEquipTexts) {
        SetShown(text, false);
    }
    canNotEquipText->GetNode().SetActive(false);
    SetShown(canEquipInfoGroup, false);
    equipButton->GetNode().SetActive(false);
    headerText->SetText(LocalizationUtil::GetString("term:collection/collection_idols_remove_header"));
    removeButtonWithConfirm->Show(
        true,
        LocalizationUtil::GetString2("term:collection/collection_idols_remove_question")
            .Replace("idol_name", idol->GetDisplayName())
            .ToString(),
        [this] { DoRemoveIdol(); }, gameConfig->standardItems.removeIdolTicketItem, 1);
}

void IdolEquipWidget::AfterSlotChange(bool changed) {
    if (!changed) {
        // The popup stays, showing the unit's slot as the record has it now.
        IdolPopup* popup = menuSystems->GetIdolPopup(false);
        if (popup == nullptr || !popup->IsOpen() || !unitConfig || unitConfig->unit == nullptr) {
            return;
        }
        const UnitProgress* progress = userProgressionData->units.GetUnitProgress(unitConfig->unit);
        const std::string worn = progress != nullptr ? progress->GetIdol(idol->idol->slot) : std::string();
        popup->ShowIdolForEquipView(idol, worn.empty() ? nullptr : gameConfig->GetItem(worn, false), unitConfig->unit);
        return;
    }
    CloseAndRefreshAround(*menuSystems);
}

// Serves both the plain equip button and the second half of a replacement. It does not repeat the
// rank and restriction checks of CanApplyToEmptySlot; the service's answer decides whether the
// screens close or the popup is shown again.
bool IdolEquipWidget::DoApplyIdol() {
    if (idol == nullptr || !idol->idol || !unitConfig) {
        return false;
    }
    // In cheat mode one copy is added before applying, and only if none is owned, so an owned idol
    // is not duplicated.
    if (settings != nullptr && settings->IsCheatMode() && !userProgressionData->items.HasItem(idol)) {
        userProgression->itemProgression->Cheat_AddItem(idol, 1, true);
    }
    const bool applied = userProgression->unitProgression->ApplyIdol(unitConfig->unit, idol->idol->slot, idol);
    if (applied) {
        // The unit profile celebrates the idol once it shows the unit again; without it, a sound says it.
        if (UnitProfileMenu* profile = menuSystems->GetUnitProfileMenu(false)) {
            // Has to be started before CloseAndRefreshAround, whose update of the profile is what
            // the celebration waits for.
            profile->StartEquipIdolSequence();
        } else if (soundPlayer != nullptr) {
            soundPlayer->OnIdolEquip();
        }
        CloseAndRefreshAround(*menuSystems);
    } else {
        AfterSlotChange(false);
    }
    return applied;
}

bool IdolEquipWidget::DoReplaceIdol() {
    // The order matters: the wearability test comes first and short-circuits, so the old idol is
    // not taken out for a new one that would be refused.
    if (!CanApplyToEmptySlot() || !RemoveIdol(equippedIdol)) {
        AfterSlotChange(false);
        return false;
    }
    // The slot is empty from here on. DoApplyIdol then finishes the job and handles the screens
    // for success and failure, so nothing is closed here.
    equippedIdol = nullptr;
    return DoApplyIdol();
}

// Changes the record and plays the sound but leaves the screens alone: a replacement must still
// apply the new idol, while DoRemoveIdol closes them itself.
bool IdolEquipWidget::RemoveIdol(const ItemConfig* removed) {
    if (removed == nullptr || !removed->idol || !unitConfig || unitConfig->unit == nullptr) {
        return false;
    }
    const bool cheat = settings != nullptr && settings->IsCheatMode();
    const bool done =
        userProgression->unitProgression->RemoveIdol(unitConfig->unit->id, removed->idol->slot, removed, cheat);
    if (done && soundPlayer != nullptr) {
        soundPlayer->OnIdolRemove();
    }
    return done;
}

// Passes the viewed idol, which is the worn one whenever the remove button is offered.
bool IdolEquipWidget::DoRemoveIdol() {
    const bool removed = RemoveIdol(idol);
    if (removed) {
        CloseAndRefreshAround(*menuSystems);
    } else {
        AfterSlotChange(false);
    }
    return removed;
}

// The dismantle tab

void IdolDismantleWidget::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, button, costButton, paybackRoot, buffIconBlueprint);
}

// The callback runs only after dismantling an idol that is not worn; a worn one is followed up in
// DoDismantle.
void IdolDismantleWidget::Init(const MenuReference& menuReference, const std::string& newAssetBundleGroup,
                               std::function<void()> onDismantled) {
    userProgression = menuReference.userProgression;
    gameConfig = menuReference.gameConfig;
    menuSystems = menuReference.menuSystems;
    assetBundleGroup = newAssetBundleGroup;
    onDismantleIdol = std::move(onDismantled);
    button->Init(userProgression->userProgressionData, *menuSystems);
}

// An idol without a dismantle recipe never gets the tab. Otherwise it must be owned or sit in the
// slot.
bool IdolDismantleWidget::IsVisible(const ItemConfig* item, const ItemConfig* equippedIdol,
                                    const UnitConfig* /*unitConfig*/, const UserProgressionData& userProgressionData) {
    if (item == nullptr || !item->idol || item->idol->dismantleRecipe == nullptr) {
        return false;
    }
    return userProgressionData.items.HasItem(item) || SameItem(equippedIdol, item);
}

void IdolDismantleWidget::Show(const ItemConfig* shownIdol, const ItemConfig* slotIdol, const UnitConfig* shownUnit) {
    // Cleared first so that a call without a unit does not keep the unit of the previous idol.
    unit.reset();
    if (shownUnit != nullptr) {
        unit = *shownUnit;
    }
    idol = shownIdol;
    // Decides which service call DoDismantle makes. An empty slot gives false, and the idol is
    // then taken from the player's items.
    isEquipped = SameItem(slotIdol, shownIdol);
    PopulatePayback();
    const int goldCost = idol->idol->dismantleGoldCost;
    button->Show(
        true,
        LocalizationUtil::GetString2("term:collection/collection_idols_dismantle_question")
            .Replace("idol_name", idol->GetDisplayName())
            .ToString(),
        [this] { DismantleIdol(); }, gameConfig->standardItems.goldItem, goldCost);
    if (costButton) {
        costButton->SetCanAfford(
            userProgression->userProgressionData.items.CanAffordProductWithGemTradeIn(goldCost, 1));
    }
}

void IdolDismantleWidget::PopulatePayback() {
    // The icons of the previous idol go first, otherwise each Show would add to them. An idol with
    // no payback leaves the row empty.
    RenderUtil::DestroyChildren(paybackRoot.Get(), true);
    const std::vector<ItemAmountConfig>* payback = idol->idol->GetDismantlePayback();
    if (payback == nullptr) {
        return;
    }
    for (const ItemAmountConfig& entry : *payback) {
        auto* icon = RenderUtil::InstantiateBlueprint<StatBuffIcon>(buffIconBlueprint.Get(), paybackRoot.Get());
        if (icon == nullptr || entry.item == nullptr) {
            continue;
        }
        icon->GetNode().SetActive(true);
        icon->SetAmount(std::to_string(entry.amount));
        const Item* asset = entry.item->GetItemAsset();
        // A model is preferred and replaces the flat icon; both the model and a place for it are
        // needed, or the icon is used.
        Node* model = asset != nullptr ? asset->LoadBlueprint(assetBundleGroup) : nullptr;
        if (model != nullptr && icon->modelRoot) {
            if (icon->icon) {
                icon->icon->GetNode().SetActive(false);
            }
            RenderUtil::InstantiateBlueprint(model, icon->modelRoot.Get());
        } else if (icon->icon && asset != nullptr) {
            // Without a model the item's own icon stands in.
            icon->icon->SetSprite(asset->icon.Get());
        }
    }
}

// Gold is counted at the moment of the confirmed press; an amount equal to the price is enough.
// Kept apart from DoDismantle so that the gold popup can continue with the dismantling itself.
void IdolDismantleWidget::DismantleIdol() {
    const int goldCost = idol->idol->dismantleGoldCost;
    const int owned = userProgression->userProgressionData.items.GetAmountOf(gameConfig->standardItems.goldItem);
    if (owned >= goldCost) {
        DoDismantle();
        return;
    }
    if (NotEnoughGoldPopup* popup = menuSystems->GetNotEnoughGoldPopup()) {
        popup->ShowDefault(goldCost, PurchaseContext::DismantleIdol, [this] { DoDismantle(); }, {});
    }
}

// An idol that is not worn needs no unit, and what follows is left to the callback given to Init.
// A worn one needs the unit to find its slot, so without a unit nothing happens and the answer is
// false.
bool IdolDismantleWidget::DoDismantle() {
    if (!isEquipped) {
        const bool dismantled = userProgression->unitProgression->DismantleIdol(idol);
        if (dismantled && onDismantleIdol) {
            onDismantleIdol();
        }
        return dismantled;
    }
    if (!unit || unit->unit == nullptr) {
        return false;
    }
    const bool dismantled =
        userProgression->unitProgression->DismantleEquippedIdol(unit->unit->id, idol->idol->slot, idol);
    // Only a successful change plays the sound and closes the screens; on failure the tab stays as
    // it is and the caller gets false.
    if (dismantled) {
        if (SoundPlayer* sound = menuSystems->menuReference.soundPlayer) {
            sound->OnIdolDismantle();
        }
        CloseAndRefreshAround(*menuSystems);
    }
    return dismantled;
}

}  // namespace grix
