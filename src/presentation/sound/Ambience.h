#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace grix {

namespace engine {
class AudioSource;
}  // namespace engine
class SoundManager;

/// Places the world map's audio listener where the camera looks at the ground, drawn back as the camera rises.
class AudioListenerCameraFollower final : public Component {
public:
    /// Replaced at start by the composition root's listener.
    OptionalRef<Node> audioListener;
    OptionalRef<Node> worldCamera;
    /// Factor on the depth of the camera's view direction.
    float zScale = 1;
    /// The camera height at which the listener sits on the ground point.
    float cameraMinY = 0;
    /// How far the listener moves back towards the camera per unit of height above `cameraMinY`.
    float cameraScaleY = 0;

    void Describe(Archive& archive) override;

    /// Where the listener goes for a camera at `position` looking along `forward`.
    Vector3 ListenerPosition(const Vector3& position, const Vector3& forward) const;

private:
    void OnStart() override;
    void OnLateFrame() override;
};

/// A group of world-map ambience sources, all switched on while the listener is within its radius.
class AmbienceGroup final : public Component {
public:
    OptionalRef<Node> audioListener;
    float maxDistance = 0;
    std::vector<Ref<Node>> audioSources;

    void Describe(Archive& archive) override;

    /// Runs the step of a frame now.
    void ForceUpdate() { Step(); }
    void SetMembersActive(bool active);

private:
    void OnCreate() override;
    void OnFrame() override { Step(); }
    void OnDestroy() override;
    void Step();

    float maxDistanceSqr = 0;
    OptionalRef<SoundManager> soundManager;
    bool loaderChecked = false;
};

/// One ambience source, playing while the listener is within its range.
class AmbienceComponent final : public Component {
public:
    OptionalRef<Node> audioListener;
    float maxDistance = 0;

    void Describe(Archive& archive) override;

private:
    void OnStart() override;
    void OnFrame() override;

    OptionalRef<engine::AudioSource> source;
    float maxDistanceSqr = 0;
};

}  // namespace grix
