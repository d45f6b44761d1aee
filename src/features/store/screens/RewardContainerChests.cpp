#include "content/loot/Reward.h"
#include "content/store/PurchaseContext.h"
#include "core/engine/RenderUtil.h"
#include "engine/scene/Node.h"
#include "features/store/screens/ChestContainer.h"
#include "features/store/screens/PurchasePopup.h"
#include "progress/rewards/RewardResult.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/rewards/RewardContainer.h"

namespace grix {

// A reward slot's chest, which is the store's, and the purchase popup that a clickable chest opens.

void RewardContainer::Init(const Reward& chestReward, bool chestClickable, MenuSystems& menuSystems,
                           const std::string& assetBundleGroup, bool draftChestVisualization) {
    ResetContainers();
    std::function<void()> onPressed;
    if (chestClickable) {
        // The content's reward outlives the popup's showing; the pointer owns nothing.
        const std::shared_ptr<const Reward> shown(std::shared_ptr<const Reward>(), &chestReward);
        MenuSystems* registry = &menuSystems;
        onPressed = [registry, shown, draftChestVisualization] {
            if (PurchasePopup* popup = registry->GetPurchasePopup(true)) {
                popup->Show(shown, PurchaseContext::Unknown, {}, false, {}, false, "", draftChestVisualization);
            }
        };
    }
    InitChest(RewardExtension::GetChestVisuals(chestReward), std::move(onPressed), assetBundleGroup);
}

void RewardContainer::InitChest(const Chest* chest, std::function<void()> onPressed,
                                const std::string& assetBundleGroup) {
    Node* made = RenderUtil::InstantiateBlueprint(menuSetup->chestContainerBlueprint.Get(), chestLocator.Get());
    if (ChestContainer* container = made != nullptr ? made->GetComponent<ChestContainer>() : nullptr) {
        container->Init(chest, assetBundleGroup, std::move(onPressed));
    }
    // A chest stands on its own ring; a rarity frame behind it showed as a square around the ring.
    ShowFrames(false);
    ShowAmountOverlay();
}

}  // namespace grix
