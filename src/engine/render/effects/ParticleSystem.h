#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Curve.h"
#include "engine/math/Gradient.h"
#include "engine/render/components/Renderer.h"
#include "engine/render/effects/ParticleSettings.h"
#include "engine/render/images/Sprite.h"
#include "engine/render/physics/Collider.h"

namespace grix::engine {

/// What live particles move with: their node, nothing, or `customSpace`.
GRIX_ENUM(ParticleSpace, Local, World, Custom);

/// A picture that faces the camera, one drawn out along the way it moves, one lying on the ground, or `mesh`.
GRIX_ENUM(ParticleLook, Billboard, Stretched, Flat, Mesh);

/// What happens to the node once the system has stopped and its last particle has died.
GRIX_ENUM(ParticleEnd, Nothing, Deactivate, Destroy);

/// Position and velocity are in the system's space.
struct Particle {
    Vector3 position;
    Vector3 velocity;
    /// Euler angles, in degrees.
    Vector3 rotation;
    float spin = 0;
    float size = 1;
    Color color;
    float lifetime = 0;
    float remainingLifetime = 0;
    int spriteIndex = 0;
    /// Tells the particle apart from the others of its system, for code that follows one across frames.
    std::uint32_t id = 0;
};

/// Emits, moves and draws particles, all in one batch.
///
///     <ParticleSystem sprites="emoji:✨" looping="false" rate="0" bursts="12" startSpeed="2 4" startSize="0.3 0.5"
///                     startLifetime="0.6" gravity="6" colorOverLifetime="#fff, 0.6 #fff, #fff0"/>
class ParticleSystem : public Renderer {
public:
    /// The length of one cycle of emission, in seconds.
    float duration = 1;
    bool looping = true;
    /// A looping system starts as if it had run for a while.
    bool prewarm = false;
    bool playOnEnable = true;
    float startDelay = 0;
    float simulationSpeed = 1;
    bool unscaledTime = false;
    ParticleEnd whenDone = ParticleEnd::Nothing;
    ParticleSpace space = ParticleSpace::Local;
    OptionalRef<Node> customSpace;
    /// Whether sizes, speeds and the emitter's shape grow with the node's world scale.
    bool scaleWithNode = true;

    /// Switches emission without stopping the system.
    bool emitting = true;
    /// Particles a second, and for each unit that the node travels.
    RandomRange rate = 10;
    float rateOverDistance = 0;
    std::vector<ParticleBurst> bursts;
    int maxParticles = 500;
    ParticleEmitter emitter;

    RandomRange startLifetime = 1;
    RandomRange startSpeed = 1;
    RandomRange startSize = 0.25f;
    /// In degrees about z, added to the Euler angles of `startRotation3D`.
    RandomRange startRotation;
    Vector3 startRotation3D;
    /// Degrees a second about z.
    RandomRange spin;
    Color startColor = Color::White();
    /// With it, each particle starts somewhere between the two colours.
    std::optional<Color> startColorMin;

    /// Downwards in the world, in units a second squared.
    float gravity = 0;
    /// How quickly particles lose their speed; 1 takes about two thirds of it in a second.
    float drag = 0;
    /// Both multiply the start values, from birth at 0 to death at 1.
    Curve sizeOverLifetime = Curve::Constant(1);
    Gradient colorOverLifetime;
    /// A particle dies on a collider of these layers, which raises its onParticleHit.
    LayerMask collidesWith;

    ParticleLook look = ParticleLook::Billboard;
    /// Each particle takes one at random. Without any it shows the material's texture, or a soft dot.
    std::vector<const Sprite*> sprites;
    std::shared_ptr<Mesh> mesh;
    /// How many times its size a stretched particle is long.
    float lengthScale = 2;
    /// Moves the picture off the particle's position, in particle sizes.
    Vector3 pivot;

    /// The live particles. They may be changed; one whose remaining lifetime is zero dies in the next step.
    std::vector<Particle> particles;

    void Describe(Archive& archive) override;
    Bounds WorldBounds() override;
    /// None: a particle's size over its lifetime, pivot and stretch reach past WorldBounds, so cameras always draw it.
    std::optional<Bounds> CullingBounds() override { return std::nullopt; }

    /// Starts a new cycle, unless one is running.
    void Play(bool withChildren = true);
    /// Ends emission; live particles run their course.
    void Stop(bool withChildren = true);
    void Clear(bool withChildren = true);
    /// Drops the live particles and plays from the beginning.
    void Restart(bool withChildren = true);

    /// Running a cycle, or with particles still alive.
    bool IsPlaying() const { return running || !particles.empty(); }

    void Emit(int count);
    /// Moves the system on by that much time.
    void Simulate(float seconds);

    /// From the system's space to the world.
    Matrix4 SpaceToWorld() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateFrame() override;
    void Submit(DrawQueue& queue) override;

private:
    std::vector<ParticleSystem*> Family(bool withChildren);
    void BeginCycle();
    void EmitDue(float seconds);
    void MoveParticles(float seconds);
    void Collide(Particle& particle, const Vector3& from, const Matrix4& toWorld,
                 std::vector<Ref<Collider>>& struck) const;
    Matrix4 EmitterToWorld() const;
    float Scale() const;
    Matrix4 PlaceParticle(const Particle& particle, float size, const Matrix4& toWorld, const CameraView& view) const;

    bool running = false;
    /// Since the cycle began; negative during the start delay.
    float cycleTime = 0;
    /// The fraction of a particle that is due but not yet emitted.
    float owedParticles = 0;
    std::optional<Vector3> lastPosition;
    std::uint32_t lastParticleId = 0;
    Geometry geometry;
};

}  // namespace grix::engine
