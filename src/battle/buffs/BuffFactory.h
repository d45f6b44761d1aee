#pragma once

#include <concepts>
#include <memory>
#include <typeindex>

#include "base/OrderedMap.h"
#include "battle/buffs/IBuff.h"
#include "battle/definitions/skills/BuffDefinition.h"

namespace grix {

class GameEvents;

/// Builds buffs from their definitions. One per battle, owned by the `SkillHelper`.
class BuffFactory {
public:
    explicit BuffFactory(GameEvents& gameEvents) : gameEvents(gameEvents) {}

    /// Makes buffs known, and their definitions loadable under the names of the definitions' classes. Each names its
    /// `Definition`, and is constructed from that, its unit, its properties and, if it asks, the battle's events.
    template <class... Buffs>
    static void Register() {
        engine::RegisterDataAssets<typename Buffs::Definition...>();
        (Creators().emplace(typeid(typename Buffs::Definition), &Create<Buffs>), ...);
    }

    /// Does not offer the buff to the unit. Null when the exact class of the definition is not registered.
    std::unique_ptr<IBuff> CreateBuff(const BuffDefinition& definition, Unit& target,
                                      SkillProperties skillProperties) const;

private:
    using Creator = std::unique_ptr<IBuff> (*)(const BuffDefinition&, Unit&, SkillProperties, GameEvents&);

    template <class Buff>
    static std::unique_ptr<IBuff> Create(const BuffDefinition& definition, Unit& target, SkillProperties properties,
                                         [[maybe_unused]] GameEvents& gameEvents) {
        const auto& typed = static_cast<const typename Buff::Definition&>(definition);
        if constexpr (std::constructible_from<Buff, decltype(typed), Unit&, SkillProperties, GameEvents&>) {
            return std::make_unique<Buff>(typed, target, std::move(properties), gameEvents);
        } else {
            return std::make_unique<Buff>(typed, target, std::move(properties));
        }
    }

    static OrderedMap<std::type_index, Creator>& Creators();

    GameEvents& gameEvents;
};

}  // namespace grix
