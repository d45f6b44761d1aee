/*
 * Keeps a spawner's tile in step with the battle by asking the spawner anew on each fixed step.
 * Init binds the spawner and must come first; from then on OnFixedStep updates size, count,
 * animation, mesh and hint, while the spawn event only plays a sound. Detach has to run while the
 * spawner is still alive, and later steps then do nothing.
 */
#include "presentation/battle/board/SpawnerView.h"

#include <algorithm>
#include <string>

#include "base/Archive.h"
#include "battle/board/UnitGridSlot.h"
#include "battle/definitions/UnitType.h"
#include "battle/spawning/Spawner.h"
#include "core/assets/GrixAssets.h"
#include "engine/animation/Animator.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/TextMesh.h"
#include "engine/scene/Node.h"
#include "presentation/effects/Effects.h"
#include "presentation/sound/SoundPlayer.h"
#include "presentation/sound/SoundSetup.h"
#include "progression/Globals.h"

namespace grix {

void SpawnerView::Describe(Archive& archive) {
    GRIX_FIELDS(archive, timeToSpawnText, animator, effects, meshFilter, moveScaleRoot, enemyMesh, helpfulMesh,
                lootMesh, obstacleMesh);
}

void SpawnerView::Init(Spawner& shown) {
    spawner = &shown;
    // Without the globals both sound members stay empty and spawning is silent.
    if (const Globals* globals = Globals::GetDontCreate()) {
        soundPlayer = globals->soundPlayer.Get();
        soundSetup = globals->soundSetup();
    }
    spawner->onSpawn.Subscribe(this, &SpawnerView::OnSpawn);
    SizeTile();
    if (meshFilter) {
        meshFilter->GetNode().SetActive(IsActive());
    }
}

bool SpawnerView::IsActive() const {
    // A spent spawner is switched off by the battle only when it next asks; the tile shows it so at once.
    return spawner->spawnerState.active && !spawner->IsSpent();
}

void SpawnerView::OnSpawn() {
    if (soundPlayer && soundSetup != nullptr) {
        soundPlayer->PlaySoundEvent(soundSetup->spawnTileSpawn, true);
    }
}

void SpawnerView::SizeTile() {
    if (!moveScaleRoot || spawner == nullptr) {
        return;
    }
    const Vector2i size = spawner->GetSize();
    const float w = static_cast<float>(size.x - 1);
    const float h = static_cast<float>(size.y - 1);
    // A 1x1 spawner keeps scale 1 at the origin. One of 2x2 gets 1 * 0.7 + 1 = 1.7 both ways and
    // moves to (1, 4.25), so that the tile sits over the whole footprint.
    moveScaleRoot->SetLocalScale(Vector3(w * 0.7f + 1, h * 0.7f + 1, 1));
    moveScaleRoot->SetLocalPosition(Vector3(w, h * 4.25f, 0));
}

// Relies on `delay` being fresh, so OnFixedStep calls it after peeking. With no next unit the mesh
// stays as it was.
void SpawnerView::ChooseMesh() {
    const UnitSpawnWeight* next = spawner->GetNextSpawn();
    if (next == nullptr || next->unitType == nullptr || !meshFilter) {
        return;
    }
    std::shared_ptr<engine::Mesh> mesh;
    switch (next->unitType->threatType) {
        case UnitThreatType::Threat:
        case UnitThreatType::None:
            if (!enemyMesh.empty()) {
                const int last = static_cast<int>(enemyMesh.size()) - 1;
                // The index is one above the delay: -1 takes the first mesh and 0 the second. With
                // 4 meshes a delay of 5 gives 6, which is held at 3.
                mesh = enemyMesh[static_cast<size_t>(std::clamp(delay + 1, 0, last))];
            }
            break;
        case UnitThreatType::Helpful:
        case UnitThreatType::Loot:
            mesh = helpfulMesh;
            break;
        case UnitThreatType::Obstacle:
            mesh = obstacleMesh;
            break;
    }
    meshFilter->mesh = mesh;
}

void SpawnerView::OnFixedStep() {
    if (spawner == nullptr) {
        return;
    }
    // The tile's visibility hangs on this renderer's node, so without it the count and hint are
    // not updated either.
    if (!meshFilter) {
        return;
    }
    const bool active = IsActive();
    meshFilter->GetNode().SetActive(active);
    if (!active) {
        return;
    }
    SizeTile();
    delay = spawner->PeekTurnsUntilSpawn();
    const bool isRandom = spawner->IsRandom();

    if (timeToSpawnText) {
        // An occupied slot or a negative delay shows no number. For a random spawner a delay of 2
        // reads "(2)".
        std::string text = spawner->unitGridSlot.unit != nullptr || delay < 0 ? std::string() : std::to_string(delay);
        if (isRandom) {
            text = "(" + text + ")";
        }
        if (timeToSpawnText->text != text) {
            timeToSpawnText->text = text;
        }
    }

    // Compared with the last delay shown, so the effect plays once per change and not on each
    // step. The effect's number is one above the delay: a delay of 2 plays CT_TurnToSpawn_3.
    if (delay != previousDelay) {
        if (animator) {
            animator->SetInteger(turnToSpawn, delay);
        }
        const std::string effectName = "CT_TurnToSpawn_" + std::to_string(delay + 1);
        if (effects && effects->GetEffect(effectName) != nullptr) {
            effects->PlayEffect(effectName);
        }
        ChooseMesh();
        previousDelay = delay;
    }

    // The hint stands only while the delay is 0; the check on `hint` keeps a second one from being
    // made on the next step. It hangs beside the tile, under the same parent.
    if (delay == 0 && !hint && spawner->definition.hintBlueprintReference.HasReference()) {
        if (const Node* blueprint =
                GrixAssets::LoadBlueprint(spawner->definition.hintBlueprintReference, GrixAssets::kIngameGroup)) {
            Node& instance = engine::Instantiate(*blueprint);
            instance.SetParent(GetNode().Parent(), Keep::Local);
            hint = &instance;
        }
    } else if (delay != 0 && hint) {
        hint->Destroy();
        hint = nullptr;
    }
}

void SpawnerView::Detach() {
    if (spawner != nullptr) {
        spawner->onSpawn.Unsubscribe(this, &SpawnerView::OnSpawn);
    }
    spawner = nullptr;
}

}  // namespace grix
