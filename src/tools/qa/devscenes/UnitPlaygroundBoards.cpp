/*
 * Places the units of both boards as the configuration asks. RefreshPlayGround calls
 * SetUpPlayerBoard and then SetUpEnemyBoard, and each empties its board before it places anything.
 * The player's units normally go through PlaceUnit, which gives them the configured rank and
 * levels, and enemies go through PlaceEnemy at level 0. The sequence picks the player's
 * arrangement and the enemy set-up picks the enemy's, so the two can be combined freely. Cells are
 * column and row, and row 0 is the front.
 */
#include <array>
#include <optional>
#include <vector>

#include "battle/board/Board.h"
#include "battle/definitions/UnitType.h"
#include "battle/units/Unit.h"
#include "battle/units/UnitState.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/Unlocks.h"
#include "content/units/UnitConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "engine/math/Random.h"
#include "progress/UserProgressionData.h"
#include "progress/units/LineupsProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progress/units/UnitSpawnStats.h"
#include "progression/Globals.h"
#include "tools/qa/devscenes/UnitPlayground.h"

namespace grix {
namespace {

constexpr int kSupportStrength = 3;
constexpr int kSupportAttackDelay = 3;
constexpr int kWaitingSupportUnits = 4;
constexpr int kRandomReinforceUnits = 15;
constexpr int kSpellUnitStrength = 10;
// Indestructible means large numbers here, not immunity: the board gets 999 hit points instead of
// 40, and its units get strength 99 instead of 1.
constexpr int kEnemyBoardHp = 40;
constexpr int kIndestructibleBoardHp = 999;
constexpr int kEnemyStrength = 1;
constexpr int kIndestructibleEnemyStrength = 99;
// An enemy that is not to attack gets this long attack delay; there is no separate switch on the
// unit.
constexpr int kNoEnemyAttack = 99;
constexpr int kMaxRandomAttackDelay = 2;
constexpr const char* kCampaignLineup = "Campaign";
/// The heights from which the units of `Reinforce` fall in, by row.
constexpr int kFallFromRow1 = 5;
constexpr int kFallFromRow2 = 6;

/// Strength and attack delay as given, every other stat 0.
UnitStats Stats(int strength, int attackDelay = 0) {
    UnitStats stats;
    stats.strength = strength;
    stats.attackDelay = attackDelay;
    return stats;
}

/// A cell drawn at random within the columns and rows given (both ends included) until a free one comes up; none
/// when the range holds no free cell.
std::optional<Vector2i> RandomFreeCell(const Board& board, int minX, int maxX, int minY, int maxY) {
    // The range is scanned first because the draw below repeats until it hits a free cell, and
    // would never end on a full range.
    bool anyFree = false;
    for (int x = minX; x <= maxX && !anyFree; ++x) {
        for (int y = minY; y <= maxY && !anyFree; ++y) {
            anyFree = board.Contains({x, y}) && !board.HasUnitInSlot({x, y});
        }
    }
    if (!anyFree) {
        return std::nullopt;
    }
    while (true) {
        // The upper bound of Range is exclusive, hence the + 1: for columns 1 to 5 the call is
        // Range(1, 6).
        const Vector2i cell{engine::Random::Range(minX, maxX + 1), engine::Random::Range(minY, maxY + 1)};
        if (board.Contains(cell) && !board.HasUnitInSlot(cell)) {
            return cell;
        }
    }
}

/// The cells of the `Reinforce` and `Kamikaze` stages.
const std::array<Vector2i, 8> kReinforceCells = {{{0, 1}, {0, 2}, {1, 1}, {3, 1}, {3, 2}, {5, 1}, {5, 2}, {6, 1}}};

}  // namespace

// The scene and the configuration name designed types, while the boards are filled from the
// content's records; the type's id links the two. Callers must expect null, also when the globals
// do not exist yet.
const UnitTypeConfig* UnitPlayground::Content(const UnitType* type) const {
    const Globals* root = Globals::GetDontCreate();
    return type != nullptr && root != nullptr ? root->gameConfig->GetUnit(type->data.id) : nullptr;
}

int UnitPlayground::UnitLevel(const UnitTypeConfig& unit) const {
    // The configured rank counts from 1 and the lookup from 0, so 1 is taken off before and added
    // after. For rank 1 the lookup gets 0, and the level is its result plus 1.
    return UnitState::GetLevelFromRank(unit, config.unitRank - 1) + 1;
}

UnitForm UnitPlayground::ColumnOrLarge() const {
    return config.largeUnit ? UnitForm::Large2x2 : UnitForm::Column;
}

// Starts from the calculated stats at the unit's level and replaces just two of them. Stats, by
// contrast, leaves everything but those two at 0, so the choice between them decides whether a
// placed unit keeps its other values.
UnitStats UnitPlayground::SpawnStats(const UnitTypeConfig& unit, int strength, int attackDelay) const {
    UnitStats stats = UnitCalculator::GetEnemySpawnStats(unit, UnitForm::Column, UnitLevel(unit));
    stats.strength = strength;
    stats.attackDelay = attackDelay;
    return stats;
}

Unit* UnitPlayground::PlaceUnit(Board& board, const Placement& placement) const {
    // Returns null and places nothing for a missing unit or one without visuals.
    // PlaceWaitingSupport and PlaceSpellLineup lean on this and pass units on without a check of
    // their own.
    if (placement.unit == nullptr || placement.unit->visuals == nullptr) {
        return nullptr;
    }
    // Kept in a local because the spawn options take a plain pointer to it; it has to live until
    // SpawnUnit returns. The same goes for the stats inside the placement.
    const std::optional<UnitConfig> unitConfig =
        UnitConfig::CreateFixed(placement.unit, config.unitRank, config.unitAttackLevel, config.unitSpellLevel);
    return board.SpawnUnit(placement.cell, *placement.unit,
                           SpawnOptions{.level = UnitLevel(*placement.unit),
                                        .unitConfig = unitConfig ? &*unitConfig : nullptr,
                                        .fall = placement.fall,
                                        .fromMatch = false,
                                        .offsetY = Fix64(placement.heightOffset),
                                        .overrideForm = placement.form,
                                        .overrideUnitStats = placement.stats ? &*placement.stats : nullptr,
                                        .instanceData = nullptr,
                                        .attackOnLanding = false});
}

Unit* UnitPlayground::PlaceEnemy(Board& board, const UnitTypeConfig& unit, Vector2i cell, UnitForm form,
                                 const std::optional<UnitStats>& stats) const {
    if (unit.visuals == nullptr) {
        return nullptr;
    }
    // A copy, so that a random delay drawn for one enemy does not reach the stats that the caller
    // reuses for the next.
    std::optional<UnitStats> placed = stats;
    // Draws 0, 1 or 2 and replaces the delay given, kNoEnemyAttack included. Enemies placed
    // without stats, such as the wall, are left as they are.
    if (placed && config.enemyRandomAttackDelay) {
        placed->attackDelay = engine::Random::Range(0, kMaxRandomAttackDelay + 1);
    }
    return board.SpawnUnit(cell, unit,
                           SpawnOptions{.level = 0,
                                        .unitConfig = nullptr,
                                        .fall = false,
                                        .fromMatch = false,
                                        .offsetY = Fix64(),
                                        .overrideForm = form,
                                        .overrideUnitStats = placed ? &*placed : nullptr,
                                        .instanceData = nullptr,
                                        .attackOnLanding = false});
}

// The player's board

void UnitPlayground::SetUpPlayerBoard(Board& board) {
    board.SetBaselineTakesDamage(false);
    // Units of the previous stage have to go before anything is placed, or they would still hold
    // their cells.
    board.RemoveAll(true);
    board.SetFullMana();

    const UnitTypeConfig* unit = Content(config.unitType);
    // Handled before the check for a configured unit, because this stage takes its units from the
    // player's line-up. It also gets no wall, as its own units stand in row 0.
    if (config.sequence == PlaygroundSequence::Spell) {
        PlaceSpellLineup(board);
        return;
    }
    if (unit == nullptr) {
        return;
    }
    // The wall fills row 0 from side to side. The fixed cells used by PlaceSequence start at row
    // 1, and the random draws pick free cells only, so neither competes with it. Keep new fixed
    // cells out of row 0 for the same reason.
    if (config.wallInFront) {
        for (int x = 0; x < board.size().x; ++x) {
            PlaceUnit(board, {.unit = unit, .cell = {x, 0}, .form = UnitForm::Wall, .stats = Stats(kSupportStrength)});
        }
    }
    PlaceSequence(board, *unit);
}

void UnitPlayground::PlaceSequence(Board& board, const UnitTypeConfig& unit) {
    const UnitForm columnOrLarge = ColumnOrLarge();
    // With just a cell, the spawn gets the form Invalid and no stats of its own. Form and stats
    // are passed for a unit that is to stand there ready-made, as a column or a large unit.
    const auto place = [&](Vector2i cell, UnitForm form = UnitForm::Invalid, std::optional<UnitStats> stats = {}) {
        PlaceUnit(board, {.unit = &unit, .cell = cell, .form = form, .stats = std::move(stats)});
    };
    const auto placeAll = [&](std::initializer_list<Vector2i> cells) {
        for (const Vector2i cell : cells) {
            place(cell);
        }
    };

    switch (config.sequence) {
        case PlaygroundSequence::IdleToAttack:
        case PlaygroundSequence::Stun:
            place({3, 1}, columnOrLarge, SpawnStats(unit, kSupportStrength, 0));
            break;
        case PlaygroundSequence::MatchToAttack:
        case PlaygroundSequence::Match:
            // A large unit is laid out as a square of four, columns 3 and 4 by rows 1 and 2, any
            // other as three in line in column 3.
            if (config.largeUnit) {
                placeAll({{3, 1}, {3, 2}, {4, 1}, {4, 2}});
            } else {
                placeAll({{3, 1}, {3, 2}, {3, 3}});
            }
            break;
        case PlaygroundSequence::MatchToAttackMulti:
            // A large unit gets two squares, in columns 1 to 2 and 4 to 5. Otherwise one line of
            // three stands between two ready-made columns whose attack delay is 0.
            if (config.largeUnit) {
                placeAll({{1, 1}, {1, 2}, {2, 1}, {2, 2}, {4, 1}, {4, 2}, {5, 1}, {5, 2}});
            } else {
                place({1, 1}, columnOrLarge, SpawnStats(unit, kSupportStrength, 0));
                placeAll({{3, 1}, {3, 2}, {3, 3}});
                place({5, 1}, columnOrLarge, SpawnStats(unit, kSupportStrength, 0));
            }
            break;
        case PlaygroundSequence::MatchToAttackWaiting:
        case PlaygroundSequence::MatchToAllAttackWaiting:
            PlaceWaitingSupport(board, unit);
            break;
        case PlaygroundSequence::Fuse:
            // The ready-made unit comes first and the loose ones go right behind it. A large one
            // covers rows 1 and 2 of columns 3 and 4, so its followers stand side by side in row
            // 3; a column is followed by rows 2 and 3 of its own column.
            place({3, 1}, columnOrLarge, Stats(kSupportStrength));
            if (config.largeUnit) {
                placeAll({{3, 3}, {4, 3}});
            } else {
                placeAll({{3, 2}, {3, 3}});
            }
            break;
        case PlaygroundSequence::MatchWall:
            placeAll({{2, 1}, {3, 1}, {4, 1}});
            break;
        case PlaygroundSequence::Grow: {
            // Strength 3 with a growth of 1. The attack delay of 3 leaves room for the unit to
            // grow when StartSequence ends the turn.
            UnitStats stats = Stats(kSupportStrength, kSupportAttackDelay);
            stats.growth = 1;
            place({3, 1}, columnOrLarge, stats);
            break;
        }
        case PlaygroundSequence::InjuryDie:
            place({0, 1});
            place({3, 1}, columnOrLarge, Stats(kSupportStrength));
            place({6, 1});
            break;
        case PlaygroundSequence::Reinforce:
            for (const Vector2i cell : kReinforceCells) {
                // Units for row 2 start one step higher than those for row 1: the one for {0, 1}
                // falls from 5, the one for {0, 2} from 6.
                PlaceUnit(board, {.unit = &unit,
                                  .cell = cell,
                                  .fall = true,
                                  .heightOffset = cell.y == 1 ? kFallFromRow1 : kFallFromRow2});
            }
            break;
        case PlaygroundSequence::Kamikaze:
            for (const Vector2i cell : kReinforceCells) {
                place(cell);
            }
            break;
        case PlaygroundSequence::RandomReinforce:
            PlaceRandomReinforce(board, unit);
            break;
        case PlaygroundSequence::Link: {
            // Both units carry the same linked bonus. Columns 1 and 4 leave room for the large
            // form, which then covers 1 to 2 and 4 to 5.
            UnitStats stats = Stats(1, 1);
            stats.linkedBonus = 2;
            place({1, 1}, columnOrLarge, stats);
            place({4, 1}, columnOrLarge, stats);
            break;
        }
        case PlaygroundSequence::Tap:
            place({1, 1}, columnOrLarge);
            place({4, 1});
            break;
        case PlaygroundSequence::SelectDeselect:
            place({4, 1});
            break;
        case PlaygroundSequence::Block:
        case PlaygroundSequence::EnemyAttackMatched: {
            // The two sequences share a stage with a block chance of 100 and differ in the attack
            // delay. Block has 0 and gets its blows from VisitPlayerUnits; EnemyAttackMatched has
            // 1 and gets its attack from the turn that StartSequence ends.
            UnitStats stats = Stats(kSupportStrength, config.sequence == PlaygroundSequence::Block ? 0 : 1);
            stats.blockChance = 100;
            place({3, 1}, columnOrLarge, stats);
            break;
        }
        case PlaygroundSequence::EnemyAttack:
            placeAll({{1, 1}, {3, 1}, {3, 2}, {5, 1}});
            break;
        case PlaygroundSequence::ColorBomb: {
            place({0, 1});
            const Unlocks* unlocks = board.universe.GetUnlocks();
            // This unit comes from the catalogue's unlocks and not from the configuration, so it
            // is spawned directly, without the fixed configuration that PlaceUnit would add. It
            // only borrows the main unit's level. If the catalogue has none, {0, 2} stays empty.
            if (unlocks != nullptr && unlocks->matchFiveUnitNerfEnabled != nullptr) {
                board.SpawnUnit({0, 2}, *unlocks->matchFiveUnitNerfEnabled,
                                SpawnOptions{.level = UnitLevel(unit), .attackOnLanding = false});
            }
            placeAll({{1, 1}, {3, 1}, {3, 2}, {5, 1}, {5, 2}, {6, 1}});
            break;
        }
        case PlaygroundSequence::Match5:
            for (int x = 0; x <= 5; ++x) {
                PlaceUnit(board, {.unit = &unit, .cell = {x, 1}, .fall = true});
            }
            break;
        // Freestyle is filled by RefreshPlayGround from the level's wave. Spell does not get this
        // far, since SetUpPlayerBoard has already returned.
        case PlaygroundSequence::Freestyle:
        case PlaygroundSequence::Spell:
            break;
    }
}

void UnitPlayground::PlaceWaitingSupport(Board& board, const UnitTypeConfig& unit) {
    // This writes into the kept configuration, so Config returns the changed supports and
    // SetConfig compares the next configuration with them.
    if (config.sameSupport) {
        config.unitGreen = config.unitType;
        config.unitRed = config.unitType;
    }
    const UnitTypeConfig* green = Content(config.unitGreen);
    const UnitTypeConfig* red = Content(config.unitRed);
    // The large arrangement is fixed: the main unit holds columns 2 and 4, with green beside it in
    // column 1 and red in column 5. Column 3 stays open between the halves. No random supports are
    // added.
    if (config.largeUnit) {
        for (const Vector2i cell : {Vector2i{1, 1}, Vector2i{1, 2}}) {
            PlaceUnit(board, {.unit = green, .cell = cell});
        }
        for (const Vector2i cell : {Vector2i{2, 1}, Vector2i{2, 2}, Vector2i{4, 1}, Vector2i{4, 2}}) {
            PlaceUnit(board, {.unit = &unit, .cell = cell});
        }
        for (const Vector2i cell : {Vector2i{5, 1}, Vector2i{5, 2}}) {
            PlaceUnit(board, {.unit = red, .cell = cell});
        }
        return;
    }

    for (const Vector2i cell : {Vector2i{3, 1}, Vector2i{3, 2}, Vector2i{3, 3}}) {
        PlaceUnit(board, {.unit = &unit, .cell = cell});
    }
    // This is what sets the two waiting sequences apart: the supports of MatchToAttackWaiting
    // stand in column form already, those of MatchToAllAttackWaiting in the base form.
    const UnitForm form =
        config.sequence == PlaygroundSequence::MatchToAttackWaiting ? UnitForm::Column : UnitForm::Base;
    const Vector2i size = board.size();
    for (int placed = 0; placed < kWaitingSupportUnits; ++placed) {
        // Leaves the outer columns and the last row free: on a board 7 wide and 8 high it draws
        // from columns 1 to 5 and rows 0 to 6. Earlier supports are on the board by then, so their
        // cells are not drawn again.
        const std::optional<Vector2i> cell = RandomFreeCell(board, 1, size.x - 2, 0, size.y - 2);
        if (!cell) {
            break;
        }
        const UnitTypeConfig* support = engine::Random::Value() > 0.5f ? green : red;
        // A support that is not configured still uses up its turn in the loop, so with only green
        // set, fewer than four supports may appear.
        if (support != nullptr) {
            // The stats are worked out from the support itself and not from the main unit, then
            // set to strength 3 and attack delay 3.
            PlaceUnit(board, {.unit = support,
                              .cell = *cell,
                              .form = form,
                              .stats = SpawnStats(*support, kSupportStrength, kSupportAttackDelay)});
        }
    }
}

void UnitPlayground::PlaceRandomReinforce(Board& board, const UnitTypeConfig& unit) {
    const std::array<const UnitTypeConfig*, 4> supports = {Content(config.unitGreen), Content(config.unitRed),
                                                           Content(config.unitPurple), Content(config.unitYellow)};
    const Vector2i size = board.size();
    // An empty pick counts: fewer units than that may stand.
    for (int pick = 0; pick < kRandomReinforceUnits; ++pick) {
        // Covers the whole board, edges and last row included. Once no cell is free the loop ends
        // early.
        const std::optional<Vector2i> cell = RandomFreeCell(board, 0, size.x - 1, 0, size.y - 1);
        if (!cell) {
            break;
        }
        const UnitTypeConfig* support = supports.at(engine::Random::Range(0, static_cast<int>(supports.size())));
        if (support == nullptr) {
            continue;
        }
        // The main unit stands in for the support of its own element, so that the tested unit
        // turns up among the others. If two supports share that element, both are replaced.
        if (support->element == unit.element) {
            support = &unit;
        }
        // Row 0 gets finished columns that stand at once, while units for the other rows fall in
        // with the base form.
        const bool front = cell->y == 0;
        PlaceUnit(board,
                  {.unit = support, .cell = *cell, .form = front ? UnitForm::Column : UnitForm::Base, .fall = !front});
    }
}

void UnitPlayground::PlaceSpellLineup(Board& board) {
    const Globals* root = Globals::GetDontCreate();
    if (root == nullptr) {
        return;
    }
    const LineupProgressionData& lineup = root->userProgressionData->units.lineups.GetLineup(kCampaignLineup);
    const auto unitOf = [&](UnitElement element) -> const UnitTypeConfig* {
        // An element without a unit in the line-up gives null, and PlaceUnit then leaves its cells
        // empty.
        const std::string id = lineup.GetUnitInLineup(element);
        return id.empty() ? nullptr : root->gameConfig->GetUnit(id);
    };
    const UnitTypeConfig* red = unitOf(UnitElement::RED);
    const UnitTypeConfig* yellow = unitOf(UnitElement::YELLOW);
    const UnitTypeConfig* green = unitOf(UnitElement::GREEN);
    const UnitTypeConfig* purple = unitOf(UnitElement::PURPLE);

    // In column form and without the attack of that form, so that the spell alone changes the board.
    const std::pair<const UnitTypeConfig*, Vector2i> columns[] = {
        {red, {0, 0}},   {yellow, {0, 1}}, {red, {5, 0}},   {yellow, {5, 1}},
        {green, {1, 0}}, {purple, {1, 1}}, {green, {6, 0}}, {purple, {6, 1}},
    };
    for (const auto& [unit, cell] : columns) {
        Unit* placed = PlaceUnit(
            board, {.unit = unit, .cell = cell, .form = UnitForm::Column, .stats = Stats(kSpellUnitStrength, 1)});
        // Null when the line-up lacks the element. The attack skills can only be taken off after
        // the spawn, as they belong to the unit placed.
        if (placed != nullptr) {
            placed->unitSkills.RemoveSkills(AttackTrigger::OnAttackForm);
        }
    }
    // Together with the columns above, these fill columns 0 to 6 of rows 0 to 3, 8 + 20 = 28 cells
    // with each used once. No three of a colour stand in line and no four form a square, so the
    // layout holds no ready match; keep that when moving a unit.
    const std::pair<const UnitTypeConfig*, Vector2i> standing[] = {
        {yellow, {0, 2}}, {purple, {0, 3}}, {green, {1, 2}},  {green, {1, 3}},  {red, {2, 0}},
        {yellow, {2, 1}}, {red, {2, 2}},    {yellow, {2, 3}}, {red, {3, 0}},    {purple, {3, 1}},
        {red, {3, 2}},    {green, {3, 3}},  {purple, {4, 0}}, {yellow, {4, 1}}, {green, {4, 2}},
        {green, {4, 3}},  {yellow, {5, 2}}, {purple, {5, 3}}, {red, {6, 2}},    {purple, {6, 3}},
    };
    for (const auto& [unit, cell] : standing) {
        PlaceUnit(board, {.unit = unit, .cell = cell});
    }
}

// The enemy's board

void UnitPlayground::SetUpEnemyBoard(Board& board) {
    // The board's hit points and the strength of its units are separate switches, so a weak unit
    // can stand on a board that lasts, and the other way round.
    board.SetHp(config.enemyIndestructable ? kIndestructibleBoardHp : kEnemyBoardHp);
    board.RemoveAll(true);

    // One set of stats serves the whole layout: strength 1 and attack delay 99 unless the
    // configuration says otherwise.
    const UnitStats stats = Stats(config.enemyUnitIndestructable ? kIndestructibleEnemyStrength : kEnemyStrength,
                                  config.enemyAttack ? 0 : kNoEnemyAttack);
    if (config.enemyWallInFront) {
        if (const UnitTypeConfig* wall = Content(enemyWall)) {
            for (int x = 0; x < board.size().x; ++x) {
                // Wall units are placed without stats, so neither the strength chosen above nor
                // the random attack delay applies to them. They go in before the layout, whose
                // random draws then avoid row 0.
                PlaceEnemy(board, *wall, {x, 0}, UnitForm::Wall, std::nullopt);
            }
        }
    }
    if (config.enemyUnit != nullptr) {
        // The choice overwrites the scene's own field, so a later configuration without an enemy
        // unit keeps the last one chosen.
        enemySmall = config.enemyUnit;
    }
    // Each layout passes this check, so enemySmall must lead to a content record even for
    // Indestructible, which places another unit.
    if (const UnitTypeConfig* small = Content(enemySmall)) {
        PlaceEnemyLayout(board, *small, stats);
    }
}

void UnitPlayground::PlaceEnemyLayout(Board& board, const UnitTypeConfig& enemy, const UnitStats& stats) {
    const Vector2i size = board.size();
    // The last row of the board is left empty: with 8 rows, numbered 0 to 7, the layouts fill up
    // to row 6.
    const int lastRow = size.y - 2;
    const auto fillColumns = [&](std::initializer_list<int> columns) {
        for (const int x : columns) {
            for (int y = 0; y <= lastRow; ++y) {
                PlaceEnemy(board, enemy, {x, y}, UnitForm::Invalid, stats);
            }
        }
    };

    switch (config.enemySetup) {
        case PlaygroundEnemySetup::MultipleSmall:
            for (int placed = 0; placed < config.multipleEnemyAmount; ++placed) {
                // Stops early when the inner columns are full, so a large multipleEnemyAmount does
                // no harm. The outer columns are left free.
                const std::optional<Vector2i> cell = RandomFreeCell(board, 1, size.x - 2, 0, lastRow);
                if (!cell) {
                    break;
                }
                PlaceEnemy(board, enemy, *cell, UnitForm::Column, stats);
            }
            break;
        case PlaygroundEnemySetup::Single:
            PlaceEnemy(board, enemy, {3, 2}, UnitForm::Invalid, stats);
            break;
        case PlaygroundEnemySetup::Column:
            fillColumns({3});
            break;
        case PlaygroundEnemySetup::ThreeColumns:
            fillColumns({2, 3, 4});
            break;
        case PlaygroundEnemySetup::Indestructible:
            if (const UnitTypeConfig* large = Content(enemyIndestructible)) {
                // Steps by the width of the large form and stops before one would stick out. On a
                // board 7 wide they go to columns 0, 2 and 4, and column 6 stays empty.
                for (int x = 0; x + 2 <= size.x; x += 2) {
                    PlaceEnemy(board, *large, {x, 0}, UnitForm::Large2x2, std::nullopt);
                }
            }
            break;
        case PlaygroundEnemySetup::SpacedColumns:
            fillColumns({1, 3, 5});
            break;
        case PlaygroundEnemySetup::Random:
            for (int x = 0; x <= 6; ++x) {
                for (int y = 0; y <= lastRow; ++y) {
                    // Range(0, 3) gives 0, 1 or 2, so each cell is filled with a chance of one in
                    // three. Over 7 columns and 7 rows that makes about 16 enemies of 49 cells.
                    if (engine::Random::Range(0, 3) == 0) {
                        PlaceEnemy(board, enemy, {x, y}, UnitForm::Invalid, stats);
                    }
                }
            }
            break;
        case PlaygroundEnemySetup::Large:
            PlaceEnemy(board, enemy, {3, 2}, UnitForm::Large2x2, stats);
            break;
    }
}

}  // namespace grix
