/*
 * Turns definitions into live behaviours: `CreateBehavior` finds the creator that `Register`
 * stored under the definition's class, runs it and passes the result to `Adopt`, which keeps it.
 */
#include "battle/behaviors/BehaviorFactory.h"

#include "core/logging/GrixLogger.h"

namespace grix {

OrderedMap<std::type_index, BehaviorFactory::Creator>& BehaviorFactory::Creators() {
    // Built on first use, so registering does not depend on the order in which statics are
    // initialised.
    static OrderedMap<std::type_index, Creator> creators;
    return creators;
}

std::vector<std::type_index> BehaviorFactory::RegisteredDefinitions() {
    std::vector<std::type_index> types;
    for (const auto& [type, creator] : Creators()) {
        types.push_back(type);
    }
    return types;
}

UnitBehavior* BehaviorFactory::CreateBehavior(const UnitBehaviorWrapper& wrapper, Unit& unit) {
    if (wrapper.definition == nullptr) {
        return nullptr;
    }

    // Taken from the object, not the pointer: the creator's `static_cast` relies on this exact
    // match.
    const std::type_info& definitionType = typeid(*wrapper.definition);
    const Creator* creator = Creators().Find(definitionType);
    if (creator == nullptr) {
        GrixLogger::LogError("No unit behavior is registered for {}", engine::ShortTypeName(definitionType));
        return nullptr;
    }
    return &Adopt((*creator)(*this, wrapper, unit));
}

UnitBehavior& BehaviorFactory::Adopt(std::unique_ptr<UnitBehavior> behavior) {
    return Required(behaviors.emplace_back(std::move(behavior)));
}

}  // namespace grix
