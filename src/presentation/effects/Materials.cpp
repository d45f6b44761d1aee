/*
 * Swaps materials on a set of renderers and fades float properties between two values. A request
 * arrives as a string through ChangeMaterial or from an animator state through
 * MaterialTransitionBehaviour, and both end in ChangeMat, which checks the index and starts one
 * FadeProperty routine per renderer and property. Each routine waits, puts on the start material,
 * eases the value frame by frame and finally sets the end material. SetMaterials can replace the
 * materials of the first swap, even while a routine is running.
 */
#include "presentation/effects/Materials.h"

#include <algorithm>
#include <sstream>

#include "engine/animation/Animator.h"
#include "engine/render/components/Renderer.h"
#include "engine/render/materials/Material.h"
#include "engine/scene/EngineLog.h"

namespace grix {
namespace {

// An override material wins over the typed number. ChangeMat reads it before the start delay, so
// later edits to the override do not affect a fade already started.
float ValueOf(const std::shared_ptr<engine::Material>& override, const std::string& property, float own) {
    return override != nullptr ? override->GetFloat(property) : own;
}

}  // namespace

void Materials::MaterialProperty::Describe(Archive& archive) {
    GRIX_FIELDS(archive, materialProperty, sourceValue, sourceValueMaterialOverride, targetValue,
                targetValueMaterialOverride);
}

void Materials::MaterialsSwap::Describe(Archive& archive) {
    GRIX_FIELDS(archive, switchToMaterialAtStart, switchToMaterialAtEnd, startDelay, transitionDuration,
                materialProperties, useOnlyRenderer, useRenderer, description);
}

void Materials::Describe(Archive& archive) {
    GRIX_FIELDS(archive, renderers, materials, debugMaterialIndex, debugInfo);
    // Only the string form is listed, so the duration and the index have to travel together in one
    // argument.
    GRIX_METHODS(archive, ChangeMaterial);
}

void Materials::ChangeMaterial(std::string_view event) {
    std::istringstream words{std::string(event)};
    float fadeDuration = 0;
    int materialIndex = 0;
    words >> fadeDuration >> materialIndex;
    ChangeMat(fadeDuration, materialIndex);
}

void Materials::ChangeMat(float fadeDuration, int materialIndex) {
    if (renderers.empty()) {
        // Having neither renderers nor swaps counts as an unused component and stays silent; only
        // swaps without a renderer are worth a warning.
        if (!materials.empty()) {
            engine::EngineLog::Warning(Name() + " Material Component is missing renderers to apply material");
        }
        return;
    }
    // Signed, so that a negative index is compared as a negative number and not converted to a
    // huge unsigned one.
    const int swapCount = static_cast<int>(materials.size());
    if (materialIndex < 0 || materialIndex >= swapCount) {
        engine::EngineLog::Warning(
            fmt::format("Material {} dont exist on SceneNode: {}. Limit is {}.", materialIndex, Name(), swapCount));
        return;
    }

    const MaterialsSwap& swap = materials[static_cast<size_t>(materialIndex)];
    for (int position = 0; position < static_cast<int>(renderers.size()); ++position) {
        // With `useRenderer` at 2, only the third renderer changes; a position outside the list
        // matches none and starts nothing.
        if (swap.useOnlyRenderer && position != swap.useRenderer) {
            continue;
        }
        // Zero means "use the swap's own duration", so a caller gets an instant change only if
        // `transitionDuration` is 0 as well.
        if (fadeDuration == 0) {
            fadeDuration = swap.transitionDuration;
        }
        engine::Renderer* renderer = renderers[static_cast<size_t>(position)];
        // Three renderers and two properties start six routines; a swap without properties starts
        // none.
        for (const MaterialProperty& property : swap.materialProperties) {
            const float source =
                ValueOf(property.sourceValueMaterialOverride, property.materialProperty, property.sourceValue);
            const float target =
                ValueOf(property.targetValueMaterialOverride, property.materialProperty, property.targetValue);
            if (renderer != nullptr) {
                StartRoutine(FadeProperty(property.materialProperty, renderer, materialIndex, source, target,
                                          fadeDuration, swap.startDelay));
            }
        }
    }
}

// The name is taken by value because the routine outlives the call that started it, and a
// reference could dangle after the first wait.
Routine Materials::FadeProperty(std::string propertyName, Ref<engine::Renderer> renderer, int materialIndex,
                                float source, float target, float duration, float startDelay) {
    co_await Wait::Seconds(startDelay);
    if (renderer == nullptr) {
        co_return;
    }

    // The swap is read again at each step, so a swap that SetMaterials replaced meanwhile takes effect.
    const std::shared_ptr<engine::Material>& startMaterial =
        materials[static_cast<size_t>(materialIndex)].switchToMaterialAtStart;
    float elapsed = 0;
    // The start material, when there is one, decides alone, since it replaces the renderer's
    // material before any value is written.
    if (startMaterial != nullptr ? startMaterial->HasProperty(propertyName)
                                 : renderer->OwnMaterial()->HasProperty(propertyName)) {
        if (startMaterial != nullptr) {
            // A clone keeps the fade's writes out of the material stored in the swap, which other
            // renderers also start from.
            renderer->SetMaterial(startMaterial->Clone());
        }
        renderer->OwnMaterial()->SetFloat(propertyName, source);

        float value = source;
        while (duration > elapsed) {
            // The loop runs only while `duration` is above `elapsed`, which starts at 0, so this
            // never divides by zero. On the first pass the share is 0 and the source value is
            // written unchanged.
            float share = std::clamp(elapsed / duration, 0.0f, 1.0f);
            // Smoothstep, slow at both ends: a share of 0.25 becomes 0.156, while 0.5 stays 0.5.
            share = 3 * share * share - 2 * share * share * share;
            // Each step eases from the value of the step before.
            value = (1 - share) * value + share * target;
            elapsed += engine::Time::Delta();
            // The wait at the end of each pass lets other code destroy the renderer, so it is
            // checked again before the write.
            if (renderer == nullptr) {
                co_return;
            }
            renderer->OwnMaterial()->SetFloat(propertyName, value);
            co_await Wait::EndOfFrame();
        }
    }

    const std::shared_ptr<engine::Material>& endMaterial =
        materials[static_cast<size_t>(materialIndex)].switchToMaterialAtEnd;
    // A duration of 0 skips the loop and gets here at once. If the property was not found,
    // `elapsed` is still 0, and a positive duration leaves the end material unset.
    if (duration <= elapsed && endMaterial != nullptr && renderer != nullptr) {
        renderer->SetMaterial(endMaterial);
    }
}

// Changes only swap 0 of each component found from `root`. A null material keeps the one already
// there, so either end can be replaced alone.
void Materials::SetMaterials(Node* root, const std::shared_ptr<engine::Material>& switchToAtStart,
                             const std::shared_ptr<engine::Material>& switchToAtEnd) {
    if (root == nullptr) {
        return;
    }
    for (Materials* component : root->GetComponentsInChildren<Materials>()) {
        if (component->materials.empty()) {
            continue;
        }
        MaterialsSwap swap = component->materials[0];
        if (switchToAtStart != nullptr) {
            swap.switchToMaterialAtStart = switchToAtStart;
        }
        if (switchToAtEnd != nullptr) {
            swap.switchToMaterialAtEnd = switchToAtEnd;
        }
        // Assigning into the existing element leaves the vector's storage in place, so references
        // held by a running FadeProperty stay valid and see the new materials.
        component->materials[0] = std::move(swap);
    }
}

void MaterialTransitionBehaviour::Describe(Archive& archive) {
    GRIX_FIELDS(archive, changeMaterialOnEnter, onEnterMaterialIndex, onEnterFadeDuration, changeMaterialOnExit,
                onExitMaterialIndex, onExitFadeDuration, debug);
}

// Keeps the component after the first successful lookup; a failed lookup is tried again at the
// next call.
Materials* MaterialTransitionBehaviour::Find(engine::Animator& animator) {
    if (materials == nullptr) {
        materials = animator.GetComponent<Materials>();
    }
    return materials;
}

void MaterialTransitionBehaviour::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& /*state*/) {
    if (!changeMaterialOnEnter) {
        return;
    }
    if (Materials* found = Find(animator)) {
        found->ChangeMat(onEnterFadeDuration, onEnterMaterialIndex);
    }
}

// A missing component is logged here, whereas OnStateEnter passes over it silently.
void MaterialTransitionBehaviour::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& /*state*/) {
    if (!changeMaterialOnExit) {
        return;
    }
    Materials* found = Find(animator);
    if (found == nullptr) {
        engine::EngineLog::Warning(animator.Name() +
                                   " MaterialTransitionBehaviour OnStateExit - Materials Component not found.");
        return;
    }
    found->ChangeMat(onExitFadeDuration, onExitMaterialIndex);
}

void MaterialContainer::Describe(Archive& archive) {
    GRIX_FIELDS(archive, materials, sceneNodeToSet);
}

}  // namespace grix
