/*
 * Builds what is seen of one cast skill. For each instance the constructor picks an effect
 * blueprint and tint, places a pooled root at the source, queues a highlight of the targeted area
 * and hands the root to the mover's view. Update then drives those views and counts the highlights
 * down, and Destroy ends whatever views are left. The root member is shared by the instances, so
 * after construction it refers to one root at most.
 */
#include "presentation/battle/attacks/SkillView.h"

#include <algorithm>

#include "battle/board/Board.h"
#include "battle/definitions/UnitType.h"
#include "battle/definitions/skills/SkillData.h"
#include "battle/definitions/skills/SkillDefinition.h"
#include "battle/flow/ViewEvents.h"
#include "battle/skills/Skill.h"
#include "battle/skills/SkillInstance.h"
#include "battle/units/IUnitListener.h"
#include "battle/units/Unit.h"
#include "battle/units/UnitState.h"
#include "core/assets/GrixAssets.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "presentation/battle/attacks/SkillViewFactory.h"
#include "presentation/effects/EffectPool.h"
#include "presentation/effects/RenderUtilEffects.h"

namespace grix {

SkillView::SkillView(Skill& skill, const SkillViewFactory& factory, const CoordinateConverter& coordinateConverter) {
    for (const std::unique_ptr<SkillInstance>& instance : skill.instances) {
        const SkillData& skillData = instance->skillData;
        const SkillDefinition* definition = skillData.definition;
        const Unit* source = skill.properties.source;

        // The look of the rank, unless the ability level has its own.
        const AssetBundleBlueprintReference* blueprintReference = nullptr;
        bool overrideColor = false;
        Color color = Color::White();
        if (definition != nullptr && !definition->skillRanks.empty()) {
            // Clamped into the list: rank -1 gives 0, and rank 7 with three entries gives 2. The
            // check for an empty list above keeps size() - 1 from wrapping round.
            const size_t rank =
                std::min<size_t>(static_cast<size_t>(std::max(skillData.rank, 0)), definition->skillRanks.size() - 1);
            const SkillMetadata& metadata = definition->skillRanks[rank].metadata;
            blueprintReference = &metadata.effectBlueprint;
            overrideColor = metadata.overrideColor;
            color = metadata.color;
        }
        if (definition != nullptr) {
            // Replaces blueprint, flag and colour together, so a rank's tint never mixes with a
            // level's effect.
            if (const SkillLevelEffects* levelEffects = definition->GetSkillLevelEffects(skillData.abilityLevel)) {
                blueprintReference = &levelEffects->effectBlueprint;
                overrideColor = levelEffects->overrideColorWithUnitArtColor || levelEffects->overrideColor;
                // The unit's art colour needs a source with a type; without one the level's own
                // colour is used, and the tint stays switched on.
                color = levelEffects->overrideColorWithUnitArtColor && source != nullptr && source->type != nullptr
                            ? source->type->artColor
                            : levelEffects->color;
            }
        }
        const Node* blueprint = blueprintReference != nullptr
                                    ? GrixAssets::LoadBlueprint(*blueprintReference, GrixAssets::kIngameGroup)
                                    : nullptr;
        if (blueprint != nullptr) {
            const SkillProperties& properties = skill.properties;
            // A source with a view gives its shown position; otherwise the logical start position
            // is converted.
            const Vector3 position = properties.sourceView ? properties.sourceView->GetPosition(false)
                                                           : coordinateConverter.GameToWorld(properties.startPosition);
            const bool largeUnit = source != nullptr && source->size().x > 1;
            if (Node* root = EffectPool::Get(blueprint, largeUnit, true)) {
                root->SetPosition(position);
                root->SetRotation(Quaternion(1, 0, 0, 0));
                if (overrideColor) {
                    RenderUtil::ColorEffect(root, color);
                }
                effectRoot = root;
            } else {
                // Cleared so that the mover's view below does not receive the root of an earlier
                // instance.
                effectRoot = nullptr;
            }
        }

        // The wish to highlight and its delay come from the skill's own data, while the cells and
        // the side come from the instance.
        const SkillDefinition* skillDefinition = skill.data ? skill.data->definition : nullptr;
        if (skillDefinition != nullptr && skillDefinition->highlightTargetedArea && source != nullptr) {
            AttackViewGridHighlight highlight{
                .delay = skillDefinition->highlightAreaDelay,
                .element = source->unitState ? source->unitState->element : UnitElement::NONE,
                .side = instance->targetBoard.side};
            for (const Vector2i cell : instance->GetTargetedArea()) {
                highlight.targets.push_back({.pos = cell, .weak = false});
            }
            gridHighlights.push_back(std::move(highlight));
        }

        // The mover's view takes the root over: it plays its effects and gives it back. Skill behaviours have no
        // views of their own.
        if (std::unique_ptr<IAttackView> moverView =
                factory.CreateSkillTargeterView(instance->mover.get(), instance->properties, effectRoot.Get())) {
            // An instance without a mover, or with a mover type that has no registered view,
            // yields null and adds nothing.
            views.push_back(std::move(moverView));
        }
    }
}

// Gives true while at least one view is still running. Neither loop advances after an erase,
// because the next element slides into the freed place: with A, B, C and B finished, index 1 is
// looked at again and finds C.
bool SkillView::Update() {
    for (size_t i = 0; i < views.size();) {
        if (views[i]->Update()) {
            ++i;
            continue;
        }
        // Taken out of the list before Destroy runs, then freed at the end of this pass.
        const std::unique_ptr<IAttackView> finished = std::move(views[i]);
        views.erase(views.begin() + static_cast<std::ptrdiff_t>(i));
        finished->Destroy();
    }
    for (size_t i = 0; i < gridHighlights.size();) {
        AttackViewGridHighlight& highlight = gridHighlights[i];
        highlight.delay -= engine::Time::Delta();
        // With a delay of 0.25 and steps of 0.1 the highlight appears in the third update; a delay
        // of zero appears in the first.
        if (highlight.delay > 0) {
            ++i;
            continue;
        }
        int unusedId = 0;
        ViewEvents::AddTileHighlight(highlight.element, highlight.targets, highlight.side, false, unusedId);
        gridHighlights.erase(gridHighlights.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return !views.empty();
}

// The list is emptied afterwards, so a second call has no view to destroy again.
void SkillView::Destroy() {
    for (const std::unique_ptr<IAttackView>& view : views) {
        view->Destroy();
    }
    views.clear();
}

}  // namespace grix
