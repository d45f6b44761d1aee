#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "base/Event.h"
#include "battle/buffs/IBuff.h"
#include "battle/skills/SkillProperties.h"

namespace grix {

class BuffFactory;
class GameEvents;
class IRandomIntGenerator;
class ITileEffect;
class SkillManager;
class SkillMoverFactory;
class UnitGridSlot;
struct BuffDefinition;
struct SkillData;
struct SkillDefinition;
struct TileEffectDefinition;

/// Makes the skills, buffs and tile effects of a battle and announces each to the views. One per level start. It owns
/// the buffs and tile effects, which keep their addresses after they are removed.
class SkillHelper {
public:
    /// Without `canCrit` no cast of either side has a crit chance.
    SkillHelper(SkillManager& skillManager, bool canCrit, GameEvents& gameEvents, IRandomIntGenerator& gameRandom);
    ~SkillHelper();

    /// Casts with the source's current strength, spell power and crit chance. `targets` may be null.
    Skill& CreateSkill(const SkillDefinition& definition, Unit& source, int skillRank, SharedCellList targets,
                       const std::optional<UnitAbilityStats>& skillStats, int abilityLevel, int sourceUnitRank);
    /// A split without a delay has already started, and may have hit, when this returns. A chain of skills passes its
    /// `previouslyTargeted` on; null starts a new list.
    Skill& CreateSkill(std::shared_ptr<SkillData> skillData, SkillProperties skillProperties,
                       SharedCellList previouslyTargeted = nullptr);

    /// The buff that is now on the unit, and by how much its value changed; no buff when it was not valid there.
    BuffContribution CreateBuff(const BuffDefinition& definition, Unit& target, const SkillProperties& skillProperties);
    /// Null when the cell takes no effects, the effect is not valid, or one of its type absorbed it.
    ITileEffect* CreateTileEffect(const TileEffectDefinition& definition, UnitGridSlot& target, Side boardSide,
                                  const SkillProperties& skillProperties);

    /// The mean of the cells in game coordinates; (0, 0) for none.
    static Fix64Vector2 GetTargetCenter(std::span<const Vector2i> targets, const Board& targetBoard);

    /// With the side of the caster.
    Event<Skill&, Side> onSkillCreated;
    Event<const BuffDefinition&, IBuff&, Side> onBuffCreated;
    /// With the side of the cell.
    Event<const TileEffectDefinition&, ITileEffect&, Side> onTileEffectCreated;

private:
    SkillManager& skillManager;
    std::unique_ptr<SkillMoverFactory> moverFactory;
    bool canCrit;
    std::unique_ptr<BuffFactory> buffFactory;
    IRandomIntGenerator& gameRandom;
    std::vector<std::unique_ptr<IBuff>> buffs;
    std::vector<std::unique_ptr<ITileEffect>> tileEffects;
};

}  // namespace grix
