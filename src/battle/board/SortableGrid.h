#pragma once

#include <memory>

#include "core/math/Fix64.h"
#include "core/math/Vector2i.h"

namespace grix {

/// What the grid sorter needs to know of a piece: a live unit, or its stand-in on a match grid.
class SortableItem {
public:
    virtual ~SortableItem() = default;

    /// The footprint in cells.
    virtual Vector2i size() const = 0;
    /// The anchor: the covered cell with the lowest column and row.
    virtual Vector2i GetPosition() const = 0;
    /// Lower orders settle in front of higher ones.
    virtual int GetSortOrder() const = 0;
    virtual bool IsSortable() const = 0;
    /// Other pieces fall past this one as if its cell were a hole.
    virtual bool IsFallthrough() const = 0;
};

/// A grid that the sorter can settle. Its rows run from 0 to `size().y + extraRows() - 1`.
class SortableGrid {
public:
    virtual ~SortableGrid() = default;

    virtual Vector2i size() const = 0;
    virtual int extraRows() const = 0;
    virtual SortableItem* GetItem(int x, int y) const = 0;
    /// A scratch grid with the same occupants, on which a move is tried before `Set` commits it.
    virtual std::unique_ptr<SortableGrid> ShallowCopy() const = 0;
    /// Takes over the occupant of every cell from a scratch copy.
    virtual void Set(const SortableGrid& other) = 0;
    virtual bool IsVoid(int x, int y) const = 0;
    /// Takes the piece anchored at `position` off the grid.
    virtual void Remove(Vector2i position) = 0;
    /// Anchors `item` at `position`, shown `offset` rows further back, from where it slides into place.
    virtual void SetUnit(Vector2i position, SortableItem& item, Fix64 offset) = 0;
};

}  // namespace grix
