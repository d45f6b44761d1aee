#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

class GameConfig;
class ItemIcon;
class MenuSetup;
class MenuSystems;
class UserProgression;
struct ItemConfig;

/// The row of the five ability dusts with the amounts owned, each opening its item card and following the inventory.
/// The collection screen and the ability inventory popup show it; their owner clears it when its screen closes.
class DustInventory : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const GameConfig& gameConfig, UserProgression& userProgression, const MenuSetup& menuSetup,
              MenuSystems& menuSystems, std::string assetBundleGroup);
    /// Makes the icons once; does nothing while they exist. Icons kept by `Clear` are shown again with the amounts
    /// owned now.
    void InstantiateDustInventoryItems();
    /// Lets every icon go: none follows the inventory, and the next InstantiateDustInventoryItems fills the row again.
    /// The icons' nodes are kept for it, since the dusts of a content never change.
    void Clear();
    /// Clears and destroys the icons too.
    void Destroy();

    const std::vector<ItemIcon*>& Icons() const { return abilityDustIcons; }

    Ref<Node> abilityDustRoot;
    /// The amount text of each icon; the icon template's own without one.
    OptionalRef<Node> amountTextBlueprint;
    /// The side of each icon; 0 keeps the icon template's size.
    float iconSize = 0;

protected:
    void OnDestroy() override { Destroy(); }

private:
    std::vector<ItemIcon*> abilityDustIcons;
    /// The icons of the last fill, in the order of the dusts, while the row is cleared.
    std::vector<Ref<ItemIcon>> keptIcons;
    std::vector<const ItemConfig*> abilityDustItemConfigs;
    UserProgression* userProgression = nullptr;
    const MenuSetup* menuSetup = nullptr;
    MenuSystems* menuSystems = nullptr;
    std::string assetBundleGroup;
};

}  // namespace grix
