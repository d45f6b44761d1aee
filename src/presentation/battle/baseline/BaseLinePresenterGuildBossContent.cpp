/*
 * Sets up the crystals of a guild boss fight once, in the constructor, and afterwards only keeps
 * their links stretched to the boss. Each crystal state is matched to a place around the back line
 * and passed to CreateCrystal, which picks the model, the damage look and, for some colours, a
 * link effect. The link effects are kept in a list that Update walks on later calls. Crystal
 * health is read only during construction.
 */
#include "presentation/battle/baseline/BaseLinePresenterGuildBossContent.h"

#include <array>
#include <cmath>

#include "battle/board/Board.h"
#include "battle/flow/GameRoundValues.h"
#include "battle/units/IUnitListener.h"
#include "battle/units/Unit.h"
#include "core/engine/RenderUtil.h"
#include "core/logging/GrixLogger.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "presentation/battle/baseline/GuildBossBaselineViewDefinition.h"
#include "presentation/effects/Effects.h"
#include "presentation/effects/EffectsPlayer.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/GuildBossEncounter.h"

namespace grix {

BaseLinePresenterGuildBossContent::BaseLinePresenterGuildBossContent(const Board& shownBoard,
                                                                     const GameRoundValues* gameRoundValues,
                                                                     Node& baseline, Vector3 baselinePosition)
    : board(shownBoard) {
    // Without this component there are no places or blueprints, so the constructor stops here. The
    // lists of crystals and links stay empty, and Update then has nothing to move.
    def = baseline.GetComponentInChildren<GuildBossBaselineViewDefinition>(true);
    if (!def) {
        GrixLogger::LogError("guild boss baseline missing GuildBossBaselineViewDefinition component");
        return;
    }
    const GuildBossEncounter* encounter = gameRoundValues != nullptr && gameRoundValues->encounter
                                              ? gameRoundValues->encounter->guildBoss.get()
                                              : nullptr;
    // Blue, green and yellow fill the bottom left, then the bottom right. Other colours take the
    // top left, and whatever finds its places taken goes to the top right. For example, the order
    // blue, red, green, purple gives bottom left, top left, bottom right, top right.
    if (encounter != nullptr) {
        bool botLeftTaken = false;
        bool botRightTaken = false;
        bool topLeftTaken = false;
        // Only the first four states are read, and a skipped entry still uses up one of them: with
        // a Boss entry among those four, at most three crystals appear.
        const size_t count = std::min<size_t>(encounter->crystalStates.size(), 4);
        for (size_t i = 0; i < count; ++i) {
            const GuildBossCrystalState& state = encounter->crystalStates[i];
            const int type = static_cast<int>(state.type);
            if (state.type == GuildBossEncounterType::Boss || type > 5) {
                continue;
            }
            Node* locator = nullptr;
            const bool blueGreenYellow = state.type == GuildBossEncounterType::Blue ||
                                         state.type == GuildBossEncounterType::Green ||
                                         state.type == GuildBossEncounterType::Yellow;
            if (blueGreenYellow && !botLeftTaken) {
                locator = def->botLeft.Get();
                botLeftTaken = true;
            } else if (blueGreenYellow && !botRightTaken) {
                locator = def->botRight.Get();
                botRightTaken = true;
            } else if (!blueGreenYellow && !topLeftTaken) {
                locator = def->topLeft.Get();
                topLeftTaken = true;
            } else {
                // The last fallback, even when it is taken already.
                locator = def->topRight.Get();
            }
            // A place missing from the view definition still counts as taken, so its crystal is
            // dropped and not moved to the next place.
            if (locator != nullptr) {
                CreateCrystal(state, *locator);
            }
        }
    }
    // Runs without an encounter too, so the root reaches the back line's position even when no
    // crystal was made.
    if (def->baselineRoot) {
        def->baselineRoot->SetPosition(baselinePosition);
    }
}

void BaseLinePresenterGuildBossContent::CreateCrystal(const GuildBossCrystalState& state, Node& locator) {
    const Node* blueprint = nullptr;
    switch (state.type) {
        case GuildBossEncounterType::Blue:
            blueprint = def->blueCrystalBlueprint.Get();
            break;
        case GuildBossEncounterType::Green:
            blueprint = def->greenCrystalBlueprint.Get();
            break;
        case GuildBossEncounterType::Purple:
            blueprint = def->purpleCrystalBlueprint.Get();
            break;
        case GuildBossEncounterType::Red:
            blueprint = def->redCrystalBlueprint.Get();
            break;
        case GuildBossEncounterType::Yellow:
            blueprint = def->yellowCrystalBlueprint.Get();
            break;
        case GuildBossEncounterType::Boss:
            break;
    }
    if (blueprint == nullptr) {
        GrixLogger::LogError("null crystal blueprint");
        return;
    }
    Node* instance = RenderUtil::InstantiateBlueprint(blueprint, &locator);
    auto* crystal =
        instance != nullptr ? instance->GetComponentInChildren<GuildBossBaselineCrystalViewDefinition>(true) : nullptr;
    if (crystal == nullptr) {
        return;
    }
    // Damage runs from 0 at full health to 1 at none, and the stage from 0 to 3. At 40 percent
    // health, damage is 0.6 and the stage is floor(1.8) = 1, so "Idle_1" plays. Stage 0 has no
    // idle effect, and stage 3 needs health 0.
    const float damage = 1 - static_cast<float>(state.healthPercent) / 100;
    const int stage = static_cast<int>(std::floor(damage * 3));
    if (crystal->meshFilter && !crystal->progressMeshes.empty()) {
        const int last = static_cast<int>(crystal->progressMeshes.size()) - 1;
        // The last mesh is reached only at full damage: with five meshes, damage 0.6 gives
        // floor(2.4) = 2. The clamp keeps the index valid if the health lies outside 0 to 100.
        const int index = std::clamp(static_cast<int>(std::floor(damage * static_cast<float>(last))), 0, last);
        crystal->meshFilter->mesh = crystal->progressMeshes[static_cast<size_t>(index)];
    }
    if (stage > 0 && crystal->effects) {
        crystal->effects->PlayEffect2("Idle_" + std::to_string(stage));
    }
    crystals.emplace_back(crystal);
    // A red or purple crystal with no health left gets no link. A null effect is not stored
    // either, because Update dereferences each record without a check.
    if (state.healthPercent >= 1 &&
        (state.type == GuildBossEncounterType::Purple || state.type == GuildBossEncounterType::Red) &&
        crystal->effects) {
        if (auto link = crystal->effects->PlayEffectWithOffset("UnitLinkStretchedZ", Vector3(0),
                                                               Effects::EffectType::OneShot)) {
            linkedUnitsEffects.push_back(std::move(link));
        }
    }
}

void BaseLinePresenterGuildBossContent::Update() {
    // The search repeats on each call until a boss is found. After that the same pointer is used,
    // and only its view is checked again.
    if (bossUnit == nullptr) {
        bossUnit = board.GetFirstUnitWithTag(UnitTags::Boss);
    }
    if (bossUnit == nullptr || bossUnit->view == nullptr) {
        return;
    }
    const Vector3 target = bossUnit->view->GetPosition(true);
    for (const std::shared_ptr<ActiveEffect>& record : linkedUnitsEffects) {
        for (const Ref<Node>& node : record->components) {
            if (!node) {
                GrixLogger::LogError("Null effect in " + record->name);
                continue;
            }
            const float worldZ = node->WorldScale().z;
            const float localZ = node->LocalScale().z;
            // Dividing world by local scale leaves the scale that comes from the parents, so the
            // length set on the last call doesn't build up. With local 2 and world 4 the parents
            // give 2, and a distance of 10 needs a local z of 5. The fallbacks to 1 avoid dividing
            // by zero.
            const float parentScale = localZ != 0 ? worldZ / localZ : 1;
            Vector3 scale = node->LocalScale();
            scale.z = glm::distance(node->Position(), target) / (parentScale != 0 ? parentScale : 1);
            node->SetLocalScale(scale);
            node->LookAt(target);
        }
    }
}

}  // namespace grix
