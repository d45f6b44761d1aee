/*
 * Shows a projectile in flight: it tints and plays the effects, moves the projectile node along
 * the mover's path and plays the impacts. The constructor settles the tint and the launch effects;
 * the flight effects start there if the mover is already under way, otherwise in the first Update
 * after it starts. From then on Update places the node and refreshes the stretched effects, while
 * the mover's events report hits and the end. The tint and the attack locator chosen early are
 * shared by the later steps.
 */
#include "presentation/battle/attacks/ProjectileSkillMoverView.h"

#include <algorithm>
#include <cmath>

#include "battle/board/Board.h"
#include "battle/definitions/UnitType.h"
#include "battle/skills/SkillInstance.h"
#include "battle/skills/SkillProperties.h"
#include "battle/skills/movers/IProjectileSkillMover.h"
#include "battle/units/IUnitListener.h"
#include "battle/units/Unit.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "presentation/battle/attacks/ProjectileViewComponent.h"
#include "presentation/battle/baseline/BaseLinePresenter.h"
#include "presentation/battle/baseline/HeroView.h"
#include "presentation/battle/baseline/PlayerBaselineHero.h"
#include "presentation/battle/board/BoardView.h"
#include "presentation/effects/EffectPool.h"
#include "presentation/effects/Effects.h"
#include "presentation/effects/EffectsPlayer.h"

namespace grix {

namespace {

using FxType = Effects::EffectType;

// The colour is passed along even when useColor is false; the flag decides whether it overrides.
// Callers add a parent, position or offset to the returned copy.
Effects::PlayEffectParameters Tinted(bool useColor, const Color& color, FxType type = FxType::OneShot) {
    return {.effectType = type, .overrideColor = useColor, .overrideColorColor = color};
}

Vector2 ToFloat(Fix64Vector2 position) {
    return Vector2(position.x.ToFloat(), position.y.ToFloat());
}

}  // namespace

std::optional<Color> ProjectileSkillMoverView::ElementColor(UnitElement element) {
    switch (element) {
        case UnitElement::NONE:
            // No value means no tint: the constructor then leaves useColor as it was.
            return std::nullopt;
        case UnitElement::RED:
            return Color(1, 0.2f, 0.25f, 1);
        case UnitElement::GREEN:
            return Color(0.45f, 1, 0.35f, 1);
        case UnitElement::YELLOW:
            return Color(1, 0.9f, 0.23f, 1);
        // Every element without a case of its own gets this purple.
        default:
            return Color(0.8f, 0.2f, 1, 1);
    }
}

float ProjectileSkillMoverView::GetAngle(Vector2 difference) {
    // The arguments of atan2 are swapped, so the angle is measured from the y axis, then turned
    // into degrees, negated and shifted into the range 0 to 360. A difference of (0, 1) gives 180,
    // (1, 0) gives 90, (-1, 0) gives 270 and (0, -1) gives 0. Equal points give atan2(0, 0) = 0
    // and so 180.
    return std::atan2(difference.x, difference.y) * -57.29578f + 180;
}

ProjectileSkillMoverView::ProjectileSkillMoverView(IProjectileSkillMover& projectileMover,
                                                   const SkillProperties& properties,
                                                   const CoordinateConverter& converter, Node* root,
                                                   BoardView& playerBoardView, BoardView& enemyBoardView)
    : mover(&projectileMover), skillProperties(properties), effectRoot(root), coordinateConverter(converter) {
    // Only a source that is its own board's hero unit gets a hero view, whose locators serve as
    // the fallback in SetAttackLocator. If the presenter or the hero is missing, that fallback is
    // simply not there.
    if (const Unit* source = skillProperties.source; source != nullptr && source == source->board.heroUnit.get()) {
        const BoardView& sideView = source->GetSide() == Side::Player ? playerBoardView : enemyBoardView;
        if (const BaseLinePresenter* presenter = sideView.GetBaselinePresenter()) {
            if (const PlayerBaselineHero* hero = presenter->GetHero()) {
                heroView = hero->GetHeroView();
            }
        }
    }
    mover->onDone.Subscribe(this, &ProjectileSkillMoverView::OnDone);
    mover->onHit.Subscribe(this, &ProjectileSkillMoverView::OnHit);

    if (effectRoot && skillProperties.sourceView) {
        if (Node* sourceNode = skillProperties.sourceView->GetSceneNode()) {
            Effects::SetupLocators(effectRoot.Get(), sourceNode);
        }
    }
    viewComponent = effectRoot ? effectRoot->GetComponentInChildren<ProjectileViewComponent>(true) : nullptr;
    if (viewComponent && viewComponent->scaleEffectRootWithMover) {
        // Multiplies the scale the root already has, so a mover of width 2 doubles it.
        effectRoot->SetLocalScale(effectRoot->LocalScale() * static_cast<float>(mover->size.x));
    }
    if (viewComponent) {
        Color targetColor;
        // The first targeted unit's art colour goes before the element's colour. When no target
        // cell holds a unit with a type, the element decides after all.
        if (viewComponent->inheritColorFromTarget && GetTargetColor(mover->GetAllTargets(), targetColor)) {
            useColor = true;
            color = targetColor;
        } else if (const std::optional<Color> elementColor = ElementColor(skillProperties.targetElement)) {
            useColor = true;
            color = *elementColor;
        }
        if (Effects* effects = viewComponent->projectileEffects.Get()) {
            auto start = Tinted(useColor, color);
            effects->PlayEffectWithParameters("Start", start);
            // Must come before the check below, which would otherwise find no locator yet.
            SetAttackLocator();
            if (attackLocator) {
                auto atLocator = Tinted(useColor, color);
                atLocator.parent = attackLocator.Get();
                effects->PlayEffectWithParameters("StartAtAttackLocator", atLocator);
            }
            if (skillProperties.source != nullptr) {
                effects->useLargeUnitScaleFactor = skillProperties.source->size().x > 1;
            }
            if (viewComponent->triggerInstantImpact) {
                const auto impactAt = [&](const Vector3& position) {
                    auto impact = Tinted(useColor, color);
                    impact.useWorldPos = true;
                    impact.worldPos = position;
                    effects->PlayEffectWithParameters("InstantImpact", impact);
                };
                // Either one impact at the mover's target point or one per target cell: three
                // target cells give three impacts, all with the same tint.
                if (viewComponent->combineImpactsToOne) {
                    impactAt(coordinateConverter.GameToWorld(mover->GetTarget()));
                } else {
                    const Side side = mover->GetSkill().targetBoard.side;
                    for (const Vector2i cell : mover->GetAllTargets()) {
                        impactAt(coordinateConverter.BoardToWorld(cell, side));
                    }
                }
            }
        }
        const float angle = GetAngle();
        // An angle of exactly 0, as for a shot straight along negative y, leaves the node's
        // rotation as it is here; StartProjectileEffects sets it without this test.
        if (viewComponent->followProjectile && angle != 0) {
            viewComponent->followProjectile->SetRotation(engine::FromEuler(Vector3(0, angle, 0)));
        }
    }
    // A mover that started before its view existed gets its flight effects at once instead of at
    // the first Update.
    if (mover->IsStarted()) {
        StartProjectileEffects();
    }
}

float ProjectileSkillMoverView::GetAngle() const {
    // Taken from origin to target, not from the current position, so the heading turns only if one
    // of those two points changes.
    return GetAngle(ToFloat(mover->GetTarget()) - ToFloat(mover->GetOrigin()));
}

Vector3 ProjectileSkillMoverView::GetWorldPos(Fix64Vector2 position) const {
    // Lifts the point above the board by the component's offset, or by 0.5 without a component.
    const float height = viewComponent ? viewComponent->yOffset : 0.5f;
    return coordinateConverter.GameToWorld(position) + Vector3(0, height, 0);
}

bool ProjectileSkillMoverView::GetTargetColor(const CellList& targets, Color& targetColor) const {
    const Board& board = mover->GetSkill().targetBoard;
    // The first match in the order of the cells wins; empty cells and units without a type are
    // passed over.
    for (const Vector2i cell : targets) {
        if (const Unit* unit = board.GetUnit(cell); unit != nullptr && unit->type != nullptr) {
            targetColor = unit->type->artColor;
            return true;
        }
    }
    targetColor = Color::Black();
    return false;
}

void ProjectileSkillMoverView::SetAttackLocator() {
    // A skill's override counts from 0 up; a negative one defers to the component's index, and
    // without a component the first locator is used.
    const int index = skillProperties.overrideAttackLocator >= 0 ? skillProperties.overrideAttackLocator
                      : viewComponent                            ? viewComponent->attackLocatorIndex
                                                                 : 0;
    const auto pick = [index](const auto& locators) -> Node* {
        if (locators.empty()) {
            return nullptr;
        }
        const int last = static_cast<int>(locators.size()) - 1;
        // The clamp keeps the index inside the list: with three locators, 5 picks the last one (2)
        // and -1 the first. The empty list was ruled out above, as clamping to a last index of -1
        // would be invalid.
        return &*locators[static_cast<size_t>(std::clamp(index, 0, last))];
    };
    // Cleared first, so that a source which no longer offers locators does not leave an old one in
    // use.
    attackLocator = nullptr;
    if (skillProperties.sourceView) {
        const std::vector<Node*> locators = skillProperties.sourceView->GetAttackLocators();
        // The source view's own locators win; the hero's are used only when that list is empty or
        // there is no source view.
        if (!locators.empty()) {
            attackLocator = pick(locators);
            return;
        }
    }
    if (heroView && !heroView->attackLocators.empty()) {
        attackLocator = pick(heroView->attackLocators);
    }
}

void ProjectileSkillMoverView::StartProjectileEffects() {
    tween = 1;
    const Vector3 path = GetWorldPos(mover->GetPosition());
    Vector3 start = path;
    if (skillProperties.sourceView && (!viewComponent || !viewComponent->ignoreAttackLocators)) {
        SetAttackLocator();
        if (attackLocator) {
            // Remembers how far the locator lies from the path, so that Update can blend the
            // projectile from the one onto the other. With the path at height 0.5 and the locator
            // at 2, the projectile starts 1.5 above the path and is 0.75 above it when tween has
            // fallen to 0.5.
            startDiff = attackLocator->Position() - path;
            start = attackLocator->Position();
        }
    }
    if (viewComponent) {
        tween = viewComponent->skipStartInterpolation ? 0.0f : 1.0f;
        // Without a followProjectile the component's own node is placed, and only this once, since
        // Update moves nothing but followProjectile.
        Node* placed =
            viewComponent->followProjectile ? viewComponent->followProjectile.Get() : &viewComponent->GetNode();
        if (viewComponent->followProjectile) {
            placed->SetRotation(engine::FromEuler(Vector3(0, GetAngle(), 0)));
        }
        placed->SetPosition(start);
        if (Effects* effects = viewComponent->projectileEffects.Get()) {
            auto trail = Tinted(useColor, color, FxType::Stoppable);
            effects->PlayEffectWithParameters("Trail", trail);
            auto projectile = Tinted(useColor, color, FxType::Stoppable);
            effects->PlayEffectWithParameters("Projectile", projectile);
            // Must run before the call below, because it fills in the startPos and targetPos used
            // there. The end point takes the height of the start, which keeps the first stretch
            // level.
            UpdateStretched();
            continuousStretchEffect =
                effects->PlayEffectStretched("StretchFollow", startPos, Vector3(targetPos.x, startPos.y, targetPos.z),
                                             Vector3(0, 0, 1), useColor, color, FxType::Stoppable);
        }
    }
    worker = start;
    // Keeps Update from starting the flight effects a second time.
    effectsStarted = true;
}

bool ProjectileSkillMoverView::Update() {
    // A mover can finish before its view hears of it, as an instant one does while the skill is made.
    if (!done && mover->IsStarted() && mover->IsDone()) {
        // With false no baseline impact is played. The test of done above keeps the ending from
        // running twice when the event has already come through.
        OnDone(false);
        return false;
    }
    if (mover->IsStarted()) {
        if (!effectsStarted) {
            StartProjectileEffects();
        }
        // Falls by 4 per second, so the offset from the locator is gone after a quarter of a
        // second: a frame of 0.05 s takes off 0.2, and five such frames bring 1 to 0. The max
        // stops it from going negative and overshooting the path.
        tween = std::max(0.0f, tween - 4 * engine::Time::Delta());
        worker = GetWorldPos(mover->GetPosition()) + startDiff * tween;
        if (viewComponent && viewComponent->followProjectile) {
            viewComponent->followProjectile->SetRotation(engine::FromEuler(Vector3(0, GetAngle(), 0)));
            viewComponent->followProjectile->SetPosition(worker);
        }
        UpdateStretched();
    }
    return !done;
}

void ProjectileSkillMoverView::UpdateStretched() {
    const Vector3 target = coordinateConverter.GameToWorld(mover->GetTarget());
    const Vector3 difference = target - targetPos;
    // Compares squared lengths, so the limit is a move of 0.00001 units. The two fixed stretches
    // are rebuilt only when the target has moved that far, not every frame.
    if (glm::dot(difference, difference) >= 1e-10f) {
        targetPos = target;
        startPos = coordinateConverter.GameToWorld(mover->GetOrigin());
        if ((!viewComponent || !viewComponent->ignoreAttackLocators) && skillProperties.sourceView && attackLocator) {
            startPos = attackLocator->Position();
        }
        if (viewComponent && viewComponent->projectileEffects) {
            Effects& effects = *viewComponent->projectileEffects;
            // The old pair is removed first, or each move of the target would leave another pair
            // behind.
            effects.KillEffect("StretchZ");
            effects.KillEffect("Stretch");
            // The end normally keeps the height of the start, but a start above 3 ends at 1: from
            // 2 the effect runs level to 2, from 5 it slopes down to 1.
            const float height = startPos.y > 3 ? 1 : startPos.y;
            const Vector3 end(targetPos.x, height, targetPos.z);
            effects.PlayEffectStretched("StretchZ", startPos, end, Vector3(0, 0, 1), useColor, color,
                                        FxType::Stoppable);
            effects.PlayEffectStretched("Stretch", startPos, end, Vector3(1, 1, 1), useColor, color, FxType::Stoppable);
        }
    }
    // Unlike the pair above, this one reaches only to the mover's current position, so it is
    // stretched anew on every call. It is still empty during the first call from
    // StartProjectileEffects.
    if (continuousStretchEffect) {
        Vector3 from = coordinateConverter.GameToWorld(mover->GetOrigin());
        if (attackLocator) {
            from = attackLocator->Position();
        }
        Effects::StretchEffect(continuousStretchEffect.get(), from,
                               coordinateConverter.GameToWorld(mover->GetPosition()), Vector3(0, 0, 1));
    }
}

void ProjectileSkillMoverView::OnHit(const CellList& targets, Vector3 offset, bool final, bool special) {
    if (viewComponent && viewComponent->projectileEffects) {
        auto impact = Tinted(useColor, color);
        impact.offset = offset;
        // Final goes before special, so a hit that is both plays FinalImpact.
        viewComponent->projectileEffects->PlayEffectWithParameters(final     ? "FinalImpact"
                                                                   : special ? "SpecialImpact"
                                                                             : "Impact",
                                                                   impact);
    }
    if (viewComponent && viewComponent->redirectDisappearToAttackLocator && attackLocator) {
        const Board& board = mover->GetSkill().targetBoard;
        for (const Vector2i cell : targets) {
            // Looked up at the moment of the hit; cells that are empty by then, or whose unit has
            // no view, are skipped.
            if (const Unit* unit = board.GetUnit(cell); unit != nullptr && unit->view) {
                unit->view->SetDisappearTo(attackLocator.Get());
            }
        }
    }
}

void ProjectileSkillMoverView::OnDone(bool face) {
    if (viewComponent && viewComponent->projectileEffects) {
        Effects& effects = *viewComponent->projectileEffects;
        // Only an end that the mover reports with face set adds the baseline impact.
        if (face) {
            effects.PlayEffect("BaselineImpact");
        }
        effects.StopEffect("Trail");
        effects.KillEffect("Projectile");
        UpdateStretched();
    }
    // Update returns false from now on, which tells the owner to destroy the view.
    done = true;
}

void ProjectileSkillMoverView::Destroy() {
    if (destroyed) {
        return;
    }
    destroyed = true;
    // A destroyed view hears nothing more from its mover.
    EndTracking();
    if (effectRoot) {
        EffectPool::Release(effectRoot.Get(), 2.0f);
    }
    effectRoot = nullptr;
}

}  // namespace grix
