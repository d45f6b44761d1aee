#include "features/gamemodes/screens/GameModesTypes.h"

#include "engine/scene/ComponentTypes.h"
#include "features/gamemodes/screens/GameModeMenu.h"

namespace grix {

void RegisterGameModesTypes() {
    engine::RegisterComponents<GameModeMenu, GameModeIcon>();
}

}  // namespace grix
