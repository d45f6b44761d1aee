#pragma once

#include <unordered_map>
#include <vector>

#include "base/Tracked.h"
#include "battle/board/CoordinateConverter.h"
#include "battle/definitions/BattleEnums.h"
#include "battle/definitions/TileHighlightConfig.h"
#include "battle/flow/ViewEvents.h"
#include "content/units/UnitElement.h"
#include "engine/scene/Ref.h"

namespace grix {

class GameViewSetup;
class TileHighlightComponent;

/// Marks cells of both boards as the battle asks through `ViewEvents`: target markers under cells that a unit is
/// about to move into, attack or resurrect; outlined, tinted highlights of cell groups; and success marks.
class TileIndicatorViews : public Tracked {
public:
    struct TileHighlight {
        int id = 0;
        std::vector<Ref<TileHighlightComponent>> components;
    };

    TileIndicatorViews(const GameViewSetup& gameViewSetup, const CoordinateConverter& coordinateConverter);
    TileIndicatorViews(const TileIndicatorViews&) = delete;
    TileIndicatorViews& operator=(const TileIndicatorViews&) = delete;
    ~TileIndicatorViews();

    void Destroy();

    void AddTarget(TargetType targetType, Vector2i point, Vector2i size, Side boardSide);
    void RemoveTarget(Vector2i point, Side boardSide);
    /// A permanent highlight is kept until `RemoveHighlight` with the id written to `resultingId`; any other fades
    /// out by itself and leaves the id alone.
    void AddHighlight(UnitElement color, const std::vector<TileHighlightConfig>& configs, Side boardSide,
                      bool permanent, int& resultingId);
    void RemoveHighlight(int id, float delay);
    void AddSuccess(UnitElement color, const std::vector<Vector2i>& points, Side boardSide, float delay);
    static void Swap(bool& a, bool& b);

    Node* GetSceneNode() const { return sceneNode.Get(); }
    const std::vector<TileHighlight>& GetTileHighlights() const { return tileHighlights; }
    /// The marker of that cell, or null.
    Node* GetTarget(Vector2i point, Side boardSide) const;

private:
    std::unordered_map<Vector2i, Ref<Node>>& HintsOf(Side side);

    OptionalRef<Node> sceneNode;
    CoordinateConverter coordinateConverter;
    const GameViewSetup& gameViewSetup;
    int counter = 0;
    std::vector<TileHighlight> tileHighlights;
    std::unordered_map<Vector2i, Ref<Node>> playerSideHints;
    std::unordered_map<Vector2i, Ref<Node>> enemySideHints;
};

}  // namespace grix
