#pragma once

#include <memory>
#include <typeindex>

#include "base/OrderedMap.h"
#include "battle/skills/behaviors/SkillBehavior.h"

namespace grix {

/// Builds the behaviours of a split from their definitions. There is one for the whole run, filled at start-up.
class SkillBehaviorFactory {
public:
    static SkillBehaviorFactory& Get();

    /// Makes behaviours known, and their definitions loadable under the names of the definitions' classes.
    /// Each is a `DefinedSkillBehavior`, constructed from its populated definition and its split.
    template <class... Behaviors>
    void Register() {
        engine::RegisterDataAssets<typename Behaviors::Definition...>();
        (map.emplace(typeid(typename Behaviors::Definition), &Create<Behaviors>), ...);
    }

    /// Null for an entry without a definition, and when the exact class of the definition is not registered.
    std::unique_ptr<SkillBehavior> CreateBehavior(const SkillBehaviorWrapper& wrapper,
                                                  SkillInstance& skillInstance) const;

private:
    using Creator = std::unique_ptr<SkillBehavior> (*)(const SkillBehaviorWrapper&, SkillInstance&);

    template <class Behavior>
    static std::unique_ptr<SkillBehavior> Create(const SkillBehaviorWrapper& wrapper, SkillInstance& skillInstance) {
        const auto& shared = static_cast<const typename Behavior::Definition&>(*wrapper.definition);
        return std::make_unique<Behavior>(ObjectPopulator::CloneAndPopulate(shared, wrapper.data), skillInstance);
    }

    OrderedMap<std::type_index, Creator> map;
};

}  // namespace grix
