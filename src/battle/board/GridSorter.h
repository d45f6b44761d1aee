#pragma once

namespace grix {

class MatchGrid;
class UnitGrid;

/// The gravity of a board. Pieces fall towards the front, across holes and past fall-through pieces, and one with a
/// lower sort order moves in front of one with a higher, pushing it and all behind it back. So walls end up in front of
/// charging units, and those in front of the rest.
namespace GridSorter {

/// Runs until nothing moves any more; true when anything did. Allocates nothing on a grid that has settled.
bool Sort(UnitGrid& grid);
bool Sort(MatchGrid& grid);

}  // namespace GridSorter
}  // namespace grix
