/*
 * Keeps one table of maker functions for each of four kinds of battle object, with a Create method
 * that reads it. The tables are filled during construction and the Create methods are const, so
 * lookups leave the factory unchanged. The caller owns the view it receives and must expect null.
 */
#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "battle/board/CoordinateConverter.h"
#include "engine/scene/SceneFwd.h"

namespace grix {

class BoardView;
// Incomplete here, so code that destroys a returned unique_ptr has to include the full definition
// of IAttackView.
class IAttackView;
class IBuff;
class ISkillMover;
class ITileEffect;
class SkillBehavior;
struct BuffDefinition;
struct SkillProperties;
struct TileEffectDefinition;

/// Makes the view of a mover, skill behaviour, buff or tile effect from its exact run-time type; a type without a
/// view gets none.
class SkillViewFactory {
public:
    using TargeterFactory = std::function<std::unique_ptr<IAttackView>(ISkillMover&, const SkillProperties&, Node*)>;
    using BehaviorFactory = std::function<std::unique_ptr<IAttackView>(SkillBehavior&, const SkillProperties&, Node*)>;
    using BuffFactory = std::function<std::unique_ptr<IAttackView>(const BuffDefinition&, IBuff&)>;
    using TileEffectFactory =
        std::function<std::unique_ptr<IAttackView>(const TileEffectDefinition&, ITileEffect&, BoardView&)>;

    // Copies the converter but keeps references to both board views, which must outlive the
    // factory.
    SkillViewFactory(const CoordinateConverter& coordinateConverter, BoardView& playerBoardView,
                     BoardView& enemyBoardView);

    // Accepts a null mover. When the result is null the root was passed to no view and stays with
    // the caller.
    std::unique_ptr<IAttackView> CreateSkillTargeterView(ISkillMover* mover, const SkillProperties& skillProperties,
                                                         Node* effectRoot) const;
    std::unique_ptr<IAttackView> CreateSkillBehaviorView(SkillBehavior& behavior,
                                                         const SkillProperties& skillProperties,
                                                         Node* effectRoot) const;
    std::unique_ptr<IAttackView> CreateBuffView(const BuffDefinition& definition, IBuff& buff) const;
    std::unique_ptr<IAttackView> CreateTileEffectView(const TileEffectDefinition& definition, ITileEffect& tileEffect,
                                                      BoardView& boardView) const;

private:
    CoordinateConverter coordinateConverter;
    BoardView& playerBoardView;
    BoardView& enemyBoardView;
    std::unordered_map<std::type_index, TargeterFactory> targeterMap;
    std::unordered_map<std::type_index, BehaviorFactory> behaviorMap;
    std::unordered_map<std::type_index, BuffFactory> buffMap;
    std::unordered_map<std::type_index, TileEffectFactory> tileEffectMap;
};

}  // namespace grix
