/*
 * Finds the creator registered for a definition's class and lets it build the behaviour.
 */
#include "battle/skills/behaviors/SkillBehaviorFactory.h"

namespace grix {

SkillBehaviorFactory& SkillBehaviorFactory::Get() {
    static SkillBehaviorFactory factory;
    return factory;
}

std::unique_ptr<SkillBehavior> SkillBehaviorFactory::CreateBehavior(const SkillBehaviorWrapper& wrapper,
                                                                    SkillInstance& skillInstance) const {
    // Dereferencing makes typeid yield the dynamic class, and the null test must come first
    // because typeid throws on a null pointer.
    const Creator* creator = wrapper.definition != nullptr ? map.Find(typeid(*wrapper.definition)) : nullptr;
    return creator != nullptr ? (*creator)(wrapper, skillInstance) : nullptr;
}

}  // namespace grix
