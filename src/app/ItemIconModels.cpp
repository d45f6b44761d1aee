// The item icon's models where they need the hero's gear: a piece of gear is drawn alone by the hero's gear, in the
// equipment icon of the menus.
#include <string>

#include "content/catalogue/Item.h"
#include "content/heroes/EquipmentItemConfig.h"
#include "content/items/ItemConfig.h"
#include "core/engine/RenderUtil.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "features/hero/screens/EquipmentSlotsView.h"
#include "presentation/hero/avatar/HeroGearManager.h"
#include "progression/Globals.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/items/IdolModels.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/items/ItemUiExtensions.h"

namespace grix {

// Takes one of three ways by item type: idols and molds on a rank plate, gear through an equipment
// icon, everything else through the shared InstantiateBlueprint. The offset flag matters only to
// idols. The item's visuals are dereferenced first, so they must be set before the call.
void ItemIcon::ShowModel(const std::string& assetBundleGroup, const Node* customEquipmentIconBlueprint,
                         [[maybe_unused]] bool offset) {
    const Item& visuals = *item.visuals;
    const ItemType type = item.config != nullptr ? item.config->itemType : ItemType::None;
    if (type == ItemType::Idol || type == ItemType::IdolMold) {
        if (item.config == nullptr || menuSetup == nullptr) {
            // The rank plate needs the menu setup. Without it the idol's plain model is shown, and
            // the positioning below is skipped.
            RenderUtil::InstantiateBlueprint(visuals.LoadBlueprint(assetBundleGroup), modelScale.Get());
            return;
        }
        // On its rank plate, the offset plate where the icon's texts stand below it.
        if (offset) {
            IdolUtils::InstantiateIdolWithRankOffset(*item.config, *modelScale, *menuSetup, assetBundleGroup);
        } else {
            IdolUtils::InstantiateIdolWithRank(*item.config, *modelScale, *menuSetup, assetBundleGroup);
        }
        // Runs after either plate, so both variants are placed by the same mold size and height
        // offset.
        IdolUtils::PositionIdol(*modelScale, modelScaleMoldSize, 0, moldHeightOffset);
        return;
    }
    if (type == ItemType::Equipment) {
        // Gear goes under the icon root, not the model scale. The root is emptied first, so that
        // showing another piece does not stack icons.
        RenderUtil::DestroyChildren(uiIconRoot.Get());
        uiIconRoot->SetActive(true);
        // A piece of gear is drawn alone by the hero's gear, in the equipment icon of the menus.
        const Node* iconBlueprint = customEquipmentIconBlueprint != nullptr ? customEquipmentIconBlueprint
                                    : menuSetup != nullptr                  ? menuSetup->equipmentIcon.Get()
                                                                            : nullptr;
        // A blueprint passed by the caller wins over the one of the menu setup.
        auto* equipmentIcon = RenderUtil::InstantiateBlueprint<EquipmentIcon>(iconBlueprint, uiIconRoot.Get());
        if (equipmentIcon != nullptr && item.config->equipment && menuSetup != nullptr) {
            // Only asks for globals that already exist, so drawing an icon does not bring them
            // into being. Without them the icon is set up with a null gear manager.
            const Globals* globals = Globals::GetDontCreate();
            equipmentIcon->Setup(*item.config, item.config->equipment->slot,
                                 globals != nullptr ? globals->heroGearManager.Get() : nullptr, *menuSetup,
                                 assetBundleGroup);
        } else if (equipmentIcon == nullptr) {
            // With no equipment icon to be had, the item's own blueprint takes its place under the
            // same root.
            RenderUtil::InstantiateBlueprint(visuals.LoadBlueprint(assetBundleGroup), uiIconRoot.Get());
        }
        return;
    }
    // A model in a bundle arrives through the icon holder; every model is dressed for its config.
    ItemUiExtensions::InstantiateBlueprint(visuals, item.config, *modelScale, assetBundleGroup,
                                           customEquipmentIconBlueprint);
}

namespace ItemUiExtensions {
namespace {

// Gives null when there are no globals, which InstantiateBlueprint answers by making nothing.
const MenuSetup* RootMenuSetup() {
    const Globals* globals = Globals::GetDontCreate();
    return globals != nullptr ? globals->menuSetup() : nullptr;
}

// Null is a possible result here too, and is handed to the icon's Setup as it is.
HeroGearManager* RootHeroGearManager() {
    const Globals* globals = Globals::GetDontCreate();
    return globals != nullptr ? globals->heroGearManager.Get() : nullptr;
}

}  // namespace

// Returns the node it made under the parent, or null if it made none. A given blueprint is used
// even for gear; the equipment icon is built only for gear that comes without one. Any other item
// without a blueprint yields null.
Node* InstantiateBlueprint(const ItemConfig* itemConfig, const Node* blueprint, Node& parent,
                           const std::string& assetBundleGroup, const Node* equipmentIconBlueprint) {
    const bool isEquipment = itemConfig != nullptr && itemConfig->equipment.has_value();
    if (blueprint == nullptr && !isEquipment) {
        return nullptr;
    }
    if (blueprint == nullptr) {
        const MenuSetup* menuSetup = RootMenuSetup();
        if (menuSetup == nullptr) {
            return nullptr;
        }
        // Comes after the check for the menu setup, so a call that fails there leaves the parent's
        // children alone. Only the gear path empties the parent; the blueprint path adds to what
        // is already there.
        RenderUtil::DestroyChildren(&parent);
        const Node* iconBlueprint =
            equipmentIconBlueprint != nullptr ? equipmentIconBlueprint : menuSetup->equipmentIcon.Get();
        auto* icon = RenderUtil::InstantiateBlueprint<EquipmentIcon>(iconBlueprint, &parent);
        if (icon == nullptr) {
            return nullptr;
        }
        // The config is known to hold equipment here: a null blueprint got past the first check
        // only because of it.
        icon->Setup(*itemConfig, itemConfig->equipment->slot, RootHeroGearManager(), *menuSetup, assetBundleGroup);
        return &icon->GetNode();
    }
    Node& view = engine::Instantiate(*blueprint, &parent);
    ApplyItemConfigToSceneNode(view, itemConfig);
    // Done last and for the whole tree, so that nodes the config step may have put under the view
    // get the UI layer as well.
    RenderUtil::SetLayerRecursive(view, engine::Layers::FromName("UI"));
    return &view;
}

}  // namespace ItemUiExtensions
}  // namespace grix
