/*
 * Turns a grid into rows of characters with legends, and back. Describe transfers and checks the
 * sizes first, then a temporary GridDrawing does the rest: on writing it fills its own rows and
 * legends from the grid before the fields are transferred, and on reading it fills the grid from
 * them afterwards. Cells have one legend while waves and reinforcements share another, so a
 * character can mean one thing among cells and another among units.
 */
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/definitions/UnitType.h"
#include "battle/definitions/levels/GridDefinition.h"

// The stored form of a GridDefinition: cells and waves as rows of characters, each with a legend.
namespace grix {

namespace {

constexpr int kMaxGridSide = 64;
constexpr char kNothing = '.';
// A new legend entry takes the next character from the left. The dot is absent because it stands
// for nothing.
constexpr std::string_view kSymbols =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!$%&()*+,-/:;<=>?@[]^_{|}~#";

using Rows = std::vector<std::string>;

/// A placement, or only its unit type when all else is as usual.
struct DrawnItem : WaveItem {
    void DescribeValue(Archive& archive) {
        // While reading, the members are not filled yet, so the kind of the stored value decides.
        // While writing, an item equal to one with nothing but its type set is stored as the type
        // alone.
        const bool typeOnly = archive.IsReading() ? archive.CurrentKind() == Archive::Kind::Text
                                                  : *this == DrawnItem{{.unitType = unitType}};
        if (typeOnly) {
            archive.Value(unitType);
        } else {
            archive.Value(static_cast<WaveItem&>(*this));
        }
    }

    bool operator==(const DrawnItem&) const = default;
};

struct DrawnWaveRecord {
    Rows rows;
    int spawnRandomUnits = 0;

    void Describe(Archive& archive) { GRIX_FIELDS(archive, rows, spawnRandomUnits); }
};

/// A wave, or only its rows when it has no random units.
struct DrawnWave : DrawnWaveRecord {
    void DescribeValue(Archive& archive) {
        // With spawnRandomUnits at 3, the rows go into a record, since a bare list has no place
        // for the number.
        if (archive.IsReading() ? archive.CurrentKind() == Archive::Kind::List : spawnRandomUnits == 0) {
            archive.Value(rows);
        } else {
            archive.Value(static_cast<DrawnWaveRecord&>(*this));
        }
    }
};

template <class T>
using Legend = OrderedMap<std::string, T>;

/// The symbols that every drawing of cells knows, unless its own legend gives them another meaning.
const Legend<GridSlotDefinition>& StandardCells() {
    static const Legend<GridSlotDefinition> cells = {{"#", {.isVoid = true}}, {"x", {.isBlockerVoid = true}}};
    return cells;
}

/// Draws and reads the rows of one grid.
class GridDrawing {
public:
    GridDrawing(GridDefinition& grid, Archive& archive) : grid(grid), archive(archive) {}

    void Transfer() {
        if (archive.IsWriting()) {
            Draw();
        }
        GRIX_FIELDS(archive, cells, cellLegend, legend, waves, reinforcements);
        if (archive.IsReading()) {
            Read();
        }
    }

private:
    void Draw() {
        cells = DrawRows([this](int x, int y) {
            const GridSlotDefinition& slot = grid.GetSlot(x, y);
            return slot == GridSlotDefinition() ? kNothing : SymbolOf(slot, cellLegend);
        });
        waves = DrawWaves(grid.waves);
        reinforcements = DrawWaves(grid.reinforcements);
    }

    std::vector<DrawnWave> DrawWaves(const std::vector<Wave>& list) {
        std::vector<DrawnWave> drawn;
        for (const Wave& wave : list) {
            Rows rows = DrawRows([&](int x, int y) {
                const std::shared_ptr<WaveItem> item = wave.GetUnit(x, y);
                return item == nullptr ? kNothing : SymbolOf(DrawnItem{*item}, legend);
            });
            drawn.push_back({{std::move(rows), wave.spawnRandomUnits}});
        }
        return drawn;
    }

    Rows DrawRows(auto symbolAt) const {
        Rows rows(grid.sizeY);
        for (int y = 0; y < grid.sizeY; ++y) {
            for (int x = 0; x < grid.sizeX; ++x) {
                rows[y] += symbolAt(x, y);
            }
        }
        // Drops only whole blank rows at the end. Of the rows "....", "a...", "....", "....", the
        // first two remain; the blank first row must stay, as a row's position is its y.
        while (!rows.empty() && rows.back().find_first_not_of(kNothing) == std::string::npos) {
            rows.pop_back();
        }
        return rows;
    }

    /// Adds the value to the legend when it is new.
    template <class T>
    char SymbolOf(const T& value, Legend<T>& symbols) const {
        for (const auto& [symbol, known] : symbols) {
            if (known == value) {
                return symbol.front();
            }
        }
        if (symbols.size() == kSymbols.size()) {
            archive.Fail("the grid has more kinds of things than there are symbols");
        }

        // While drawing, entries are added only here, so the size of the legend is the position of
        // the next unused character: the first value gets a, the second b.
        const char symbol = kSymbols[symbols.size()];
        symbols.emplace(std::string(1, symbol), value);
        return symbol;
    }

    void Read() {
        // Comes after the transfer, so that the level's own entries for # or x are already there
        // and keep their meaning.
        for (const auto& standard : StandardCells()) {
            cellLegend.insert(standard);
        }
        // Needs the sizes just read. Cells that no row draws stay plain.
        grid.InitGrid();
        ReadRows(cells, cellLegend,
                 [this](int x, int y, const GridSlotDefinition& slot) { grid.GetSlot(x, y) = slot; });

        grid.waves = ReadWaves(waves);
        grid.reinforcements = ReadWaves(reinforcements);
    }

    std::vector<Wave> ReadWaves(const std::vector<DrawnWave>& drawnWaves) const {
        std::vector<Wave> list;
        for (const DrawnWave& drawn : drawnWaves) {
            Wave& wave = list.emplace_back(grid.sizeX, grid.sizeY);
            wave.spawnRandomUnits = drawn.spawnRandomUnits;
            // Each placement gets a WaveItem of its own, so changing the type of one leaves others
            // with the same symbol alone.
            ReadRows(drawn.rows, legend,
                     [&](int x, int y, const WaveItem& item) { wave.SetUnit(x, y, std::make_shared<WaveItem>(item)); });
        }
        return list;
    }

    template <class T>
    void ReadRows(const Rows& rows, const Legend<T>& symbols, auto place) const {
        if (std::ssize(rows) > grid.sizeY) {
            archive.Fail(fmt::format("{} rows are drawn on a grid of {}", rows.size(), grid.sizeY));
        }

        for (int y = 0; y < std::ssize(rows); ++y) {
            const std::string& row = rows[y];
            if (std::ssize(row) > grid.sizeX) {
                archive.Fail(fmt::format("the row \"{}\" is wider than the grid of {}", row, grid.sizeX));
            }
            for (int x = 0; x < std::ssize(row); ++x) {
                // The legend is asked first, so a dot counts as nothing only when the legend has
                // no entry for it. With the usual legend, the row "..S" at y = 1 places one value,
                // at x = 2.
                if (const T* value = symbols.Find(row.substr(x, 1))) {
                    place(x, y, *value);
                } else if (row[x] != kNothing) {
                    archive.Fail(fmt::format("the legend lacks the '{}' of the row \"{}\"", row[x], row));
                }
            }
        }
    }

    GridDefinition& grid;
    Archive& archive;
    Rows cells;
    Legend<GridSlotDefinition> cellLegend;
    Legend<DrawnItem> legend;
    std::vector<DrawnWave> waves;
    std::vector<DrawnWave> reinforcements;
};

}  // namespace

void GridDefinition::Describe(Archive& archive) {
    GRIX_FIELDS(archive, sizeX, sizeY);
    // Checked before the sizes are used to make slots, and on writing too. The largest grid has 64
    // * 64 = 4096 cells.
    if (sizeX < 1 || sizeY < 1 || sizeX > kMaxGridSide || sizeY > kMaxGridSide) {
        archive.Fail(fmt::format("a grid has from 1 to {} columns and rows", kMaxGridSide));
    }
    GridDrawing(*this, archive).Transfer();
}

}  // namespace grix
