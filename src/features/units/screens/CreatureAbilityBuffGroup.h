#pragma once

#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

namespace engine {
class Label;
}  // namespace engine

struct UnitAbilityStatsModifier;

/// A row of what a buff adds to an ability: power, luck, bonus rolls and evolve, each "+3" or "-" for nothing.
class CreatureAbilityBuffGroup : public Component {
public:
    void Describe(Archive& archive) override;

    void Show(const UnitAbilityStatsModifier& buffs);
    /// "-" for an absent value or one that is not above 0; "+5", or "+5%" with `addPercentage`.
    static std::string GetDisplayText(std::optional<int> value, bool addPercentage);

    Ref<engine::Label> powerText;
    Ref<engine::Label> luckText;
    Ref<engine::Label> bonusText;
    Ref<engine::Label> evolveText;
};

}  // namespace grix
