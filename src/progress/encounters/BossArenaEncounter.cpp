/*
 * Turns a live event's boss encounter record into an Encounter ready for battle. The festival
 * style decides how the fight is scored, the arena part takes scores and auto-win values, and the
 * Encounter takes the level, line-up rules, enemy health, rewards and products. The two are joined
 * through bossArenaEncounter.
 */
#include "progress/encounters/BossArenaEncounter.h"

#include <fmt/format.h>

#include "battle/definitions/UnitStatModifier.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "content/GameConfig.h"
#include "content/lineups/LineupRestriction.h"
#include "content/parser/FilterReaders.h"
#include "content/world/LocationConfig.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/events/FestivalEvent.h"
#include "progress/events/LiveEventEncounterProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/hero/HeroProgressionData.h"

namespace grix {

std::shared_ptr<Encounter> BossArenaEncounter::CreateEncounter(const LiveEventEncounterProgressionData& source,
                                                               const UserProgressionData& userProgressionData,
                                                               std::shared_ptr<const FestivalBossViewData> bossData) {
    // The record refers to its event weakly, so the event may be gone; that case, or an event
    // without a location, gives null.
    const std::shared_ptr<LiveEventProgressionData> liveEvent = source.ownerLiveEvent.lock();
    if (liveEvent == nullptr || liveEvent->location == nullptr) {
        return nullptr;
    }
    // A record without festival data is treated as an HpBoss, which sets neither bonusBoss nor
    // scoreMode.
    const FestivalEncounterStyle style = source.festivalEventEncounterData
                                             ? source.festivalEventEncounterData->encounterStyle
                                             : FestivalEncounterStyle::HpBoss;

    auto arena = std::make_shared<BossArenaEncounter>();
    arena->bonusBoss = style == FestivalEncounterStyle::BonusScoreBoss;
    arena->highestScore = source.GetEncounterScore(userProgressionData);
    arena->bossData = std::move(bossData);
    arena->highestDamageDealt = source.highestDamageDealt;
    arena->autoWinScore = source.autoWinScore;
    arena->encounterId = source.encounterId;
    arena->encounterName = source.encounterName;
    // Here -1 stands for no auto-win power, which keeps it apart from a real value of 0.
    arena->autoWinPower = source.autoWinPower.value_or(-1);
    arena->battleConfig = std::make_shared<BossArenaBattleConfig>();
    // A BonusScoreBoss is also a score fight, so it sets both flags; a ScoreBoss sets only this
    // one.
    arena->battleConfig->scoreMode =
        style == FestivalEncounterStyle::ScoreBoss || style == FestivalEncounterStyle::BonusScoreBoss;
    arena->battleConfig->scalePercentPerTurn = source.scalePercentPerTurn;

    const LocationConfig& location = *liveEvent->location;
    const GameConfig& gameConfig = userProgressionData.liveEvents.Content();
    auto encounter = std::make_shared<Encounter>();
    // The encounter keeps a plain pointer, so the location must outlive it.
    encounter->location = &location;
    encounter->level = source.level;
    encounter->encounterIndex = source.encounterIndex;
    encounter->persistedEnemyHp = source.persistentHp;
    encounter->simpleLineupRestriction = LineupRestriction::Create(source.lineupRestrictionsCache, "BossEventMenu");
    encounter->lineupRestriction = source.lineupRestrictionsCache;
    encounter->unitModifiers = source.unitModifiersCache;
    // Derived from the modifiers assigned just above, so the two lines must keep their order.
    encounter->playerUnitStatModifiers = UnitStatModifierFactory::GetUnitStatModifiers(encounter->unitModifiers);
    encounter->equippedSpellsFilters = GameConfigParser::GetFilters(gameConfig, source.equippedSpellsFilters);
    encounter->reward = source.reward;
    encounter->noLootOnFail = source.noLootOnFail;
    encounter->enemyLevel = source.GetEnemyLevel(userProgressionData.hero.level, location);
    encounter->enemyMaxHp = source.enemyHp;
    encounter->enemyStartHp = source.currentEnemyHp;
    encounter->startEncounterProduct = source.startEncounterProductCache;
    encounter->playPassProduct = source.playPassProductCache;
    encounter->liveEventId = liveEvent->liveEventId;
    encounter->liveEventType = liveEvent->type;
    encounter->bossArenaEncounter = arena;
    encounter->hasAutoPick = true;
    encounter->rarity = source.rarity;
    // A power of 0 leaves the encounter unscaled, while 1 or more scales it, provided the level
    // was set above.
    if (source.power >= 1 && encounter->level != nullptr) {
        encounter->ScaleToPower(source.power);
    }
    // Taken once, at creation. The encounter shares ownership of the arena, so a value set after
    // linking still reaches it.
    arena->playerPositionAtStart = liveEvent->GetLeaderboardPosition();
    return encounter;
}

}  // namespace grix
