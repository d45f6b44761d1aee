#pragma once

#include <optional>
#include <string_view>

#include "battle/board/CoordinateConverter.h"
#include "battle/buffs/AuraBuff.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Animator;
class SpriteRenderer;
}  // namespace grix::engine

namespace grix {

class Board;
class Unit;
struct TweakValues;

/// Inside aura effect templates: sizes and places the aura's ground sprite over the cells that the aura covers.
class AuraViewComponent : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const Board& board, const Unit& sourceUnit, const CoordinateConverter& coordinateConverter,
              const AuraSize& auraSize, const TweakValues& tweakValues);
    void Activate();
    /// Its aura's view has ended: it stays where it is while it fades, and reads nothing of the battle any more,
    /// which may be gone before the effect goes back to the pool.
    void Detach();
    const Unit* GetSourceUnit() const { return sourceUnit; }

    float extraWidth = 0;
    float extraHeight = 0;
    OptionalRef<engine::SpriteRenderer> spriteRenderer;
    OptionalRef<engine::Animator> animator;
    bool debugActivate = false;

private:
    // The parameters of its animator.
    static constexpr std::string_view activateHash = "Activate";

    void OnFrame() override;
    void Place();

    const Board* board = nullptr;
    const Unit* sourceUnit = nullptr;
    std::optional<CoordinateConverter> coordinateConverter;
    std::optional<AuraSize> auraSize;
    const TweakValues* tweakValues = nullptr;
    bool isLargeUnit = false;
};

}  // namespace grix
