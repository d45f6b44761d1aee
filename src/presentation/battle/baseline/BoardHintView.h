#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/board/CoordinateConverter.h"
#include "core/assets/AssetBundleReference.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Material;
}

namespace grix {

class Board;
class BoardHints;
class GameViewSetup;
class UnitViewDefinition;
struct TweakValues;
struct UnitType;

/// The ghosts behind the enemy's back line of the units that its next waves bring: one per column, tinted by the
/// number of turns until it arrives.
class BoardHintView {
public:
    struct UnitHint {
        const UnitType* unitType = nullptr;
        OptionalRef<Node> unit;
        OptionalRef<UnitViewDefinition> unitView;
        int turn = -1;
        int size = 1;
        float previousIdleSpeed = 0;

        void Reset() { *this = UnitHint(); }
    };

    BoardHintView(const CoordinateConverter& coordinateConverter, const TweakValues& tweakValues, const Board& board,
                  const GameViewSetup& gameViewSetup, Node& parentTransform,
                  const std::vector<AssetBundleReference>& overrideUnitMaterials,
                  std::string overrideUnitHintShadowReference, Vector3 position,
                  const std::vector<AssetBundleBlueprintReference>& unitHintEffects);
    BoardHintView(const BoardHintView&) = delete;
    BoardHintView& operator=(const BoardHintView&) = delete;

    /// Once per rendered frame; nothing without hints or after the back line died.
    void Update(const BoardHints* hints);
    /// Removes every ghost for good.
    void Die();
    void Destroy() { Die(); }

    const UnitHint& GetHint(int column) const { return units.at(static_cast<size_t>(column)); }
    bool IsDead() const { return dead; }

private:
    void CreateGhost(int column, const UnitType& type, int width);
    void SetMaterialForTurn(UnitHint& hint, int turn) const;
    void AddIdleEffect(const UnitHint& hint, int turn) const;
    void KillUnit(int column);

    CoordinateConverter coordinateConverter;
    const GameViewSetup& gameViewSetup;
    const Board& board;
    std::vector<UnitHint> units;
    Ref<Node> parentTransform;
    Vector3 position;
    const TweakValues& tweakValues;
    std::vector<std::shared_ptr<engine::Material>> overrideUnitMaterials;
    std::vector<AssetBundleBlueprintReference> unitHintEffects;
    std::string overrideUnitHintShadowReference;
    bool dead = false;
    std::vector<std::string> animList;
};

}  // namespace grix
