// Filling the effect pool before a battle: the walk over the line-ups, the level's waves and their skills, and the
// view set-up's common texts, so that the battle itself hardly ever instantiates.

#include <algorithm>

#include "battle/definitions/UnitRules.h"
#include "battle/definitions/UnitType.h"
#include "battle/definitions/levels/Level.h"
#include "battle/definitions/levels/Wave.h"
#include "battle/definitions/skills/SkillDefinition.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameRoundValues.h"
#include "content/GameConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/assets/GrixAssets.h"
#include "engine/scene/Node.h"
#include "presentation/battle/GameViewSetup.h"
#include "presentation/battle/units/UnitViewDefinition.h"
#include "presentation/effects/EffectPool.h"
#include "presentation/effects/Effects.h"
#include "presentation/effects/behaviours/motion/CameraShaker.h"
#include "progress/UserProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/Globals.h"

namespace grix {
namespace {

constexpr int kSkillRootCount = 2;
constexpr int kPackageComponentCount = 5;
constexpr int kOwnComponentCount = 2;

// Null both when there is no Globals object and when it holds no progression data, so PrewarmUnit
// has a single case to handle.
const UnitProgressionData* LocalPlayerUnits() {
    const Globals* globals = Globals::GetDontCreate();
    return globals != nullptr && globals->userProgressionData ? &globals->userProgressionData->units : nullptr;
}

const GameConfig* Content() {
    const Globals* globals = Globals::GetDontCreate();
    return globals != nullptr ? globals->gameConfig.get() : nullptr;
}

// A count of 1 or more can only lower the default, never raise it. With a default of 5, a count of
// 3 gives 3 and a count of 9 gives 5, while 0 and -1 both select the full 5.
int CountFor(int count, int defaultCount) {
    return count >= 1 ? std::min(count, defaultCount) : defaultCount;
}

}  // namespace

void EffectPool::Prewarm(const GameRoundValues& gameRoundValues, const GameViewSetup& gameViewSetup) {
    if (IsEffectsDisabled()) {
        return;
    }
    // The flag is shared by all camera shakers, so it is raised only around the prewarm. It ends
    // up false whatever it was before, also when disablePrewarm skips the work in between.
    CameraShaker::disabled = true;
    if (!disablePrewarm) {
        GetInstance().PrewarmStuff(gameRoundValues, gameViewSetup);
    }
    CameraShaker::disabled = false;
}

// Starts from a cleared pool. A missing battle config skips the units and the level, but the
// common texts are still warmed. No record of units already seen is kept here, so a type that
// stands in both line-ups or in several wave cells goes through PrewarmUnit once for each
// occurrence.
void EffectPool::PrewarmStuff(const GameRoundValues& gameRoundValues, const GameViewSetup& gameViewSetup) {
    Clear();
    if (const BattleConfig* config = gameRoundValues.battleConfig.get()) {
        for (const UnitTypeConfig* unit : config->playerUnitTypes) {
            PrewarmUnit(unit);
        }
        for (const UnitTypeConfig* unit : config->opponentUnitTypes) {
            PrewarmUnit(unit);
        }
        if (config->level != nullptr) {
            PrewarmLevel(*config->level);
        }
    }
    // Pairs each text with the number of instances to request; a reference that is not set is
    // passed over in the loop below.
    const std::pair<const OptionalRef<Node>*, int> texts[] = {
        {&gameViewSetup.damageReceivedCritical, 2},
        {&gameViewSetup.damageReceivedLucky, 4},
        {&gameViewSetup.damageReceivedLeft, 5},
        {&gameViewSetup.damageReceivedRight, 5},
        {&gameViewSetup.strengthIncreased, 4},
        {&gameViewSetup.strengthDecreased, 2},
        {&gameViewSetup.stunned, 6},
        {&gameViewSetup.immuneEffect, 6},
        {&gameViewSetup.luckyGenericEffect, 4},
    };
    for (const auto& [blueprint, amount] : texts) {
        if (*blueprint) {
            Prewarm(blueprint->Get(), amount);
        }
    }
    // Zeroed as the last step, so that whatever the walk above added to this counter is dropped.
    debugData.createdPoolableAfterPrewarm = 0;
}

void EffectPool::PrewarmUnit(const UnitTypeConfig* unit) {
    if (IsEffectsDisabled() || unit == nullptr) {
        return;
    }
    // Enemies and opponents are warmed at the local player's ranks as well.
    const UnitProgressionData* units = LocalPlayerUnits();
    // Without progression data the rank still comes from UnitProgressionData, asked with a null
    // record, while both ability levels fall back to 0.
    const int rank = units != nullptr ? units->GetUnitRank(unit) : UnitProgressionData::GetUnitRank(unit, nullptr);
    const int attackLevel = units != nullptr ? units->GetAbilityLevel(unit, UnitAbility::Attack) : 0;
    const int spellLevel = units != nullptr ? units->GetAbilityLevel(unit, UnitAbility::Spell) : 0;
    const UnitType* asset = unit->GetUnitAsset();
    if (asset == nullptr) {
        return;
    }

    // Level effects win over rank effects for the list as a whole, not skill by skill. If the
    // first of two skills has effects at this ability level and the second has none, the second's
    // rank blueprint is not warmed. The rank pass runs only when no skill in the list had level
    // effects.
    const auto prewarmSkills = [&](const std::vector<const SkillDefinition*>& skills, int abilityLevel, bool spell) {
        bool anyLevelEffect = false;
        for (const SkillDefinition* skill : skills) {
            if (skill == nullptr) {
                continue;
            }
            if (const SkillLevelEffects* effects = skill->GetSkillLevelEffects(abilityLevel)) {
                PrewarmPackage(effects->effectBlueprint);
                // Set even when the reference is empty and PrewarmPackage returned without doing
                // anything, so the rank pass is skipped in that case too.
                anyLevelEffect = true;
            }
        }
        if (skills.empty() || anyLevelEffect) {
            return;
        }
        for (const SkillDefinition* skill : skills) {
            if (skill == nullptr) {
                continue;
            }
            // The unit's rank is turned into an index for this particular skill, by separate rules
            // for spells and attacks. The result can lie outside the list: with three entries in
            // skillRanks, 0 to 2 are used, while -1 and 3 warm nothing.
            const int skillRank =
                spell ? UnitCalculator::GetSpellRank(rank, skill) : UnitCalculator::GetAttackRank(rank, skill);
            if (skillRank >= 0 && skillRank < static_cast<int>(skill->skillRanks.size())) {
                PrewarmPackage(skill->skillRanks[static_cast<size_t>(skillRank)].metadata.effectBlueprint);
            }
        }
    };
    prewarmSkills(asset->attacks, attackLevel, false);
    // Below rank 1 the spells are left out, while attacks are warmed at any rank.
    if (rank >= 1) {
        prewarmSkills(asset->spells, spellLevel, true);
    }

    // The Poor blueprint is the one loaded here, whatever rank was found above.
    PrewarmUnitBlueprint(GrixAssets::LoadBlueprint(asset->GetUnitBlueprint(Rarity::Poor), GrixAssets::kIngameGroup));
    if (asset->wallBlueprint2.HasReference()) {
        PrewarmUnitBlueprint(GrixAssets::LoadBlueprint(asset->wallBlueprint2, GrixAssets::kIngameGroup));
    }
}

void EffectPool::PrewarmLevel(const Level& level) {
    if (IsEffectsDisabled()) {
        return;
    }
    for (const Wave& wave : level.enemyGridDefinition.waves) {
        PrewarmWave(wave);
    }
    for (const Wave& wave : level.gridDefinition.waves) {
        PrewarmWave(wave);
    }
}

// Needs the game content to translate units, so without it the whole wave is skipped. Empty cells,
// items without a unit type and types flagged as player units are passed over one by one.
void EffectPool::PrewarmWave(const Wave& wave) {
    const GameConfig* content = Content();
    if (content == nullptr) {
        return;
    }
    for (int y = 0; y < wave.sizeY; ++y) {
        for (int x = 0; x < wave.sizeX; ++x) {
            const std::shared_ptr<WaveItem> item = wave.GetUnit(x, y);
            if (!item || item->unitType == nullptr || item->unitType->player) {
                continue;
            }
            // The wave holds battle unit types, but PrewarmUnit works on the content's configs, so
            // the id is used to get from one to the other. A null result ends at PrewarmUnit's own
            // check.
            PrewarmUnit(content->GetUnit(item->unitType->data.id, false));
        }
    }
}

void EffectPool::PrewarmPackage(const AssetBundleBlueprintReference& reference) {
    if (!reference.HasReference()) {
        return;
    }
    const Node* blueprint = GrixAssets::LoadBlueprint(reference, GrixAssets::kIngameGroup);
    if (blueprint == nullptr) {
        return;
    }
    Prewarm(blueprint, kSkillRootCount);
    // The root alone is not enough, because playing it spawns the parts named in its Effects
    // component. A root without that component passes null, which PrewarmEffects ignores.
    PrewarmEffects(blueprint->GetComponent<Effects>(), -1);
}

// The unit's view is not pooled here; it is only loaded to reach the effects that its definition
// points to.
void EffectPool::PrewarmUnitBlueprint(const Node* blueprint) {
    if (blueprint == nullptr) {
        return;
    }
    if (const UnitViewDefinition* definition = blueprint->GetComponent<UnitViewDefinition>()) {
        PrewarmEffects(definition->effects.Get(), -1);
    }
}

// With a count of -1, each part of a package effect is requested 5 times and each part of the
// component's own effects twice. A blueprint used by several parts is requested again for each of
// them.
void EffectPool::PrewarmEffects(const Effects* effects, int count) {
    if (IsEffectsDisabled() || effects == nullptr) {
        return;
    }
    const auto prewarmComponents = [this](const Effect& effect, int amount) {
        for (const EffectComponent& component : effect.components) {
            if (const Node* blueprint = GetEffectBlueprint(component)) {
                Prewarm(blueprint, amount);
            }
        }
    };
    for (const Effects::EffectPackageEntry& entry : effects->effectPackages) {
        if (const EffectPackage* package = entry.GetEffectPackage()) {
            for (const Effect& effect : package->effects) {
                prewarmComponents(effect, CountFor(count, kPackageComponentCount));
            }
        }
    }
    for (const Effect& effect : effects->effects) {
        prewarmComponents(effect, CountFor(count, kOwnComponentCount));
    }
}

const Node* EffectPool::GetEffectBlueprint(const EffectComponent& component) {
    return component.effectReference.GetObject();
}

}  // namespace grix
