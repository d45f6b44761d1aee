/*
 * Stages small battles for scenarios: it starts a level from a location, places units, advances
 * the logic step by step and records expectations that do not hold. A scenario spawns through the
 * chained builder, sets something off, waits until the logic settles and then asserts, because the
 * battle moves on only as it is stepped. The builder and the tester work on the same `GameLogic`.
 * `Reset` empties both boards for the next scenario without starting the level again. A failed
 * assertion neither throws nor ends the scenario; it adds its message to the result.
 */
#include "tools/qa/scenarios/GameIntegrationTester.h"

#include <fmt/format.h>

#include "battle/board/Board.h"
#include "battle/buffs/IBuff.h"
#include "battle/buffs/ITileEffect.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameCommander.h"
#include "battle/flow/GameLogic.h"
#include "battle/flow/GameRoundValues.h"
#include "battle/skills/SkillManager.h"
#include "battle/units/Unit.h"
#include "content/GameConfig.h"
#include "content/units/UnitConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "core/logging/ZTLogger.h"
#include "core/math/GlobalRandom.h"
#include "core/time/TimeManager.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/StartEncounterContext.h"
#include "settings/GlobalGameData.h"

namespace grix {
namespace {

// `WaitForStable` runs these steps before it first asks whether the battle is stable, so each wait
// takes at least 10 steps.
constexpr int kStepsBeforeStableCheck = 10;
// Bounds the wait for a battle that does not settle: 10 steps first, then up to 601 checks with a
// step after each, 611 steps in all.
constexpr int kMaxStableChecks = 601;

const char* TruthName(bool value) {
    return value ? "True" : "False";
}

/// Pooled units that have left the battle count as absent.
bool Exists(const Unit* unit) {
    return unit != nullptr && unit->active;
}

}  // namespace

// The builder

UnitBuilder& UnitBuilder::WithRank(int newRank) {
    // The setters only store a value and return the builder for chaining. Nothing reaches the
    // board before `Do` or `DoMultiple`.
    rank = newRank;
    return *this;
}

UnitBuilder& UnitBuilder::WithForm(UnitForm newForm) {
    form = newForm;
    return *this;
}

UnitBuilder& UnitBuilder::WithStrength(int strength) {
    // Stats given earlier are kept and only the strength changes. Without any, the other stats
    // take their defaults, and the unit is then spawned with the whole set as its override, not
    // with the strength alone.
    if (!unitStats) {
        unitStats.emplace();
    }
    unitStats->strength = strength;
    return *this;
}

UnitBuilder& UnitBuilder::WithStats(int strength, int spellPower, int attackDelay, int critChance, int blockChance) {
    if (!unitStats) {
        unitStats.emplace();
    }
    // Replaces all five values, so a `WithStrength` called before this has no effect, while one
    // called after it does.
    unitStats->strength = strength;
    unitStats->spellPower = spellPower;
    unitStats->attackDelay = attackDelay;
    unitStats->critChance = critChance;
    unitStats->blockChance = blockChance;
    return *this;
}

UnitBuilder& UnitBuilder::WithInstanceData(WaveItemInstanceData data) {
    instanceData = std::move(data);
    return *this;
}

UnitBuilder& UnitBuilder::At(Side newSide, int x, int y) {
    // Sets the single position that `Do` reads; `DoMultiple` reads only the list set by the other
    // overload or by `AtWholeSide`.
    side = newSide;
    point = {x, y};
    return *this;
}

UnitBuilder& UnitBuilder::At(Side newSide, std::vector<Vector2i> positions) {
    side = newSide;
    points = std::move(positions);
    return *this;
}

UnitBuilder& UnitBuilder::AtWholeSide(Side newSide) {
    side = newSide;
    // Starts a new list, dropping positions given earlier.
    points.emplace();
    // Goes column by column, and `DoMultiple` returns its units in the same order: the unit at (x,
    // y) has the index x * levelSizeY + y. With a `levelSizeY` of 3, (1, 2) is at index 5.
    for (int x = 0; x < levelSizeX; ++x) {
        for (int y = 0; y < levelSizeY; ++y) {
            points->emplace_back(x, y);
        }
    }
    return *this;
}

// Takes effect in `Do`, which adds the rest of the formation around `point`; `DoMultiple` does not
// read it.
UnitBuilder& UnitBuilder::MakeMatchFormation(MatchKind newMatchType) {
    makeMatch = true;
    matchType = newMatchType;
    return *this;
}

// Returns only the unit at `point`, the corner of the formation with the lowest x and y. The other
// units are reached through the board.
Unit* UnitBuilder::Do() {
    Unit* spawned = SpawnInternal(point);
    if (makeMatch) {
        const auto [x, y] = point;
        switch (matchType.value_or(MatchKind::Row5)) {
            case MatchKind::Large2x2:
                // From (2, 0) the four units stand at (2, 0), (2, 1), (3, 0) and (3, 1).
                SpawnInternal({x, y + 1});
                SpawnInternal({x + 1, y});
                SpawnInternal({x + 1, y + 1});
                break;
            case MatchKind::Column:
                SpawnInternal({x, y + 1});
                SpawnInternal({x, y + 2});
                break;
            case MatchKind::Row:
                SpawnInternal({x + 1, y});
                SpawnInternal({x + 2, y});
                break;
            // Kinds without a layout here, `Row5` among them, end up in this branch. The unit at
            // `point` has been spawned by then and is still returned.
            default:
                ZTLogger::LogError("match type not supported");
                break;
        }
    }
    return spawned;
}

std::vector<Unit*> UnitBuilder::DoMultiple() {
    std::vector<Unit*> units;
    if (points) {
        units.reserve(points->size());
        for (const Vector2i position : *points) {
            // A spawn that gives null keeps its place, so the results line up with the positions.
            // Callers must expect null entries.
            units.push_back(SpawnInternal(position));
        }
    }
    return units;
}

Unit* UnitBuilder::SpawnInternal(Vector2i position) const {
    // The visuals are dereferenced for the spawn below, so a unit without them gives null, as does
    // a builder without a unit.
    if (unit == nullptr || unit->visuals == nullptr) {
        return nullptr;
    }
    // A local whose address goes into the spawn options, like those of the builder's stats and
    // instance data. The pointers are good for the length of the `SpawnUnit` call. Stats and
    // instance data that were not given are passed as null.
    UnitConfig unitConfig;
    unitConfig.unit = unit;
    unitConfig.rank = rank;
    if (unitStats) {
        // The spell power given reaches the unit's spells both as its stat and as the power of its spell, which the
        // spells of the content read where a creature's power comes from its spell's level.
        unitConfig.finalSpellStats.power = unitStats->spellPower;
    }
    return gameLogic.GetBoard(side).SpawnUnit(position, *unit->visuals,
                                              SpawnOptions{.level = level,
                                                           .unitConfig = &unitConfig,
                                                           .fall = false,
                                                           .fromMatch = false,
                                                           .offsetY = Fix64(),
                                                           .overrideForm = form,
                                                           .overrideUnitStats = unitStats ? &*unitStats : nullptr,
                                                           .instanceData = instanceData ? &*instanceData : nullptr,
                                                           // The scenarios' figures count only the attacks that they
                                                           // trigger themselves: their units stand where they are put
                                                           // and do not attack on landing as spawned units of a real
                                                           // battle do.
                                                           .attackOnLanding = false});
}

// The harness

GameIntegrationTester::GameIntegrationTester(const LocationConfig& testLocation, const Models& models)
    : gameConfig(models.gameConfig) {
    const Level* level = LocationConfigExtension::GetLevelAsset(testLocation, 0);
    gameLogic = std::make_unique<GameLogic>(models.gameLogicConfig, models.tweakValues, models.universe,
                                            models.gameConfig, models.settings);
    // The commander is built on the game logic, so the logic has to be created first.
    gameCommander = std::make_unique<GameCommander>(*gameLogic, nullptr);

    const int gameplaySeed = SeedGenerator::GetSeed();
    const int unitLootSeed = SeedGenerator::GetSeed();
    auto encounter = std::make_shared<Encounter>(&testLocation, level, 0);
    // The encounter gets empty unit lists before the round is built from it; scenarios place their
    // units themselves through `Spawn`.
    encounter->UpdatePlayerUnits({}, {}, models.userProgressionData, models.gameConfig);
    auto context = std::make_shared<StartEncounterContext>("game_integration_tester", gameplaySeed, unitLootSeed,
                                                           TimeManager::ServerTimeUtc(), std::vector<std::string>(),
                                                           std::vector<BuffConfig>(), false);
    GlobalGameData::LoadLevel(context, encounter);

    GameRoundValues round(context, encounter, models.universe, models.userProgressionData, models.gameConfig);
    round.replay = true;
    // Without a battle the constructor logs and returns normally: the tester exists, but
    // `StartLevel` has not run and its boards are not ready for a scenario.
    if (!round.battleConfig) {
        ZTLogger::LogError("GameIntegrationTester: no battle for the location {}", testLocation.id);
        return;
    }
    // Has to come before `StartLevel`, which receives this config.
    round.battleConfig->battleUnlocks.SetAllUnlocked();
    gameLogic->StartLevel(round.battleConfig, round.battleProgressionData);
}

// Defaulted here, where `GameLogic` and `GameCommander` are complete types, as deleting them
// through a `std::unique_ptr` requires.
GameIntegrationTester::~GameIntegrationTester() = default;

Board& GameIntegrationTester::GetBoard(Side side) const {
    return gameLogic->GetBoard(side);
}

// Only prepares a builder; the unit appears when the scenario calls `Do` or `DoMultiple`. If the
// lookup gives null, `Do` returns null too. The builder uses this tester's logic and must not
// outlive it.
UnitBuilder GameIntegrationTester::Spawn(const std::string& unitId) {
    return UnitBuilder(gameConfig.GetUnit(unitId), *gameLogic, gridSize);
}

// Returns as soon as a check finds the battle stable. When the limit is reached it only logs, so
// the scenario goes on and its assertions read an unsettled battle.
void GameIntegrationTester::WaitForStable() {
    gameLogic->SetWaitForStable(true);
    for (int step = 0; step < kStepsBeforeStableCheck; ++step) {
        StepLogic();
    }
    for (int check = 0; check < kMaxStableChecks; ++check) {
        if (gameLogic->IsStable()) {
            return;
        }
        StepLogic();
    }
    ZTLogger::LogError("had to bail out of WaitForStable in GameIntegrationTester");
}

void GameIntegrationTester::StepLogic() {
    gameLogic->FixedUpdate();
}

void GameIntegrationTester::NextTurn() {
    // Lets what the scenario has set going finish before the turn ends. The second wait does the
    // same for what the end of the turn sets off, so that assertions read settled figures.
    WaitForStable();
    gameCommander->EndTurn(Side::Player);
    WaitForStable();
}

// Skills go first, while the units on the boards still exist, then the boards, then the state of
// the game. The wait at the end hands the next scenario a settled battle.
void GameIntegrationTester::Reset() {
    gameLogic->GetSkillManager().Destroy();
    ResetBoard(GetBoard(Side::Enemy));
    ResetBoard(GetBoard(Side::Player));
    gameLogic->ResetGameState();
    WaitForStable();
}

void GameIntegrationTester::ResetBoard(Board& board) {
    // `AssertDamageTaken` counts from this value, so its figures hold for damage since the board
    // last had these hit points.
    board.SetHp(kBoardHp);
    // Walks a snapshot, because removing a unit changes the grid that is being read.
    for (Unit* unit : board.unitGrid.GetAllUnitsSnapshot()) {
        board.RemoveUnit(unit, true);
    }
    const Vector2i size = board.unitGrid.size();
    for (int x = 0; x < size.x; ++x) {
        // Tile effects can also lie in the extra rows beyond the grid's size: with a height of 5
        // and 2 extra rows, y runs from 0 to 6. Positions without a slot are skipped.
        for (int y = 0; y < size.y + board.unitGrid.extraRows(); ++y) {
            if (UnitGridSlot* slot = board.unitGrid.GetSlot(x, y)) {
                slot->ClearTileEffects();
            }
        }
    }
}

// Goes through the commander by id and side, while `Remove` takes the unit straight off its board.
// Neither steps the logic, and both do nothing for a unit that has left the battle.
void GameIntegrationTester::Kill(Unit* unit) {
    if (Exists(unit)) {
        gameCommander->KillUnit(unit->id, unit->board.side);
    }
}

void GameIntegrationTester::Kill(Side side, Vector2i position) {
    Kill(GetBoard(side).GetUnit(position));
}

void GameIntegrationTester::Remove(Unit* unit) {
    if (Exists(unit)) {
        unit->board.RemoveUnit(unit, true);
    }
}

void GameIntegrationTester::Remove(Side side, Vector2i position) {
    Remove(GetBoard(side).GetUnit(position));
}

void GameIntegrationTester::SetFailed(GameIntegrationTestResult& result, const std::string& message) {
    // Nothing here sets `success` back to true, so one failure decides the result. Messages pile
    // up in order, as in "first | second".
    result.success = false;
    if (!result.error.empty()) {
        result.error += " | ";
    }
    result.error += message;
}

// Assertions

void GameIntegrationTester::AssertDamageTaken(GameIntegrationTestResult& result, Side side, int damageTaken) const {
    // Net loss, not the sum of hits: a board that lost 10 and regained 3 counts 7.
    const int actual = kBoardHp - GetBoard(side).GetHp();
    if (actual != damageTaken) {
        SetFailed(result, fmt::format("{} damage taken is {}, expected {}", EnumName(side), actual, damageTaken));
    }
}

void GameIntegrationTester::AssertStunned(GameIntegrationTestResult& result, const Unit* unit, bool stunned) {
    // An absent unit fails even where the scenario expects it not to be stunned.
    if (!Exists(unit)) {
        SetFailed(result, "unit is null, expected stunned");
    } else if (unit->IsStunned() != stunned) {
        SetFailed(result,
                  fmt::format("unit stunned: {}, expected {}", TruthName(unit->IsStunned()), TruthName(stunned)));
    }
}

// An absent unit fails here too, even when no buff is expected. An `expectedValue` below 1 accepts
// any value.
void GameIntegrationTester::AssertHasBuff(GameIntegrationTestResult& result, const Unit* unit, BuffTypes type,
                                          int expectedValue, bool shouldHaveBuff) {
    if (!Exists(unit)) {
        SetFailed(result, "unit is null, expected a buff");
        return;
    }
    bool present = false;
    bool valueMatches = expectedValue < 1;
    int lastValue = 0;
    for (const IBuff* buff : unit->GetBuffs()) {
        // The buff must have all the bits of `type` and may have more: types 011 match a wanted
        // 001 but not a wanted 101.
        if ((buff->GetTypes() & type) != type) {
            continue;
        }
        present = true;
        lastValue = buff->GetValue();
        // One matching buff with the right value is enough. With values 3 and 5, an expected 3
        // passes, while an expected 4 fails and the message names 5, the last one seen.
        valueMatches = valueMatches || lastValue == expectedValue;
    }
    if (present != shouldHaveBuff) {
        SetFailed(result, fmt::format("unit buffed is {}, expected {}", TruthName(present), TruthName(shouldHaveBuff)));
    } else if (present && !valueMatches) {
        SetFailed(result, fmt::format("unit buff has value {}, expected {}", lastValue, expectedValue));
    }
}

void GameIntegrationTester::AssertUnitDead(GameIntegrationTestResult& result, const Unit* unit) {
    // A unit that is null or back in the pool passes, as does one still dying, so the check does
    // not depend on when the unit leaves the board.
    if (Exists(unit) && !unit->IsDying() && !unit->IsDead()) {
        SetFailed(result, "unit is alive, expected dead");
    }
}

void GameIntegrationTester::AssertHasStrength(GameIntegrationTestResult& result, const Unit* unit, int strength) {
    if (!Exists(unit)) {
        SetFailed(result, "unit is null, expected dot buff");
    } else if (unit->GetStrength() != strength) {
        SetFailed(result, fmt::format("unit strength is {}, expected {}", unit->GetStrength(), strength));
    }
}

void GameIntegrationTester::AssertTileEffect(GameIntegrationTestResult& result, TileEffectType type, Side side,
                                             Vector2i position, int effectValue) const {
    const UnitGridSlot* slot = GetBoard(side).unitGrid.GetSlot(position);
    const ITileEffect* last = nullptr;
    if (slot != nullptr) {
        for (const ITileEffect* effect : slot->tileEffects) {
            if (effect->type == type) {
                // No break: of several effects of one type, the last in the slot is the one whose
                // value is checked.
                last = effect;
            }
        }
    }
    if (last == nullptr) {
        // Also reported when the position has no slot at all. Below, a negative `effectValue`
        // accepts any value, while 0 is compared like any other.
        SetFailed(result,
                  fmt::format("{} does not have expected tile effect of type {}", position.ToString(), EnumName(type)));
    } else if (effectValue >= 0 && last->GetValue() != effectValue) {
        SetFailed(result, fmt::format("{} has tile effect with value {}, expected {}", position.ToString(),
                                      last->GetValue(), effectValue));
    }
}

// Expects units that all started with `unitStartStrength`, and measures the strength they have
// lost together.
void GameIntegrationTester::AssertTotalDamageTaken(GameIntegrationTestResult& result, const std::vector<Unit*>& units,
                                                   int totalDamage, int unitStartStrength) {
    int strengths = 0;
    for (const Unit* unit : units) {
        if (Exists(unit)) {
            strengths += unit->GetStrength();
        }
    }
    // Absent units add no strength but still count in the size, so they count as wholly lost.
    // Three units of 10, of which one is gone and the others have 10 and 4, give 30 - 14 = 16.
    const int actual = unitStartStrength * static_cast<int>(units.size()) - strengths;
    if (actual != totalDamage) {
        SetFailed(result, fmt::format("total damage {}, expected {}", actual, totalDamage));
    }
}

// A number equal to the limit passes. The return value lets a scenario stop early, for example
// before it reads entries it did not expect.
bool GameIntegrationTester::AssertNumberAtMost(GameIntegrationTestResult& result, int number, int atMost) {
    if (number > atMost) {
        SetFailed(result, fmt::format("number {}, is bigger than expected max {}", number, atMost));
        return false;
    }
    return true;
}

void GameIntegrationTester::AssertUnitExists(GameIntegrationTestResult& result, Side side, Vector2i position,
                                             UnitForm unitForm, int strength) const {
    const Unit* unit = GetBoard(side).GetUnit(position);
    if (!Exists(unit)) {
        SetFailed(result, fmt::format("unit does not exist at {}", position.ToString()));
        return;
    }
    // A unit without a state reads as `Invalid`, so it fails when a certain form is asked for and
    // passes when `unitForm` is `Invalid`, which accepts any form.
    const UnitForm actualForm = unit->unitState ? unit->unitState->form : UnitForm::Invalid;
    if (unitForm != UnitForm::Invalid && actualForm != unitForm) {
        // Reports one mismatch at a time: with a wrong form the strength is not looked at. A
        // `strength` below 1 accepts any strength.
        SetFailed(result, fmt::format("unit at {} has form {}, expected {}", position.ToString(), EnumName(actualForm),
                                      EnumName(unitForm)));
    } else if (strength >= 1 && unit->GetStrength() != strength) {
        SetFailed(result, fmt::format("unit at {} has strength {}, expected {}", position.ToString(),
                                      unit->GetStrength(), strength));
    }
}

}  // namespace grix
