/*
 * Shows and takes down a help that lights the last movable unit of each column and explains an
 * invalid move in a popup. Show collects the units, lifts their views out of the vignette,
 * highlights their tiles and opens the popup. Hide undoes this using the stored units, views and
 * highlight id, so it relies on what Show left behind.
 */
#include "presentation/battle/tutorial/DynamicMoveTutorial.h"

#include "base/Archive.h"
#include "battle/board/Board.h"
#include "battle/definitions/TileHighlightConfig.h"
#include "battle/flow/ViewEvents.h"
#include "battle/units/Unit.h"
#include "core/engine/RenderUtil.h"
#include "engine/scene/Node.h"
#include "presentation/battle/GameViews.h"
#include "presentation/battle/units/UnitView.h"
#include "presentation/tutorial/TutorialPopup.h"

namespace grix {

DynamicMoveTutorial::DynamicMoveTutorial() = default;
DynamicMoveTutorial::~DynamicMoveTutorial() = default;

void DynamicMoveTutorial::Describe(Archive& archive) {
    GRIX_FIELDS(archive, circles, tutorialPopupBlueprint, dialogPosition, unitsBehindMessage,
                unitsBehindReinforceMessage, attackingUnitMessage, attackingUnitReinforceMessage, reinforceMessage);
}

// Scans each column from its highest y down and stops at the first unit, then filters that one
// alone. With units at y 0 to 2, only the one at y 2 is considered; if it is a wall or charging,
// the column adds nothing, whatever stands at y 0 and 1.
std::vector<Unit*> DynamicMoveTutorial::GetUnits(const Board& board) {
    std::vector<Unit*> found;
    const Vector2i size = board.size();
    for (int x = 0; x < size.x; ++x) {
        Unit* last = nullptr;
        for (int y = size.y - 1; y >= 0 && last == nullptr; --y) {
            last = board.GetUnit(x, y);
        }
        if (last != nullptr && last->IsSortable() && !last->IsChargingAttack() && !last->IsWall()) {
            found.push_back(last);
        }
    }
    return found;
}

// Having no movable unit outranks the other two flags, so reinforceMessage is returned even for an
// attacking unit.
const std::string& DynamicMoveTutorial::ChooseMessage(bool foundUnits, bool canReinforce, bool isAttackingUnit) const {
    if (!foundUnits) {
        return reinforceMessage;
    }
    if (isAttackingUnit) {
        return canReinforce ? attackingUnitReinforceMessage : attackingUnitMessage;
    }
    return canReinforce ? unitsBehindReinforceMessage : unitsBehindMessage;
}

void DynamicMoveTutorial::Show(Board& board, GameViews* views, bool canReinforce, bool isAttackingUnit,
                               Node* tutorialRoot, const MenuSetup* setup, HeroGearManager* gearManager) {
    gameViews = views;
    menuSetup = setup;
    heroGearManager = gearManager;
    units = GetUnits(board);
    if (Node* group = circles.Get()) {
        for (Node* child : group->Children()) {
            child->SetActive(false);
        }
    }
    std::vector<TileHighlightConfig> tiles;
    for (Unit* unit : units) {
        tiles.push_back({unit->GetPosition(), true});
        if (gameViews != nullptr) {
            if (UnitView* view = gameViews->GetUnitView(unit)) {
                view->SetIgnoreVignette(true, true);
            }
        }
    }
    if (gameViews != nullptr) {
        gameViews->SetVignetteHighlightEnabled(true);
    }
    // Hide removes the highlight by this same id, so both calls must keep using it.
    ViewEvents::AddTileHighlight(UnitElement::NONE, tiles, Side::Player, true, id);

    dialog = Dialog(ChooseMessage(!units.empty(), canReinforce, isAttackingUnit), dialogPosition, false);
    if (auto* popup = RenderUtil::InstantiateBlueprint<TutorialPopup>(tutorialPopupBlueprint.Get(), tutorialRoot)) {
        popup->Init(dialog, menuSetup, heroGearManager, nullptr, MetaTutorial::StingerPosition::None, nullptr);
        popup->Show({});
        tutorialPopup = popup;
    }
}

void DynamicMoveTutorial::Hide() {
    if (TutorialPopup* popup = tutorialPopup.Get()) {
        popup->Hide();
        // The delayed destruction leaves the popup time to finish what its Hide starts.
        popup->GetNode().Destroy(2);
    }
    if (gameViews != nullptr) {
        gameViews->SetVignetteHighlightEnabled(false);
    }
    ViewEvents::RemoveTileHighlight(id, 0);
    GetNode().Destroy();
    if (gameViews != nullptr) {
        for (Unit* unit : units) {
            if (UnitView* view = gameViews->GetUnitView(unit)) {
                view->SetIgnoreVignette(false, false);
            }
        }
    }
}

// Drops the popup and this node without the delay; unlike Hide it leaves the tile highlight, the
// vignette and the unit views as they are.
void DynamicMoveTutorial::Destroy() {
    if (TutorialPopup* popup = tutorialPopup.Get()) {
        popup->GetNode().Destroy();
    }
    GetNode().Destroy();
}

}  // namespace grix
