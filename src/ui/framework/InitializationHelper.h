#pragma once

#include <functional>
#include <typeindex>
#include <unordered_map>
#include <utility>

#include "core/engine/BlueprintInstancePool.h"
#include "engine/scene/Component.h"

namespace grix {

class AdsManager;
class GameConfig;
class MenuSetup;
class MenuSystems;
class Settings;
class SoundPlayer;
class UserProgression;
struct MenuReference;
struct Universe;

/// Hands the services that a UI element needs to each element made at run time (by the template pool, store offers,
/// guild challenge columns), by the element's exact class. Made and initialised by the menu registry.
class InitializationHelper : public IInitializationHelper {
public:
    using Builder = std::function<void(Component&)>;

    /// Keeps the services that the builders pass on; `adsManager` may be null.
    void Init(MenuSystems& registry, const MenuReference& menuReference, AdsManager* adsManager);
    /// Rebuilds the table from scratch.
    void SetupBuilders();
    /// Nothing for a class without a builder; a subclass does not take its base's.
    void SetupInstance(Component& instance) const;
    void SetupInstance(Component& instance) { std::as_const(*this).SetupInstance(instance); }
    /// A template pool's new instance: the component, or every component of the node and below it.
    void SetupInstance(engine::Object& instance) override;

    size_t BuilderCount() const { return builders.size(); }

private:
    std::unordered_map<std::type_index, Builder> builders;
    MenuSystems* menuSystems = nullptr;
    UserProgression* userProgression = nullptr;
    const GameConfig* gameConfig = nullptr;
    const Universe* universe = nullptr;
    const MenuSetup* menuSetup = nullptr;
    SoundPlayer* soundPlayer = nullptr;
    const Settings* settings = nullptr;
    AdsManager* adsManager = nullptr;
};

}  // namespace grix
