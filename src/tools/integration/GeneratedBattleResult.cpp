/*
 * Builds the data that a finished battle would leave, without playing one. Both functions fill a
 * GameEndData, construct the LevelPlayData from it and return the two together. `Of` also runs its
 * kills through a UnitLootDecider, while `Duel` records none.
 */
#include "tools/integration/GeneratedBattleResult.h"

#include "battle/definitions/levels/Level.h"
#include "battle/modes/GameEndData.h"
#include "battle/modes/UnitLootDecider.h"
#include "content/loot/LootCalculatorContext.h"
#include "content/world/LocationConfig.h"
#include "messages/state/LiveEventsPlayerStateDto.h"
#include "progress/encounters/Encounter.h"

namespace grix {

GeneratedBattleResult GeneratedBattleResult::Of(const Encounter& encounter, int unitLootSeed,
                                                const std::optional<LootCalculatorContext>& lootContext,
                                                const UnitTypeConfig* lootUnit, int unitLevel, int kills,
                                                bool victory) {
    std::optional<MaxLootConfigDto> maxLoot;
    if (encounter.maxLoot) {
        maxLoot = *encounter.maxLoot;
    }
    // The decider is told of the kills one by one, and each is also added to the statistics, so
    // loot and kill list describe the same battle. With 3 kills there are three equal entries;
    // with 0 the list stays empty and the loot is still read.
    UnitLootDecider decider(unitLootSeed, lootContext, maxLoot, encounter.unitLootNodeOverrides);
    auto gameEndData = std::make_shared<GameEndData>();
    gameEndData->endReason = victory ? LevelPlayData::LevelEndReason::Win : LevelPlayData::LevelEndReason::Loss;
    for (int kill = 0; kill < kills; ++kill) {
        decider.UnitKilled(lootUnit, unitLevel);
        gameEndData->gameStats.enemiesKilled.push_back({.unit = lootUnit, .unitLevel = unitLevel});
    }
    gameEndData->gameStats.enemiesKilledLoot = decider.GetEnemiesKilledLoot();
    GeneratedBattleResult result;
    result.playData =
        LevelPlayData(encounter.location != nullptr ? encounter.location->id : std::string(), gameEndData);
    // Moved only now, because the play data above is constructed from the same pointer.
    result.gameEndData = std::move(gameEndData);
    return result;
}

GeneratedBattleResult GeneratedBattleResult::Duel(const Encounter& encounter, bool victory) {
    auto gameEndData = std::make_shared<GameEndData>();
    gameEndData->endReason = victory ? LevelPlayData::LevelEndReason::Win : LevelPlayData::LevelEndReason::Loss;
    gameEndData->playerHpLeft = victory ? 1 : 0;
    gameEndData->enemyHpLeft = 0;
    gameEndData->numberOfRoundsPlayed = 1;
    GeneratedBattleResult result;
    // Takes the level's id, where `Of` takes the location's; without a level the id is empty.
    result.playData = LevelPlayData(encounter.level != nullptr ? encounter.level->data.id : std::string(), gameEndData);
    result.gameEndData = std::move(gameEndData);
    return result;
}

}  // namespace grix
