#pragma once

#include "content/Rarity.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

namespace engine {
class Dropdown;
class Toggle;
}  // namespace engine

class MenuSetup;
class SelectableToggle;

/// The filter of the idol lists: a rarity, the rank order, the three roles and the two sides.
class IdolSelection : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const MenuSetup& menuSetup);
    /// All rarities, highest rank first, every role and side shown.
    void Reset();
    /// The options are all rarities, then every rarity but poor and uncommon.
    void SetupRarityOptions(const MenuSetup& menuSetup);
    /// Flips the order arrow; every change of the order toggle calls it.
    void RefreshRankOrderToggle(bool isOn);

    /// Poor stands for all rarities.
    Rarity SelectedRarity() const;
    bool isAscendingRank() const;
    bool showAttacker() const;
    bool showDefender() const;
    bool showSupporter() const;
    bool showSun() const;
    bool showMoon() const;

    Ref<engine::Dropdown> raritySelection;
    Ref<engine::Toggle> ascendingToggle;
    Ref<Node> ascendingToggleImage;
    Ref<SelectableToggle> tankToggle;
    Ref<SelectableToggle> attackerToggle;
    Ref<SelectableToggle> supporterToggle;
    Ref<SelectableToggle> sunToggle;
    Ref<SelectableToggle> moonToggle;

protected:
    void OnCreate() override;
};

}  // namespace grix
