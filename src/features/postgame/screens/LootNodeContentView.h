#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "progress/rewards/LootContent.h"

namespace grix {

namespace engine {
class ScrollView;
}  // namespace engine

class CullablePlaceholderElement;
class GameConfig;
class ItemIcon;
class MenuSetup;
class UserProgressionData;
struct Reward;
struct Universe;

/// Every item a reward can give, in a horizontal list with the least and most of each: the icons come from a pool as
/// their places scroll into view and go back to it as they leave.
class LootNodeContentView : public Component {
public:
    void Describe(Archive& archive) override;

    void Setup(const Reward& reward, const UserProgressionData& userProgressionData, const GameConfig& gameConfig,
               const MenuSetup& menuSetup, const Universe* universe, bool draftChestVisualization,
               std::string assetBundleGroup);

    const std::vector<ItemMinMax>& Items() const { return items; }

protected:
    void OnLateFrame() override;

private:
    void ClearUnusedPlaceholders();
    void AddItems(bool showStackSize);
    void ReturnItemIconToPool(CullablePlaceholderElement& placeholder);
    ItemIcon* GetItemIcon();

    Ref<Node> itemsRoot;
    Ref<Node> pooledItemsRoot;
    Ref<Node> cullableItemIconBlueprint;
    Ref<Node> cullablePlaceholderBlueprint;
    OptionalRef<engine::ScrollView> scrollRect;
    Ref<Node> draftWidgetBlueprint;
    Ref<Node> spacerBlueprint;
    Ref<Node> dividerBlueprint;

    std::vector<Ref<ItemIcon>> pooledItems;
    std::vector<ItemMinMax> items;
    bool resetScroll = false;
    const MenuSetup* menuSetup = nullptr;
    std::string assetBundleGroup;
};

}  // namespace grix
