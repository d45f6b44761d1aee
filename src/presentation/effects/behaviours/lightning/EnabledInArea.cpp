/*
 * Runs an endless chain of strikes under a child node made on enabling. StartLightning moves that
 * node, spawns the template beneath it and starts Trigger, which removes the strike, pauses and
 * calls StartLightning again. Disabling ends the chain and destroys the node.
 */
#include "presentation/effects/behaviours/lightning/EnabledInArea.h"

#include "base/Archive.h"
#include "base/Bind.h"
#include "core/audio/SoundEvent.h"
#include "core/engine/RenderUtil.h"
#include "engine/math/Random.h"
#include "presentation/sound/SoundManager.h"

namespace grix {

void EnabledInArea::Describe(Archive& archive) {
    GRIX_FIELDS(archive, lightning, soundEvent, area, duration, repeatDelay);
}

void EnabledInArea::OnEnable() {
    go = &Node::Create("Root", &GetNode());
    Schedule(engine::Random::Range(kFirstStrikeMin, kFirstStrikeMax), Bind(this, &EnabledInArea::StartLightning));
}

void EnabledInArea::OnDisable() {
    // Either the first strike is still scheduled or Trigger is waiting. One left over would start
    // a second chain after the next OnEnable.
    StopAllRoutines();
    CancelScheduled();
    if (go) {
        go->Destroy();
    }
    go = nullptr;
}

void EnabledInArea::StartLightning() {
    if (!go || !lightning) {
        return;
    }
    SourcePos();
    RenderUtil::InstantiateBlueprint(lightning, go);
    StartRoutine(Trigger());
    // Played through the composition root's manager; a scene without one (a developer scene, a test) strikes
    // silently rather than making a manager that has no mixer.
    if (SoundManager::Exists()) {
        SoundManager::Get().PlaySoundEvent(soundEvent, false);
    }
}

void EnabledInArea::SourcePos() {
    // Halved because area holds full widths: an x of 10 gives -5 to 5.
    const float x = engine::Random::Range(-area.x, area.x) * 0.5f;
    const float z = engine::Random::Range(-area.y, area.y) * 0.5f;
    go->SetLocalPosition({x, 0, z});
}

Routine EnabledInArea::Trigger() {
    co_await Wait::RealSeconds(engine::Random::Range(duration.x, duration.y));
    // The strike may already have removed itself, leaving no child to destroy.
    if (go && go->ChildCount() > 0) {
        go->GetChild(0).Destroy();
    }
    // With the default ranges, strikes start 10 to 20 seconds apart: 5 to 10 alive, then 5 to 10
    // of pause.
    co_await Wait::RealSeconds(engine::Random::Range(repeatDelay.x, repeatDelay.y));
    StartLightning();
}

}  // namespace grix
