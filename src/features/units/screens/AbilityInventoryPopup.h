#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/OrderedMap.h"
#include "content/Rarity.h"
#include "engine/scene/Ref.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix {

class DustInventory;
class GameConfig;
class ItemIcon;
class MenuSetup;
class MenuSystems;
class UserProgression;
struct ItemConfig;

/// What the player owns of everything that levels abilities up: the ability components of each rarity in a row, and
/// the five ability dusts. It only shows; the collection screen opens it.
class AbilityInventoryPopup : public AModal, public IMenuView {
public:
    using AModal::IsOpen;

    static constexpr std::string_view kTrackingId = "AbilityInventoryPopup";
    static constexpr std::string_view kAssetBundleGroup = "AbilityInventoryPopup";
    static constexpr int kModalDepth = 600;
    static constexpr float kModelYaw = 180;

    void Describe(Archive& archive) override;

    void Init(const GameConfig& gameConfig, const MenuSetup& menuSetup, UserProgression& userProgression,
              MenuSystems& menuSystems);
    void Show();
    void OnCloseButton() { Close(); }
    void Close() override;
    bool IsOpen() const override { return IsOpen(false); }
    void OnModalBackButtonPressed(bool& consume) override {
        consume = true;
        Close();
    }

    /// "item_ability_component_" with the rarity's letter and a number from 1; none for Poor and Uncommon.
    static std::vector<std::string> GetComponentItemIds(Rarity rarity);
    const std::vector<ItemIcon*>& Icons() const { return icons; }

    Ref<Node> commonItemIconsRoot;
    Ref<Node> rareItemIconsRoot;
    Ref<Node> epicItemIconsRoot;
    Ref<Node> legendaryItemIconsRoot;
    Ref<Node> mythicalItemIconsRoot;
    Ref<DustInventory> dustInventory;
    /// The side of each component's icon; 0 keeps the icon template's size.
    float iconSize = 0;
    /// The amount under each component's icon, in a type that fits the small icon; none keeps the icon's own.
    OptionalRef<Node> amountTextBlueprint;

private:
    Node& RootOf(Rarity rarity) const;

    OrderedMap<Rarity, std::vector<const ItemConfig*>> componentItems;
    std::vector<ItemIcon*> icons;
    const MenuSetup* menuSetup = nullptr;
    UserProgression* userProgression = nullptr;
    MenuSystems* menuSystems = nullptr;
};

}  // namespace grix
