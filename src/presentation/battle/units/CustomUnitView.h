#pragma once

#include <vector>

#include "content/units/UnitElement.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

class Effects;
class GameViewSetup;
class Unit;
class World5BossBehavior;

/// The special presentation of a unit that the generic unit view does not give. It reads its unit each frame; the
/// battle never calls it.
class CustomUnitView : public Component {
public:
    virtual void Init(Unit& unit, const GameViewSetup& gameViewSetup) = 0;
    /// When true, the unit's attacks start at GetAttackLocators instead of the definition's locators.
    virtual bool HandlesAttackLocators() const { return false; }
    virtual std::vector<Node*> GetAttackLocators() { return {}; }
};

/// The fifth world's boss: a glow in the colour of the element it is about to absorb, and its rage.
class World5BossCustomUnitView : public CustomUnitView {
public:
    void Describe(Archive& archive) override;
    void Init(Unit& unit, const GameViewSetup& gameViewSetup) override;

    OptionalRef<Effects> effects;

protected:
    void OnFrame() override;

private:
    World5BossBehavior* behavior = nullptr;
    Unit* unit = nullptr;
    UnitElement absorbUnitElement = UnitElement::NONE;
    bool playingEnrageEffect = false;
};

}  // namespace grix
