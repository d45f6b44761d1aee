#pragma once

#include <memory>
#include <typeindex>
#include <vector>

#include "battle/behaviors/UnitBehavior.h"

namespace grix {

/// Builds the behaviours of a battle's units from their definitions, and owns them. One per `GameLogic`.
class BehaviorFactory {
public:
    /// Makes a behaviour known, and its definition loadable under the name of the definition's class.
    /// `Behavior` is a `DefinedBehavior`, constructed from its populated definition and its unit.
    template <class Behavior>
    static void Register() {
        using Definition = typename Behavior::Definition;

        engine::RegisterDataAssets<Definition>();
        Creators().emplace(typeid(Definition), [](const UnitBehaviorWrapper& wrapper, Unit& unit) {
            const auto& shared = static_cast<const Definition&>(*wrapper.definition);
            return std::unique_ptr<UnitBehavior>(
                std::make_unique<Behavior>(ObjectPopulator::CloneAndPopulate(shared, wrapper.data), unit));
        });
    }

    /// Null for an entry without a definition, and when the exact class of the definition is not registered.
    UnitBehavior* CreateBehavior(const UnitBehaviorWrapper& wrapper, Unit& unit);
    /// Keeps a behaviour that was built in code.
    UnitBehavior& Adopt(std::unique_ptr<UnitBehavior> behavior);
    /// Frees all behaviours, which ends their subscriptions. For when the boards that they belong to are gone.
    void Clear() { behaviors.clear(); }

private:
    using Creator = std::unique_ptr<UnitBehavior> (*)(const UnitBehaviorWrapper&, Unit&);

    static OrderedMap<std::type_index, Creator>& Creators();

    std::vector<std::unique_ptr<UnitBehavior>> behaviors;
};

}  // namespace grix
