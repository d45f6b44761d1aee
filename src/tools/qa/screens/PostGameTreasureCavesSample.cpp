#include <algorithm>
#include <memory>
#include <stdexcept>

#include "battle/flow/BattleConfig.h"
#include "battle/modes/GameEndData.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/postgame/screens/PostGameMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/caves/TreasureCaveProgressionData.h"
#include "progress/caves/TreasureCavesProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/TreasureCavesEncounter.h"
#include "progression/UserProgression.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

constexpr const char* kCave = "treasure_caves_common";

/// A won fight of the common cave's fifth harvest, its one fight: the small, medium and large urns' score counted
/// up to the harvest's goal, its light lit, the harvest complete and the bonus of the fight's reward, with both of
/// the hero's spells cast in it, so that the page holds all that a cave's win shows, Continue under it.
const ScreenSampleRegistration treasureCaves(
    {.name = "PostGameMenu.TreasureCaves",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         TreasureCavesProgressionData& caves = context.progression.userProgressionData.treasureCaves;
         const std::shared_ptr<TreasureCaveProgressionData> cave = caves.GetTreasureCave(kCave);
         if (cave == nullptr) {
             throw std::runtime_error("the sample player has no common cave");
         }
         cave->tierIndex = 1;
         cave->setIndex = 1;
         cave->encounterIndex = 0;
         std::shared_ptr<Encounter> encounter = caves.CreateEncounter(kCave, context.progression.universe);
         if (encounter == nullptr || encounter->treasureCavesEncounter == nullptr ||
             encounter->treasureCavesEncounter->battleConfig == nullptr) {
             throw std::runtime_error("the common cave has no fight");
         }
         SampleData::BringLineup(context, *encounter);
         TreasureCavesBattleConfig& battle = *encounter->treasureCavesEncounter->battleConfig;
         battle.state.scoreFromSmallUrn = battle.smallUrnScore * 2;
         battle.state.scoreFromMediumUrn = battle.mediumUrnScore * 3;
         // The second large urn's drop is held to the goal, as the battle holds its score items within it.
         battle.state.scoreFromLargeUrn =
             std::min(battle.largeUrnScore * 2,
                      battle.targetScore - battle.state.scoreFromSmallUrn - battle.state.scoreFromMediumUrn);
         battle.state.currentScore =
             battle.state.scoreFromSmallUrn + battle.state.scoreFromMediumUrn + battle.state.scoreFromLargeUrn;
         std::shared_ptr<GameEndData> won = SampleData::WonBattle(context, encounter);
         if (won->gameRoundValues.battleConfig == nullptr) {
             won->gameRoundValues.battleConfig = std::make_shared<BattleConfig>();
         }
         won->gameRoundValues.battleConfig->treasureCaves = encounter->treasureCavesEncounter->battleConfig;
         // The hero's spells are open and their lesson seen, as for a player who reached the caves on the map.
         SampleData::HeroSpells(context);
         context.progression.ftueProgression->SetHeroSpellPostGameTutorialShown();
         SampleData::DiskWaitsForTheHero(context);
         SampleData::CastHeroSpells(context, *won);
         // The win has counted on the device, as the battle's end does before this screen.
         cave->encounterIndex = 1;
         PostGameMenu& menu = *context.menus.GetPostGameMenu();
         menu.ShowCampaign(std::move(won), false, {});
         return menu;
     },
     .settleSeconds = 8});

}  // namespace
}  // namespace grix
