/*
 * Maps a component's concrete type to a function that hands it the menu's shared services, and
 * applies that table to a single component or to the components under a node. Init stores the
 * services and then fills the table; its entries capture this helper and read the members only
 * when they run. So Init has to come before SetupInstance can have any effect, and the helper must
 * stay at its address for as long as the table is used. A component whose type has no entry is
 * left as it is.
 */
#include "ui/framework/InitializationHelper.h"

#include "features/gamemodes/screens/GameModeMenu.h"
#include "features/pvp/screens/PvpTournamentMatchElement.h"
#include "features/store/screens/CurrencyWidgets.h"
#include "features/store/screens/StoreFreeChest.h"
#include "features/store/screens/StoreSection.h"
#include "features/store/screens/StoreSpecialOffer.h"
#include "progress/UserProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/units/FilteredUnitView.h"

namespace grix {

// The registry is kept by address and the rest as pointers taken from the menu reference, so the
// helper owns none of them. The entries dereference progression, config, menu setup and menu
// systems, which must be set by the time a component is set up.
void InitializationHelper::Init(MenuSystems& registry, const MenuReference& menuReference, AdsManager* ads) {
    menuSystems = &registry;
    userProgression = menuReference.userProgression;
    gameConfig = menuReference.gameConfig;
    universe = menuReference.universe;
    menuSetup = menuReference.menuSetup;
    soundPlayer = menuReference.soundPlayer;
    settings = menuReference.settings;
    adsManager = ads;
    SetupBuilders();
}

void InitializationHelper::SetupBuilders() {
    // Lets Init run again without entries of an earlier run staying behind.
    builders.clear();
    builders[std::type_index(typeid(StoreSection))] = [this](Component& instance) {
        // The static cast holds because the entry is found only under this exact type.
        static_cast<StoreSection&>(instance).Init(*userProgression, *gameConfig, *menuSystems);
    };
    builders[std::type_index(typeid(StoreFreeChest))] = [this](Component& instance) {
        static_cast<StoreFreeChest&>(instance).Init(*userProgression, *gameConfig, settings, *menuSetup);
    };
    builders[std::type_index(typeid(StoreSpecialOffer))] = [this](Component& instance) {
        static_cast<StoreSpecialOffer&>(instance).Init(*menuSystems, *userProgression, adsManager);
    };
    builders[std::type_index(typeid(StoreConversionCurrencySection))] = [this](Component& instance) {
        static_cast<StoreConversionCurrencySection&>(instance).Init(
            *gameConfig, userProgression->userProgressionData.items, *menuSystems, *menuSetup);
    };
    builders[std::type_index(typeid(GameModeMenu))] = [this](Component& instance) {
        static_cast<GameModeMenu&>(instance).Init(*menuSystems, soundPlayer, {});
    };
    builders[std::type_index(typeid(FilteredUnitView))] = [this](Component& instance) {
        static_cast<FilteredUnitView&>(instance).InitStatic(*menuSetup, *userProgression, *gameConfig, menuSystems);
    };
    builders[std::type_index(typeid(PvpTournamentMatchElement))] = [this](Component& instance) {
        static_cast<PvpTournamentMatchElement&>(instance).Init(*menuSetup, *menuSystems, *userProgression, *gameConfig);
    };
}

void InitializationHelper::SetupInstance(Component& instance) const {
    // typeid on the reference gives the object's dynamic type. The match is exact: a class derived
    // from a listed one needs an entry of its own.
    const auto found = builders.find(std::type_index(typeid(instance)));
    if (found != builders.end()) {
        found->second(instance);
    }
}

void InitializationHelper::SetupInstance(engine::Object& instance) {
    // A component sets up itself alone, while a node passes the call on to the components below
    // it. Any other object is ignored.
    if (auto* component = dynamic_cast<Component*>(&instance)) {
        SetupInstance(*component);
        return;
    }
    if (auto* node = dynamic_cast<Node*>(&instance)) {
        for (Component* component : node->GetComponentsInChildren<Component>(true)) {
            SetupInstance(*component);
        }
    }
}

}  // namespace grix
