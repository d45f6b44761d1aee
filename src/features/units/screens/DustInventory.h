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
    /// Makes the icons once; does nothing while they exist.
    void InstantiateDustInventoryItems();
    /// Lets every icon go, so that the next InstantiateDustInventoryItems builds the row again.
    void Clear();

    const std::vector<ItemIcon*>& Icons() const { return abilityDustIcons; }

    Ref<Node> abilityDustRoot;
    /// The side of each icon; 0 keeps the icon template's size.
    float iconSize = 0;

protected:
    void OnDestroy() override { Clear(); }

private:
    std::vector<ItemIcon*> abilityDustIcons;
    std::vector<const ItemConfig*> abilityDustItemConfigs;
    UserProgression* userProgression = nullptr;
    const MenuSetup* menuSetup = nullptr;
    MenuSystems* menuSystems = nullptr;
    std::string assetBundleGroup;
};

}  // namespace grix
