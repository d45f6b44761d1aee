#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Label;
}  // namespace grix::engine

namespace grix {

class GameConfig;
class MenuUnitView;
struct UnitType;

/// A small model of a unit with how many of it there are ("x3") and its strength: the enemies of a guild challenge's
/// fortification.
class UnitIcon : public Component {
public:
    void Describe(Archive& archive) override;

    /// The strength is that with which the unit spawns as an enemy of that level.
    void Show(const std::string& assetGroup, const UnitType& type, int enemyLevel, int amount,
              const GameConfig& gameConfig);
    /// An amount of 0 shows none, a strength of 0 hides it.
    void Show(const std::string& assetGroup, const UnitType& type, int amount, int strength);

    Ref<MenuUnitView> menuUnitView;
    OptionalRef<Node> strengthRoot;
    OptionalRef<engine::Label> strengthText;
    OptionalRef<engine::Label> amountText;

    const UnitType* ShownUnit() const { return unitType; }

private:
    const UnitType* unitType = nullptr;
};

/// Shows a fixed unit template in its menu pose, as owned and not exhausted, when its node starts.
class UnitInMenu : public Component {
public:
    void Describe(Archive& archive) override;

    OptionalRef<Node> unitBlueprint;
    Ref<Node> unitRoot;

protected:
    void OnStart() override;
};

}  // namespace grix
