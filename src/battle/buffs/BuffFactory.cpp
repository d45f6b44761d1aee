/*
 * Builds each buff through one static table that maps a definition's class to its creator
 * function.
 */
#include "battle/buffs/BuffFactory.h"

namespace grix {

OrderedMap<std::type_index, BuffFactory::Creator>& BuffFactory::Creators() {
    static OrderedMap<std::type_index, Creator> creators;
    return creators;
}

std::unique_ptr<IBuff> BuffFactory::CreateBuff(const BuffDefinition& definition, Unit& target,
                                               SkillProperties skillProperties) const {
    // The typeid of a polymorphic reference is the object's runtime class, so a subclass of a
    // registered definition is not found through its parent.
    const Creator* creator = Creators().Find(typeid(definition));
    return creator != nullptr ? (*creator)(definition, target, std::move(skillProperties), gameEvents) : nullptr;
}

}  // namespace grix
