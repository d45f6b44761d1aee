#pragma once

#include <functional>
#include <string>

#include "content/store/Recipe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Label;
class UiImage;
}  // namespace grix::engine

namespace grix {

class ItemIcon;
class LootChestView;
class MenuSetup;
class MenuSystems;
class Settings;
class UnitProgressBar;
class UserProgression;
struct Chest;
struct Universe;

/// A store tile for a recipe, a trade of component items for a result: the result (a creature gem with the shards
/// held towards the creature's next upgrade, or a chest), the price in the first component, red while it cannot be
/// paid, and a buy button that hands the purchase to its host.
class StoreRecipeElement : public Component {
public:
    void Describe(Archive& archive) override;

    /// `chest` may be null; without it the result shows as an item with the shard progress.
    void Init(const Recipe& recipe, const std::string& eventName, const MenuSetup& menuSetup, MenuSystems& menuSystems,
              UserProgression& userProgression, const Settings* settings, const Universe* universe,
              std::function<void()> onBuy, const Chest* chest, const std::string& assetBundleGroup);
    /// Follows what the player holds: the price's colour, and the bar counting up to new shards.
    void UpdateState();
    void OnBuyButton();

    bool CanAfford() const { return canAfford; }

    Ref<engine::Label> nameText;
    Ref<engine::Label> subHeaderText;
    Ref<engine::Label> costText;
    OptionalRef<engine::Label> amountText;
    Ref<engine::UiImage> costIcon;
    OptionalRef<engine::UiImage> creatureImage;
    OptionalRef<engine::UiImage> creatureGemImage;
    Ref<UnitProgressBar> unitProgressBar;
    Ref<Node> itemContainer;
    Ref<LootChestView> lootChestView;

private:
    bool ComputeCanAfford() const;
    void ShowCost();
    int ResultAmountHeld() const;

    const Recipe* recipe = nullptr;
    ItemIcon* resultIcon = nullptr;
    std::function<void()> onBuy;
    UserProgression* userProgression = nullptr;
    MenuSystems* menuSystems = nullptr;
    const MenuSetup* menuSetup = nullptr;
    const Settings* settings = nullptr;
    int from = 0;
    bool canAfford = false;
};

}  // namespace grix
