/*
 * Records what is needed to play a battle again and to check that it ran the same way. LevelStart
 * copies the battle's configuration and the start values of its mode, SaveSnapshot adds game
 * states during play, and CompareSnapshot holds a recorded state against the current one and logs
 * the differences. Drafts are added in order and handed out again in that order. After loading,
 * OnLoaded has to run before the data is used, since it rewinds the drafts and initialises the
 * configuration. The rest converts units and spells into message objects.
 */
#include "battle/replay/ReplayData.h"

#include <utility>

#include <fmt/format.h>

#include "base/Archive.h"
#include "battle/definitions/levels/Level.h"
#include "battle/definitions/skills/SpellConfig.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameRoundValues.h"
#include "battle/replay/BattleProgressionData.h"
#include "content/catalogue/modes/BountyConfiguration.h"
#include "content/items/ItemConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/logging/GrixLogger.h"
#include "progress/encounters/BossArenaEncounter.h"
#include "progress/encounters/BountyEncounter.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/GuildBossEncounter.h"
#include "progress/encounters/HeroChallengeEncounter.h"
#include "progress/encounters/StartEncounterContext.h"
#include "progress/pvp/PvpEncounter.h"

namespace grix {

namespace {

// The label is put before each name, so that attack and spell values can stand in one line: with
// the label "attack" and level 3 the text begins with " attacklevel:[3]".
std::string DumpAbility(std::string_view label, const UnitAbilityStats& stats) {
    return fmt::format(" {}level:[{}] {}power:[{}] {}roll:[{}] {}luck:[{}] {}evolve:[{}]", label, stats.level, label,
                       stats.power, label, stats.roll, label, stats.luck, label, stats.evolve);
}

/// Logs a difference of one number between the recorded and the current battle.
bool SameValue(std::string_view message, int recorded, int current) {
    if (recorded == current) {
        return true;
    }
    GrixLogger::LogWarning("{}{} validation:{}", message, recorded, current);
    return false;
}

// States are paired by index, so the same units in another order count as different. With unequal
// sizes there is no sensible pairing, and one message replaces the comparison of pairs. With equal
// sizes every pair is checked and each difference logged, instead of stopping at the first.
template <class State>
bool SameStates(std::string_view countMessage, std::string_view pairMessage, const std::vector<State>& recorded,
                const std::vector<State>& current) {
    if (recorded.size() != current.size()) {
        GrixLogger::LogWarning(countMessage);
        return false;
    }
    bool same = true;
    for (size_t i = 0; i < recorded.size(); i++) {
        if (!current[i].IsSame(recorded[i])) {
            GrixLogger::LogWarning("{}{} ### 2:{}", pairMessage, current[i].Dump(), recorded[i].Dump());
            same = false;
        }
    }
    return same;
}

}  // namespace

// Buffs are compared by number alone: two units with one different buff each still count as the
// same if position and stats agree.
bool ReplayUnitState::IsSame(const ReplayUnitState& other) const {
    return position == other.position && stats.IsSameStats(other.stats) && buffs.size() == other.buffs.size() &&
           attackStats.IsSameStats(other.attackStats) && spellStats.IsSameStats(other.spellStats);
}

std::string ReplayUnitState::Dump() const {
    return fmt::format(
        "pos: {} attackdelay:[{}] blockchance:[{}] critchance:[{}] fuseBonus:[{}] growth:[{}] linkedBonus:[{}] "
        "spellPower:[{}] strength:[{}] buffs:[{}]{}{}",
        position, stats.attackDelay, stats.blockChance, stats.critChance, stats.fuseBonus, stats.growth,
        stats.linkedBonus, stats.spellPower, stats.strength, buffs.size(), DumpAbility("attack", attackStats),
        DumpAbility("spell", spellStats));
}

void ReplayUnitState::Describe(Archive& archive) {
    GRIX_FIELDS(archive, position, stats, attackStats, spellStats, buffs);
}

bool ReplaySpawnerState::IsSame(const ReplaySpawnerState& other) const {
    return position == other.position && state.IsEqual(other.state);
}

std::string ReplaySpawnerState::Dump() const {
    return fmt::format(
        "pos: {} cycleindex:[{}] spawnedUnitAlive:[{}] spawnedUnits:[{}] startDelay:[{}] roundsSinceSpawn:[{}] "
        "roundsSinceUnitDeath:[{}]",
        position, state.cycleIndex, state.spawnedUnitAlive ? "True" : "False", state.spawnedUnits, state.startDelay,
        state.roundsSinceSpawn, state.roundsSinceUnitDeath);
}

void ReplaySpawnerState::Describe(Archive& archive) {
    GRIX_FIELDS(archive, position, state);
}

void ReplayGameState::Describe(Archive& archive) {
    GRIX_FIELDS(archive, turn, move, playerHp, playerMana, enemyMana, enemyHp, randomCount, playerUnitStates,
                enemyUnitStates, spawnerStates);
}

void BountyStartState::Describe(Archive& archive) {
    GRIX_FIELDS(archive, tier, setIndex, villainId);
}

void CrusadeStartState::Describe(Archive& archive) {
    GRIX_FIELDS(archive, persistedUnits);
}

void BossArenaStartState::Describe(Archive& archive) {
    GRIX_FIELDS(archive, highestScore, bonusBoss, highestDamageDealt, encounterId);
}

void GuildBossStartState::Describe(Archive& archive) {
    GRIX_FIELDS(archive, currentHp, setId, currentTier, encounterType, crystalStates);
}

void ReplayStartState::Describe(Archive& archive) {
    GRIX_FIELDS(archive, startEncounterContext, gameModeProgressId, bounty, crusade, bossArena, guildBoss,
                battleProgressionData, pvp, heroChallenge, pvpTier);
}

void ReplayEndState::Describe(Archive& archive) {
    GRIX_FIELDS(archive, score);
}

// Starts with an empty configuration, so a new object has one before LevelStart. Loading may still
// leave it null, which OnLoaded makes up for.
ReplayData::ReplayData() : battleConfig(std::make_shared<BattleConfig>()) {}

// Takes the state of the battle as it stands at the call, so it must run before the battle changes
// its configuration or progression. The encounter and the live configuration may both be missing;
// what depends on them then keeps its default.
void ReplayData::LevelStart(const GameRoundValues& gameRoundValues, std::string newClientVersion,
                            std::string newGameConfigVersion) {
    const Encounter* encounter = gameRoundValues.encounter.get();
    const BattleConfig* liveConfig = gameRoundValues.battleConfig.get();

    replayVersion = currentVersion;
    // The id of the encounter's level comes first, then the level id of the live configuration,
    // and with neither the name is empty.
    name =
        encounter && encounter->level ? encounter->level->data.id : (liveConfig ? liveConfig->levelId : std::string());
    clientVersion = std::move(newClientVersion);
    gameConfigVersion = std::move(newGameConfigVersion);
    // A copy, not the live record: the battle spends charges and changes the line-up in its own, and the replay must
    // start where the battle started.
    battleConfig = liveConfig ? liveConfig->DeepCopy() : std::make_shared<BattleConfig>();

    // Starting from a fresh state keeps the mode data of an earlier level out, because each block
    // below writes its part just when the encounter has that mode.
    startState = ReplayStartState();
    startState.startEncounterContext = gameRoundValues.startEncounterContext;
    if (gameRoundValues.battleProgressionData) {
        // This copies the record itself and not the pointer. The crusade part's copy constructor
        // also duplicates the contribution list, so changes made during the battle don't reach the
        // start state.
        startState.battleProgressionData =
            std::make_shared<BattleProgressionData>(*gameRoundValues.battleProgressionData);
    }
    // The progress id comes from the live configuration and the remaining units from the
    // progression record, so both the encounter and the configuration must have a crusade. Without
    // a progression record the list of units stays empty.
    if (encounter && encounter->crusade && liveConfig && liveConfig->crusade) {
        startState.gameModeProgressId = liveConfig->crusade->crusadeProgressId;
        CrusadeStartState crusade;
        if (gameRoundValues.battleProgressionData) {
            crusade.persistedUnits = gameRoundValues.battleProgressionData->crusade.persistedUnits;
        }
        startState.crusade = std::move(crusade);
    }
    if (encounter && encounter->bounty) {
        const BountyEncounter& bounty = *encounter->bounty;
        startState.gameModeProgressId = bounty.bountyProgressId;
        // An encounter without a villain is stored with an empty id.
        startState.bounty = BountyStartState{.tier = bounty.bountyTier,
                                             .setIndex = bounty.setIndex,
                                             .villainId = bounty.villain != nullptr ? bounty.villain->id : ""};
    }
    if (encounter && encounter->pvp) {
        startState.pvp = encounter->pvp->opponentProgressionData;
        startState.pvpTier = encounter->pvp->opponentLeagueIndex;
    }
    if (encounter && encounter->heroChallenge) {
        startState.heroChallenge = encounter->heroChallenge->opponentData;
    }
    if (encounter && encounter->bossArenaEncounter) {
        const BossArenaEncounter& bossArena = *encounter->bossArenaEncounter;
        startState.bossArena = BossArenaStartState{.highestScore = bossArena.highestScore,
                                                   .bonusBoss = bossArena.bonusBoss,
                                                   .highestDamageDealt = bossArena.highestDamageDealt,
                                                   .encounterId = bossArena.encounterId};
    }
    if (encounter && encounter->guildBoss) {
        const GuildBossEncounter& guildBoss = *encounter->guildBoss;
        startState.guildBoss = GuildBossStartState{.currentHp = guildBoss.currentHp,
                                                   .setId = guildBoss.setId,
                                                   .currentTier = guildBoss.currentTier,
                                                   .encounterType = guildBoss.encounterType,
                                                   .crystalStates = guildBoss.crystalStates};
    }

    // Snapshots are looked up by position, so old ones have to go for index 0 to be the first of
    // this battle.
    record.clear();
    gameStateSnapshots.clear();
}

// The order of the calls sets the index of each snapshot, so a playback has to compare at the same
// points, in the same order, as the recording saved them.
void ReplayData::SaveSnapshot(GameLogic& gameLogic) {
    gameStateSnapshots.push_back(MakeSnapshot(gameLogic));
}

bool ReplayData::CompareSnapshot(int snapshotIndex, GameLogic& gameLogic) const {
    // With three snapshots the valid indices are 0 to 2. Any other index, negative ones included,
    // counts as a mismatch, so a playback that takes more snapshots than were recorded does not
    // pass.
    if (snapshotIndex < 0 || static_cast<size_t>(snapshotIndex) >= gameStateSnapshots.size()) {
        GrixLogger::LogWarning("REPLAY: snapshot index greater than number of recorded snapshots");
        return false;
    }
    return CompareSnapshots(gameStateSnapshots[static_cast<size_t>(snapshotIndex)], MakeSnapshot(gameLogic));
}

// Each check stands to the left of "&& same", so it runs and logs even after an earlier one has
// failed. With the operands swapped, the first difference would hide all later ones from the log.
bool ReplayData::CompareSnapshots(const ReplayGameState& recorded, const ReplayGameState& current) {
    bool same = SameValue("SNAPSHOT DIFF: turn, replay:", recorded.turn, current.turn);
    same = SameValue("SNAPSHOT DIFF: move, replay:", recorded.move, current.move) && same;
    same = SameValue("REPLAY DIFF: random count, replay:", recorded.randomCount, current.randomCount) && same;
    same = SameValue("REPLAY DIFF: player hp, replay:", recorded.playerHp, current.playerHp) && same;
    same = SameValue("REPLAY DIFF: enemy hp, replay:", recorded.enemyHp, current.enemyHp) && same;
    if (recorded.playerMana != current.playerMana) {
        GrixLogger::LogWarning("REPLAY DIFF: player mana");
        same = false;
    }
    same = SameStates("REPLAY DIFF: number of player units",
                      "REPLAY DIFF: player unit states. ### 1:", recorded.playerUnitStates, current.playerUnitStates) &&
           same;
    same = SameStates("REPLAY DIFF: number of enemy units",
                      "REPLAY DIFF: enemy UNIT states. ### 1:", recorded.enemyUnitStates, current.enemyUnitStates) &&
           same;
    same = SameStates("REPLAY DIFF: number of spawners",
                      "REPLAY DIFF: enemy SPAWNER states. ### 1:", recorded.spawnerStates, current.spawnerStates) &&
           same;
    return same;
}

void ReplayData::AddDraft(const std::vector<UnitConfig>& drafted) {
    drafts.emplace_back(drafted);
}

// Each call hands out one draft and moves on: with two recorded drafts the first two calls return
// them and the third returns nothing. The index doesn't move once the drafts have run out, so
// further calls give the same answer.
std::optional<std::vector<UnitConfig>> ReplayData::GetNextDraft() {
    if (draftIndex < 0 || static_cast<size_t>(draftIndex) >= drafts.size()) {
        return std::nullopt;
    }
    return drafts[static_cast<size_t>(draftIndex++)].unitConfigs;
}

void ReplayData::OnLoaded(const GameConfig& gameConfig, const Universe& universe) {
    // The position in the drafts is not among the serialized fields, so it is set here for
    // playback to begin at the first draft.
    draftIndex = 0;
    for (SerializableUnitConfigs& draft : drafts) {
        draft.OnLoaded(gameConfig);
    }
    // The call to Init below needs an object, even for data that was stored without a
    // configuration.
    if (!battleConfig) {
        battleConfig = std::make_shared<BattleConfig>();
    }
    battleConfig->Init(universe, gameConfig);
}

// A line-up has one slot per element, so of two units with the same element the later one in the
// list stays. Entries without a unit and elements without a slot are left out, and a slot that no
// unit fills keeps its default.
LineupDto ReplayData::MakeLineup(const std::vector<UnitConfig>& unitConfigs) {
    UnitLineupDto lineup;
    for (const UnitConfig& unitConfig : unitConfigs) {
        if (unitConfig.unit == nullptr) {
            continue;
        }
        const std::string& id = unitConfig.unit->id;
        switch (unitConfig.unit->element) {
            case UnitElement::RED:
                lineup.RED = id;
                break;
            case UnitElement::GREEN:
                lineup.GREEN = id;
                break;
            case UnitElement::BLUE:
                lineup.BLUE = id;
                break;
            case UnitElement::YELLOW:
                lineup.YELLOW = id;
                break;
            case UnitElement::PURPLE:
                lineup.PURPLE = id;
                break;
            default:
                break;
        }
    }
    LineupDto result;
    result.unitLineup = std::move(lineup);
    return result;
}

// Every entry gives one unit in the same order, even without a unit type, when the id is empty.
// The result therefore has the length of the input, which MakeLineup doesn't promise.
UnitsDto ReplayData::Make(const std::vector<UnitConfig>& unitConfigs) {
    constexpr size_t kLeftSlot = 0;
    constexpr size_t kRightSlot = 1;

    UnitsDto result;
    for (const UnitConfig& unitConfig : unitConfigs) {
        UnitPlayerStateDto unit;
        unit.unitId = unitConfig.unit ? unitConfig.unit->id : std::string();
        unit.rank = unitConfig.rank;
        unit.attackLevel = unitConfig.attackLevel;
        unit.spellLevel = unitConfig.spellLevel;
        unit.filledRuneSlots = unitConfig.filledRuneSlots;
        IdolSlotsPlayerStateDto statues;
        // The list of idols may be shorter than two or hold null entries, so the size is checked
        // before the pointer. A list with one idol fills the left slot and leaves the right one at
        // its default.
        if (unitConfig.idols.size() > kLeftSlot && unitConfig.idols[kLeftSlot]) {
            statues.Left = unitConfig.idols[kLeftSlot]->id;
        }
        if (unitConfig.idols.size() > kRightSlot && unitConfig.idols[kRightSlot]) {
            statues.Right = unitConfig.idols[kRightSlot]->id;
        }
        unit.statues = std::move(statues);
        result.units.push_back(std::move(unit));
    }
    return result;
}

SpellsDto ReplayData::Make(const std::vector<SpellConfig>& spellConfigs) {
    SpellsDto result;
    for (const SpellConfig& spell : spellConfigs) {
        result.spells.push_back({spell.spellItemId, spell.level});
    }
    return result;
}

void ReplayHeaderData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, replayName, movesCount, levelId);
}

// The number of moves is the number of entries in the record. The level id comes from the
// configuration, so it can differ from the name, which prefers the id of the encounter's level.
ReplayHeaderData ReplayData::GetHeader() const {
    return {name, static_cast<int>(record.size()), battleConfig ? battleConfig->levelId : std::string()};
}

void ReplayData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, replayVersion, name, clientVersion, gameConfigVersion, record, gameStateSnapshots, startState,
                battleConfig, drafts, endState, randomLog);
}

}  // namespace grix
