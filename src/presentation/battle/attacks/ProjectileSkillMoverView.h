#pragma once

#include <memory>

#include "base/Tracked.h"
#include "battle/board/CoordinateConverter.h"
#include "battle/definitions/CellList.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "presentation/battle/attacks/IAttackView.h"

namespace grix {

class BoardView;
class HeroView;
class IProjectileSkillMover;
class ProjectileViewComponent;
struct ActiveEffect;
struct SkillProperties;

/// Shows a projectile on its mover's path: a short blend from the attacker's attack locator, a trail, beams
/// stretched between origin and target, and impacts as it hits. Gives its effect root back when it ends.
class ProjectileSkillMoverView final : public IAttackView, public Tracked {
public:
    ProjectileSkillMoverView(IProjectileSkillMover& mover, const SkillProperties& skillProperties,
                             const CoordinateConverter& coordinateConverter, Node* effectRoot,
                             BoardView& playerBoardView, BoardView& enemyBoardView);

    bool Update() override;
    void Destroy() override;
    void StepStartTurn() override {}

    /// The element's tint of a projectile, by the table of the designed effects.
    static std::optional<Color> ElementColor(UnitElement element);
    /// The angle about the vertical axis, in degrees, from origin to target.
    static float GetAngle(Vector2 difference);

    bool IsDone() const { return done; }
    Vector3 GetDrawnPosition() const { return worker; }
    bool UsesColor() const { return useColor; }
    Color GetColor() const { return color; }
    Node* GetAttackLocator() const { return attackLocator.Get(); }

private:
    float GetAngle() const;
    Vector3 GetWorldPos(Fix64Vector2 position) const;
    bool GetTargetColor(const CellList& targets, Color& targetColor) const;
    void SetAttackLocator();
    void StartProjectileEffects();
    void UpdateStretched();
    void OnHit(const CellList& targets, Vector3 offset, bool final, bool special);
    void OnDone(bool face);

    IProjectileSkillMover* mover;
    const SkillProperties& skillProperties;
    OptionalRef<Node> effectRoot;
    CoordinateConverter coordinateConverter;
    bool done = false;
    bool effectsStarted = false;
    float tween = 1;
    Vector3 startDiff;
    Vector3 worker;
    OptionalRef<ProjectileViewComponent> viewComponent;
    Vector3 startPos;
    Vector3 targetPos;
    OptionalRef<Node> attackLocator;
    bool useColor = false;
    Color color = Color::White();
    std::shared_ptr<ActiveEffect> continuousStretchEffect;
    OptionalRef<HeroView> heroView;
    bool destroyed = false;
};

}  // namespace grix
