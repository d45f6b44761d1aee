#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

class PlayerBaselineHero;
class TutorialVignette;

/// The marker of one move that the player is shown on the board: a ring at the unit, an arrow to a target, a soft
/// marker for a suggestion, a circle for a deletion, or an alert on the hero's reinforce button. The menu setup's
/// `forcedMove` template carries it; a move hint places it.
class ForcedMoveComponent : public Component {
public:
    void Describe(Archive& archive) override;

    /// World positions. `soft` shows only the soft marker at `from`.
    void SetMove(Vector3 from, Vector3 to, bool soft);
    /// Only the ring, at `position`, at the dismiss scale.
    void SetDismiss(Vector3 position);
    /// Marks the hero's reinforce button; with a root, a vignette darkens the board around it.
    void SetReinforce(PlayerBaselineHero* baselineHero, Node* vignetteRoot);
    void SetUnitSelected(bool selected);
    void TriggerAlert();
    void Hide();

    Node* DeleteCircle() const { return deleteCircle.Get(); }
    PlayerBaselineHero* Hero() const { return hero.Get(); }
    bool IsAlertShowing() const;

    OptionalRef<Node> fromTransform;
    OptionalRef<Node> toTransform;
    OptionalRef<Node> arrowTransform;
    OptionalRef<Node> softHintTransform;
    OptionalRef<Node> targetInactive;
    OptionalRef<Node> targetActive;
    OptionalRef<Node> arrowInactive;
    OptionalRef<Node> arrowActive;
    OptionalRef<Node> deleteCircle;
    OptionalRef<Node> alert;
    float alertTime = 1;
    OptionalRef<Node> vignetteBlueprint;
    float scale = 0.15f;
    float dismissScale = 0.7f;

protected:
    void OnFrame() override;

private:
    void ApplyArrowScale();

    float distance = 0;
    OptionalRef<PlayerBaselineHero> hero;
    OptionalRef<TutorialVignette> vignette;
    bool showVignette = false;
    float vignetteAlpha = 0;
    float alertTimer = 0;
};

}  // namespace grix
