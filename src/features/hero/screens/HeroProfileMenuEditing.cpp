// The hero profile's editing of the look, slot by slot: the item picker, colours and their purchase, full sets.

#include <algorithm>
#include <utility>
#include <vector>

#include "content/GameConfig.h"
#include "content/heroes/EquipmentConfig.h"
#include "content/items/ItemConfig.h"
#include "content/store/ProductCost.h"
#include "content/store/PurchaseContext.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/TimeManager.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "features/hero/screens/EquipmentItemsMenu.h"
#include "features/hero/screens/HeroProfileMenu.h"
#include "features/items/logic/ItemProgression.h"
#include "features/store/screens/StorePurchaseFlows.h"
#include "presentation/hero/avatar/HeroGearCustomization.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/framework/MessagePopup.h"
#include "ui/widgets/animation/UiTweenAnimation.h"
#include "ui/widgets/items/ItemCard.h"

namespace grix {

// In preview a tap only shows the piece's card, so the look stays untouched, and an empty slot
// does nothing. Outside preview the tap opens the item picker; an empty slot passes an empty id,
// so no candidate is sorted to the front as the selected one.
void HeroProfileMenu::OnEquipmentSlotPressed(const ItemConfig* selectedItem, EquipmentSlot slot,
                                             engine::Rect /*slotTransform*/) {
    if (IsInPreview()) {
        if (selectedItem != nullptr) {
            if (ItemCard* card = menu.menuSystems->GetItemCardPopupSimple()) {
                card->ShowWithTabSection(selectedItem->ToItemVisuals(), nullptr);
            }
        }
        return;
    }
    ShowSelectionWidget(slot, selectedItem != nullptr ? selectedItem->id : std::string(), 0);
}

// Gathers the owned equipment for the slot, sorts it and hands the picker three callbacks bound to
// that slot: choosing an item, closing, and choosing a colour. Asking again for the slot already
// shown changes nothing, so the restore point of the running edit survives.
void HeroProfileMenu::ShowSelectionWidget(EquipmentSlot slot, const std::string& selectedItemId,
                                          int /*selectedVariationIndex*/) {
    EquipmentItemsMenu* picker = MenuOf(menu.menuSystems->equipmentItemsMenu, true);
    if (picker == nullptr) {
        return;
    }
    if (picker->IsOpen()) {
        if (picker->GetCurrentSlot() == slot) {
            return;
        }
        // Moving from one slot to another keeps the hero focused: FocusOnZozaz runs only when the
        // picker was closed, just as OnSelectionClosed skips the reset when reShow is true.
        picker->CloseForReShow();
    } else {
        FocusOnZozaz(false);
    }

    // The time is read once, so availability and ages are judged against the same moment for every
    // item.
    const DateTime now = TimeManager::ServerTimeUtc();
    const ItemProgressionData& items = menu.userProgression->userProgressionData.items;
    std::vector<const ItemConfig*> candidates;
    for (const ItemConfig* item : menu.gameConfig->GetItemsOfType(ItemType::Equipment)) {
        if (item->IsEquipmentForSlot(slot) && items.GetAmountOf(item) > 0 && item->equipment->IsAvailable(now)) {
            candidates.push_back(item);
        }
    }
    const int64_t nowMillis = now.ToUnixMilliseconds();
    // A timestamp ahead of the server's time counts as age 0 rather than negative. With now at
    // 1000, timestamps 900, 1200 and 400 give ages 100, 0 and 600.
    const auto age = [&](const ItemConfig* item) {
        return std::max<int64_t>(0, nowMillis - items.GetItemTimestampMillis(item->id));
    };
    // The selected item comes first and the rest follow from youngest to oldest; for the ages 100,
    // 0 and 600 the order is 0, 100, 600. The sort is stable, so items of equal age keep the order
    // of the game config.
    std::ranges::stable_sort(candidates, [&](const ItemConfig* left, const ItemConfig* right) {
        const bool leftSelected = left->id == selectedItemId;
        const bool rightSelected = right->id == selectedItemId;
        if (leftSelected != rightSelected) {
            return leftSelected;
        }
        return age(left) < age(right);
    });
    std::vector<std::string> ids;
    ids.reserve(candidates.size());
    for (const ItemConfig* item : candidates) {
        ids.push_back(item->id);
    }

    // The snapshot is taken each time the picker is shown, so closing without saving undoes only
    // the edits made since then, not earlier ones in other slots.
    selectionRestoreEquipment = selectedEquipment;
    picker->Show(ids, slot, selectedItemId, selectedEquipment,
                 Bind(this, [this, slot](const std::string& itemId) { OnItemChosen(slot, itemId); }),
                 Bind(this, [this, slot](bool save, bool reShow) { OnSelectionClosed(slot, save, reShow); }),
                 Bind(this, [this, slot](int variantIndex, engine::Rect rect, int listIndex) {
                     SwitchOrUnlockVariant(slot, variantIndex, rect, listIndex);
                 }));
}

void HeroProfileMenu::OnItemChosen(EquipmentSlot slot, const std::string& itemId) {
    UserProgressionData& record = menu.userProgression->userProgressionData;
    if (record.items.ViewItem(menu.gameConfig->GetItem(itemId))) {
        record.SaveAfterFrame();
    }
    // The new piece starts at variant 0, and this must happen before the match below, which
    // compares the whole edited look.
    selectedEquipment.SetEquipmentInSlot(slot, itemId, 0);
    selectedEquipment.SetVariantInSlot(slot, 0);
    const std::string match = GetWardrobeSlotId();
    if (!match.empty()) {
        SetCurrentWardrobeSlot(match);
        // When the match is a designed set, its whole map replaces the edited look, bringing along
        // whatever the set stores beyond the pieces. For an own wardrobe slot the optional is
        // empty and the look stays as edited.
        if (std::optional<EquipmentMap> set = OwnedDesignedSet(match)) {
            selectedEquipment = *set;
        }
    } else {
        // A look that matches nothing drops its appearances. TryApplyFullSet has to run after
        // this, since it may put a set's appearances back on.
        selectedEquipment.ClearApperances();
    }
    TryApplyFullSet();
    UpdateHeroGear(selectedEquipment);
    UpdateSaveCost();
}

// Saving here keeps the edited look in memory and refreshes the kept item's timestamp, by which
// the picker sorts; it does not write a wardrobe slot. Otherwise the snapshot returns, and the
// current wardrobe slot, the hero and the save cost are brought back in line with it.
void HeroProfileMenu::OnSelectionClosed(EquipmentSlot slot, bool save, bool reShow) {
    if (save) {
        UserProgressionData& record = menu.userProgression->userProgressionData;
        const std::string itemId = selectedEquipment.GetEquipmentInSlot(slot);
        if (!itemId.empty()) {
            record.items.UpdateItemTimestamp(itemId);
            record.SaveAfterFrame();
        }
    } else {
        selectedEquipment = selectionRestoreEquipment;
        const std::string match = GetWardrobeSlotId();
        if (!match.empty()) {
            SetCurrentWardrobeSlot(match);
        }
        UpdateHeroGear(selectedEquipment);
        UpdateSaveCost();
    }
    if (!reShow) {
        ResetFocusOnZozaz();
    }
}

// The colour goes on the hero at once, even when it is still locked, so the player sees it before
// paying. An unlocked one is then settled through ChangeVariant; a locked one leads to the
// picker's purchase confirmation, whose cancel callback puts the earlier colour back.
void HeroProfileMenu::SwitchOrUnlockVariant(EquipmentSlot slot, int variantIndex, engine::Rect stingerTarget,
                                            int listIndex) {
    // Must be read before the next line overwrites it. With variant 2 worn and locked variant 5
    // tapped, cancelling returns to 2.
    const int previousVariant = selectedEquipment.GetVariantIndexForSlot(slot);
    selectedEquipment.SetVariantInSlot(slot, variantIndex);
    UpdateHeroGear(selectedEquipment);
    const ItemConfig* item = selectedEquipment.GetEquipmentInSlot(slot, *menu.gameConfig);
    if (item == nullptr) {
        return;
    }
    UserProgressionData& record = menu.userProgression->userProgressionData;
    if (record.items.IsItemVisualVariantUnlocked(item, variantIndex)) {
        ChangeVariant(slot, variantIndex);
        UpdateSaveCost();
        return;
    }
    EquipmentItemsMenu* picker = MenuOf(menu.menuSystems->equipmentItemsMenu, false);
    if (picker == nullptr) {
        return;
    }
    const auto buy = Bind(this, [this, slot, item, variantIndex, stingerTarget, listIndex] {
        UserProgressionData& player = menu.userProgression->userProgressionData;
        // The cost is worked out when the player confirms, not when the confirmation is shown.
        const Cost cost = item->GetVariantUnlockCost(*menu.gameConfig, variantIndex);
        if (!player.items.CanAffordFirstCost(cost)) {
            StoreUtil::CantAffordFlow(
                cost, *menu.gameConfig, *menu.menuSystems, *menu.userProgression,
                Bind(this,
                     [this, slot, item, variantIndex, stingerTarget, listIndex] {
                         if (menu.userProgression->userProgressionData.items.IsItemVisualVariantUnlocked(
                                 item, variantIndex)) {
                             SwitchOrUnlockVariant(slot, variantIndex, stingerTarget, listIndex);
                         }
                     }),
                {}, PurchaseContext::HeroProfile);
            return;
        }
        // A cost in this item needs a second confirmation, and UnlockVariant runs only from that
        // popup's callback. Costs in other items go straight to the unlock below.
        if (cost.itemCost1.item == menu.gameConfig->standardItems.hcItem) {
            if (MessagePopup* popup = menu.menuSystems->GetMessagePopup()) {
                popup->Show(LocalizationUtil::GetString("term:store/store_confirm_purchase"), true,
                            Bind(this, [this, slot, item, variantIndex,
                                        listIndex] { UnlockVariant(slot, *item, variantIndex, listIndex); }),
                            {}, true, "buttons/ok", "buttons/cancel", true, true, cost.itemCost1.amount, false);
            }
            return;
        }
        UnlockVariant(slot, *item, variantIndex, listIndex);
    });
    const auto cancel = Bind(this, [this, slot, previousVariant] {
        selectedEquipment.SetVariantInSlot(slot, previousVariant);
        UpdateHeroGear(selectedEquipment);
        if (EquipmentItemsMenu* items = MenuOf(menu.menuSystems->equipmentItemsMenu, false)) {
            items->SetSelectedVariant(previousVariant);
        }
    });
    picker->ShowColorBuyConfirmation(item->ToItemVisuals(variantIndex), previousVariant, buy, cancel);
}

// The unlock's result is checked by asking the player's items again: if the variant is still
// locked, neither the look nor the picker changes. Otherwise ChangeVariant settles the colour
// before the picker is told of the purchase.
void HeroProfileMenu::UnlockVariant(EquipmentSlot slot, const ItemConfig& item, int variantIndex, int listIndex) {
    menu.userProgression->itemProgression->UnlockEquipmentVariant(&item, variantIndex);
    if (!menu.userProgression->userProgressionData.items.IsItemVisualVariantUnlocked(&item, variantIndex)) {
        return;
    }
    ChangeVariant(slot, variantIndex);
    if (EquipmentItemsMenu* picker = MenuOf(menu.menuSystems->equipmentItemsMenu, false)) {
        picker->OnColorPurchaseConfirmed(variantIndex, listIndex);
    }
    UpdateHeroGear(selectedEquipment);
    UpdateSaveCost();
}

// Puts on the colour and checks whether the look now matches a wardrobe slot or owned set. Unlike
// OnItemChosen, it leaves the appearances alone when nothing matches, as the pieces themselves are
// the same.
void HeroProfileMenu::ChangeVariant(EquipmentSlot slot, int variantIndex) {
    selectedEquipment.SetVariantInSlot(slot, variantIndex);
    const std::string match = GetWardrobeSlotId();
    if (!match.empty()) {
        SetCurrentWardrobeSlot(match);
        if (std::optional<EquipmentMap> set = OwnedDesignedSet(match)) {
            selectedEquipment = *set;
        }
    }
    UpdateHeroGear(selectedEquipment);
    if (EquipmentItemsMenu* picker = MenuOf(menu.menuSystems->equipmentItemsMenu, false)) {
        picker->SetSelectedVariant(variantIndex);
    }
}

// Returns true when the edited look matches one of the available designed sets, after applying
// that set's appearances. The "default" set also returns true but plays no effect.
bool HeroProfileMenu::TryApplyFullSet() {
    const OrderedMap<std::string, EquipmentMap> sets =
        menu.userProgression->userProgressionData.items.GetAvailableDesignedSets();
    const std::string id = EquipmentMap::GetMatchingEquipmentMapId(selectedEquipment, sets, true, true);
    if (id.empty()) {
        return false;
    }
    // The id was matched against this same map, so the lookup is dereferenced without a check for
    // the end.
    selectedEquipment.ApplyAppearances(sets.find(id)->second);
    if (id != "default") {
        OnFullSetEquipped();
    }
    return true;
}

void HeroProfileMenu::OnFullSetEquipped() {
    StartRoutine(LevelUpSequence(), "LevelUpSequence");
}

Routine HeroProfileMenu::LevelUpSequence() {
    co_await engine::Wait::Seconds(kFullSetEffectDelay);
    // The hero is fetched after the wait, not before, because it may have changed meanwhile, and
    // it is null when pictures stand for the 3-D hero. The count and the name tween go ahead
    // either way.
    if (HeroGearCustomization* hero = zozazCustomization(); hero != nullptr && hero->mergedMeshAnimator) {
        hero->mergedMeshAnimator->SetTrigger("FullSetEquipped");
    }
    ++fullSetEffectsPlayed;
    if (selectedWardrobeSlotChangedTween) {
        selectedWardrobeSlotChangedTween->Play();
    }
}

}  // namespace grix
