/*
 * Builds a small campaign in memory and shares it as the headless root. The constructor fills the
 * content from the sample, swaps in the tiny battle's creatures and levels, sets up two bots and
 * then publishes pointers to its own members. Encounters are made from the location found on the
 * way, and the destructor withdraws the root.
 */
#include "support/tools/HeadlessCampaign.h"

#include <gtest/gtest.h>

#include "content/catalogue/Universe.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/EncounterUtil.h"
#include "progression/HeadlessGlobals.h"
#include "settings/ActiveBuildSettings.h"
#include "support/logic/SampleContent.h"

namespace grix {

HeadlessCampaign::HeadlessCampaign() {
    SampleContent::Load(content);
    // The generated teams are made of the small creatures.
    content.playerUnits.clear();
    // Content and battle know each creature by the same id, and its element is taken from the
    // battle's content so that the two agree. The match-five type is registered as a unit but kept
    // out of the player's units, so generated teams draw on red, green and yellow only.
    for (UnitType* type : {&battle.red, &battle.green, &battle.yellow, &battle.matchFive}) {
        UnitTypeConfig& config = content.Add(content.units, type->data.id);
        config.element = battle.content.GetUnit(type->data.id)->element;
        config.visuals = type;
        if (type != &battle.matchFive) {
            content.playerUnits.push_back(&config);
        }
    }
    for (const char* id : {"world1_ms_0010_1", "world1_ms_0010_2"}) {
        Level& added = battle.AddLevel({.id = id,
                                        .playerWaves = {{"rgr", "rg"}, {"gyg"}, {"yry"}, {"rgy"}, {"gry"}, {"ygr"}},
                                        .enemyWaves = {{"g.y"}}});
        added.data.gameEndConditions.winAfterTurns = 3;
        added.playerUnitColors = {UnitElement::RED, UnitElement::GREEN, UnitElement::YELLOW};
        // Null only on the first pass, so the field keeps pointing at world1_ms_0010_1.
        level = level != nullptr ? level : &added;
    }

    // The small levels and units stand in for the battles of the sample's catalogue.
    battle.TakeSampleCatalogue(content, player);
    location = content.GetLocation(kLocationId);

    // The scores rank a column (100) above a wall (20), a prepared column (10) and a reinforcement
    // (1).
    hardAi.aiConfigId = "hard";
    hardAi.baseScores[AiScoreReason::MatchColumn] = 100;
    hardAi.baseScores[AiScoreReason::MatchWall] = 20;
    hardAi.baseScores[AiScoreReason::PreparedColumn] = 10;
    hardAi.baseScores[AiScoreReason::Reinforce] = 1;
    dumbAi.aiConfigId = "dumb";
    dumbAi.stupidAi = true;

    globalData.gameLogicConfig = &battle.rules;
    globalData.tweakValues = &battle.tweaks;
    // The root gets addresses of members, not copies, so this object has to stay alive and in
    // place while the root is in use.
    HeadlessGlobals::ShareRoot({.globalData = &globalData,
                                .settings = &battle.settings,
                                .gameConfig = &content,
                                .universe = &battle.universe,
                                .userProgressionData = &player,
                                .activeBuildSettings = &ActiveBuildSettings::Load()});
}

HeadlessCampaign::~HeadlessCampaign() {
    // Runs before the members are destroyed, so the root does not outlast what it points to.
    HeadlessGlobals::Reset();
}

std::shared_ptr<Encounter> HeadlessCampaign::MakeEncounter(int encounterIndex) const {
    return EncounterUtil::CreateCampaignEncounter(Required(location), encounterIndex);
}

}  // namespace grix
