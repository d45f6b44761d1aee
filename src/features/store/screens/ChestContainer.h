#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/items/ItemAmountConfig.h"
#include "content/items/ItemVisuals.h"
#include "content/loot/RewardModifierConfig.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Animator;
class Label;
}  // namespace grix::engine

namespace grix {

class ChestBoost;
class ItemIcon;
class MenuSetup;
class MenuSystems;
class UserProgressionData;
struct BoostedRewardSetup;
struct Chest;
struct ItemConfig;
struct Reward;

/// The boost badge of a chest: the items that active reward modifiers favour, each with its effect, and the badges of
/// the races, roles and colours that a modifier names alone. Small under a chest, large in the purchase popup.
class ChestBoost : public Component {
public:
    using Modifiers = std::vector<RewardModifierConfig>;

    void Describe(Archive& archive) override;

    void Init(const std::vector<const ItemConfig*>& items, const Modifiers& rewardModifiers, const MenuSetup& menuSetup,
              MenuSystems* menuSystems, const UserProgressionData& userProgressionData, bool clickable,
              const std::string& assetBundleGroup);
    void SetupBoost(const std::vector<const ItemConfig*>& items, const Modifiers& rewardModifiers,
                    const UserProgressionData& userProgressionData);
    /// A modifier of exactly one filter with exactly one tag naming a race, a role or an element.
    void SetupBoost(const RewardModifierConfig& rewardModifier);
    void SetupBoost(const ItemConfig& itemConfig);
    void AddItem(const ItemVisuals& itemVisuals);
    static ItemIcon* InstantiateBoostedItem(const ItemVisuals& itemVisuals, Node& container, const MenuSetup& menuSetup,
                                            const std::string& assetBundleGroup);
    /// The effect template from the pool under `parent`, on the UI layer and sorted with its parents.
    static Node* BoostEffect(const Node* effectBlueprint, Node& parent);
    void ChestBoostAnimation();

    int NumBoostedItems() const;

    Ref<Node> boosterItems;
    std::vector<Ref<Node>> boostIconsWithEffect;
    OptionalRef<engine::Animator> boostHigherChanceAnim;
    OptionalRef<Node> boostHigherChanceLocator;

private:
    Modifiers rewardModifiers;
    const MenuSetup* menuSetup = nullptr;
    MenuSystems* menuSystems = nullptr;
    const BoostedRewardSetup* boostedRewardSetup = nullptr;
    std::string assetBundleGroup;
    bool clickable = false;
};

/// The chest widget of store elements, mode menus, rewards and the loot screen: a reward's chest model, or its first
/// item when it has no chest, an optional boost badge and glow, and a press action.
class ChestContainer : public Component {
public:
    using Callback = std::function<void()>;

    void Describe(Archive& archive) override;

    void Init(const Reward* reward, const MenuSetup& menuSetup, bool showUi, bool showBoostedGems, bool showBoostEffect,
              Callback onChestPressed, const std::string& assetBundleGroup);
    void Init(const Reward* reward, const Chest* chest, const MenuSetup& menuSetup, bool showUi, bool showBoostedGems,
              bool showBoostEffect, Callback onChestPressed, const std::string& assetBundleGroup);
    void Init(const Chest* chest, const std::string& assetBundleGroup, Callback onChestPressed);
    void Init(const Node* chestBlueprint, const std::string& assetBundleGroup, Callback onChestPressed);
    void Init(const ItemAmountConfig& itemAmount, const MenuSetup& menuSetup, const std::string& assetBundleGroup);

    void SetCallback(Callback onChestPressed);
    Node* GetChest() const { return rewardObject.Get(); }
    ChestBoost* GetChestBoost() const { return chestBoost; }
    void Reset();
    void OnChestButton();
    Node* SetupBoostEffect(const Node* effectBlueprint, Node& parent);

    Ref<Node> locator;
    OptionalRef<Node> itemLocator;
    OptionalRef<Node> boostLocator;
    OptionalRef<Node> uiGroup;
    OptionalRef<Node> debugGroup;
    OptionalRef<engine::Label> debugValueText;

protected:
    void OnFrame() override;

private:
    OptionalRef<Node> rewardObject;
    const Reward* reward = nullptr;
    const MenuSetup* menuSetup = nullptr;
    ChestBoost* chestBoost = nullptr;
    OptionalRef<Node> chestBoostEffect;
    Callback onChestButton;
    std::string assetBundleGroup;
};

}  // namespace grix
