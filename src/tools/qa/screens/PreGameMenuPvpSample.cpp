#include <stdexcept>

#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/pvp/screens/PvpDuelMenu.h"
#include "features/pvp/screens/PvpMenu.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

constexpr float kAnswerSeconds = 10;

/// The pre-game screen of the arena's first duel on offer, as its Fight button opens it from the game-modes screen.
PreGameMenu& FightTheFirstDuel(ScreenSampleContext& context) {
    SampleData::ReadyForTheArena(context);
    SampleData::GameModes(context).ToPvp();
    PvpMenu& arena =
        SampleData::Opened(context.menus.GetPvpMenu(false), "the game-modes screen did not open the arena");
    PvpDuelMenu& duels = *arena.GetDuelMenu();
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

/// The lesson of the first moon spell over an arena duel's pre-game, as the first duel after the spell opens gives it:
/// the spotlight on the moon spell, clear of the opponent's card, and the arrow pointing at it.
const ScreenSampleRegistration pvpMoonSpellLesson({.name = "PreGameMenu.Pvp.MoonSpellLesson",
                                                   .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                       SampleData::HeroSpells(context);
                                                       PreGameMenu& menu = FightTheFirstDuel(context);
                                                       SampleData::ShowTheMoonSpellLesson(menu);
                                                       return menu;
                                                   },
                                                   .settleSeconds = 3});

}  // namespace
}  // namespace grix
