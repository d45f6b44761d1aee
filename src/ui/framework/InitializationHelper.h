#pragma once

#include <functional>
#include <typeindex>
#include <unordered_map>

#include "engine/scene/Component.h"

namespace grix {

class MenuSystems;
class Settings;

/// Hands the services that a UI element needs to each element made at run time (by the template pool, store offers,
/// guild challenge columns), by the element's exact class. Made and initialised by the menu registry.
class InitializationHelper {
public:
    using Builder = std::function<void(Component&)>;

    // TODO(Globals): Init also keeps the user progression, game config, universe, menu setup, sound player and ads
    // manager that the builders pass on.
    void Init(MenuSystems& registry, const Settings* gameSettings);
    /// Rebuilds the table from scratch.
    void SetupBuilders();
    /// Nothing for a class without a builder; a subclass does not take its base's.
    void SetupInstance(Component& instance) const;

    size_t BuilderCount() const { return builders.size(); }

private:
    std::unordered_map<std::type_index, Builder> builders;
    MenuSystems* menuSystems = nullptr;
    const Settings* settings = nullptr;
};

}  // namespace grix
