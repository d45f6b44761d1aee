/*
 * Builds a tile effect by looking up the definition's runtime class among the creators that
 * `Register` stored.
 */
#include "battle/buffs/TileEffectFactory.h"

namespace grix {

TileEffectFactory& TileEffectFactory::Get() {
    static TileEffectFactory factory;
    return factory;
}

std::unique_ptr<ITileEffect> TileEffectFactory::CreateTileEffect(const TileEffectDefinition& definition,
                                                                 UnitGridSlot& target,
                                                                 SkillProperties skillProperties) const {
    // `typeid` sees the dynamic class behind the reference, so a subclass of a registered
    // definition misses.
    const Creator* creator = map.Find(typeid(definition));
    return creator != nullptr ? (*creator)(definition, target, std::move(skillProperties)) : nullptr;
}

}  // namespace grix
