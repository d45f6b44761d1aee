#pragma once

#include <functional>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/scene/SceneFwd.h"

namespace grix {

class AdsManager;
class GameConfig;
class MenuSetup;
class MenuSystems;
class Settings;
class SoundPlayer;
class UserProgression;
struct Universe;

/// The services that the menus' injection helper hands on to the elements it sets up; each may be null in a test.
struct InitializationServices {
    MenuSystems* menuSystems = nullptr;
    UserProgression* userProgression = nullptr;
    const GameConfig* gameConfig = nullptr;
    const Universe* universe = nullptr;
    const MenuSetup* menuSetup = nullptr;
    SoundPlayer* soundPlayer = nullptr;
    const Settings* settings = nullptr;
    AdsManager* adsManager = nullptr;
};

/// One builder: the exact class of the elements it sets up, and what it does with a new one.
using InitializationBuilder = std::pair<std::type_index, std::function<void(Component&)>>;
/// A folder's builders, made for the services of one helper.
using InitializationBuildersFunction = std::vector<InitializationBuilder> (*)(const InitializationServices& services);

/// The builder of the elements of class `T`: `setup` with each new one.
template <class T, class Setup>
InitializationBuilder BuilderOf(Setup setup) {
    return {std::type_index(typeid(T)),
            [setup = std::move(setup)](Component& instance) { setup(static_cast<T&>(instance)); }};
}

/// Adds a folder's builders to every helper that sets its builders up from then on; each function counts once. A
/// feature's screens add theirs as they register their component types.
void AddInitializationBuilders(InitializationBuildersFunction builders);

}  // namespace grix
