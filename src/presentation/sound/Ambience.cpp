/*
 * Places the audio listener from the camera and switches ambience on and off by its distance. The
 * follower moves the listener node after the frame's other steps. Groups and single sources
 * compare the squared distance to their listener with a squared radius that is computed once, so a
 * later change of `maxDistance` has no effect. Without a listener they take the one in
 * WorldMapState and leave the switching to the next step.
 */
#include "presentation/sound/Ambience.h"

#include <glm/geometric.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/scene/EngineLog.h"
#include "engine/scene/Node.h"
#include "presentation/sound/SoundManager.h"
#include "presentation/world/WorldMapState.h"
#include "progression/Globals.h"
#include "progression/Loader.h"

namespace grix {

namespace {

constexpr float kShortestDirection = 0.00001f;

float DistanceSquared(const Node& from, const Node& to) {
    const Vector3 offset = from.Position() - to.Position();
    return glm::dot(offset, offset);
}

}  // namespace

void AudioListenerCameraFollower::Describe(Archive& archive) {
    GRIX_FIELDS(archive, audioListener, worldCamera, zScale, cameraMinY, cameraScaleY);
}

void AudioListenerCameraFollower::OnStart() {
    if (const Globals* root = Globals::GetDontCreate(); root != nullptr && root->audioListener) {
        audioListener = root->audioListener.Get();
    }
}

Vector3 AudioListenerCameraFollower::ListenerPosition(const Vector3& position, const Vector3& forward) const {
    Vector3 direction(forward.x, forward.y, forward.z * zScale);
    // A direction near zero length can't be normalized without dividing by almost nothing; the
    // zero vector makes `toGround` 0 as well.
    direction = glm::length(direction) > kShortestDirection ? glm::normalize(direction) : Vector3();
    // Along the adjusted view ray down to the ground, y = 0, then back towards the camera as it rises.
    const float toGround = direction.y != 0 ? position.y / -direction.y : 0;
    const float back = (position.y - cameraMinY) * cameraScaleY;
    // With the camera at height 10, looking along (0, -0.6, 0.8) and `zScale` 1, `toGround` is
    // 16.67 and the ground point lies 13.33 ahead. A `cameraMinY` of 4 and a `cameraScaleY` of 0.5
    // then draw it back by 3 along the unscaled `forward`, to height 1.8.
    return position + toGround * direction - back * forward;
}

void AudioListenerCameraFollower::OnLateFrame() {
    if (audioListener == nullptr || worldCamera == nullptr) {
        return;
    }
    audioListener->SetPosition(ListenerPosition(worldCamera->Position(), worldCamera->Forward()));
}

void AmbienceGroup::Describe(Archive& archive) {
    GRIX_FIELDS(archive, audioListener, maxDistance, audioSources);
}

void AmbienceGroup::OnCreate() {
    soundManager = &SoundManager::Get();
    soundManager->RegisterAmbienceGroup(*this);
    maxDistanceSqr = maxDistance * maxDistance;
}

void AmbienceGroup::OnDestroy() {
    if (soundManager != nullptr) {
        soundManager->UnRegisterAmbienceGroup(*this);
    }
}

void AmbienceGroup::SetMembersActive(bool active) {
    for (const Ref<Node>& member : audioSources) {
        if (member != nullptr) {
            member->SetActive(active);
        }
    }
}

void AmbienceGroup::Step() {
    // While the loader loads or its overlay shows, the members go off on the first such frame and stay as they are.
    if (Loader::IsLoading() || !Loader::IsLoadedAndFadedOut()) {
        if (!loaderChecked) {
            loaderChecked = true;
            SetMembersActive(false);
        }
        return;
    }
    // Rearms the switch-off for the next load.
    loaderChecked = false;
    if (audioListener == nullptr) {
        audioListener = WorldMapState::audioListener;
        return;
    }
    // The edge counts as inside: radius 5 gives 25, and an offset of (3, 0, 4) also gives 25.
    SetMembersActive(DistanceSquared(GetNode(), *audioListener) <= maxDistanceSqr);
}

void AmbienceComponent::Describe(Archive& archive) {
    GRIX_FIELDS(archive, audioListener, maxDistance);
}

void AmbienceComponent::OnStart() {
    source = GetComponent<engine::AudioSource>();
    maxDistanceSqr = maxDistance * maxDistance;
    if (source == nullptr) {
        engine::EngineLog::Error("Could not find audio source in ambience component!");
    }
}

void AmbienceComponent::OnFrame() {
    if (audioListener == nullptr) {
        audioListener = WorldMapState::audioListener;
        return;
    }
    if (source == nullptr) {
        return;
    }
    const bool within = DistanceSquared(GetNode(), *audioListener) <= maxDistanceSqr;
    // Acts only when state and range disagree, so a source that ends by itself within range is
    // started again.
    if (!within && source->IsPlaying()) {
        source->Stop();
    } else if (within && !source->IsPlaying()) {
        source->Play();
    }
}

}  // namespace grix
