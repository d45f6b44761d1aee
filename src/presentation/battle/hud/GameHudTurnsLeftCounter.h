#pragma once

#include <string>

#include "engine/math/Curve.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class ClipPlayer;
class Label;
}  // namespace grix::engine

namespace grix {

class UIGradient;
struct PvpMenuSetup;

/// A count shown as a row of pips and a number: every turn and objective counter of the battle HUD. The last lit
/// pip blinks, and each change after the first plays the turn-change animation.
class GameHudTurnsLeftCounter : public Component {
public:
    void Describe(Archive& archive) override;

    /// Forgets the value shown, so the next one appears without the change animation.
    void Init() { numTurnsLeft = -1; }
    /// Shows `turnsLeft`; called every fixed step with the current count. A negative count leaves the pips as they are.
    void UpdateYo(int turnsLeft);
    /// The colours of guild-challenge battles.
    void SetColors(const PvpMenuSetup& pvpMenuSetup);
    /// A tap on the counter explains it.
    void OnPlayerInteraction();

    int GetNumTurnsLeft() const { return numTurnsLeft; }

    /// The term of the explanation, with the parameter "currentlycompleted".
    std::string stringTerm;
    OptionalRef<engine::ClipPlayer> turnChangeAnimation;
    OptionalRef<Node> turnChangeEffectBlueprint;
    OptionalRef<engine::Label> numTurnsLeftText;
    /// Where the explanation is shown; optional.
    OptionalRef<engine::Label> toolTipWidget;
    Ref<Node> numTurnsLeftOn;
    Ref<Node> numTurnsLeftOff;
    OptionalRef<UIGradient> background;
    float currentTurnBlinksPerSecond = 2;
    float currentTurnBlinkAlpha = 0.3f;
    engine::Curve currentTurnBlinkCurve;

private:
    int numTurnsLeft = -1;
    float currentTurnBlinkTimer = 0;
};

}  // namespace grix
