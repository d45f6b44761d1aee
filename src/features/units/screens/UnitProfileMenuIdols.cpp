// The unit profile's two idol slots: the statues that show the worn idols and open each slot's equip and craft panel.

#include <algorithm>
#include <vector>

#include "content/items/IdolConfig.h"
#include "content/items/ItemConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/engine/RenderUtil.h"
#include "engine/scene/Node.h"
#include "features/idols/screens/IdolModels.h"
#include "features/idols/screens/IdolPopup.h"
#include "features/idols/screens/IdolSlotEquipAndCraftView.h"
#include "features/units/screens/UnitProfileMenu.h"
#include "presentation/sound/SoundPlayer.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "settings/DownloadGroupId.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/reddots/RedDot.h"

namespace grix {

void UnitProfileMenu::PopulateIdols() {
    for (const Ref<Node>& container : idolSlotContainers) {
        RenderUtil::DestroyChildren(container.Get(), true);
    }
    PopulateIdol(IdolSlot::Left);
    PopulateIdol(IdolSlot::Right);
    if (animateNewlyEquippedIdol && isOpen) {
        animateNewlyEquippedIdol = false;
        if (soundPlayer != nullptr) {
            soundPlayer->OnIdolEquip();
        }
    }
}

void UnitProfileMenu::PopulateIdol(IdolSlot slot) {
    const auto index = static_cast<std::size_t>(slot);
    if (index >= idolSlotHolders.size() || index >= idolSlotContainers.size()) {
        return;
    }
    Node& holder = *idolSlotHolders[index];
    if (!IsUnitCollected() || menuState == MenuState::ShowUnitOnly) {
        holder.SetActive(false);
        return;
    }
    holder.SetActive(true);
    const UserProgressionData& record = userProgression->userProgressionData;
    const int rank = unitConfig ? unitConfig->rank : 0;
    std::vector<const ItemConfig*> candidates;
    record.units.GetAllEquipableIdolsForCreature(candidates, unit, slot, rank);
    const ItemConfig* idol = unitConfig ? unitConfig->GetIdol(slot) : nullptr;
    const bool hasCandidates =
        (settings != nullptr && settings->IsCheatMode()) ||
        std::ranges::any_of(candidates, [&record](const ItemConfig* owned) { return record.items.HasItem(owned); });
    if (idol != nullptr && idol->idol) {
        IdolUtils::InstantiateIdolWithRank(*idol, *idolSlotContainers[index], *menuSetup, GetAssetBundleGroup(unit));
    }
    if (index < idolSlotEffects.size() && idolSlotEffects[index]) {
        idolSlotEffects[index]->SetActive(idol == nullptr && hasCandidates);
    }
    if (index < idolSlotRedDots.size() && idolSlotRedDots[index]) {
        idolSlotRedDots[index]->InitIdolSlot(unit, slot);
        idolSlotRedDots[index]->UpdateAmount();
    }
}

void UnitProfileMenu::OnOpenSlotItemEquipView(IdolSlot idolSlot) {
    if (!CanSwipe() || unit == nullptr || !IsUnitCollected() || menuSystems->idolSlotItemEquipAndCraftView == nullptr) {
        return;
    }
    selectedIdolSlot = idolSlot;
    const UnitTypeConfig* shown = unit;
    menuSystems->idolSlotItemEquipAndCraftView->ShowWhenDownloaded(
        Bind(this,
             [this, shown, idolSlot](IdolSlotEquipAndCraftView& view) {
                 ModalManager& modals = menuSystems->modalManager;
                 modals.StoreSnapshot();
                 if (IdolPopup* popup = menuSystems->GetIdolPopup(false)) {
                     modals.DeleteFromSnapShot(*popup);
                 }
                 view.Show(shown, idolSlot, Bind(this, [this](const UnitTypeConfig* closedFor) {
                               if (closedFor != nullptr) {
                                   menuSystems->modalManager.RestoreSnapShot();
                                   UpdateUnit(false, true);
                               }
                           }));
             }),
        DownloadGroupId::IdolCrafting, *menuSystems);
}

}  // namespace grix
