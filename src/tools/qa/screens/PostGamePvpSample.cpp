#include <memory>
#include <stdexcept>
#include <utility>

#include "battle/flow/GameRoundValues.h"
#include "battle/modes/EncounterEndData.h"
#include "battle/modes/GameEndData.h"
#include "content/catalogue/Universe.h"
#include "features/encounters/logic/CampaignLineup.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/postgame/screens/PostGameMenu.h"
#include "features/pvp/screens/PvpDuelMenu.h"
#include "features/pvp/screens/PvpMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/CompleteEncounterResponse.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/StartEncounterContext.h"
#include "progress/pvp/PvpEncounter.h"
#include "progress/pvp/PvpProgressionData.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

constexpr float kAnswerSeconds = 10;
constexpr const char* kGameRound = "sample-duel";

/// The first duel that the arena offers, with the arena closed again as a battle closes it.
std::shared_ptr<Encounter> FirstDuelOnOffer(ScreenSampleContext& context) {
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
    if (!QaClient::StepUntil([&duels] { return !duels.GetDuelElements().empty(); }, kAnswerSeconds)) {
        throw std::runtime_error("the arena offered no duel");
    }
    std::shared_ptr<Encounter> encounter = duels.GetDuelElements().front()->GetEncounter();
    arena->Close();
    if (encounter == nullptr || encounter->pvp == nullptr) {
        throw std::runtime_error("the arena's duel is no arena encounter");
    }
    return encounter;
}

/// The post-game menu of that duel, won or lost, with the server's answer in: the player climbed from place 10 to 4.
PostGameMenu& ShowDuel(ScreenSampleContext& context, bool won) {
    // A player of the arena's level has the hero's spells, whose row of spells cast shows under the line-up; their
    // lesson has been seen.
    SampleData::HeroSpells(context);
    context.progression.ftueProgression->SetHeroSpellPostGameTutorialShown();
    std::shared_ptr<Encounter> encounter = FirstDuelOnOffer(context);
    encounter->pvp->playerPositionAtStart = 9;
    // The arena fights with the campaign's line-up, which the pre-game gives the duel.
    CampaignLineup::Take(*encounter, context.progression);
    std::shared_ptr<GameEndData> data =
        won ? SampleData::WonBattle(context, encounter) : SampleData::LostBattle(context, encounter);
    if (!won) {
        // The battle that was played, so that its creatures stand in the line-up, as after a win.
        data->gameRoundValues =
            GameRoundValues(std::make_shared<StartEncounterContext>(), encounter, *context.client.universe,
                            context.progression.userProgressionData, context.content);
    }
    if (data->gameRoundValues.startEncounterContext == nullptr) {
        data->gameRoundValues.startEncounterContext = std::make_shared<StartEncounterContext>();
    }
    data->gameRoundValues.startEncounterContext->gameRoundId = kGameRound;
    data->isLootReady = true;
    PostGameMenu& menu = *context.menus.GetPostGameMenu();
    menu.ShowCampaign(std::move(data), false, {});
    context.progression.userProgressionData.pvp.playerPosition = won ? 3 : 9;
    menu.OnEncounterCompletedWithResponse(encounter, DummyEncounterEndData(kGameRound, won, false), std::nullopt);
    return menu;
}

/// A won arena duel: the rating gained, and the climb in the league once the server has answered.
const ScreenSampleRegistration pvpWon({.name = "PostGameMenu.Pvp",
                                       .show = [](ScreenSampleContext& context) -> IMenuView& {
                                           return ShowDuel(context, true);
                                       },
                                       .settleSeconds = 6});

/// A lost arena duel: the rating lost, and the place kept.
const ScreenSampleRegistration pvpLost({.name = "PostGameMenu.PvpLost",
                                        .show = [](ScreenSampleContext& context) -> IMenuView& {
                                            return ShowDuel(context, false);
                                        },
                                        .settleSeconds = 6});

}  // namespace
}  // namespace grix
