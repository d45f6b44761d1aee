#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/flow/GameAction.h"
#include "battle/flow/SerializableUnitConfigs.h"
#include "battle/spawning/Spawner.h"
#include "content/units/UnitAbilityStats.h"
#include "content/units/UnitStats.h"
#include "messages/common/UnitsDto.h"
#include "messages/state/GameModeStateDtos.h"
#include "progress/guildboss/GuildBossCrystalState.h"
#include "progress/herochallenge/HeroChallengeProgressionData.h"
#include "progress/pvp/PvpOpponentProgressionData.h"

namespace grix {

class GameLogic;
class Unit;
struct BattleConfig;
struct BattleProgressionData;
struct GameRoundValues;
struct SpellConfig;
struct StartEncounterContext;
struct Universe;

/// One unit as a snapshot holds it.
struct ReplayUnitState {
    Vector2i position;
    UnitStats stats;
    UnitAbilityStats attackStats;
    UnitAbilityStats spellStats;
    /// Buff ids.
    std::vector<std::string> buffs;

    /// Positions, stats and the number of buffs; the buffs' ids are not compared.
    bool IsSame(const ReplayUnitState& other) const;
    std::string Dump() const;

    void Describe(Archive& archive);
};

/// One spawner of the enemy's board as a snapshot holds it.
struct ReplaySpawnerState {
    Vector2i position;
    SpawnerState state;

    bool IsSame(const ReplaySpawnerState& other) const;
    std::string Dump() const;

    void Describe(Archive& archive);
};

/// The state of a battle at one moment when it came to rest, with which a playback checks that it plays the same.
struct ReplayGameState {
    int turn = 0;
    int move = 0;
    int playerHp = 0;
    int playerMana = 0;
    int enemyMana = 0;
    int enemyHp = 0;
    /// The outputs drawn from the battle's random source so far.
    int randomCount = 0;
    std::vector<ReplayUnitState> playerUnitStates;
    std::vector<ReplayUnitState> enemyUnitStates;
    std::vector<ReplaySpawnerState> spawnerStates;

    void Describe(Archive& archive);
};

struct BountyStartState {
    int tier = 0;
    int setIndex = 0;
    std::string villainId;

    void Describe(Archive& archive);
};

struct CrusadeStartState {
    std::vector<CrusadePersistentUnitData> persistedUnits;

    void Describe(Archive& archive);
};

struct BossArenaStartState {
    int highestScore = 0;
    bool bonusBoss = false;
    int highestDamageDealt = 0;
    std::string encounterId;

    void Describe(Archive& archive);
};

struct GuildBossStartState {
    int currentHp = 0;
    std::string setId;
    int currentTier = 0;
    GuildBossEncounterType encounterType = GuildBossEncounterType::Boss;
    std::vector<GuildBossCrystalState> crystalStates;

    void Describe(Archive& archive);
};

/// What the game mode was at the start of a recorded battle. Each mode's part is there only in that mode.
struct ReplayStartState {
    std::shared_ptr<StartEncounterContext> startEncounterContext;
    /// The progress id of the bounty or the crusade.
    std::string gameModeProgressId;
    std::optional<BountyStartState> bounty;
    std::optional<CrusadeStartState> crusade;
    std::optional<BossArenaStartState> bossArena;
    std::optional<GuildBossStartState> guildBoss;
    std::shared_ptr<BattleProgressionData> battleProgressionData;
    std::optional<PvpOpponentProgressionData> pvp;
    std::optional<HeroChallengeOpponentData> heroChallenge;
    /// The league of the PvP opponent.
    int pvpTier = 0;

    void Describe(Archive& archive);
};

struct ReplayEndState {
    /// The boss arena's score there, else the damage dealt to the enemy.
    int score = 0;

    void Describe(Archive& archive);
};

/// A summary line of a replay, for lists of them.
struct ReplayHeaderData {
    std::string replayName;
    int movesCount = 0;
    std::string levelId;

    void Describe(Archive& archive);
};

/// The record of one battle: how it started, every action both sides took in order, a snapshot each time the battle
/// came to rest, the crusade's draft picks, and the score. The battle is deterministic, so the actions fed into a
/// battle started from the same configuration play it again, and the snapshots show that they did.
///
/// The battle scene makes one per battle and hands it to the commander, which records the actions, and to the replay
/// manager, which starts it at the level start and adds the snapshots.
struct ReplayData {
    /// The format that is written and the only one that is read.
    static constexpr int currentVersion = 2;

    ReplayData();

    void Record(const GameAction& action) { record.push_back(action); }
    /// Stamps the format and copies what the battle starts from, so that what the battle then changes stays out.
    void LevelStart(const GameRoundValues& gameRoundValues, std::string newClientVersion,
                    std::string newGameConfigVersion);

    void SaveSnapshot(GameLogic& gameLogic);
    static ReplayGameState MakeSnapshot(GameLogic& gameLogic);
    bool HasSnapshots() const { return !gameStateSnapshots.empty(); }
    size_t NumSnapshots() const { return gameStateSnapshots.size(); }
    /// Whether the battle is now as it was at that snapshot. Each difference is logged.
    bool CompareSnapshot(int snapshotIndex, GameLogic& gameLogic) const;
    static bool CompareSnapshots(const ReplayGameState& recorded, const ReplayGameState& current);

    void AddDraft(const std::vector<UnitConfig>& drafted);
    /// The picks of the next draft of a playback, or nothing once they are all used.
    std::optional<std::vector<UnitConfig>> GetNextDraft();

    /// After reading: resolves what is not saved, and starts the drafts from the first.
    void OnLoaded(const GameConfig& gameConfig, const Universe& universe);

    static LineupDto MakeLineup(const std::vector<UnitConfig>& unitConfigs);
    static UnitsDto Make(const std::vector<UnitConfig>& unitConfigs);
    static SpellsDto Make(const std::vector<SpellConfig>& spellConfigs);

    ReplayHeaderData GetHeader() const;

    void Describe(Archive& archive);

    int replayVersion = 1;
    std::string name = "instant";
    std::string clientVersion;
    std::string gameConfigVersion;
    std::vector<GameAction> record;
    ReplayStartState startState;
    /// A copy taken at the level start.
    std::shared_ptr<BattleConfig> battleConfig;
    ReplayEndState endState;
    std::string randomLog;

private:
    std::vector<ReplayGameState> gameStateSnapshots;
    std::vector<SerializableUnitConfigs> drafts;
    int draftIndex = 0;
};

}  // namespace grix
