#pragma once

namespace grix {

class GameViewSetup;

/// The package's setup of the battle's views.
const GameViewSetup& ViewSetup();

/// The headless assets and the types of the effects and of the battle's views, registered before a test makes views.
struct RegisteredBattleViewTypes {
    RegisteredBattleViewTypes();
};

}  // namespace grix
