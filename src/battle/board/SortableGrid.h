#pragma once

#include <concepts>
#include <span>
#include <vector>

#include "core/math/Vector2i.h"

namespace grix {

/// What the grid sorter needs to know of a piece: a live unit, or its stand-in on a match grid.
template <class Item>
concept SortableItem = requires(const Item& item) {
    // The footprint in cells, and its anchor: the covered cell with the lowest column and row.
    { item.size() } -> std::same_as<Vector2i>;
    { item.GetPosition() } -> std::same_as<Vector2i>;
    // Lower orders settle in front of higher ones.
    { item.GetSortOrder() } -> std::same_as<int>;
    { item.IsSortable() } -> std::same_as<bool>;
    // Other pieces fall past this one as if its cell were a hole.
    { item.IsFallthrough() } -> std::same_as<bool>;
};

/// One step of the sorter, tried out before it is committed: the pieces that it moves, laid over a grid that stays
/// untouched until its `Set` takes them over.
template <class Grid>
class ScratchGrid {
public:
    using Item = typename Grid::Item;

    struct Move {
        Item* item = nullptr;
        Vector2i size;
        Vector2i from;
        Vector2i to;
        /// Off the grid, between `Remove` and `SetUnit`.
        bool lifted = true;
    };

    explicit ScratchGrid(const Grid& grid) : grid(grid) {}

    /// Takes all moves back.
    void Reset() { moves.clear(); }
    std::span<const Move> GetMoves() const { return moves; }

    /// The piece that covers the cell after the moves so far.
    Item* GetItem(int x, int y) const {
        bool vacated = false;
        for (const Move& move : moves) {
            if (!move.lifted && Covers(move.to, move.size, x, y)) {
                return move.item;
            }
            vacated = vacated || Covers(move.from, move.size, x, y);
        }
        return vacated ? nullptr : grid.GetItem(x, y);
    }

    void Remove(Item& item) { MoveOf(item).lifted = true; }

    void SetUnit(Vector2i position, Item& item) {
        Move& move = MoveOf(item);
        move.to = position;
        move.lifted = false;
    }

private:
    static bool Covers(Vector2i anchor, Vector2i size, int x, int y) {
        return x >= anchor.x && x < anchor.x + size.x && y >= anchor.y && y < anchor.y + size.y;
    }

    /// A piece is known by its anchor, since on a match grid each cell of a footprint is an item of its own.
    Move& MoveOf(Item& item) {
        const Vector2i anchor = item.GetPosition();
        for (Move& move : moves) {
            if (move.from == anchor) {
                return move;
            }
        }

        Item* atAnchor = grid.GetItem(anchor.x, anchor.y);
        moves.push_back({atAnchor != nullptr ? atAnchor : &item, item.size(), anchor, anchor});
        return moves.back();
    }

    const Grid& grid;
    std::vector<Move> moves;
};

/// A grid that the sorter can settle. Its rows run from 0 to `size().y + extraRows() - 1`.
template <class Grid>
concept SortableGrid = SortableItem<typename Grid::Item> && requires(Grid& grid, const ScratchGrid<Grid>& scratch) {
    { grid.size() } -> std::same_as<Vector2i>;
    { grid.extraRows() } -> std::same_as<int>;
    // Null for an empty cell and outside the grid.
    { grid.GetItem(0, 0) } -> std::same_as<typename Grid::Item*>;
    { grid.IsVoid(0, 0) } -> std::same_as<bool>;
    grid.Set(scratch);
};

}  // namespace grix
