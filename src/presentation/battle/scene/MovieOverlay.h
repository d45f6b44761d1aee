#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

class GenerateTerrainMesh;
namespace engine {
class Animator;
class UiImage;
}  // namespace engine

/// A full-screen black that scripted sequences fade in and out, and a transition that grows the overlay away.
class MovieOverlay : public Component {
public:
    void Describe(Archive& archive) override;

    void FadeToBlack();
    void FadeIn();
    void FadeAway();
    void TransitionOut();
    void SetBlack();
    bool IsBlack() const { return black; }
    bool IsDone() const { return done; }
    bool Idling() const { return !fadingtoBlack && !fadingAway && !fadeIn && !transitionOut && !done; }

    Ref<engine::UiImage> fullBlack;
    /// Hidden when the overlay fades away.
    OptionalRef<Node> content;
    float timeToBlack = 1;
    float timeFromBlack = 1;

protected:
    void OnFrame() override;

private:
    void SetAlpha(float alpha);

    float timer = 0;
    bool fadingtoBlack = false;
    bool fadingAway = false;
    bool fadeIn = false;
    bool transitionOut = false;
    bool black = false;
    bool done = false;
};

/// A base-camp prop with a camera of its own and the player's posed unit; hidden until shown.
class Basecamp : public Component {
public:
    void Describe(Archive& archive) override;

    void Show();
    void Hide();

    Ref<Node> basecampCamera;
    Ref<Node> playerUnit;

protected:
    void OnStart() override;

private:
    OptionalRef<engine::Animator> animator;
};

/// Holds a terrain's scaling values for the scene; it changes nothing while running.
class ScaleTerrain : public Component {
public:
    void Describe(Archive& archive) override;

    OptionalRef<Node> terrain;
    OptionalRef<GenerateTerrainMesh> terrainMesh;
    Vector2 scaleMultiplier{1, 1};
    float yoffset = 0;
};

}  // namespace grix
