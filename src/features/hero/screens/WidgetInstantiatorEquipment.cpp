/*
 * Puts a widget showing a whole set of hero equipment into a layout slot. One overload builds the
 * set from a designed id and variant, the other takes a finished map; both replace the slot's
 * content first and then fill the holder found on the new widget.
 */
#include "content/GameConfig.h"
#include "content/heroes/EquipmentConfig.h"
#include "content/heroes/EquipmentMap.h"
#include "engine/scene/Node.h"
#include "features/hero/screens/EquipmentSlotsView.h"
#include "progression/Globals.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/WidgetInstantiator.h"

namespace grix {

// The hero's equipment sets that data-driven layouts place into named slots.

HeroGearManager* WidgetInstantiator::HeroGear() {
    Globals* globals = Globals::GetDontCreate();
    // Null when there are no globals; the holder is then set up with a null manager.
    return globals != nullptr ? globals->heroGearManager.Get() : nullptr;
}

Node* WidgetInstantiator::InstantiateEquipmentSet(const std::string& setId, int variantIndex, Node& locator,
                                                  const std::string& assetBundleGroup) const {
    // Without equipment data the slot keeps its content, as this comes before ReplaceContent.
    if (gameConfig.equipmentConfig == nullptr) {
        return nullptr;
    }
    EquipmentMap set = gameConfig.equipmentConfig->GetDesignedSet(setId);
    set.SetVariantForAllSlots(variantIndex);
    Node* widget = ReplaceContent(menuSetup.equipmentSetHolder, locator);
    if (EquipmentSetHolder* holder = widget != nullptr ? widget->GetComponent<EquipmentSetHolder>() : nullptr) {
        holder->SetupCompleteSet(set, HeroGear(), assetBundleGroup);
    }
    // A widget without a holder is still returned, just not filled.
    return widget;
}

Node* WidgetInstantiator::InstantiateEquipmentSet(const EquipmentMap& equipmentMap, Node& locator,
                                                  const std::string& assetBundleGroup) const {
    Node* widget = ReplaceContent(menuSetup.equipmentSetHolder, locator);
    if (EquipmentSetHolder* holder = widget != nullptr ? widget->GetComponent<EquipmentSetHolder>() : nullptr) {
        holder->Setup(equipmentMap, HeroGear(), assetBundleGroup);
    }
    return widget;
}

}  // namespace grix
