/*
 * Turns the creation events of the battle's skill system into views and runs each view until it
 * ends. The three handlers append to the list of the board side named in the event; the frame step
 * and the turn step then walk those lists. A view leaves its list when its own update returns
 * false, or with all the others at the final teardown, and gets its Destroy call in both cases.
 */
#include "presentation/battle/attacks/AttackViews.h"

#include "battle/skills/SkillHelper.h"
#include "presentation/battle/attacks/IAttackView.h"
#include "presentation/battle/attacks/SkillView.h"

namespace grix {

AttackViews::AttackViews(const CoordinateConverter& converter, SkillHelper& helper, BoardView& player, BoardView& enemy)
    : coordinateConverter(converter),
      skillHelper(helper),
      playerBoardView(player),
      enemyBoardView(enemy),
      factory(converter, player, enemy) {
    skillHelper.onSkillCreated.Subscribe(this, &AttackViews::OnSkillCreated);
    skillHelper.onBuffCreated.Subscribe(this, &AttackViews::OnBuffCreated);
    skillHelper.onTileEffectCreated.Subscribe(this, &AttackViews::OnTileEffectCreated);
}

AttackViews::~AttackViews() {
    Destroy();
}

void AttackViews::OnSkillCreated(Skill& skill, Side boardSide) {
    ViewsOf(boardSide).push_back(std::make_unique<SkillView>(skill, factory, coordinateConverter));
}

void AttackViews::OnBuffCreated(const BuffDefinition& definition, IBuff& buff, Side boardSide) {
    // The factory may return null for a definition without a view; nothing is stored then, so the
    // lists never hold a null entry.
    if (std::unique_ptr<IAttackView> view = factory.CreateBuffView(definition, buff)) {
        ViewsOf(boardSide).push_back(std::move(view));
    }
}

void AttackViews::OnTileEffectCreated(const TileEffectDefinition& definition, ITileEffect& tileEffect, Side boardSide) {
    BoardView& boardView = boardSide == Side::Player ? playerBoardView : enemyBoardView;
    if (std::unique_ptr<IAttackView> view = factory.CreateTileEffectView(definition, tileEffect, boardView)) {
        ViewsOf(boardSide).push_back(std::move(view));
    }
}

void AttackViews::Update() {
    for (std::vector<std::unique_ptr<IAttackView>>* list : {&enemyViews, &playerViews}) {
        // A view may be added while the list is stepped; indices stay valid where iterators would not.
        for (size_t i = 0; i < list->size();) {
            if ((*list)[i]->Update()) {
                ++i;
                continue;
            }
            // Moved out before the erase, since erasing the owning entry would delete the view
            // before its Destroy could run. The index stays put because the next view slides into
            // it: with three views and the second finished, i stays 1 and meets the former third.
            const std::unique_ptr<IAttackView> finished = std::move((*list)[i]);
            list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
            finished->Destroy();
        }
    }
}

void AttackViews::OnStartTurn(Side side, int /*turn*/) {
    std::vector<std::unique_ptr<IAttackView>>& list = ViewsOf(side);
    for (size_t i = 0; i < list.size(); ++i) {
        list[i]->StepStartTurn();
    }
}

void AttackViews::Destroy() {
    // The destructor calls this again after an explicit teardown; the flag keeps that second call
    // from touching skillHelper.
    if (destroyed) {
        return;
    }
    destroyed = true;
    skillHelper.onSkillCreated.Unsubscribe(this, &AttackViews::OnSkillCreated);
    skillHelper.onBuffCreated.Unsubscribe(this, &AttackViews::OnBuffCreated);
    skillHelper.onTileEffectCreated.Unsubscribe(this, &AttackViews::OnTileEffectCreated);
    for (std::vector<std::unique_ptr<IAttackView>>* list : {&enemyViews, &playerViews}) {
        for (const std::unique_ptr<IAttackView>& view : *list) {
            view->Destroy();
        }
        // Destroyed views are dropped as well, so that nothing they listened to reaches them again.
        list->clear();
    }
}

}  // namespace grix
