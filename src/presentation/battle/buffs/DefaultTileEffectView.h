#pragma once

#include <string>

#include "base/Tracked.h"
#include "engine/scene/Ref.h"
#include "presentation/battle/attacks/IAttackView.h"

namespace grix::engine {
class TextMesh;
}

namespace grix {

class BoardView;
class Effects;
class ITileEffect;
class Unit;
struct TileEffectDefinition;

/// Shows an effect that lies on a cell: its start, a unit stepping in, its value, an effect at each start of turn,
/// and its removal.
class DefaultTileEffectView final : public IAttackView, public Tracked {
public:
    DefaultTileEffectView(const TileEffectDefinition& definition, ITileEffect& tileEffect, BoardView& boardView);

    bool Update() override;
    /// Torn down with the views: the effect goes at once, without its removal.
    void Destroy() override { Destroy(false); }
    void Destroy(bool withEffect);
    void StepStartTurn() override;

    Node* GetEffect() const { return effect.Get(); }
    Node* GetStartTurnEffect() const { return startTurnEffect.Get(); }

private:
    void CreateEffects();
    void Trigger(const std::string& name);
    Node* SlotNode() const;
    void OnUnitEnteredTileEffect(ITileEffect& enteredTileEffect, Unit& unit);
    void OnLucky();

    const TileEffectDefinition& definition;
    ITileEffect* tileEffect;
    BoardView& boardView;
    OptionalRef<Node> effect;
    OptionalRef<Node> startTurnEffect;
    OptionalRef<Effects> effectsComponent;
    OptionalRef<engine::TextMesh> textMesh;
    const Unit* currentUnit = nullptr;
    bool destroyed = false;
};

}  // namespace grix
