#pragma once

#include <memory>
#include <vector>

#include "base/Tracked.h"
#include "battle/board/CoordinateConverter.h"
#include "presentation/battle/attacks/SkillViewFactory.h"

namespace grix {

class BoardView;
class IAttackView;
class IBuff;
class ITileEffect;
class Skill;
class SkillHelper;
struct BuffDefinition;
struct TileEffectDefinition;

/// Listens for the skills, buffs and tile effects that the battle creates and keeps a view for each that has one, in
/// one list per side, stepped every frame and at each start of turn of its side.
class AttackViews : public Tracked {
public:
    /// Follows the skill system of the battle, `gameLogic.skillHelper`.
    AttackViews(const CoordinateConverter& coordinateConverter, SkillHelper& skillHelper, BoardView& playerBoardView,
                BoardView& enemyBoardView);
    AttackViews(const AttackViews&) = delete;
    AttackViews& operator=(const AttackViews&) = delete;
    ~AttackViews();

    void OnSkillCreated(Skill& skill, Side boardSide);
    void OnBuffCreated(const BuffDefinition& definition, IBuff& buff, Side boardSide);
    void OnTileEffectCreated(const TileEffectDefinition& definition, ITileEffect& tileEffect, Side boardSide);

    /// Every frame: the enemy's views first, then the player's; finished views are destroyed and dropped.
    void Update();
    void OnStartTurn(Side side, int turn);
    /// Destroys every view and stops listening.
    void Destroy();

    const std::vector<std::unique_ptr<IAttackView>>& GetViews(Side side) const {
        return side == Side::Player ? playerViews : enemyViews;
    }

private:
    std::vector<std::unique_ptr<IAttackView>>& ViewsOf(Side side) {
        return side == Side::Player ? playerViews : enemyViews;
    }

    CoordinateConverter coordinateConverter;
    SkillHelper& skillHelper;
    BoardView& playerBoardView;
    BoardView& enemyBoardView;
    SkillViewFactory factory;
    std::vector<std::unique_ptr<IAttackView>> enemyViews;
    std::vector<std::unique_ptr<IAttackView>> playerViews;
    bool destroyed = false;
};

}  // namespace grix
