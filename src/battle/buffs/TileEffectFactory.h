#pragma once

#include <memory>
#include <typeindex>

#include "base/OrderedMap.h"
#include "battle/buffs/ITileEffect.h"
#include "battle/definitions/skills/BuffDefinition.h"

namespace grix {

/// Builds tile effects from their definitions. There is one for the whole run, filled at start-up.
class TileEffectFactory {
public:
    static TileEffectFactory& Get();

    /// Makes effects known, and their definitions loadable under the names of the definitions' classes. Each names its
    /// `Definition`, and is constructed from that, its cell and its properties.
    template <class... Effects>
    void Register() {
        engine::RegisterDataAssets<typename Effects::Definition...>();
        (map.emplace(typeid(typename Effects::Definition), &Create<Effects>), ...);
    }

    /// Does not lay the effect on the cell. Null when the exact class of the definition is not registered.
    std::unique_ptr<ITileEffect> CreateTileEffect(const TileEffectDefinition& definition, UnitGridSlot& target,
                                                  SkillProperties skillProperties) const;

private:
    using Creator = std::unique_ptr<ITileEffect> (*)(const TileEffectDefinition&, UnitGridSlot&, SkillProperties);

    template <class Effect>
    static std::unique_ptr<ITileEffect> Create(const TileEffectDefinition& definition, UnitGridSlot& target,
                                               SkillProperties properties) {
        const auto& typed = static_cast<const typename Effect::Definition&>(definition);
        return std::make_unique<Effect>(typed, target, std::move(properties));
    }

    OrderedMap<std::type_index, Creator> map;
};

}  // namespace grix
