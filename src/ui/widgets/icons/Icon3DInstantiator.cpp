/*
 * Fills a menu locator with a model chosen by slot type and id. Instantiate empties the locator,
 * passes the request to the form for its kind and then shows the locator, remembering it so that
 * Reset can empty it later. The member forms add the stored services and the asset bundle group
 * and end in the static forms, which do the lookup and the instantiating. Calling those forms
 * directly bypasses the emptying, the showing and the remembering.
 */
#include "ui/widgets/icons/Icon3DInstantiator.h"

#include "content/GameConfig.h"
#include "content/catalogue/Chest.h"
#include "content/catalogue/Item.h"
#include "content/catalogue/Universe.h"
#include "content/items/ChestConfig.h"
#include "content/items/ItemConfig.h"
#include "content/store/ChestConfigExtension.h"
#include "content/units/UnitTypeConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/logging/GrixLogger.h"
#include "engine/scene/Node.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/units/MenuUnitView.h"

namespace grix {

// The config, the menu setup and the universe are held by reference and must outlive this object;
// the bundle group is an own copy.
Icon3DInstantiator::Icon3DInstantiator(const GameConfig& gameConfig, const MenuSetup& menuSetup,
                                       const Universe& universe, std::string assetBundleGroup)
    : gameConfig(gameConfig), menuSetup(menuSetup), universe(universe), assetBundleGroup(std::move(assetBundleGroup)) {}

void Icon3DInstantiator::Instantiate(const Icon3DConfig& icon3DConfig) {
    if (icon3DConfig.locator == nullptr) {
        return;
    }
    // Only one locator is remembered. After filling A and then B, Reset empties B and leaves the
    // model in A, so a screen with several locators must reset between them.
    lastLocator = icon3DConfig.locator;
    // The old content goes first, so that repeated calls on one locator replace the model instead
    // of piling up.
    RenderUtil::DestroyChildren(icon3DConfig.locator, true);

    switch (icon3DConfig.slotType) {
        case SlotType::Chest:
            InstantiateChestContainer(icon3DConfig);
            break;
        case SlotType::Item:
            InstantiateItemIcon(icon3DConfig);
            break;
        case SlotType::Creature:
            InstantiateMenuUnitViewSimple(icon3DConfig);
            break;
        default:
            // An unsupported slot type leaves the locator emptied, and its active state is not
            // touched.
            GrixLogger::LogWarning("AssetId {} cannot be instantiated as 3D icon with SlotType {}.",
                                   icon3DConfig.assetId, EnumName(icon3DConfig.slotType));
            return;
    }
    // The results of the calls above are not looked at, so the locator is shown even when an
    // unknown id put nothing into it.
    icon3DConfig.locator->SetActive(true);
}

// The locator is emptied but not hidden, and it stays remembered. Before the first Instantiate
// this does nothing.
void Icon3DInstantiator::Reset() {
    if (lastLocator) {
        RenderUtil::DestroyChildren(lastLocator.Get(), true);
    }
}

// The locator is dereferenced here, so it must not be null; Instantiate checks that before it
// calls, a direct caller has to do it.
MenuUnitView* Icon3DInstantiator::InstantiateMenuUnitViewSimple(const Icon3DConfig& icon3DConfig) const {
    return InstantiateMenuUnitViewSimple(icon3DConfig.assetId, *icon3DConfig.locator, icon3DConfig.blueprint);
}

// Adds a view to whatever the locator already holds; the caller does the clearing, and Reset does
// not know of this locator.
MenuUnitView* Icon3DInstantiator::InstantiateMenuUnitViewSimple(std::string_view unitId, Node& locator,
                                                                const Node* blueprint) const {
    return InstantiateMenuUnitViewSimple(unitId, locator, blueprint, menuSetup, gameConfig, assetBundleGroup);
}

ItemIcon* Icon3DInstantiator::InstantiateItemIcon(const Icon3DConfig& icon3DConfig) const {
    return InstantiateItemIcon(icon3DConfig.assetId, *icon3DConfig.locator, icon3DConfig.blueprint);
}

ItemIcon* Icon3DInstantiator::InstantiateItemIcon(std::string_view itemIdOrVisualId, Node& locator,
                                                  const Node* blueprint) const {
    return InstantiateItemIcon(itemIdOrVisualId, locator, gameConfig, menuSetup, universe, assetBundleGroup, blueprint);
}

Node* Icon3DInstantiator::InstantiateChestContainer(const Icon3DConfig& icon3DConfig) const {
    return InstantiateChestContainer(icon3DConfig.assetId, *icon3DConfig.locator, icon3DConfig.blueprint);
}

Node* Icon3DInstantiator::InstantiateChestContainer(std::string_view chestId, Node& locator,
                                                    const Node* blueprint) const {
    return InstantiateChestContainer(chestId, locator, blueprint, menuSetup, gameConfig, universe, assetBundleGroup);
}

MenuUnitView* Icon3DInstantiator::InstantiateMenuUnitViewSimple(std::string_view unitId, Node& locator,
                                                                const Node* menuUnitViewBlueprint,
                                                                const MenuSetup& menuSetup,
                                                                const GameConfig& gameConfig,
                                                                const std::string& assetBundleGroup) {
    const Node* blueprint =
        menuUnitViewBlueprint != nullptr ? menuUnitViewBlueprint : menuSetup.menuUnitViewBlueprint.Get();
    auto* view = RenderUtil::InstantiateBlueprint<MenuUnitView>(blueprint, &locator);
    const UnitTypeConfig* unit = gameConfig.GetUnit(unitId, false);
    // A view for an unknown unit is returned without Init, so a result that is not null does not
    // prove that the id was found.
    if (view != nullptr && unit != nullptr) {
        view->Init(unit->GetUnitAsset(), assetBundleGroup, false, false);
    }
    return view;
}

ItemIcon* Icon3DInstantiator::InstantiateItemIcon(std::string_view itemIdOrVisualId, Node& locator,
                                                  const GameConfig& gameConfig, const MenuSetup& menuSetup,
                                                  const Universe& universe, const std::string& assetBundleGroup,
                                                  const Node* itemIconBlueprint) {
    ItemVisuals visuals;
    if (const ItemConfig* config = gameConfig.GetItem(itemIdOrVisualId, false)) {
        // A config hit counts even if its asset is null, since the check below gives up only when
        // both fields are null.
        visuals = {.config = config, .visuals = config->GetItemAsset()};
    } else {
        // The id may name a designed item that has no config. The first match wins, and the icon
        // then gets visuals with a null config.
        for (const Item* item : universe.items) {
            if (item != nullptr && item->id == itemIdOrVisualId) {
                visuals = {.config = nullptr, .visuals = item};
                break;
            }
        }
    }
    // This comes before the instantiating, so an unknown id adds nothing to the locator, unlike
    // the unit form, which still adds its view.
    if (visuals.config == nullptr && visuals.visuals == nullptr) {
        GrixLogger::LogError("No Item or ItemVisual matching id {}", itemIdOrVisualId);
        return nullptr;
    }

    const Node* blueprint = itemIconBlueprint != nullptr ? itemIconBlueprint : menuSetup.icon.Get();
    auto* icon = RenderUtil::InstantiateBlueprint<ItemIcon>(blueprint, &locator);
    // Null also reaches the caller when the template gives no ItemIcon, so callers must check the
    // result in either case.
    if (icon != nullptr) {
        icon->Init(visuals, menuSetup, assetBundleGroup);
        icon->DisableInput();
    }
    return icon;
}

}  // namespace grix
