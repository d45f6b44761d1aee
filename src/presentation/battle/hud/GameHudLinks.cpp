#include "presentation/battle/hud/GameHudLinks.h"

#include "presentation/battle/GameViews.h"
#include "presentation/battle/board/BoardView.h"
#include "presentation/battle/board/GridView.h"

namespace grix {

const Node* GameViewsHudLink::GetPlayerGridRightLine() const {
    const BoardView* board = gameViews.GetBoardView(Side::Player);
    const GridView* grid = board != nullptr ? board->GetGridView() : nullptr;
    return grid != nullptr ? grid->GetRightLine() : nullptr;
}

}  // namespace grix
