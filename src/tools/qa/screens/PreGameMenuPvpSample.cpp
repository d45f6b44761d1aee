#include <stdexcept>

#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/pvp/screens/PvpDuelMenu.h"
#include "features/pvp/screens/PvpMenu.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

constexpr float kAnswerSeconds = 10;

/// The pre-game screen of the arena's first duel on offer, as its Fight button opens it from the game-modes screen.
PreGameMenu& FightTheFirstDuel(ScreenSampleContext& context) {
    SampleData::ReadyForTheArena(context);
    MainNavigationMenus* navigation = context.menus.MainNavigationMenus();
    GameModesMenu* play = navigation != nullptr ? navigation->GetPlayArea() : nullptr;
    if (play == nullptr) {
        throw std::runtime_error("the game-modes screen is not there");
    }
    play->ToPvp();
    PvpMenu* arena = context.menus.GetPvpMenu(false);
    if (arena == nullptr || !arena->IsOpen()) {
        throw std::runtime_error("the game-modes screen did not open the arena");
    }
    PvpDuelMenu& duels = *arena->GetDuelMenu();
    if (!QaClient::StepUntil([&duels] { return !duels.GetDuelElements().empty() && !duels.RewardSequenceIsRunning(); },
                             kAnswerSeconds)) {
        throw std::runtime_error("the arena offered no duel");
    }
    duels.DebugNavigate_TryPreGame();
    PreGameMenu& menu = *context.menus.GetPreGameMenu();
    if (!QaClient::StepUntil([&menu] { return menu.IsOpen(); }, kAnswerSeconds)) {
        throw std::runtime_error("the duel's Fight did not open the pre-game screen");
    }
    return menu;
}

/// An arena duel: the opponent's place, rating, health, power and creatures, and the rating at stake.
const ScreenSampleRegistration pvpDuel({.name = "PreGameMenu.Pvp",
                                        .show = [](ScreenSampleContext& context) -> IMenuView& {
                                            return FightTheFirstDuel(context);
                                        },
                                        .settleSeconds = 2});

}  // namespace
}  // namespace grix
