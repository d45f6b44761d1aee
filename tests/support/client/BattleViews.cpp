/*
 * Gives tests the battle's view setup from the assets, and a struct whose construction readies the
 * headless assets and registers the behaviour and battle view types.
 */
#include "support/client/BattleViews.h"

#include "core/assets/GrixAssets.h"
#include "engine/assets/Assets.h"
#include "presentation/battle/BattleViewTypes.h"
#include "presentation/battle/GameViewSetup.h"
#include "presentation/effects/behaviours/BehaviourTypes.h"

namespace grix {

const GameViewSetup& ViewSetup() {
    return Required(engine::Assets::Load<GameViewSetup>("battle/game_view_setup.json"));
}

RegisteredBattleViewTypes::RegisteredBattleViewTypes() {
    GrixAssets::InitHeadless();
    RegisterBehaviourTypes();
    RegisterBattleViewTypes();
}

}  // namespace grix
