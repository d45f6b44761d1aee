#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Archive.h"
#include "base/Enum.h"
#include "base/OrderedMap.h"
#include "messages/common/UnitsDto.h"
#include "messages/requests/StartEncounterInfoDto.h"
#include "messages/state/GameModeStateDtos.h"

namespace grix {

class Archive;

struct StartEncounterRequestDto {
    /// Absent for a hero-challenge bout.
    std::optional<std::string> locationId;
    /// Without spaces; empty when the encounter has no level.
    std::string levelId;
    int encounterIndex = 0;
    std::string gameRoundId;
    /// Chosen by the client only when it starts offline.
    std::optional<int> offlineGameplaySeed;
    std::optional<int> offlineUnitLootSeed;
    /// The mode's set or progress id.
    std::string encounterSetId;
    std::string liveEventId;
    std::vector<std::string> buffIds;
    std::vector<std::string> spellIds;
    StartEncounterInfoDto startLocationInfo;

    void Describe(Archive& archive);
};

struct AutoWinEncounterRequestDto {
    std::string locationId;
    std::string liveEventId;
    int encounterIndex = 0;
    std::vector<std::string> buffIds;
    StartEncounterInfoDto startEncounterInfo;

    void Describe(Archive& archive);
};

GRIX_ENUM(CompleteEncounterEventType, CrusadeSacrificeUnits, CrusadeReplaceUnits, CrusadeKillBox, CrusadeClaimBox,
          CrusadeBuyEgp);

/// The end reasons as the report names them.
GRIX_ENUM(LevelEndReasonDto, WIN, LOSE, QUIT);

/// A crusade event of the battle.
struct CompleteEncounterEventDto {
    /// The name of a CompleteEncounterEventType.
    std::string type;
    std::vector<std::string> units;

    void Describe(Archive& archive);
};

struct CompleteCrusadeLocationDto {
    int playerHp = 0;
    SacrificerStateDto sacrificer;
    std::vector<CrusadePersistentUnitData> enemies;

    void Describe(Archive& archive);
};

struct UnitKilledLootEventParams {
    std::string unitId;
    int unitLevel = 0;

    void Describe(Archive& archive);
};

/// Enemies of one kind and level killed one after another.
struct UnitKilledLootEvent {
    std::string lootEventType = "unitKilled";
    UnitKilledLootEventParams params;
    int amount = 1;

    void Describe(Archive& archive);
};

struct LootDataDto {
    std::vector<UnitKilledLootEvent> lootEvents;

    void Describe(Archive& archive);
};

struct UnitPlayDataDto {
    int wallsCreated = 0;
    int unitsMatched = 0;
    int unitsMerged = 0;
    int unitsDiscarded = 0;
    int bigUnitsMatched = 0;
    int bigUnitsMerged = 0;

    void Describe(Archive& archive);
};

/// The battle report of a completion.
struct LevelPlayDataDto {
    std::string levelId;
    int turnsPlayed = 0;
    int heroHpLeft = 0;
    int enemyHpLeft = 0;
    /// Never negative.
    int damageDealt = 0;
    int secondsPlayed = 0;
    int egpUsed = 0;
    /// "WIN", "LOSE" or "QUIT".
    std::string levelEndReason;
    int spellsUsed = 0;
    int wallsCreated = 0;
    int unitsMatched = 0;
    int unitsMerged = 0;
    int unitsDiscarded = 0;
    int reinforcementsUsed = 0;
    int bigUnitsMatched = 0;
    int bigUnitsMerged = 0;
    int enemiesKilled = 0;
    int heroUnitsKilled = 0;
    int movesPlayed = 0;
    int colorBombsCreated = 0;
    int tlMatched = 0;
    int heroHp = 0;
    int heroLevel = 0;
    int numSpamInputs = 0;
    int numMoveWrongTutorials = 0;
    int numInvalidDropsInTutorial = 0;
    int numInvalidDropsOnFullColumn = 0;
    int numCancelledMoves = 0;
    int numInvalidReinforce = 0;
    bool maxTurnsReached = false;
    int enemyStartHp = 0;
    int enemyMaxHp = 0;
    int playerLineupPower = 0;
    int enemyPower = 0;
    /// 1 when automatic play was used.
    int autoplayUsed = 0;
    int minSpeed = 0;
    int maxSpeed = 0;
    /// The score events.
    std::optional<std::string> s;
    /// The unit-match events.
    std::optional<std::string> m;
    /// Every in-game event with its type.
    std::optional<std::string> e;
    /// The replay, embedded as JSON.
    std::optional<RawJson> u;
    UnitPlayDataDto redUnitPlayData;
    UnitPlayDataDto yellowUnitPlayData;
    UnitPlayDataDto greenUnitPlayData;
    UnitPlayDataDto purpleUnitPlayData;

    void Describe(Archive& archive);
};

struct CompleteEncounterRequestDto {
    std::string locationId;
    std::string gameRoundId;
    int damageDealt = 0;
    int score = 0;
    std::optional<std::vector<CompleteEncounterEventDto>> events;
    LootDataDto lootData;
    std::optional<LevelPlayDataDto> levelPlayData;
    std::optional<CompleteCrusadeLocationDto> crusade;

    void Describe(Archive& archive);
};

struct FailEncounterRequestDto {
    std::string locationId;
    std::string gameRoundId;
    int damageDealt = 0;
    int score = 0;
    std::optional<std::vector<CompleteEncounterEventDto>> events;
    std::optional<LevelPlayDataDto> levelPlayData;
    LootDataDto lootData;
    std::optional<CompleteCrusadeLocationDto> crusade;

    void Describe(Archive& archive);
};

struct RaidLocationRequestDto {
    std::string locationId;
    int encounterIndex = 0;
    /// Line-up ids.
    std::vector<std::string> lineup;

    void Describe(Archive& archive);
};

struct UnlockLocksAtLocationRequestDto {
    std::string locationId;

    void Describe(Archive& archive);
};

}  // namespace grix
