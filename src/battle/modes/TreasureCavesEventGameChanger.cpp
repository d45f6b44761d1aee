/*
 * Turns the damage dealt to back-row weak spots into firestones on the enemy's board. Weak spots
 * are collected when the board is populated, and damage events then add to their counters. At the
 * enemy's spawn step, BeforeSpawn decides whether the damage keeps building up, is paid out, or is
 * paid out together with the switch to the collect phase. After that switch the list of weak spots
 * is empty and damage no longer counts.
 */
#include "battle/modes/TreasureCavesEventGameChanger.h"

#include <algorithm>

#include "battle/behaviors/damage/TreasureCavesWeakspotBehavior.h"
#include "battle/board/Board.h"
#include "battle/board/CoordinateConverter.h"
#include "battle/definitions/levels/Level.h"
#include "battle/definitions/skills/SkillData.h"
#include "battle/flow/GameLogic.h"
#include "battle/skills/AttackResult.h"
#include "battle/skills/DamageProperties.h"
#include "battle/skills/SkillHelper.h"
#include "battle/units/Unit.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/units/UnitTypeConfig.h"

namespace grix {

void TreasureCavesEventGameChanger::WeakspotData::Hit(int damage) {
    accDamage += damage;
    unit->SetStrength(accDamage);
}

int TreasureCavesEventGameChanger::WeakspotData::GetNumRewards() const {
    int rewards = 0;
    // Thresholds do not add up, and their order does not matter. With 1 stone at 100 damage and 3
    // stones at 300, a damage of 350 gives 3, not 4.
    for (const TreasureCavesEventThreshold& threshold : thresholds) {
        if (threshold.damage <= accDamage) {
            rewards = std::max(rewards, threshold.numStones);
        }
    }
    return rewards;
}

void TreasureCavesEventGameChanger::WeakspotData::Reset() {
    accDamage = 0;
    unit->SetStrength(0);
}

void TreasureCavesEventGameChanger::BeforeStartLevel() {
    gameLogic->gameEvents.onUnitDamaged.Subscribe(this, &TreasureCavesEventGameChanger::OnUnitDamaged);
    gameLogic->gameEvents.onBoardPopulated.Subscribe(this, &TreasureCavesEventGameChanger::OnPopulated);
    gameLogic->gameEvents.onUnitDied.Subscribe(this, &TreasureCavesEventGameChanger::OnUnitDied);

    // Has to be set before the board is populated, because FindWeakspots reads the board's size
    // and units.
    board = &gameLogic->GetBoard(Side::Enemy);
    config = universe->treasureCavesEventConfiguration;
    buildUpTurns = config == nullptr || config->noBuildUpTurns ? 0 : config->buildUpTurns;
    currentPhase = Phase::Damage;
    firestoneUnit = config ? gameConfig->GetUnit(config->firestoneUnitId, true) : nullptr;
    preferredUnitToReplaceByFirestone =
        config ? gameConfig->GetUnit(config->preferredUnitToReplaceByFirestoneId, true) : nullptr;
    // Built once per level and shared by the skills of all firestones.
    firestoneSkillData = config && config->firestoneSkill
                             ? std::make_shared<SkillData>(config->firestoneSkill, 0, std::nullopt, 0, -1, nullptr)
                             : nullptr;
    buildUpTurnCounter = 0;
    weakspots.clear();
}

void TreasureCavesEventGameChanger::OnUnitDied([[maybe_unused]] Unit& unit, [[maybe_unused]] bool afterAttack) {}

void TreasureCavesEventGameChanger::FindWeakspots() {
    // The level's thresholds, one list for each weak spot in the order in which they are found.
    const TreasureCavesLiveEventEncounterConfig* encounterConfig =
        config && gameLogic->level ? config->GetEncounterConfig(gameLogic->level->data.id) : nullptr;

    const int backRow = board->size().y - 1;
    for (int x = 0; x < board->size().x; x++) {
        Unit* unit = board->GetUnit(x, backRow);
        // A unit that is already listed is skipped, so populating the board again neither lists it
        // twice nor loses its damage.
        if (unit == nullptr || FindWeakspot(*unit) != nullptr) {
            continue;
        }
        auto* behavior = unit->GetBehavior<TreasureCavesWeakspotBehavior>();
        if (behavior == nullptr) {
            continue;
        }
        WeakspotData weakspot{unit, 0, {}};
        // The size of the list so far is the index of the new weak spot: the third one from the
        // left takes entry 2. Weak spots beyond the configured entries keep an empty list and
        // never earn a reward.
        if (encounterConfig && weakspots.size() < encounterConfig->weakspots.size()) {
            weakspot.thresholds = encounterConfig->weakspots[weakspots.size()].thresholdList;
        }
        // Has to come before the move below, which empties the local thresholds.
        behavior->SetThresholds(weakspot.thresholds);
        weakspots.push_back(std::move(weakspot));
    }
}

// The result points into the vector, so it must not be kept across a change to the list.
TreasureCavesEventGameChanger::WeakspotData* TreasureCavesEventGameChanger::FindWeakspot(const Unit& unit) {
    for (WeakspotData& weakspot : weakspots) {
        if (weakspot.unit == &unit) {
            return &weakspot;
        }
    }
    return nullptr;
}

void TreasureCavesEventGameChanger::OnUnitDamaged(Unit& unit, [[maybe_unused]] const AttackResult& result,
                                                  const DamageProperties& damageProperties) {
    if (currentPhase == Phase::Collect) {
        return;
    }
    if (WeakspotData* weakspot = FindWeakspot(unit)) {
        weakspot->Hit(damageProperties.damage);
        totalAccumulatedDamage += damageProperties.damage;
    }
}

int TreasureCavesEventGameChanger::GetBuildUpTurnsLeft() const {
    return (config ? config->buildUpTurns : 0) - buildUpTurnCounter - 1;
}

int TreasureCavesEventGameChanger::GetNofRewardsToSpawn() const {
    int rewards = 0;
    for (const WeakspotData& weakspot : weakspots) {
        rewards += weakspot.GetNumRewards();
    }
    return rewards;
}

void TreasureCavesEventGameChanger::BeforeSpawn() {
    if (gameLogic->GetTurnSide() == Side::Player || currentPhase == Phase::Collect) {
        return;
    }
    // The count starts with the first enemy turn after a weak spot was damaged; turns before that
    // do not use up the build-up.
    if (totalAccumulatedDamage > 0) {
        buildUpTurnCounter++;
    }

    const int rewards = GetNofRewardsToSpawn();
    // The collect phase is tested before the build-up, so damage that is still building up is paid
    // out too.
    if (config && gameLogic->GetNumTurnsLeft() == config->collectPhaseTurns) {
        EnterCollectPhase(rewards);
    } else {
        // With buildUpTurns 2, the counter reaches 1 and 2 on the first two enemy turns after the
        // damage began, and both return here. On the third it is 3 and the payout runs. With 0
        // there is a payout check on every enemy turn.
        if (buildUpTurns != 0 && buildUpTurnCounter <= buildUpTurns) {
            return;
        }
        if (rewards > 0) {
            SpawnFirestones(rewards);
        }
    }

    // Runs even when no threshold was reached, so damage that was too low for a reward does not
    // carry over. After EnterCollectPhase the list is empty and no killed unit is touched.
    ResetWeakspots();
    totalAccumulatedDamage = 0;
    buildUpTurnCounter = 0;
}

void TreasureCavesEventGameChanger::ResetWeakspots() {
    for (WeakspotData& weakspot : weakspots) {
        weakspot.Reset();
    }
}

void TreasureCavesEventGameChanger::EnterCollectPhase(int additionReward) {
    // Set before the weak spots are killed, so that damage events during the kills are not
    // counted.
    currentPhase = Phase::Collect;
    SpawnFirestones(additionReward + (config ? config->collectPhaseReward : 0));
    for (WeakspotData& weakspot : weakspots) {
        weakspot.unit->Kill();
    }
    weakspots.clear();
}

// Works in two passes. The first fills cells that are empty or hold the preferred unit; the second
// replaces random other units. For a count of 5 with 3 such cells, 2 other units have to go.
void TreasureCavesEventGameChanger::SpawnFirestones(int count) {
    int placed = 0;
    std::vector<Vector2i> used;
    Vector2i cell;
    while (placed < count && GetEmptyOrPreferredUnitPosition(cell)) {
        if (Unit* unit = board->GetUnit(cell)) {
            unit->Kill();
            board->RemoveUnit(unit, false);
        }
        used.push_back(cell);
        SpawnFirestone(cell);
        // Counts the attempt, not the spawned unit, so the loop ends even if no firestone could be
        // created.
        placed++;
    }
    if (placed >= count) {
        return;
    }

    std::vector<Unit*> candidates;
    const int backRow = board->size().y - 1;
    for (Unit* unit : board->unitGrid.GetAllUnitsSnapshot()) {
        const Vector2i position = unit->GetPosition();
        // Spares the back row with its weak spots, and the cells that this call has just filled.
        if (position.y < backRow && std::ranges::find(used, position) == used.end()) {
            candidates.push_back(unit);
        }
    }
    IRandomIntGenerator& random = gameLogic->GetGameRandom();
    // When the candidates run out as well, the remaining firestones are dropped without
    // replacement.
    for (; placed < count && !candidates.empty(); placed++) {
        const int index = random.Next(static_cast<int>(candidates.size()));
        Unit* unit = candidates[static_cast<size_t>(index)];
        candidates.erase(candidates.begin() + index);
        // Read before the unit is killed and removed, since the firestone needs the cell
        // afterwards.
        const Vector2i position = unit->GetPosition();
        unit->Kill();
        board->RemoveUnit(unit, false);
        SpawnFirestone(position);
    }
}

bool TreasureCavesEventGameChanger::GetEmptyOrPreferredUnitPosition(Vector2i& position) {
    std::vector<Vector2i> cells;
    for (int x = 0; x < board->size().x; x++) {
        // Stops one row short of the back row: with a height of 6, y runs from 0 to 4. The cells
        // are gathered anew on each call, so one that a firestone has filled drops out.
        for (int y = 0; y <= board->size().y - 2; y++) {
            const Unit* unit = board->GetUnit(x, y);
            // Compared by id, so a different config object with the same id also counts as
            // preferred.
            const bool preferred = unit && preferredUnitToReplaceByFirestone && unit->config &&
                                   unit->config->id == preferredUnitToReplaceByFirestone->id;
            if (unit == nullptr || preferred) {
                cells.push_back({x, y});
            }
        }
    }
    if (cells.empty()) {
        position = {0, 0};
        return false;
    }
    const int index = gameLogic->GetGameRandom().Next(static_cast<int>(cells.size()));
    position = cells[static_cast<size_t>(index)];
    return true;
}

void TreasureCavesEventGameChanger::SpawnFirestone(Vector2i cell) {
    if (firestoneUnit == nullptr) {
        return;
    }
    Unit* firestone = board->SpawnUnit(cell, *firestoneUnit, UnitForm::Wall);
    // The skill needs the hero as its caster. Without a hero or a configured skill the firestone
    // still stands, but no skill is created.
    if (firestone == nullptr || !firestoneSkillData || !board->heroUnit) {
        return;
    }
    SkillProperties properties(*board->heroUnit, 0, 0, 0, 0, std::nullopt, 0, -1);
    properties.startPosition = CoordinateConverter::BoardToGame(cell, *board);
    // Start position and target are both pinned to the firestone's cell, so the hero's own place
    // does not matter.
    properties.overrideTargets = ShareCells({cell});
    board->skillHelper.CreateSkill(firestoneSkillData, std::move(properties));
}

void TreasureCavesEventGameChanger::Release() {
    firestoneUnit = nullptr;
    firestoneSkillData = nullptr;
    config = nullptr;
    board = nullptr;
    weakspots.clear();
}

}  // namespace grix
