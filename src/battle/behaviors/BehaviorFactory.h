#pragma once

#include <memory>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "battle/behaviors/UnitBehavior.h"

namespace grix {

class GameConfig;
class GameEvents;

/// Builds the behaviours of a battle's units from their definitions, and owns them. One per `GameLogic`, handed to
/// every unit; what it builds stays at its address until the battle is gone.
class BehaviorFactory {
public:
    BehaviorFactory(GameEvents& gameEvents, const GameConfig& gameConfig)
        : gameEvents(gameEvents), gameConfig(gameConfig) {}
    BehaviorFactory(const BehaviorFactory&) = delete;
    BehaviorFactory& operator=(const BehaviorFactory&) = delete;

    /// Makes a behaviour known, and its definition loadable under the name of the definition's class.
    /// `Behavior` is a `DefinedBehavior`, constructed from its populated definition and its unit, and also from the
    /// battle's event bus, or the bus and the content, when its constructor asks for them.
    template <class Behavior>
    static void Register() {
        using Definition = typename Behavior::Definition;

        engine::RegisterDataAssets<Definition>();
        Creators().emplace(
            typeid(Definition),
            [](BehaviorFactory& factory, const UnitBehaviorWrapper& wrapper,
               Unit& unit) -> std::unique_ptr<UnitBehavior> {
                const auto& shared = static_cast<const Definition&>(*wrapper.definition);
                Definition populated = ObjectPopulator::CloneAndPopulate(shared, wrapper.data);
                if constexpr (std::is_constructible_v<Behavior, Definition, Unit&, GameEvents&, const GameConfig&>) {
                    return std::make_unique<Behavior>(std::move(populated), unit, factory.gameEvents,
                                                      factory.gameConfig);
                } else if constexpr (std::is_constructible_v<Behavior, Definition, Unit&, GameEvents&>) {
                    return std::make_unique<Behavior>(std::move(populated), unit, factory.gameEvents);
                } else {
                    return std::make_unique<Behavior>(std::move(populated), unit);
                }
            });
    }

    /// The classes of the definitions that have a behaviour, in the order in which they were registered.
    static std::vector<std::type_index> RegisteredDefinitions();

    /// Null for an entry without a definition, and when the exact class of the definition is not registered: a
    /// registered base class does not stand in for it.
    UnitBehavior* CreateBehavior(const UnitBehaviorWrapper& wrapper, Unit& unit);
    /// Keeps a behaviour that was built in code.
    UnitBehavior& Adopt(std::unique_ptr<UnitBehavior> behavior);
    /// Frees all behaviours, which ends their subscriptions. For when the boards that they belong to are gone.
    void Clear() { behaviors.clear(); }

    GameEvents& gameEvents;
    const GameConfig& gameConfig;

private:
    using Creator = std::unique_ptr<UnitBehavior> (*)(BehaviorFactory&, const UnitBehaviorWrapper&, Unit&);

    static OrderedMap<std::type_index, Creator>& Creators();

    std::vector<std::unique_ptr<UnitBehavior>> behaviors;
};

}  // namespace grix
