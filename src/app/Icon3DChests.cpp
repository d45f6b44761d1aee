// The chest of a 3D icon is the store's chest container.
#include <string>
#include <string_view>

#include "content/GameConfig.h"
#include "content/catalogue/Chest.h"
#include "content/catalogue/Universe.h"
#include "content/items/ChestConfig.h"
#include "content/store/ChestConfigExtension.h"
#include "core/engine/RenderUtil.h"
#include "engine/scene/Node.h"
#include "features/store/screens/ChestContainer.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/icons/Icon3DInstantiator.h"

namespace grix {

// Builds the chest container under the locator and returns it, or null if no chest is found for
// the id or no node could be made.
Node* Icon3DInstantiator::InstantiateChestContainer(std::string_view chestId, Node& locator,
                                                    const Node* chestContainerBlueprint, const MenuSetup& menuSetup,
                                                    const GameConfig& gameConfig, const Universe& universe,
                                                    const std::string& assetBundleGroup) {
    const ChestConfig* chestConfig = gameConfig.GetChest(chestId, false);
    // A chest known to gameConfig takes its visuals from that config, and the universe is asked
    // only for ids without one. If the config exists but has no visuals, the universe is not tried
    // and the result is null.
    const Chest* chest = chestConfig != nullptr       ? ChestConfigExtension::GetChestVisuals(chestConfig)
                         : universe.chests != nullptr ? universe.chests->GetChest(chestId)
                                                      : nullptr;
    if (chest == nullptr) {
        return nullptr;
    }
    // The caller's blueprint wins over the one from the menu setup.
    const Node* blueprint =
        chestContainerBlueprint != nullptr ? chestContainerBlueprint : menuSetup.chestContainerBlueprint.Get();
    Node* container = RenderUtil::InstantiateBlueprint(blueprint, &locator);
    // A blueprint without a ChestContainer component is still returned, just not filled.
    if (ChestContainer* chestContainer = container != nullptr ? container->GetComponent<ChestContainer>() : nullptr) {
        chestContainer->Init(chest, assetBundleGroup, {});
    }
    return container;
}

}  // namespace grix
