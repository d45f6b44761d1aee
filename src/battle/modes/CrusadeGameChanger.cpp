/*
 * Runs a crusade battle on the enemy board: it places the sacrificer, feeds waves to spawners and
 * reacts to the deaths of bosses, trigger units and creature boxes. `BeforeStartLevel` prepares
 * the state that the other callbacks rely on, and `AfterStartLevel` brings back saved units and
 * queues the first wave. Event handlers mostly set flags, which are acted on later, when the turn
 * or the board allows it. What must outlast the battle is gathered by `SavePersistedUnitStates`
 * into the progression record.
 */
#include "battle/modes/CrusadeGameChanger.h"

#include <algorithm>

#include "base/Archive.h"
#include "battle/behaviors/SacrificerBehavior.h"
#include "battle/behaviors/attacks/CrusadeBossBehavior.h"
#include "battle/board/Board.h"
#include "battle/board/UnitGridSlot.h"
#include "battle/definitions/UnitRules.h"
#include "battle/definitions/UnitType.h"
#include "battle/definitions/levels/Level.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameLogic.h"
#include "battle/modes/CrusadeUtils.h"
#include "battle/replay/BattleProgressionData.h"
#include "battle/spawning/Spawner.h"
#include "battle/spawning/WaveSpawner.h"
#include "battle/units/Unit.h"
#include "content/GameConfig.h"
#include "content/catalogue/modes/CrusadeConfiguration.h"
#include "content/modes/CrusadeLevelConfig.h"
#include "content/modes/CrusadesConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/logging/GrixLogger.h"

namespace grix {

namespace {

/// The sacrificer's attack delay is never restored above this.
constexpr int kMaxRestoredSacrificerDelay = 3;
constexpr int kTriggersOfSideMission = 2;
constexpr const char* kBaseHealthKey = "baseHealth";
constexpr const char* kBossFlag = "Boss";

bool HasBossFlag(const Unit& unit) {
    const auto* pair = unit.instanceData.GetBoolPair(kBossFlag);
    // A missing pair counts as false, the same as one that is set to false.
    return pair != nullptr && pair->value;
}

}  // namespace

void CrusadeGameChangerDefinition::Describe(Archive& archive) {
    GRIX_FIELDS(archive, smallUrnType, mediumUrnType, largeUrnType, bossType, bossType2);
}

bool CrusadeGameChanger::IsBotMode() const {
    // Also false before the level starts and after `Release`, when there is no crusade config.
    return crusadeBattle && crusadeBattle->botMode;
}

bool CrusadeGameChanger::IsBossLevel() const {
    const CrusadeEncounterConfig* encounter = crusadeBattle ? crusadeBattle->crusadeEncounterConfig : nullptr;
    return encounter && encounter->crusadeLevel && encounter->crusadeLevel->boss;
}

Rarity CrusadeGameChanger::GetEncounterRarity() const {
    const CrusadeEncounterConfig* encounter = crusadeBattle ? crusadeBattle->crusadeEncounterConfig : nullptr;
    // Without an encounter, the rarity of the battle itself applies.
    return encounter ? encounter->rarity : gameLogic->battleConfig->rarity;
}

CrusadeBattleProgressionData& CrusadeGameChanger::GameRoundData() {
    // Valid from `BeforeStartLevel` on, which creates a record when the battle brings none.
    return battleProgressionData->crusade;
}

void CrusadeGameChanger::SaveProgression() {
    // A replay runs on the copy of the record that it started from, which is not the player's either.
    if (savesProgression && !gameLogic->IsReplayRunning()) {
        battleProgressionData->Save();
    }
}

// The order of the steps matters. The board, the config, the record and the random source come
// first because the placing methods use them, and the sacrificer is placed before the waves so
// that it gets its cells first.
void CrusadeGameChanger::BeforeStartLevel() {
    inDraft = false;
    chosenWaves.clear();
    draftWhenStable = false;
    numUnitsKilled = 0;

    // Subscribed before any unit is placed, so that a boss spawned further down can already be
    // noticed.
    GameEvents& events = gameLogic->gameEvents;
    events.onUnitDied.Subscribe(this, &CrusadeGameChanger::OnUnitDied);
    events.onSacrifice.Subscribe(this, &CrusadeGameChanger::OnHelSacrifice);
    events.onUnitVanished.Subscribe(this, &CrusadeGameChanger::OnUnitVanished);
    events.onUnitsReplaced.Subscribe(this, &CrusadeGameChanger::OnUnitsReplaced);
    events.onUnitSpawnedAndInitialized.Subscribe(this, &CrusadeGameChanger::OnUnitSpawnedAndInitialized);

    board = &gameLogic->GetBoard(Side::Enemy);
    crusadeBattle = gameLogic->battleConfig->crusade;
    // No crusade config means bot mode. An empty config lets the code below use `crusadeBattle`
    // without checking it each time.
    if (!crusadeBattle) {
        crusadeBattle = std::make_shared<CrusadeBattleConfig>();
        crusadeBattle->botMode = true;
    }
    battleProgressionData = gameLogic->battleProgressionData;
    // Remembered before the next step fills the gap, so that a record created here is never saved.
    savesProgression = battleProgressionData != nullptr;
    if (!battleProgressionData) {
        battleProgressionData = std::make_shared<BattleProgressionData>();
    }
    random = &gameLogic->GetGameRandom();

    const CrusadeEncounterConfig* encounter = crusadeBattle->crusadeEncounterConfig;
    const CrusadeLevelConfig* crusadeLevel = encounter ? encounter->crusadeLevel : nullptr;
    // A level either has a designed layout or is filled from waves. With no crusade level at all,
    // waves are assumed, but none are chosen below.
    useWaves = crusadeLevel == nullptr || CrusadeLevelConfigExtension::GetDesignedLevelAsset(*crusadeLevel) == nullptr;

    const CrusadeConfiguration* configuration = crusadeBattle->crusadeConfiguration;
    // Must be known before the waves are spawned, since a boss gets this value as soon as it
    // appears.
    bossAttackDelay = configuration ? configuration->bossAttackDelay : 0;

    SetupLoot();
    PlaceSacrificer();

    sacrificeState = SacrificeState();
    CalculateUnitsToSacrifice();
    HandSacrificesToSacrificer();

    creatureBoxLookup.clear();
    if (configuration) {
        for (const CrusadeConfiguration::CreatureBox& box : configuration->creatureBoxes) {
            // A later box for the same element replaces an earlier one.
            creatureBoxLookup[box.element] = {box.element, box.box};
        }
    }
    triggerUnits.clear();
    turnCounter = 0;
    spawnCreatureBoxWhenStable = false;

    if (useWaves && crusadeLevel && configuration) {
        for (const Level* waveLevel : CrusadeLevelConfigExtension::GetWaveLevels(*crusadeLevel)) {
            // A level without waves adds a null here, which keeps the indices in step with the
            // wave levels. `GenerateSpawnerWave` skips it.
            chosenWaves.push_back(GetRandomWave(waveLevel));
        }
        const Level* obstacles =
            IsBossLevel() ? configuration->bossObstacleWavesLevel : configuration->obstacleWavesLevel;
        gameLogic->GetWaveSpawner().SpawnWave(GetRandomWave(obstacles), *board);
        spawnWaveIndex = 0;
        // With no initial delay, the boss wave goes straight onto the board. The index then starts
        // at 1, so `AfterStartLevel` queues the second wave and not the first one again.
        if (IsBossLevel() && crusadeLevel->initialSpawnDelay == 0) {
            const std::vector<const Level*> waveLevels = CrusadeLevelConfigExtension::GetWaveLevels(*crusadeLevel);
            // A fresh draw, apart from the first chosen wave.
            const Wave* firstWave = waveLevels.empty() ? nullptr : GetRandomWave(waveLevels.front());
            gameLogic->GetWaveSpawner().SpawnWave(firstWave, *board);
            spawnWaveIndex = 1;
        }
    }

    // Runs after the sacrificer has been spawned and given its sacrifices, since it overwrites the
    // strength and possibly the delay.
    RestoreSacrificer();
    UpdateReinforcePool();
}

Vector2i CrusadeGameChanger::GetSacrificerCell() const {
    const Vector2i size = board->size();
    const std::optional<SacrificerState>& saved = battleProgressionData->crusade.sacrificerState;
    // The sacrificer stands in the last row, in its saved column or else the default one.
    Vector2i cell{saved ? saved->posX : SacrificerState().posX, size.y - 1};

    const Level* level = gameLogic->level;
    const bool designed = !useWaves;
    // Only designed levels can dictate the column, and a negative value means that they don't.
    if (designed && level && level->crusadeData.sacrificerXPosOverride >= 0) {
        cell.x = level->crusadeData.sacrificerXPosOverride;
    } else if (cell.x < 0 || cell.x >= size.x - 1) {
        cell.x = (size.x - 1) / 2;
    }
    return cell;
}

void CrusadeGameChanger::PlaceSacrificer() {
    // Cleared first, so that the early return leaves a battle without a sacrificer and not with
    // one from an earlier level.
    sacrificer = nullptr;
    sacrificerId = -1;
    sacrificerBehavior = nullptr;
    const CrusadeConfiguration* configuration = crusadeBattle->crusadeConfiguration;
    if (configuration == nullptr || configuration->sacrificerUnit == nullptr) {
        return;
    }

    const Vector2i cell = GetSacrificerCell();
    const Vector2i size = UnitCalculator::GetSize(configuration->sacrificerUnit, UnitForm::Column);
    // Clears every cell that the column form will cover, not just the one it is anchored to.
    for (int i = 0; i < size.x; i++) {
        for (int j = 0; j < size.y; j++) {
            if (Unit* unit = board->GetUnit(cell + Vector2i{i, j})) {
                board->RemoveUnit(unit, true);
                GrixLogger::LogError("Had to remove a unit to make room for sacrificer");
            }
        }
    }

    sacrificer = board->SpawnUnit(cell, *configuration->sacrificerUnit, UnitForm::Column);
    if (sacrificer) {
        // Kept beside the pointer, so that saving can tell whether it still refers to the same
        // unit.
        sacrificerId = sacrificer->id;
        sacrificerBehavior = sacrificer->GetBehavior<SacrificerBehavior>();
    }
}

void CrusadeGameChanger::RestoreSacrificer() {
    if (sacrificer == nullptr || !sacrificer->unitState) {
        return;
    }
    const SacrificerState saved = battleProgressionData->crusade.sacrificerState.value_or(SacrificerState());
    // A negative delay means that none was saved, and the unit keeps the one it spawned with. A
    // saved 5 is cut to 3, and a saved 1 stays 1.
    if (saved.attackDelay >= 0) {
        sacrificer->SetAttackDelay(std::min(kMaxRestoredSacrificerDelay, saved.attackDelay));
    }
    // A saved strength below 1 is treated as no strength at all, and the sacrificer starts again
    // from its base health.
    sacrificer->SetStrength(saved.hp >= 1 ? saved.hp : crusadeBattle->sacrificerBaseHealth);
    // Written only when absent, so a base health that the unit already carries is kept.
    if (!sacrificer->customData.ints.contains(kBaseHealthKey)) {
        sacrificer->customData.ints[kBaseHealthKey] = crusadeBattle->sacrificerBaseHealth;
    }
}

void CrusadeGameChanger::UpdateReinforcePool() {
    const CrusadeConfiguration* configuration = crusadeBattle->crusadeConfiguration;
    BattleConfig& battleConfig = *gameLogic->battleConfig;
    // Empty places in the lineup are null entries, so only real units are counted.
    const auto lineup = std::ranges::count_if(battleConfig.playerUnitTypes, [](auto* type) { return type != nullptr; });
    int reduction = 0;
    // Three units cost the smaller step and two or fewer the other one; four or more cost nothing.
    // A level pool of 20 with a reduction of 5 leaves 15.
    if (configuration && lineup == 3) {
        reduction = configuration->poolReductionOneUnitMissing;
    } else if (configuration && lineup <= 2) {
        reduction = configuration->poolReductionTwoUnitsMissing;
    }
    const int levelPool = gameLogic->level ? gameLogic->level->data.reinforcementPool : 0;
    battleConfig.reinforcementPool = levelPool - reduction;
}

// The result points into the level's own list, so it is only valid as long as the level is. Each
// successful call draws one number from the game's random source, so adding or moving a call
// changes every later draw; a null or empty level draws none.
const Wave* CrusadeGameChanger::GetRandomWave(const Level* level) {
    if (level == nullptr || level->enemyGridDefinition.waves.empty()) {
        return nullptr;
    }
    const std::vector<Wave>& waves = level->enemyGridDefinition.waves;
    return &waves[static_cast<size_t>(random->Next(static_cast<int>(waves.size())))];
}

void CrusadeGameChanger::AfterStartLevel() {
    // Works on a copy, since `SavePersistedUnitStates` clears and refills the list and could
    // otherwise do so in the middle of the loop.
    for (const CrusadePersistentUnitData& persisted : std::vector(GameRoundData().persistedUnits)) {
        const UnitTypeConfig* type = gameConfig->GetUnit(persisted.unitId, true);
        // Units that the game config no longer knows are left out.
        if (type == nullptr) {
            continue;
        }
        Vector2i cell{persisted.posX, persisted.posY};
        if (board->HasUnitInSlot(cell)) {
            // The search starts one row in front of the last, which is the sacrificer's.
            cell = GetFreeSlotFromBehind(board->size().y - 2);
        }
        if (Unit* unit = board->SpawnUnit(cell, *type, UnitForm::Invalid)) {
            unit->SetStrength(persisted.hp);
        }
    }

    if (useWaves) {
        const CrusadeEncounterConfig* encounter = crusadeBattle->crusadeEncounterConfig;
        const int delay = encounter && encounter->crusadeLevel ? encounter->crusadeLevel->initialSpawnDelay : 0;
        // The index is 1 instead of 0 when the boss wave is already on the board.
        GenerateSpawnerWave(spawnWaveIndex, delay);
        spawnWaveIndex++;
    }
}

// Goes from `maxY` towards row 0 and picks a random free column in the first row that has one. If
// row 6 is full and row 5 is free in columns 1 and 4, the result is one of those two. On a full
// board it returns (0, 0), which is then occupied, so a caller has to expect a unit there.
Vector2i CrusadeGameChanger::GetFreeSlotFromBehind(int maxY) {
    for (int y = std::min(maxY, board->size().y - 1); y >= 0; y--) {
        std::vector<int> columns;
        for (int x = 0; x < board->size().x; x++) {
            if (!board->HasUnitInSlot({x, y})) {
                columns.push_back(x);
            }
        }
        if (!columns.empty()) {
            return {columns[static_cast<size_t>(random->Next(static_cast<int>(columns.size())))], y};
        }
    }
    return {0, 0};
}

Vector2i CrusadeGameChanger::GetFreeSlot(int maxY) {
    // Falls back to (0, 0) when nothing fits, whether or not that cell is free.
    return board->GetRandomPositionThatFitsSize({1, 1}, true, 0, maxY, false).value_or(Vector2i{0, 0});
}

// Puts no units on the board itself. It loads each item of the wave into the spawner of a random
// cell, which produces the unit once its delay has run out.
void CrusadeGameChanger::GenerateSpawnerWave(int chosenWaveIndex, int spawnDelay) {
    if (chosenWaveIndex < 0 || static_cast<size_t>(chosenWaveIndex) >= chosenWaves.size()) {
        return;
    }
    const Wave* wave = chosenWaves[static_cast<size_t>(chosenWaveIndex)];
    if (wave == nullptr) {
        return;
    }
    const CrusadeConfiguration* configuration = crusadeBattle->crusadeConfiguration;
    const bool bossWave = chosenWaveIndex == 0 && IsBossLevel();

    for (int slot = 0; slot < wave->units_new.size(); slot++) {
        const std::shared_ptr<WaveItem> item = wave->units_new.Get(slot);
        if (item == nullptr || item->unitType == nullptr) {
            continue;
        }
        const Vector2i size = UnitCalculator::GetSize(item->unitType, item->GetUnitFormToSpawn());
        int minY = 0;
        // Leaves out the last row, where the sacrificer stands.
        int maxY = board->size().y - 2;
        if (bossWave && configuration) {
            minY = configuration->minBossYPosition;
            // Makes room for the height of the boss: a configured maximum of 4 and a unit two rows
            // high give 5.
            maxY = configuration->maxBossYPosition + size.y - 1;
        }
        std::optional<Vector2i> position = board->GetRandomPositionThatFitsSize(size, false, minY, maxY, false);
        // A second attempt changes only the last argument. If that fails as well, this item is
        // dropped and the rest of the wave goes on.
        if (!position) {
            position = board->GetRandomPositionThatFitsSize(size, false, minY, maxY, true);
        }
        if (!position) {
            continue;
        }

        UnitGridSlot* gridSlot = board->unitGrid.GetSlot(*position);
        Spawner* spawner = gridSlot ? gridSlot->spawner.get() : nullptr;
        if (spawner == nullptr) {
            continue;
        }
        spawner->spawnerState.active = true;
        // `AfterSpawn` takes a count above zero as a sign that the spawner is done, so an old
        // count would retire it too early.
        spawner->spawnerState.spawnedUnits = 0;
        if (spawner->definition.units.empty()) {
            GrixLogger::LogError("Spawner with units array of size 0 in crusade level");
            continue;
        }
        // Only the first entry is replaced, which is why an empty list is rejected above.
        UnitSpawnWeight& first = spawner->definition.units.front();
        first.unitType = item->unitType;
        first.unitForm = item->unitForm;
        first.instanceData = item->instanceData;
        // Definition and state get the same value, one less than asked for: a delay of 3 is stored
        // as 2.
        spawner->definition.startDelay = spawnDelay - 1;
        spawner->spawnerState.startDelay = spawnDelay - 1;
        spawner->definition.killUnitsOnTop = bossWave;
        // A later wave may land on a spawner that is still waiting, and it must not be listed
        // twice.
        if (std::ranges::find(activeSpawners, spawner) == activeSpawners.end()) {
            activeSpawners.push_back(spawner);
        }
    }
}

void CrusadeGameChanger::AfterSpawn() {
    if (gameLogic->GetTurnSide() != Side::Enemy) {
        return;
    }
    for (size_t i = 0; i < activeSpawners.size();) {
        // A spawner that has delivered is switched off and forgotten. After the erase the next one
        // has moved to index `i`, so `i` only advances when nothing was removed.
        if (activeSpawners[i]->spawnerState.spawnedUnits > 0) {
            activeSpawners[i]->spawnerState.active = false;
            activeSpawners.erase(activeSpawners.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            i++;
        }
    }

    const CrusadeEncounterConfig* encounter = crusadeBattle->crusadeEncounterConfig;
    const CrusadeLevelConfig* crusadeLevel = encounter ? encounter->crusadeLevel : nullptr;
    if (!useWaves || crusadeLevel == nullptr) {
        return;
    }
    const int turn = gameLogic->GetTurn();
    // An interval of 0 skips the remainder, which would divide by zero, and lets every enemy turn
    // through. With an initial delay of 2 and an interval of 3, turns 2, 5 and 8 pass.
    if (crusadeLevel->spawnInterval != 0 &&
        (turn - crusadeLevel->initialSpawnDelay) % crusadeLevel->spawnInterval != 0) {
        return;
    }
    if (static_cast<size_t>(spawnWaveIndex) < crusadeLevel->waveLevels.size()) {
        // The interval doubles as the delay, so a wave queued now is due about when the next one
        // is queued.
        GenerateSpawnerWave(spawnWaveIndex, crusadeLevel->spawnInterval);
        spawnWaveIndex++;
    }
}

void CrusadeGameChanger::BeforeStepStartTurn() {
    const CrusadeConfiguration* configuration = crusadeBattle->crusadeConfiguration;
    // The counter is raised after this test, so a setting of 2 starts the mission on the third
    // call. Testing for equality makes it happen once per level.
    if (crusadeBattle->willSpawnTombstones && configuration && turnCounter == configuration->spawnTringgersAfterTurns) {
        StartSideMission(kTriggersOfSideMission);
    }
    turnCounter++;
    SavePersistedUnitStates();
}

void CrusadeGameChanger::StartSideMission(int nofTriggers) {
    crusadeBattle->state.tombstoneSpawned = true;
    const CrusadeConfiguration* configuration = crusadeBattle->crusadeConfiguration;
    for (int i = 0; i < nofTriggers && configuration; i++) {
        SpawnTriggerUnit(GetFreeSlot(configuration->triggersMaxYPos));
    }
}

void CrusadeGameChanger::SpawnTriggerUnit(Vector2i cell) {
    const UnitType* triggerType = crusadeBattle->crusadeConfiguration->triggerUnit;
    if (triggerType == nullptr) {
        return;
    }
    // A trigger already standing here is kept and no second one is added; any other unit has to
    // give way.
    if (Unit* standing = board->GetUnit(cell)) {
        if (standing->type == triggerType) {
            return;
        }
        board->RemoveUnit(standing, false);
    }
    if (Unit* trigger = board->SpawnUnit(cell, *triggerType, UnitForm::Wall)) {
        triggerUnits.push_back(trigger);
    }
}

void CrusadeGameChanger::AfterStepStartTurn() {
    if (sacrificeState.winOnStartTurn) {
        // Cleared before the win is declared, so that one boss death asks for it only once.
        sacrificeState.winOnStartTurn = false;
        Win();
    }
    // Counts the player's turns, and goes on only once a boss has been seen.
    if (countBossTurns && (!gameLogic->gameState || gameLogic->GetTurnSide() == Side::Player)) {
        bossAttackDelay--;
    }
}

void CrusadeGameChanger::Win() {
    gameLogic->TryEndGame(false, ResultType::Victory, ResultReason::TargetsKilled);
}

void CrusadeGameChanger::OnUnitDied(Unit& unit, bool afterAttack) {
    // Once the game is ending, deaths no longer change the outcome or the saved record.
    if (!gameLogic->gameState || gameLogic->gameState->IsEnding()) {
        return;
    }
    if (IsBossLevel() && HasBossFlag(unit)) {
        // A boss that dies from an attack wins the battle at the next start of a turn, in
        // `AfterStepStartTurn`. For any other death a separate flag is set.
        if (afterAttack) {
            sacrificeState.winOnStartTurn = true;
        } else {
            sacrificeState.winAfterStable = true;
        }
    }

    const CrusadeConfiguration* configuration = crusadeBattle->crusadeConfiguration;
    if (configuration && unit.type == configuration->triggerUnit) {
        if (auto found = std::ranges::find(triggerUnits, &unit); found != triggerUnits.end()) {
            triggerUnits.erase(found);
            // Only the death of the last trigger calls for the creature box. With two triggers,
            // the first death leaves one in the list and the second one empties it.
            if (triggerUnits.empty()) {
                spawnCreatureBoxWhenStable = true;
            }
        }
    }

    if (!IsCreatureBox(unit.type)) {
        return;
    }
    if (!IsBotMode()) {
        AddCrusadeGameRoundEvent({CrusadeGameRoundEventType::KillBox, {unit.type->data.id}});
        gameLogic->gameEvents.CreatureBoxTriggered(unit.GetElement(), 1, !draftWhenStable);
    }
    // Counted in bot mode too, although the event above is not recorded there.
    crusadeBattle->state.numUnitsRevived++;
    // The box that just died drops out of the record here, since only boxes with a strength of at
    // least 1 are saved.
    SavePersistedUnitStates();
}

void CrusadeGameChanger::OnUnitVanished(Unit& unit) {
    // A trigger that vanishes leaves the list without calling for the creature box, even if it was
    // the last one.
    if (auto found = std::ranges::find(triggerUnits, &unit); found != triggerUnits.end()) {
        triggerUnits.erase(found);
    }
}

void CrusadeGameChanger::OnUnitSpawnedAndInitialized(Unit& unit) {
    if (unit.GetSide() != Side::Enemy || !HasBossFlag(unit)) {
        return;
    }
    crusadeBattle->state.raraSpawned = true;
    countBossTurns = true;
    bossUnit = &unit;
    // Strength serves as health here, so its value on arrival is the maximum.
    bossMaxHp = unit.GetStrength();
    if (auto* behavior = unit.GetBehavior<CrusadeBossBehavior>()) {
        behavior->SetBossAttackDelay(bossAttackDelay);
    }
}

bool CrusadeGameChanger::IsCreatureBox(const UnitType* type) const {
    // Without this, a null type would equal an entry whose box is null.
    if (type == nullptr) {
        return false;
    }
    for (const auto& [element, box] : creatureBoxLookup) {
        if (box.box == type) {
            return true;
        }
    }
    return false;
}

void CrusadeGameChanger::SpawnCreatureBox() {
    crusadeBattle->state.creatureBoxSpawned = true;

    // In bot mode the full list stays, so the box is the one for its first element. Otherwise one
    // recommended element replaces it.
    std::vector<UnitElement> elements(allElements.begin(), allElements.end());
    if (!IsBotMode()) {
        elements = CrusadeUtils::GetRecommendedElementsToRevive(1, GetEncounterRarity(), crusadeBattle->unlockedUnits(),
                                                                crusadeBattle->sacrificedUnits, UnitElement::ALL);
    }
    if (elements.empty()) {
        elements = {UnitElement::RED};
    }

    // An element without a box spawns nothing, although the state already says that a box was
    // spawned.
    auto found = creatureBoxLookup.find(elements.front());
    if (found != creatureBoxLookup.end() && found->second.box != nullptr) {
        const Vector2i cell = GetFreeSlotFromBehind(board->size().y - 2);
        // On a full board the slot falls back to (0, 0), and whatever stands there is removed for
        // the box.
        if (Unit* standing = board->GetUnit(cell)) {
            board->RemoveUnit(standing, false);
        }
        board->SpawnUnit(cell, *found->second.box, UnitForm::Wall);
    }
    SavePersistedUnitStates();
}

void CrusadeGameChanger::SavePersistedUnitStates() {
    CrusadeBattleProgressionData& gameRoundData = GameRoundData();
    gameRoundData.playerHp = gameLogic->GetBoard(Side::Player).GetHp();

    // When the sacrificer is gone or its pointer refers to another unit, the state saved earlier
    // is left as it was.
    if (sacrificer && sacrificer->active && sacrificer->id == sacrificerId && sacrificer->unitState) {
        // Starts from the saved state or the defaults, so any field not set below keeps its value.
        SacrificerState& state =
            gameRoundData.sacrificerState.emplace(gameRoundData.sacrificerState.value_or(SacrificerState()));
        state.attackDelay = sacrificer->GetAttackDelay();
        state.posX = sacrificer->GetPosition().x;
        state.hp = sacrificer->GetStrength();
    }

    // Rebuilt from the board each time, so boxes that are gone are not brought back.
    gameRoundData.persistedUnits.clear();
    for (const Unit* unit : board->unitGrid.GetAllUnits()) {
        if (IsCreatureBox(unit->type) && unit->GetStrength() >= 1) {
            const Vector2i position = unit->GetPosition();
            gameRoundData.persistedUnits.push_back({unit->type->data.id, position.x, position.y, unit->GetStrength()});
        }
    }
    SaveProgression();
}

void CrusadeGameChanger::AddCrusadeGameRoundEvent(const CrusadeGameRoundEvent& event) {
    GameRoundData().AddEvent(event);
    // In bot mode the event still enters the record and the battle's state, but does not trigger a
    // save.
    if (!IsBotMode()) {
        SaveProgression();
    }
    crusadeBattle->state.events.push_back(event);
}

void CrusadeGameChanger::Completed([[maybe_unused]] bool victory) {
    SavePersistedUnitStates();
}

int CrusadeGameChanger::GetBossHp() const {
    return bossUnit ? bossUnit->GetStrength() : 0;
}

void CrusadeGameChanger::SetTurnsToBossFinalAttack(int turns) {
    // Kept even when there is no boss yet, because `OnUnitSpawnedAndInitialized` hands it to the
    // boss on arrival.
    bossAttackDelay = turns;
    if (auto* behavior = bossUnit ? bossUnit->GetBehavior<CrusadeBossBehavior>() : nullptr) {
        behavior->SetBossAttackDelay(turns);
    }
}

void CrusadeGameChanger::SetHelPaused(bool pause) {
    constexpr int kPausedDelay = 3;
    // Pausing resets the countdown to 3, so it has to be asked for again after each step to hold.
    // Passing false changes nothing, and the countdown runs on from there.
    if (pause && sacrificer && sacrificer->unitState && sacrificer->GetAttackDelay() != kPausedDelay) {
        sacrificer->SetAttackDelay(kPausedDelay);
    }
}

// The units and spawners belong to the board, so their pointers are dropped and not deleted. Most
// callbacks use `board` and `crusadeBattle` unchecked and must not run again before the next
// `BeforeStartLevel`.
void CrusadeGameChanger::Release() {
    board = nullptr;
    crusadeBattle.reset();
    random = nullptr;
    chosenWaves.clear();
    sacrificer = nullptr;
    sacrificerBehavior = nullptr;
    activeSpawners.clear();
}

}  // namespace grix
