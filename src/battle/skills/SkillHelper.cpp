/*
 * Creates skills, buffs and tile effects, puts them where they act and then raises the matching
 * event. A skill is handed to the SkillManager, whereas buffs and tile effects are stored here and
 * passed to their unit or cell by reference. Buffs and tile effects get their own copy of the
 * skill properties, and are announced only once the target has accepted them.
 */
#include "battle/skills/SkillHelper.h"

#include "battle/board/Board.h"
#include "battle/board/CoordinateConverter.h"
#include "battle/buffs/BuffFactory.h"
#include "battle/buffs/ITileEffect.h"
#include "battle/buffs/TileEffectFactory.h"
#include "battle/definitions/levels/GridDefinition.h"
#include "battle/definitions/skills/BuffDefinition.h"
#include "battle/skills/Skill.h"
#include "battle/skills/SkillManager.h"
#include "battle/skills/movers/SkillMoverFactory.h"
#include "battle/units/Unit.h"
#include "core/logging/GrixLogger.h"

namespace grix {

SkillHelper::SkillHelper(SkillManager& skillManager, bool canCrit, GameEvents& gameEvents,
                         IRandomIntGenerator& gameRandom)
    : skillManager(skillManager),
      moverFactory(std::make_unique<SkillMoverFactory>(gameEvents)),
      canCrit(canCrit),
      buffFactory(std::make_unique<BuffFactory>(gameEvents)),
      gameRandom(gameRandom) {}

// Defined here because the header only forward declares the types behind several unique_ptr
// members, and deleting them needs the full types.
SkillHelper::~SkillHelper() = default;

Skill& SkillHelper::CreateSkill(const SkillDefinition& definition, Unit& source, int skillRank, SharedCellList targets,
                                const std::optional<UnitAbilityStats>& skillStats, int abilityLevel,
                                int sourceUnitRank) {
    // Read now, so later changes to the unit's stats do not alter the strength, spell power or
    // crit chance handed to this cast.
    const SecuredUnitStats& stats = source.GetUnitStats();
    SkillProperties properties(source, stats.strength, stats.spellPower, stats.critChance, skillRank, skillStats,
                               abilityLevel, sourceUnitRank, definition.sourceOffset);
    properties.overrideTargets = std::move(targets);

    return CreateSkill(std::make_shared<SkillData>(&definition, skillRank, skillStats, abilityLevel, sourceUnitRank),
                       std::move(properties));
}

Skill& SkillHelper::CreateSkill(std::shared_ptr<SkillData> skillData, SkillProperties skillProperties,
                                SharedCellList previouslyTargeted) {
    // The other overload ends up here too, so this one test covers both ways to cast.
    if (!canCrit) {
        skillProperties.critChance = 0;
    }

    // The manager takes ownership before any split exists, because splits keep a reference to the
    // skill and may act while being made.
    Skill& skill = skillManager.Adopt(std::make_unique<Skill>(std::move(skillData), std::move(skillProperties),
                                                              std::move(previouslyTargeted), gameRandom));
    // What the splits cast as they are made runs, and is announced, ahead of this skill.
    skill.CreateSplits(*moverFactory);
    skillManager.Add(skill);
    onSkillCreated(skill, skill.properties.source->GetSide());
    return skill;
}

BuffContribution SkillHelper::CreateBuff(const BuffDefinition& definition, Unit& target,
                                         const SkillProperties& skillProperties) {
    std::unique_ptr<IBuff> created = buffFactory->CreateBuff(definition, target, skillProperties.Copy());
    if (created == nullptr) {
        GrixLogger::LogError("Could not create buff \"{}\", are you missing a mapping in buff factory?",
                             definition.Name());
        return {};
    }
    // A buff that is not valid for the target is destroyed on return and never reaches the unit.
    if (!created->IsValid(target)) {
        return {};
    }

    // Stored before AddBuff, so the reference the unit receives outlives this call even if the
    // buff is not added.
    IBuff& buff = *buffs.emplace_back(std::move(created));
    const AddBuffResult result = target.AddBuff(buff);
    if (result.added) {
        const Unit* source = buff.skillProperties.source;
        // A buff without a source unit is announced under the target's side.
        onBuffCreated(definition, buff, source != nullptr ? source->GetSide() : target.GetSide());
    }
    // This need not be the buff just made: the unit decides which one it reports.
    return {result.actualBuff, result.value};
}

ITileEffect* SkillHelper::CreateTileEffect(const TileEffectDefinition& definition, UnitGridSlot& target, Side boardSide,
                                           const SkillProperties& skillProperties) {
    if (target.definition.tileEffectsDisabled) {
        return nullptr;
    }

    std::unique_ptr<ITileEffect> created =
        TileEffectFactory::Get().CreateTileEffect(definition, target, skillProperties.Copy());
    if (created == nullptr) {
        GrixLogger::LogError("Could not create tile effect \"{}\", are you missing a mapping in tile effect factory?",
                             definition.Name());
        return nullptr;
    }

    ITileEffect& effect = *tileEffects.emplace_back(std::move(created));
    // Unlike a buff, the effect is already stored when its validity is tested, so a rejected one
    // stays owned here without being announced.
    if (!effect.IsValid() || !target.AddTileEffect(effect)) {
        return nullptr;
    }
    onTileEffectCreated(definition, effect, boardSide);
    return &effect;
}

Fix64Vector2 SkillHelper::GetTargetCenter(std::span<const Vector2i> targets, const Board& targetBoard) {
    // Keeps the division below from dividing by zero.
    if (targets.empty()) {
        return Fix64Vector2::zero;
    }

    Fix64Vector2 sum;
    for (const Vector2i cell : targets) {
        sum += CoordinateConverter::BoardToGame(cell, targetBoard);
    }
    // Cells that lie at (1, 2) and (3, 4) in game coordinates have their center at (2, 3).
    return sum / static_cast<int>(targets.size());
}

}  // namespace grix
