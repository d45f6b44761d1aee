/*
 * Registers the battle's definition classes in one call, which makes them loadable under their
 * class names.
 */
#include "battle/BattleTypes.h"
#include "battle/definitions/GameChangerDefinition.h"
#include "battle/definitions/GameLogicConfig.h"
#include "battle/definitions/IntroSetup.h"
#include "battle/definitions/TweakValues.h"
#include "battle/definitions/UnitStatsTable.h"
#include "battle/definitions/UnitType.h"
#include "battle/definitions/levels/Level.h"
#include "battle/definitions/skills/SkillDefinition.h"
#include "battle/definitions/skills/SkillTutorialOverrides.h"
#include "battle/definitions/tutorials/Tutorial.h"

namespace grix {

// A class that data names has to be registered before that data loads. `GameChangerDefinition` is
// abstract, so only its holder `StandardGameChangers` stands here.
void RegisterBattleDefinitionTypes() {
    engine::RegisterDataAssets<GameLogicConfig, IntroSetup, Level, SkillDefinition, StandardGameChangers, TweakValues,
                               UnitStatsTable, UnitType, Tutorial, SkillTutorialOverrides>();
}

}  // namespace grix
