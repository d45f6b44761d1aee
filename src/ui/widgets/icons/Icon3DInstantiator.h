#pragma once

#include <string>
#include <string_view>

#include "base/Enum.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneFwd.h"

namespace grix {

class GameConfig;
class ItemIcon;
class MenuSetup;
class MenuUnitView;
struct Universe;

/// Puts the 3D model of a creature, an item or a chest into a locator of a menu by id, and empties the last locator
/// it filled again. Made by its screen with the services it needs; the static forms take them all.
class Icon3DInstantiator {
public:
    GRIX_NESTED_ENUM(SlotType, Creature = 0, Item = 1, Chest = 2);

    struct Icon3DConfig {
        SlotType slotType = SlotType::Creature;
        Node* locator = nullptr;
        /// A unit id, an item id or visual id, or a chest id.
        std::string assetId;
        /// Replaces the default template of the kind; null for the default.
        const Node* blueprint = nullptr;
    };

    Icon3DInstantiator(const GameConfig& gameConfig, const MenuSetup& menuSetup, const Universe& universe,
                       std::string assetBundleGroup);

    /// Empties the locator, puts the model in and shows the locator.
    void Instantiate(const Icon3DConfig& icon3DConfig);
    /// Empties the last locator that Instantiate filled.
    void Reset();

    MenuUnitView* InstantiateMenuUnitViewSimple(const Icon3DConfig& icon3DConfig) const;
    MenuUnitView* InstantiateMenuUnitViewSimple(std::string_view unitId, Node& locator,
                                                const Node* blueprint = nullptr) const;
    ItemIcon* InstantiateItemIcon(const Icon3DConfig& icon3DConfig) const;
    ItemIcon* InstantiateItemIcon(std::string_view itemIdOrVisualId, Node& locator,
                                  const Node* blueprint = nullptr) const;
    Node* InstantiateChestContainer(const Icon3DConfig& icon3DConfig) const;
    Node* InstantiateChestContainer(std::string_view chestId, Node& locator, const Node* blueprint = nullptr) const;

    /// The template is instantiated even for a unit that the content lacks; its model then stays empty.
    static MenuUnitView* InstantiateMenuUnitViewSimple(std::string_view unitId, Node& locator,
                                                       const Node* menuUnitViewBlueprint, const MenuSetup& menuSetup,
                                                       const GameConfig& gameConfig,
                                                       const std::string& assetBundleGroup);
    /// Looks among the content's items first, then among the designed items; logs an error when neither has it.
    static ItemIcon* InstantiateItemIcon(std::string_view itemIdOrVisualId, Node& locator, const GameConfig& gameConfig,
                                         const MenuSetup& menuSetup, const Universe& universe,
                                         const std::string& assetBundleGroup, const Node* itemIconBlueprint = nullptr);
    /// Nothing for a chest without a designed asset.
    static Node* InstantiateChestContainer(std::string_view chestId, Node& locator, const Node* chestContainerBlueprint,
                                           const MenuSetup& menuSetup, const GameConfig& gameConfig,
                                           const Universe& universe, const std::string& assetBundleGroup);

private:
    const GameConfig& gameConfig;
    const MenuSetup& menuSetup;
    const Universe& universe;
    std::string assetBundleGroup;
    OptionalRef<Node> lastLocator;
};

}  // namespace grix
