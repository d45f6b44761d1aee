/*
 * Turns battle objects into their views through tables keyed by run-time type. The constructor
 * fills the tables with maker functions, and the Create methods look up the object's type and call
 * the maker found, or return null. Some makers capture this factory to reach its converter and
 * board views, so it must stay alive and at the same address while they are in use.
 */
#include "presentation/battle/attacks/SkillViewFactory.h"

#include "battle/buffs/AbsorbBuff.h"
#include "battle/buffs/AttackStrengthBuff.h"
#include "battle/buffs/AuraBuff.h"
#include "battle/buffs/CritDebuff.h"
#include "battle/buffs/DieBuff.h"
#include "battle/buffs/DotBuff.h"
#include "battle/buffs/DummyBuff.h"
#include "battle/buffs/GroundDamageTileEffect.h"
#include "battle/buffs/SetFormBuff.h"
#include "battle/buffs/SkillBuff.h"
#include "battle/buffs/StatBuff.h"
#include "battle/buffs/StunTileEffect.h"
#include "battle/buffs/TauntBuff.h"
#include "battle/buffs/TransferDamageBuff.h"
#include "battle/skills/SkillProperties.h"
#include "battle/skills/behaviors/SkillBehavior.h"
#include "battle/skills/movers/ChargeSkillMover.h"
#include "battle/skills/movers/CollidingProjectileSkillMover.h"
#include "battle/skills/movers/TargetedProjectileSkillMover.h"
#include "presentation/battle/attacks/ChargeSkillMoverView.h"
#include "presentation/battle/attacks/ProjectileSkillMoverView.h"
#include "presentation/battle/buffs/AuraBuffView.h"
#include "presentation/battle/buffs/DefaultBuffView.h"
#include "presentation/battle/buffs/DefaultTileEffectView.h"

namespace grix {

SkillViewFactory::SkillViewFactory(const CoordinateConverter& converter, BoardView& player, BoardView& enemy)
    : coordinateConverter(converter), playerBoardView(player), enemyBoardView(enemy) {
    // The unchecked cast holds only because this maker is filed under mover types that are
    // projectile movers; filing it under another type would be undefined behaviour.
    const TargeterFactory projectile = [this](ISkillMover& mover, const SkillProperties& properties, Node* root) {
        return std::make_unique<ProjectileSkillMoverView>(static_cast<IProjectileSkillMover&>(mover), properties,
                                                          coordinateConverter, root, playerBoardView, enemyBoardView);
    };
    targeterMap.emplace(typeid(CollidingProjectileSkillMover), projectile);
    targeterMap.emplace(typeid(TargetedProjectileSkillMover), projectile);
    // Captures nothing, since the view of a charge is built from the mover, the properties and the
    // root alone.
    targeterMap.emplace(
        typeid(ChargeSkillMover), [](ISkillMover& mover, const SkillProperties& properties, Node* root) {
            return std::make_unique<ChargeSkillMoverView>(static_cast<ChargeSkillMover&>(mover), properties, root);
        });

    const BuffFactory defaultBuff = [this](const BuffDefinition& definition, IBuff& buff) {
        return std::make_unique<DefaultBuffView>(definition, buff, coordinateConverter);
    };
    // A new buff class needs an entry here or one of its own below, or it gets no view. Being
    // derived from a listed class is not enough, because the lookup compares exact types.
    for (const std::type_index type :
         {std::type_index(typeid(DotBuff)), std::type_index(typeid(StatBuff)), std::type_index(typeid(CritDebuff)),
          std::type_index(typeid(SkillBuff)), std::type_index(typeid(AbsorbBuff)), std::type_index(typeid(TauntBuff)),
          std::type_index(typeid(TransferDamageBuff)), std::type_index(typeid(AttackStrengthBuff)),
          std::type_index(typeid(SetFormBuff)), std::type_index(typeid(DummyBuff)), std::type_index(typeid(DieBuff))}) {
        buffMap.emplace(type, defaultBuff);
    }
    // The aura's view needs the derived definition, so an AuraBuff must come with an
    // AuraBuffDefinition; the cast does not check it.
    buffMap.emplace(typeid(AuraBuff), [this](const BuffDefinition& definition, IBuff& buff) {
        return std::make_unique<AuraBuffView>(static_cast<const AuraBuffDefinition&>(definition), buff,
                                              coordinateConverter);
    });

    // The board view arrives with each call instead of from the factory's members, so one maker
    // serves both boards.
    const TileEffectFactory defaultTile = [](const TileEffectDefinition& definition, ITileEffect& tileEffect,
                                             BoardView& boardView) {
        return std::make_unique<DefaultTileEffectView>(definition, tileEffect, boardView);
    };
    tileEffectMap.emplace(typeid(GroundDamageTileEffect), defaultTile);
    tileEffectMap.emplace(typeid(StunTileEffect), defaultTile);
}

std::unique_ptr<IAttackView> SkillViewFactory::CreateSkillTargeterView(ISkillMover* mover,
                                                                       const SkillProperties& skillProperties,
                                                                       Node* effectRoot) const {
    // Tested first because typeid of a dereferenced null pointer throws std::bad_typeid.
    if (mover == nullptr) {
        return nullptr;
    }
    // Dereferencing gives the type of the object itself, not of the interface. A class derived
    // from ChargeSkillMover would therefore miss the entry of ChargeSkillMover and get null.
    const auto found = targeterMap.find(typeid(*mover));
    return found != targeterMap.end() ? found->second(*mover, skillProperties, effectRoot) : nullptr;
}

// The constructor puts nothing into this table, so the lookup misses and the result is null. A
// maker registered there would be picked up without a change here.
std::unique_ptr<IAttackView> SkillViewFactory::CreateSkillBehaviorView(SkillBehavior& behavior,
                                                                       const SkillProperties& skillProperties,
                                                                       Node* effectRoot) const {
    const auto found = behaviorMap.find(typeid(behavior));
    return found != behaviorMap.end() ? found->second(behavior, skillProperties, effectRoot) : nullptr;
}

// The definition is passed on unread; the type of the buff alone decides which view is made.
std::unique_ptr<IAttackView> SkillViewFactory::CreateBuffView(const BuffDefinition& definition, IBuff& buff) const {
    const auto found = buffMap.find(typeid(buff));
    return found != buffMap.end() ? found->second(definition, buff) : nullptr;
}

// The caller chooses the board view, which goes straight to the maker.
std::unique_ptr<IAttackView> SkillViewFactory::CreateTileEffectView(const TileEffectDefinition& definition,
                                                                    ITileEffect& tileEffect,
                                                                    BoardView& boardView) const {
    const auto found = tileEffectMap.find(typeid(tileEffect));
    return found != tileEffectMap.end() ? found->second(definition, tileEffect, boardView) : nullptr;
}

}  // namespace grix
