/*
 * Looks each view up afresh on every call and keeps none, so a missing board, grid or unit view
 * comes back as null or nullopt and a later call finds the view once it exists.
 */
#include "presentation/battle/hud/GameHudLinks.h"

#include "presentation/battle/GameViews.h"
#include "presentation/battle/board/BoardView.h"
#include "presentation/battle/board/GridView.h"
#include "presentation/battle/units/UnitView.h"

namespace grix {

const Node* GameViewsHudLink::GetPlayerGridRightLine() const {
    const BoardView* board = gameViews.GetBoardView(Side::Player);
    const GridView* grid = board != nullptr ? board->GetGridView() : nullptr;
    return grid != nullptr ? grid->GetRightLine() : nullptr;
}

std::optional<Vector3> GameViewsHudLink::GetUnitPosition(const Unit& unit) const {
    UnitView* view = gameViews.GetUnitView(&unit);
    if (view == nullptr) {
        return std::nullopt;
    }
    return view->GetPosition(false);
}

}  // namespace grix
