#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/Rarity.h"
#include "content/items/ItemType.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

namespace engine {
class Button;
class Label;
class UiImage;
}  // namespace engine

class GameConfig;
class MenuSetup;
class MenuSystems;
struct ItemConfig;
struct ItemVisuals;
struct LootNodeVisualization;
struct LootRollVisualization;
struct Universe;

/// One row of a loot preview: a roll's chance, amount and name with the item's icon, or for a nested node its
/// rarities and kinds of item with an arrow that opens it. Its type texts also head the chest details.
class LootNodeElement : public Component {
public:
    /// The kinds of item that head a node of three kinds or more as one group.
    static inline const std::vector<ItemType> craftingResources = {
        ItemType::Materials, ItemType::IdolCoreMaterial, ItemType::IdolMineralMaterial, ItemType::IdolRoleMaterial,
        ItemType::IdolSlotMaterial};
    static inline const std::vector<ItemType> miscResources = {ItemType::Materials,
                                                               ItemType::IdolCoreMaterial,
                                                               ItemType::IdolMineralMaterial,
                                                               ItemType::IdolRoleMaterial,
                                                               ItemType::IdolSlotMaterial,
                                                               ItemType::AbilityDust,
                                                               ItemType::AbilityLevelUpComponent,
                                                               ItemType::AbilityLevelUpComponentRunin};
    static inline const std::vector<ItemType> creatureResources = {ItemType::CreatureStone, ItemType::AbilityDust,
                                                                   ItemType::AbilityLevelUpComponent,
                                                                   ItemType::AbilityLevelUpComponentRunin};
    static inline const std::vector<ItemType> spellResources = {ItemType::SpellDust, ItemType::SpellMastery,
                                                                ItemType::SpellReagent};

    void Describe(Archive& archive) override;

    void Show(const LootRollVisualization& lootRoll, MenuSystems& menuSystems, const MenuSetup& menuSetup,
              const GameConfig& gameConfig, const Universe* universe, std::function<void()> onPressed,
              int multiBuyAmount, bool draftChestVisualization, std::string assetBundleGroup);
    bool IsItem() const { return item != nullptr; }
    void OnPressed();

    static std::string GetTypeString(const std::vector<ItemType>& itemTypes);
    static std::string GetTypeString(ItemType itemType);
    /// Empty for a certain roll.
    static std::string GetPercentageString(float percentage, float basePercentage, bool variableWeights);
    /// "2-5x ", "3x ", or empty for a negative bound and, without `showOne`, for exactly one.
    static std::string GetAmountString(int min, int max, bool showOne);
    static bool ShowRarityForItemType(ItemType itemType);
    static std::string GetRarityString(const std::vector<Rarity>& rarities, const std::vector<ItemType>& itemTypes);

private:
    std::string GetLootNodeStringAndSetupIcons(const ItemConfig* onlyItem);
    void InstantiateItem(const ItemVisuals& visuals);
    void ShowMisc(Rarity highestRarity);

    Ref<engine::Label> headerText;
    OptionalRef<engine::Label> detailText;
    OptionalRef<engine::Button> button;
    Ref<Node> rightArrow;
    Ref<Node> miscGroup;
    Ref<Node> miscGroupNoRarity;
    Ref<Node> playPassesGroup;
    Ref<Node> topPrizeBanner;
    Ref<engine::UiImage> miscRarityIcon;
    Ref<Node> itemIconRoot;
    Ref<Node> itemIconBlueprint;

    std::shared_ptr<LootNodeVisualization> lootNode;
    const ItemConfig* item = nullptr;
    std::vector<Rarity> rarities;
    std::vector<ItemType> itemTypes;
    std::vector<const ItemConfig*> items;
    std::function<void()> onPressed;
    const GameConfig* gameConfig = nullptr;
    MenuSystems* menuSystems = nullptr;
    const MenuSetup* menuSetup = nullptr;
    const Universe* universe = nullptr;
    std::string assetBundleGroup;
};

}  // namespace grix
