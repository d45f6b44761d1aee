#pragma once

#include <string>
#include <vector>

namespace grix::LayoutFaults {

/// What of the texts and icons that the screen shows now is cut or misplaced, one line each, naming the element by its
/// path below its screen and giving the rectangles in the screen's pixels, from its top-left corner:
/// - a text cut short by its box;
/// - a text or an icon that a mask cuts, or that runs past the screen's edge, but for what a scroll list or a text
///   field has moved out of sight along the way it scrolls: a row scrolled half out of its list is no fault;
/// - a text or an icon that runs past the plate that holds it (the nearest sliced image around it, such as a panel, a
///   well or a card), unless its own anchors put it there, as a badge stands on a tile's corner;
/// - two of them, each in another member of one row, column or grid, that overlap.
/// What is wholly outside the screen or its masks is not seen and not looked at, nor is what a fade has hidden, what a
/// plate drawn after it covers whole (a tool tip over the row under it) or what stands turned out of the screen's
/// plane. Empty when nothing is.
std::vector<std::string> Find();

}  // namespace grix::LayoutFaults
