#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

class ChestContainer;
class ChestContentView;

namespace engine {
class Label;
}  // namespace engine

class GameConfig;
class MenuSetup;
class UserProgressionData;
struct Chest;
struct Reward;
struct Universe;

/// The chest of a chest reward in store and reward screens: its model with the tier and quality texts, and the
/// legendary or epic creature shards it is sure to hold.
class LootChestView : public Component {
public:
    /// The guaranteed creature shards by rarity; only the best one shows.
    struct RarityAmount {
        Ref<Node> root;
        Ref<Node> legendaryRoot;
        Ref<engine::Label> legendaryAmount;
        Ref<Node> epicRoot;
        Ref<engine::Label> epicAmount;
        Ref<Node> rareRoot;
        Ref<engine::Label> rareAmount;

        void Describe(Archive& archive);
    };

    void Describe(Archive& archive) override;

    void InitChestModel(const Reward* reward, bool animateChest, const MenuSetup& menuSetup,
                        const std::string& assetBundleGroup, std::function<void()> onChestPressed);
    void InitChestModel(const Chest* chestInfo, bool animateChest, const MenuSetup& menuSetup,
                        const std::string& assetBundleGroup);
    /// Each text shows only when it is not empty.
    void SetTexts(const std::string& tier, const std::string& quality);
    Node* GetChestModel() const { return chest.Get(); }
    void UpdateChestBlueprint(const Node* blueprint, bool forceInstantiate);
    void UpdateLootDistribution(const GameConfig& gameConfig, const Reward* reward,
                                const UserProgressionData& userProgressionData, const MenuSetup& menuSetup,
                                const Universe* universe, bool draftChestVisualization);
    void Hide();
    void SetChestIdleAnimation();
    void ClearChest();
    void OnChestInfoButton();

protected:
    void OnEnable() override;

private:
    ChestContainer* MakeChestContainer(const MenuSetup& menuSetup);

    Ref<Node> chestContainer;
    OptionalRef<Node> chestLocator;
    OptionalRef<engine::Label> tierText;
    OptionalRef<engine::Label> qualityText;
    RarityAmount rarities;
    OptionalRef<Node> legendaryChanceGroup;
    OptionalRef<engine::Label> legendaryChanceTextUpper;
    OptionalRef<engine::Label> legendaryChanceTextLower;
    /// What the chest can give.
    OptionalRef<ChestContentView> chestContentView;

    /// The animator flag of a chest that falls in.
    static constexpr std::string_view appearHash = "Appear";

    const Node* currentChestBlueprint = nullptr;
    OptionalRef<Node> chest;
    /// With a locator, the chest stands in a chest container made under it on first need.
    OptionalRef<ChestContainer> chestContainerObject;
    std::string assetBundleGroup;
    std::function<void()> chestInfoButtonCallback;
    bool created = false;
};

}  // namespace grix
