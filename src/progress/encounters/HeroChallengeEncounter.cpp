/*
 * Builds the match for a hero challenge bout, either from recorded opponent data or from a replay.
 * One Init converts unit and spell infos into battle configurations, with the player's current
 * buffs taken into account, and passes them to the other Init, which fills the match. The replay
 * path takes ready configurations from the recorded battle and uses that same second Init, then
 * adds the recorded hero stats. The AI and the reinforcement pool come from the bout's difficulty
 * in both cases.
 */
#include "progress/encounters/HeroChallengeEncounter.h"

#include "battle/definitions/skills/SpellConfig.h"
#include "battle/flow/BattleConfig.h"
#include "battle/replay/ReplayData.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/modes/PvpConfiguration.h"
#include "content/units/UnitConfig.h"
#include "content/units/UnitInfo.h"
#include "core/time/TimeManager.h"
#include "progress/UserProgressionData.h"
#include "progress/buffs/BuffsProgressionData.h"
#include "progress/pvp/PvpEncounter.h"
#include "progress/pvp/PvpMatch.h"
#include "progress/pvp/PvpOpponentProgressionData.h"

namespace grix {

namespace {

const TournamentBoutDifficulty& BoutDifficulty(const Universe& universe, int opponentIndex, int winStreak) {
    // Static because the function returns a reference that may point into this object; a plain
    // local would be gone by the time the caller reads it.
    static const PvpConfiguration fallback;
    const PvpConfiguration& configuration =
        universe.pvpConfiguration != nullptr ? *universe.pvpConfiguration : fallback;
    return configuration.GetTournamentBoutDifficulty(opponentIndex, winStreak);
}

}  // namespace

void HeroChallengeEncounter::Init(const UserProgressionData& userProgressionData, const Universe& universe,
                                  const GameConfig& gameConfig, const MenuSetupBase* menuSetup,
                                  const HeroChallengeOpponentData& opponent, const std::vector<UnitInfo>* unitInfos,
                                  const std::vector<SpellInfo>* spellInfos, const std::vector<std::string>& buffIds,
                                  bool coinFlip, bool twoMoves, int opponentIndex, int winStreak) {
    std::vector<UnitConfig> unitConfigs;
    // A null list leaves the opponent without units, and the buff lookup is skipped as well. Null
    // spell infos likewise give an empty spell list.
    if (unitInfos != nullptr) {
        std::vector<std::string> unitIds;
        unitIds.reserve(unitInfos->size());
        for (const UnitInfo& unit : *unitInfos) {
            unitIds.push_back(unit.unitId);
        }
        // Buffs are those available at the current server time, so the same opponent built at
        // another moment can give different units.
        const BuffsProgressionData::Buffs playerBuffs = userProgressionData.buffs.GetAvailableBuffs(
            gameConfig.standardLocations.heroChallenge, GameMode::HeroChallenge, TimeManager::ServerTimeUtc());
        unitConfigs = PvpEncounter::MakeUnitConfigs(*unitInfos, gameConfig.GetLineupFromList(unitIds), buffIds,
                                                    playerBuffs, userProgressionData, gameConfig);
    }
    std::vector<SpellConfig> spellConfigs;
    if (spellInfos != nullptr) {
        spellConfigs = PvpEncounter::MakeSpellConfigs(*spellInfos, gameConfig);
    }
    // The vectors are moved on and must not be read here afterwards.
    Init(universe, gameConfig, menuSetup, opponent, std::move(unitConfigs), std::move(spellConfigs), buffIds, coinFlip,
         twoMoves, opponentIndex, winStreak);
}

void HeroChallengeEncounter::Init(const Universe& universe, const GameConfig& gameConfig,
                                  const MenuSetupBase* menuSetup, const HeroChallengeOpponentData& opponent,
                                  std::vector<UnitConfig> unitConfigs, std::vector<SpellConfig> spellConfigs,
                                  const std::vector<std::string>& buffIds, bool coinFlip, bool twoMoves,
                                  int opponentIndex, int winStreak) {
    opponentData = opponent;
    // Opponent index and win streak serve only to choose this difficulty, which decides the AI and
    // the reinforcement pool below.
    const TournamentBoutDifficulty& difficulty = BoutDifficulty(universe, opponentIndex, winStreak);

    // A new match is made on each call, so anything set on the previous one is lost and has to be
    // set again after Init.
    match = std::make_shared<PvpMatch>();
    match->opponentId = opponent.userId;
    match->opponentLevel = opponent.level;
    match->opponentEquipmentLevel = opponent.totalEquipmentLevel;
    match->opponentName = opponent.displayName;
    match->opponentAvatarEntry = universe.GetAvatarEntry(opponent.avatarId, false);
    // The sprite is resolved only when the avatar is known; otherwise both the entry and the
    // sprite are null.
    match->opponentAvatar = match->opponentAvatarEntry != nullptr ? match->opponentAvatarEntry->sprite.Get() : nullptr;
    match->opponentTitle = PvpMatch::OpponentTitle(menuSetup, opponent.pvpTitleId);
    match->coinFlipStartingSide = coinFlip;
    match->twoMovesStartingTurn = twoMoves;
    match->unitConfigs = std::move(unitConfigs);
    match->spellConfigs = std::move(spellConfigs);
    match->aiConfig = gameConfig.GetAiConfig(difficulty.aiConfigId, true);
    match->opponentReinforcementPool = difficulty.reinforcementPool;
    // Reads the match's own units, because the parameter was moved from above and no longer holds
    // them.
    match->unitTypes = PvpMatch::GetUnitTypes(match->unitConfigs);
    match->Init(gameConfig, buffIds);
}

// Takes the opponent's units and spells as they were recorded instead of rebuilding them from
// infos, so the player's present buffs play no part.
void HeroChallengeEncounter::InitFromReplay(const Universe& universe, const GameConfig& gameConfig,
                                            const MenuSetupBase* menuSetup, const ReplayData& replay) {
    // A replay without hero challenge data gives a default opponent, and the match is still built.
    const HeroChallengeOpponentData opponent = replay.startState.heroChallenge.value_or(HeroChallengeOpponentData());
    std::vector<UnitConfig> unitConfigs;
    std::vector<SpellConfig> spellConfigs;
    bool coinFlip = false;
    bool twoMoves = false;
    if (replay.battleConfig != nullptr) {
        const BattleConfig& recorded = *replay.battleConfig;
        unitConfigs = recorded.opponentUnits();
        spellConfigs = recorded.opponentHeroSpells;
        coinFlip = recorded.randomSideStarts;
        // A recorded start with 2 moves sets the flag, while 3 or more leaves it off.
        twoMoves = recorded.movesAtStart < 3;
    }
    // No buff ids are passed, and index 0 with streak 0 selects the difficulty whatever bout was
    // recorded.
    Init(universe, gameConfig, menuSetup, opponent, std::move(unitConfigs), std::move(spellConfigs), {}, coinFlip,
         twoMoves, 0, 0);
    // This has to come after Init, which creates the match; the recorded stats then replace
    // whatever Init left there. Without a recorded battle configuration they stay as Init set
    // them.
    if (replay.battleConfig != nullptr) {
        match->opponentHeroStats = replay.battleConfig->enemyHeroStats;
    }
}

}  // namespace grix
