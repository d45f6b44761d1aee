/*
 * Fills a wave with random units, one at a time. `GenerateRandomWave` makes a `Generation`, which
 * holds the state of that one wave: it sets up the match rules and the column weights, then picks
 * a cell, looks for a unit that may stand there, and accepts it. Units that pass a match test are
 * sketched into a match grid, so that later tests see them although the board does not hold them
 * yet. The finders and the type picker belong to the generator and serve wave after wave.
 */
#include "battle/spawning/WaveGenerator.h"

#include <algorithm>

#include "battle/board/Board.h"
#include "battle/definitions/GameLogicConfig.h"
#include "battle/definitions/TweakValues.h"
#include "battle/definitions/UnitRules.h"
#include "battle/definitions/UnitType.h"
#include "battle/definitions/levels/Level.h"
#include "battle/flow/BattleConfig.h"
#include "battle/matching/AttackMatchTypes.h"
#include "battle/matching/MergeMatchTypes.h"
#include "battle/matching/RowMatchTypes.h"
#include "battle/spawning/AllowedMatches.h"
#include "content/GameConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/logging/GrixLogger.h"

namespace grix {

namespace {

/// A try is a cell for which no unit was found in that many attempts.
constexpr int kAttemptsPerCell = 5;
// Counted over the whole wave, not for one cell, so at most 40 times 5 picks are wasted before it
// gives up.
constexpr int kMaxTries = 40;
constexpr int kTriesWorthLogging = 16;

/// A kind level arranges this many last units of a wave into pairs.
constexpr int kNumHelpfulUnits = 3;
constexpr int kMaxPicksBesidePair = 300;
constexpr int kMaxPicksBehindFrontRow = 100;

/// A forced element is wished for once it must make up more than this percentage of the units left.
constexpr int kForcingThreshold = 40;
/// The chance of that wish rises from this, at the threshold, to 100.
constexpr int kLowestForcingChance = 30;

bool Intersects(Vector2i anchor1, Vector2i size1, Vector2i anchor2, Vector2i size2) {
    const Vector2i end1 = anchor1 + size1;
    const Vector2i end2 = anchor2 + size2;
    // Ends are exclusive, so units that only touch do not overlap: one of 1x2 at row 0 ends at 2,
    // and 2 < 2 fails for a neighbour that starts there.
    return anchor2.x < end1.x && anchor1.x < end2.x && anchor2.y < end1.y && anchor1.y < end2.y;
}

// Compares whole footprints, so that a large item also blocks the cells behind and beside its
// anchor.
bool OverlapsItem(const Wave& wave, Vector2i anchor, Vector2i size) {
    for (int x = 0; x < wave.sizeX; ++x) {
        for (int y = 0; y < wave.sizeY; ++y) {
            const std::shared_ptr<WaveItem> item = wave.GetUnit(x, y);
            if (item != nullptr && item->unitType != nullptr &&
                Intersects(anchor, size, {x, y}, UnitCalculator::GetSpawnSize(*item->unitType))) {
                return true;
            }
        }
    }
    return false;
}

/// Writes a unit that is not on the board yet into a match grid; `Invalid` takes it out again.
void Sketch(MatchUnit& cell, UnitElement element, UnitForm form) {
    cell.canMatch = form != UnitForm::Invalid;
    cell.element = element;
    cell.form = form;
}

}  // namespace

/// The making of one wave.
class WaveGenerator::Generation {
public:
    // Whether the level helps is settled here, before any unit is added to the wave; a wave that
    // comes with items gets no help. `allowed` takes its measures from `matchGrid`, which
    // therefore has to be declared before it.
    Generation(WaveGenerator& generator, Board& board, Wave& wave, bool requireStable, UnitElement preferElement)
        : generator(generator),
          config(generator.gameLogicConfig),
          board(board),
          wave(wave),
          requireStable(requireStable),
          helpful(generator.battleConfig.level->data.kindReinforceColums && wave.IsEmpty()),
          preferElement(preferElement),
          matchGrid(board.unitGrid),
          allowed(matchGrid),
          columns(board.size().x) {}

    void GenerateRandomWave2(int numUnitsToSpawn) {
        SetupMatchRules();
        const int numSpawnable = SetupSpawnWeights();
        // Has to come before the share is calculated, which reads these weights.
        generator.unitTypePicker.SetRandomUnitTypeWeights(board);
        const PrioritizedSpawns prioritized =
            generator.unitTypePicker.CalculatePrioritizedSpawns(board, numUnitsToSpawn);
        forced = prioritized;
        remaining = numUnitsToSpawn;

        int placed = 0;
        int tries = 0;
        // The wave can end up with fewer units than asked for: when the cells run out or too many
        // tries fail. `GetForcedWish` divides by `remaining`, which this condition keeps above 0.
        while (remaining > 0 && placed < numSpawnable && tries < kMaxTries) {
            const Vector2i cell = PickCell();
            if (const UnitTypeConfig* unit = PickUnit(cell)) {
                Accept(*unit, cell);
                ++placed;
            } else {
                ++tries;
            }
        }

        if (forced.count > 0) {
            GrixLogger::LogWarning("Prioritized unspawned: {0} / {1}", forced.count, prioritized.count);
        }
        if (tries >= kMaxTries) {
            GrixLogger::LogDebug("trycount for stable OVER MAX COUNT({}) - BAILING", tries);
        } else if (tries >= kTriesWorthLogging) {
            GrixLogger::LogDebug("trycount for stable OVER FIFTEEN ({})", tries);
        }
    }

private:
    struct Column {
        int firstRow = 0;
        int weight = 0;
    };

    // Setting up

    void SetupMatchRules() {
        // The given items go in first, so that matches they make with the board count as standing
        // already. Everything allowed is then collected before the first random unit is sketched.
        SketchGivenItems();
        allowRows = generator.onlyRowsFinder.HasMatches(matchGrid, MatchFinder::kWholeGrid);

        if (requireStable || config.usePreparedMatchCorrectElementChance) {
            allowed.AddExistingMatchesToAllowed(matchGrid, generator.matchFinder);
            // A stable wave may keep the matches that stand, but may not complete one that the
            // player has prepared.
            if (!requireStable) {
                allowed.AddPreparedMatchesToAllowed(matchGrid);
            }
        }
    }

    void SketchGivenItems() {
        for (int x = 0; x < board.size().x; ++x) {
            for (int y = 0; y < board.size().y; ++y) {
                const std::shared_ptr<WaveItem> item = wave.GetUnit(x, y);
                if (item == nullptr || item->unitType == nullptr) {
                    continue;
                }
                if (const UnitTypeConfig* type = generator.gameConfig.GetUnit(item->unitType->data.id)) {
                    Sketch(matchGrid.At({x, y}), type->element, item->GetUnitFormToSpawn());
                }
            }
        }
    }

    /// Gives the number of cells that can take a unit.
    int SetupSpawnWeights() {
        const int height = board.size().y;
        int numSpawnable = 0;

        for (int x = 0; x < board.size().x; ++x) {
            Column& column = columns[x];
            // Stays like this for a full column, whose weight remains 0.
            column.firstRow = height - 1;
            // From back to front, so that the last hit leaves the foremost free row.
            for (int y = height - 1; y >= 0; --y) {
                // Looks at the board alone; cells taken by items of the wave are passed over
                // later, in `FindFirstSpawnableY`.
                if (CanSpawnUnit({x, y}, board, nullptr)) {
                    column.firstRow = y;
                    column.weight += generator.GetWeight(y, height);
                    ++numSpawnable;
                }
            }
            totalWeight += column.weight;
        }
        return numSpawnable;
    }

    // Choosing a cell

    int PickRandomColumn() {
        // With column weights 22, 0 and 12, tickets 0 to 21 give the first column and 22 to 33 the
        // third. A column of weight 0 never passes the ticket. This needs `totalWeight` to equal
        // the sum of the columns, which `Accept` maintains.
        const int ticket = board.GetGameRandom().Next(totalWeight);
        int runningWeight = 0;
        for (int x = 0; x < board.size().x; ++x) {
            runningWeight += columns[x].weight;
            if (runningWeight > ticket) {
                return x;
            }
        }

        GrixLogger::LogError("PickRandomColumn Failed");
        return board.size().x - 1;
    }

    std::optional<int> FindFirstSpawnableY(int x) const {
        // Starts where `Accept` left off, behind the last unit placed in this column.
        for (int y = columns[x].firstRow; y < board.size().y; ++y) {
            if (CanSpawnUnit({x, y}, board, &wave)) {
                return y;
            }
        }
        return std::nullopt;
    }

    int GetFirstSpawnableY(int x) const {
        const std::optional<int> y = FindFirstSpawnableY(x);
        if (!y) {
            GrixLogger::LogError("GetFirstSpawnableY Failed");
        }
        return y.value_or(board.size().y - 1);
    }

    /// The cell that a unit is to go to in a column that was picked.
    Vector2i NextCellIn(int x) const { return {x, GetFirstSpawnableY(x)}; }

    /// The same while only looking the columns over, where a full one is no error.
    Vector2i PeekCellIn(int x) const { return {x, FindFirstSpawnableY(x).value_or(board.size().y - 1)}; }

    /// The element of the matchable unit that many rows in front of the cell.
    std::optional<UnitElement> ElementInFrontOf(Vector2i cell, int rows = 1) const {
        const MatchUnit& unit = matchGrid.GetUnit(cell.x, cell.y - rows);
        return unit.canMatch ? std::optional(unit.element) : std::nullopt;
    }

    bool IsBehindPair(Vector2i cell) const {
        const std::optional<UnitElement> element = ElementInFrontOf(cell);
        // Without the first check, two cells that hold no matchable unit would compare equal and
        // pass as a pair.
        return element && element == ElementInFrontOf(cell, 2);
    }

    /// The first column, from the left, whose next cell passes the test.
    template <class Test>
    std::optional<Vector2i> FindNextCell(Test test) const {
        for (int x = 0; x < board.size().x; ++x) {
            if (const Vector2i cell = PeekCellIn(x); test(cell)) {
                return cell;
            }
        }
        return std::nullopt;
    }

    Vector2i PickCell() {
        // Drawn for a kind level too, where it is the depth to level against and the fallback when
        // no better cell is found.
        const Vector2i picked = NextCellIn(PickRandomColumn());
        return helpful ? PickKindCell(picked) : picked;
    }

    /// A kind level first levels the columns, and ends with a pair and a third unit to move onto it.
    Vector2i PickKindCell(Vector2i picked) {
        if (remaining > kNumHelpfulUnits) {
            // With a picked row of 4, a column whose next cell is in row 2 is filled first, while
            // one in row 3 is close enough.
            return FindNextCell([&](Vector2i cell) { return picked.y - cell.y > 1; }).value_or(picked);
        }

        if (const auto behindPair = FindNextCell([this](Vector2i cell) { return IsBehindPair(cell); })) {
            if (remaining == 1) {
                // The last unit should have the element of the pair, so that the player can move
                // it there.
                preferElement = *ElementInFrontOf(*behindPair);
            }
            return PickCellBesidePair(behindPair->x, picked);
        }
        // Until the last unit, a place behind another one is wanted, since `GetWish` then asks for
        // the element in front and a pair comes about.
        return remaining == 1 ? PickCellThatMakesPair(picked) : PickCellBehindFrontRow(picked);
    }

    /// Leaves the pair open, and makes no match by itself.
    Vector2i PickCellBesidePair(int pairColumn, Vector2i cell) {
        // The limit ends the search when the pair's column is the only one with weight left, or
        // when each other cell would match.
        for (int picksLeft = kMaxPicksBesidePair; picksLeft > 0; --picksLeft) {
            const int x = PickRandomColumn();
            if (x == pairColumn) {
                continue;
            }

            cell = NextCellIn(x);
            // The very last pick is taken even if it would match; `PickUnit` still tests the unit
            // that goes there.
            if (!generator.matchFinder.WillMatchBecauseAdd(matchGrid, cell, preferElement) || picksLeft == 1) {
                return cell;
            }
        }
        return {pairColumn, cell.y};
    }

    /// Looks for two columns that end in one element; the last unit then doubles it in the first of them.
    Vector2i PickCellThatMakesPair(Vector2i picked) {
        const auto hasTwin = [this](Vector2i cell) {
            const std::optional<UnitElement> element = ElementInFrontOf(cell);
            return element && FindNextCell([&](Vector2i other) {
                       // A column must not count as its own twin.
                       return other.x != cell.x && ElementInFrontOf(other) == element;
                   });
        };

        const std::optional<Vector2i> cell = FindNextCell(hasTwin);
        if (cell) {
            preferElement = *ElementInFrontOf(*cell);
        }
        return cell.value_or(picked);
    }

    Vector2i PickCellBehindFrontRow(Vector2i cell) {
        // On an empty board each column starts in row 0; the limit then lets the unit go to the
        // front row after all.
        for (int pick = 0; pick < kMaxPicksBehindFrontRow && cell.y == 0; ++pick) {
            cell = NextCellIn(PickRandomColumn());
        }
        return cell;
    }

    // Choosing its unit

    const UnitTypeConfig* PickUnit(Vector2i cell) {
        std::vector<UnitElement> banned;
        for (int attempt = 0; attempt < kAttemptsPerCell; ++attempt) {
            const UnitTypeConfig* unit = generator.unitTypePicker.GetRandomUnitType(board, banned, GetWish(cell));
            if (unit == nullptr) {
                continue;
            }

            const UnitType& asset = Required(unit->GetUnitAsset(), "a unit in play has its designed asset");
            // Has to come before the match test, because a unit that passes that test stays
            // sketched in the match grid. A unit that is too large does not get its element
            // banned, as a smaller one of that element may still fit.
            if (!CanFitUnit(cell, UnitCalculator::GetSpawnSize(asset), board, &wave)) {
                continue;
            }
            if (PassesMatchTest(cell, unit->element, asset.data.startingForm)) {
                return unit;
            }
            // The next attempt looks for another element. If all are banned the picker returns a
            // banned one, which is put through the same test here.
            banned.push_back(unit->element);
        }
        return nullptr;
    }

    ElementWish GetWish(Vector2i cell) const {
        // The order of these cases is their rank: completing a prepared match, then a preferred
        // element at full chance, then the forced share.
        if (CompletesPreparedMatch(cell)) {
            return {allowed.GetElement(cell), config.preparedMatchCorrectElementChance};
        }
        if (preferElement != UnitElement::NONE) {
            return {preferElement};
        }

        ElementWish wish = GetForcedWish();
        if (helpful && remaining <= kNumHelpfulUnits) {
            if (IsBehindPair(cell)) {
                GrixLogger::LogWarning("helpful spawning trouble");
            } else {
                // Only the element is replaced; the chance stays that of the forced wish, or 100
                // when nothing is forced. With no matchable unit in front, the forced element
                // stays.
                wish.element = ElementInFrontOf(cell).value_or(wish.element);
            }
        }
        return wish;
    }

    ElementWish GetForcedWish() const {
        // With 3 forced units among 5 left this is 60.
        const int percent = forced.count * 100 / remaining;
        if (percent <= kForcingThreshold) {
            return {};
        }

        // For 60 percent the rise is 20 * 70 / 60 = 23, and the chance 53. When more are missing
        // than there are units left, as with 3 of 2, the chance goes above 100, which the picker
        // takes as certain.
        const int rise = (percent - kForcingThreshold) * (100 - kLowestForcingChance) / (100 - kForcingThreshold);
        return {forced.element, kLowestForcingChance + rise};
    }

    // An element that was asked for comes before a prepared match. A stable wave is left out,
    // since it allows only the matches that stood before.
    bool CompletesPreparedMatch(Vector2i cell) const {
        return config.usePreparedMatchCorrectElementChance && !requireStable && !helpful &&
               preferElement == UnitElement::NONE && allowed.GetElement(cell) != UnitElement::NONE;
    }

    /// A unit that passes a test stays on the match grid.
    bool PassesMatchTest(Vector2i cell, UnitElement element, UnitForm form) {
        const bool strict = requireStable || config.onlyAllowPreparedReinforceMatches;
        // In this mode only new rows are unwanted, and with a row standing there is nothing left
        // to test.
        if (!strict && allowRows) {
            return true;
        }

        Sketch(matchGrid.At(cell), element, form);
        MatchFinder& finder = strict ? generator.matchFinder : generator.onlyRowsFinder;
        // Allowed matches are tolerated only under the strict rules; otherwise any row that is
        // found refuses the unit.
        const auto isTolerated = [&](const Match& match) { return strict && allowed.Allows(match); };
        // Also true when no match is found at all.
        if (std::ranges::all_of(finder.FindMatches(matchGrid, cell.x), isTolerated)) {
            return true;
        }

        if (strict && CompletesPreparedMatch(cell)) {
            GrixLogger::LogWarning(
                "using a preferred color for prepared match, but still it results in a not allowed match?");
        }
        // A refused unit left in the grid would spoil the tests of the units after it.
        Sketch(matchGrid.At(cell), UnitElement::NONE, UnitForm::Invalid);
        return false;
    }

    void Accept(const UnitTypeConfig& unit, Vector2i cell) {
        const UnitType* asset = unit.GetUnitAsset();
        wave.SetUnit(cell.x, cell.y, std::make_shared<WaveItem>(WaveItem{.unitType = asset}));

        const int height = board.size().y;
        Column& column = columns[cell.x];
        // The column goes on behind the whole unit: one that is 2 rows deep and placed in row 2
        // makes it start at row 4.
        column.firstRow = cell.y + UnitCalculator::GetSpawnSize(*asset).y;
        // Takes off the weight of the anchor cell, or all that is left once the column is full, so
        // that a full column cannot be picked again. The total has to shrink by the same amount.
        const int weightUsed = column.firstRow < height ? generator.GetWeight(cell.y, height) : column.weight;
        column.weight -= weightUsed;
        totalWeight -= weightUsed;

        --remaining;
        if (unit.element == forced.element) {
            // Falls below 0 when more than the share is placed; the percentage is then negative
            // and forces nothing.
            --forced.count;
        }
    }

    WaveGenerator& generator;
    const GameLogicConfig& config;
    Board& board;
    Wave& wave;
    const bool requireStable;
    /// The level is kind, and the wave is all generated.
    const bool helpful;
    // `NONE` for no preference. Comes from the caller, and a kind level sets it for the last unit.
    UnitElement preferElement;

    /// The board, and the units of the wave that have been through a match test.
    MatchGrid matchGrid;
    // Filled during the setup and only read afterwards. Without strict or prepared rules it stays
    // empty and allows no cell.
    AllowedMatches allowed;
    /// A row stands on the board already, so one more does no harm.
    bool allowRows = false;

    std::vector<Column> columns;
    int totalWeight = 0;
    int remaining = 0;
    /// What is still missing of the forced share.
    PrioritizedSpawns forced;
};

// `matchFinder` gets only the kinds of match that a wave may not leave behind. A kind that the
// config allows is not registered, so the strict test does not notice it.
WaveGenerator::WaveGenerator(const GameLogicConfig& gameLogicConfig, const BattleConfig& battleConfig,
                             const GameConfig& gameConfig, const TweakValues& tweakValues)
    : gameLogicConfig(gameLogicConfig),
      battleConfig(battleConfig),
      gameConfig(gameConfig),
      tweakValues(tweakValues),
      unitTypePicker(battleConfig, gameConfig) {
    if (!gameLogicConfig.allow2x2Populating) {
        matchFinder.AddMatchType<MatchType2x2>();
        matchFinder.AddMatchType<MatchTypeFuse2X2>();
    }
    if (!gameLogicConfig.allowColumnsPopulating) {
        matchFinder.AddMatchType<MatchTypeColumn>();
        matchFinder.AddMatchType<MatchTypeFuseColumn>();
    }
    if (!gameLogicConfig.allowRowsPopulating) {
        matchFinder.AddMatchType<MatchTypeRow>();
    }
    // Registered whatever the config says, since this finder is used where the strict rules are
    // off.
    onlyRowsFinder.AddMatchType<MatchTypeRow>();
}

Wave WaveGenerator::GenerateRandomWave(Board& board, int numUnitsToSpawn, bool requireStable,
                                       std::optional<Wave> intoWave, UnitElement preferElement) {
    // Items of a given wave stay where they are, and the number to spawn counts only the units
    // added to them.
    Wave wave = intoWave ? std::move(*intoWave) : Wave(board.size().x, board.size().y);
    const bool stable = requireStable || battleConfig.level->data.banReinforceMatches;
    Generation(*this, board, wave, stable, preferElement).GenerateRandomWave2(numUnitsToSpawn);
    return wave;
}

int WaveGenerator::GetWeight(int y, int maxY) const {
    // With a slot weight of 10, a row weight of 2 and 6 rows, the front row weighs 22 and the last
    // 12. Columns with more free cells, and with free cells further in front, are picked more
    // often.
    return tweakValues.slotWeight + (maxY - y) * tweakValues.yWeight;
}

bool WaveGenerator::CanSpawnUnit(Vector2i pos, const Board& board, const Wave* wave) {
    const std::optional<Vector2i> landing = board.GetFirstEmptySlotInColumnThatCanFitUnit(pos.x, nullptr, false);
    // Units enter a column from behind, so cells in front of the landing row are out of reach:
    // with a landing in row 3, rows 0 to 2 fail.
    if (!landing || landing->y > pos.y) {
        return false;
    }

    const std::shared_ptr<WaveItem> item = wave != nullptr ? wave->GetUnit(pos.x, pos.y) : nullptr;
    const bool taken = item != nullptr && item->unitType != nullptr;
    return !taken && !Required(board.unitGrid.GetSlot(pos)).definition.IsVoid();
}

bool WaveGenerator::CanFitUnit(Vector2i anchor, Vector2i size, const Board& board, const Wave* wave) {
    for (int x = anchor.x; x < anchor.x + size.x; ++x) {
        for (int y = anchor.y; y < anchor.y + size.y; ++y) {
            // The bounds are checked first, so the two lookups are made only for cells on the
            // board.
            if (!board.Contains({x, y}) || board.unitGrid.IsVoid(x, y) || board.HasUnitInSlot({x, y})) {
                return false;
            }
        }
    }
    return wave == nullptr || !OverlapsItem(*wave, anchor, size);
}

}  // namespace grix
