/*
 * Picks which crystal model shows from the damage, and colours all the models by encounter type,
 * hidden ones included. An empty list skips its step.
 */
#include "ui/widgets/icons/GuildBossCrystal.h"

#include <algorithm>

#include "base/Archive.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Graphic.h"

namespace grix {

void GuildBossCrystal::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, meshes, materials, crystalRoot);
}

void GuildBossCrystal::Setup(double damage, GuildBossEncounterType encounterType) {
    const double clamped = Clamp01(damage);
    if (!meshes.empty()) {
        const int count = static_cast<int>(meshes.size());
        // The cast rounds down, so the last model appears only at full damage: with 4 models, 0.5
        // gives index 1, 0.99 gives 2 and 1 gives 3.
        const int shown = static_cast<int>(clamped * (count - 1));
        for (int index = 0; index < count; ++index) {
            meshes[static_cast<size_t>(index)]->SetActive(index == shown);
        }
    }
    if (!materials.empty()) {
        const int count = static_cast<int>(materials.size());
        // Type value 1 takes the first colour; values outside the list take the nearest end.
        const int material = std::clamp(static_cast<int>(encounterType) - 1, 0, count - 1);
        for (Ref<Node>& mesh : meshes) {
            if (auto* graphic = mesh->GetComponent<engine::Graphic>()) {
                graphic->SetColor(materials[static_cast<size_t>(material)]);
            }
        }
    }
}

}  // namespace grix
