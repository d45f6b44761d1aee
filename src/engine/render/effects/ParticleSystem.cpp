/*
 * Simulates particles and draws each as a quad or a mesh. In a late frame while playing, Simulate
 * cuts the elapsed time into short steps; each step moves the living particles, then emits what
 * has fallen due. Positions and velocities are kept in the space that SpaceToWorld maps to the
 * world, so emission, collision, bounds and drawing must all agree on that matrix. `running`
 * governs emission alone: the particles of a stopped system still live out their time.
 */
#include "engine/render/effects/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "base/Archive.h"
#include "base/Rounding.h"
#include "engine/math/Random.h"
#include "engine/render/images/BuiltinSprites.h"
#include "engine/render/physics/Physics.h"

namespace grix::engine {
namespace {

// Keeps the cycle above zero, as it is the divisor when the cycle's time is wrapped.
constexpr float kShortestCycle = 0.01f;
constexpr float kLongestStep = 0.05f;
// Bounds one call to about 600 steps, even when long lifetimes are prewarmed.
constexpr float kLongestSimulation = 30;

Matrix4 WithoutScale(const Node& node) {
    return ComposeMatrix(node.Position(), node.Rotation(), Vector3(1));
}

}  // namespace

void ParticleSystem::Describe(Archive& archive) {
    Renderer::Describe(archive);
    emitter.Describe(archive);
    GRIX_FIELDS(archive, duration, looping, prewarm, playOnEnable, startDelay, simulationSpeed, unscaledTime, whenDone,
                space, customSpace, scaleWithNode, emitting, rate, rateOverDistance, bursts, maxParticles);
    GRIX_FIELDS(archive, startLifetime, startSpeed, startSize, startRotation, startRotation3D, spin, startColor,
                startColorMin, gravity, drag, sizeOverLifetime, colorOverLifetime, collidesWith);
    GRIX_FIELDS(archive, look, sprites, mesh, lengthScale, pivot);
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (playOnEnable) {
        Play(false);
    }
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    running = false;
    particles.clear();
}

void ParticleSystem::OnLateFrame() {
    if (!IsPlaying()) {
        return;
    }

    Simulate((unscaledTime ? Time::UnscaledDelta() : Time::Delta()) * simulationSpeed);
    // Reached only in the frame in which the system stops playing, so the end action is not
    // repeated.
    if (!IsPlaying() && whenDone == ParticleEnd::Deactivate) {
        GetNode().SetActive(false);
    } else if (!IsPlaying() && whenDone == ParticleEnd::Destroy) {
        GetNode().Destroy();
    }
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
    return withChildren ? GetComponentsInChildren<ParticleSystem>() : std::vector{this};
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* system : Family(withChildren)) {
        // A running system is left alone; a stopped one begins a new cycle beside the particles it
        // still has.
        if (!system->running) {
            system->BeginCycle();
        }
    }
}

void ParticleSystem::Stop(bool withChildren) {
    for (ParticleSystem* system : Family(withChildren)) {
        system->running = false;
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* system : Family(withChildren)) {
        system->particles.clear();
    }
}

void ParticleSystem::Restart(bool withChildren) {
    // Stop has to come first, as Play passes over running systems.
    Stop(withChildren);
    Clear(withChildren);
    Play(withChildren);
}

void ParticleSystem::BeginCycle() {
    running = true;
    // The delay is negative cycle time, which EmitDue does not count as active.
    cycleTime = -startDelay;
    owedParticles = 0;
    // Left open until the first step: an effect is usually placed after it is made.
    lastPosition.reset();
}

void ParticleSystem::Simulate(float seconds) {
    if (running && !lastPosition) {
        lastPosition = GetNode().Position();
        // A prewarmed loop runs through its delay and its longest lifetime at once, so it starts
        // out filled: a delay of 1 and lifetimes of 2 to 5 add 6 seconds.
        seconds += prewarm && looping ? startDelay + startLifetime.max : 0;
    }
    for (float left = std::min(seconds, kLongestSimulation); left > 0; left -= kLongestStep) {
        const float step = std::min(left, kLongestStep);
        MoveParticles(step);
        // Asked anew in each step, since hit handlers called from MoveParticles may stop the
        // system.
        if (running) {
            EmitDue(step);
        }
    }
}

void ParticleSystem::EmitDue(float seconds) {
    const float cycle = std::max(duration, kShortestCycle);
    const float from = std::exchange(cycleTime, cycleTime + seconds);
    const Vector3 position = GetNode().Position();
    // A hit handler may have restarted the system within this step and cleared the last position;
    // then no distance counts.
    const float travelled = glm::distance(lastPosition.value_or(position), position);
    lastPosition = position;

    // Only the part of the step inside the cycle counts. From -0.02 to 0.03 that is 0.03 seconds;
    // at the end of a cycle of 1 that does not loop, 0.98 to 1.03 counts as 0.02.
    const float activeSeconds = (looping ? cycleTime : std::min(cycleTime, cycle)) - std::max(from, 0.0f);
    if (activeSeconds > 0 && emitting) {
        owedParticles += rate.Draw() * activeSeconds + rateOverDistance * travelled;
        // The fraction is carried over: at a rate of 10, steps of 0.05 owe half a particle each,
        // so one appears in every second step.
        const int due = FloorToInt(owedParticles);
        owedParticles -= static_cast<float>(due);
        Emit(due);

        for (const ParticleBurst& burst : bursts) {
            // In a loop, a burst that lies before this step is tried in the next cycle: with a
            // cycle of 1, one at 0.01 falls at 1.01 and fires in the step from 0.98 to 1.03. The
            // step's start counts and its end does not, so a burst on the border of two steps
            // fires once.
            const float next = burst.time < from && looping ? burst.time + cycle : burst.time;
            Emit(next >= from && next < cycleTime ? burst.count : 0);
        }
    }

    if (cycleTime >= cycle) {
        running = looping;
        cycleTime = std::fmod(cycleTime, cycle);
    }
}

Matrix4 ParticleSystem::EmitterToWorld() const {
    return scaleWithNode ? GetNode().LocalToWorld() : WithoutScale(GetNode());
}

Matrix4 ParticleSystem::SpaceToWorld() const {
    if (space == ParticleSpace::Local) {
        return EmitterToWorld();
    }
    return space == ParticleSpace::Custom && customSpace != nullptr ? WithoutScale(*customSpace) : Matrix4(1);
}

float ParticleSystem::Scale() const {
    return scaleWithNode ? std::abs(GetNode().WorldScale().y) : 1;
}

void ParticleSystem::Emit(int count) {
    // Particles over the limit are lost, not owed for later.
    count = std::min(count, maxParticles - static_cast<int>(particles.size()));
    if (count <= 0) {
        return;
    }

    const Matrix4 toSpace =
        space == ParticleSpace::Local ? Matrix4(1) : glm::inverse(SpaceToWorld()) * EmitterToWorld();
    for (const ParticleEmitter::Start& start : emitter.Draw(count, GetNode())) {
        Particle& particle = particles.emplace_back();
        particle.id = ++lastParticleId;
        particle.position = Vector3(toSpace * Vector4(start.position, 1));
        particle.velocity = Vector3(toSpace * Vector4(start.direction * startSpeed.Draw(), 0));
        particle.rotation = startRotation3D + kForward * startRotation.Draw();
        particle.spin = spin.Draw();
        particle.size = startSize.Draw();
        particle.color = LerpUnclamped(startColorMin.value_or(startColor), startColor, Random::Value());
        particle.lifetime = startLifetime.Draw();
        particle.remainingLifetime = particle.lifetime;
        particle.spriteIndex = Random::Range(0, static_cast<int>(sprites.size()));
    }
}

void ParticleSystem::MoveParticles(float seconds) {
    if (particles.empty()) {
        return;
    }

    const Matrix4 toWorld = SpaceToWorld();
    // World down in the axes of the particles' space. The transpose serves as the inverse because
    // the other spaces carry no scale, which is also why Scale is multiplied in here.
    const Vector3 down = space == ParticleSpace::Local ? glm::conjugate(GetNode().Rotation()) * -kUp
                                                       : glm::transpose(glm::mat3(toWorld)) * -kUp * Scale();
    const Vector3 fall = down * (gravity * seconds);
    // The exponential slows particles by the same amount however the time is cut into steps.
    const float slowing = std::exp(-drag * seconds);
    std::vector<Ref<Collider>> struck;
    for (Particle& particle : particles) {
        const Vector3 from = particle.position;
        particle.velocity = particle.velocity * slowing + fall;
        particle.position += particle.velocity * seconds;
        particle.rotation.z += particle.spin * seconds;
        particle.remainingLifetime -= seconds;
        if (collidesWith != LayerMask()) {
            Collide(particle, from, toWorld, struck);
        }
    }
    std::erase_if(particles, [](const Particle& particle) { return particle.remainingLifetime <= 0; });

    // Only now, because a handler may clear or restart this system.
    for (const Ref<Collider>& collider : struck) {
        // A collider is listed once for each particle that hit it, and an earlier handler may have
        // removed it.
        if (collider != nullptr) {
            collider->onParticleHit(GetNode());
        }
    }
}

void ParticleSystem::Collide(Particle& particle, const Vector3& from, const Matrix4& toWorld,
                             std::vector<Ref<Collider>>& struck) const {
    const Vector3 path(toWorld * Vector4(particle.position - from, 0));
    if (const auto hit =
            Physics::Raycast({Vector3(toWorld * Vector4(from, 1)), path}, glm::length(path), collidesWith)) {
        // MoveParticles erases the particle at the end of the same step.
        particle.remainingLifetime = 0;
        struck.push_back(hit->collider);
    }
}

Bounds ParticleSystem::WorldBounds() {
    if (particles.empty()) {
        return {GetNode().Position(), {}};
    }
    Bounds bounds{particles.front().position, {}};
    for (const Particle& particle : particles) {
        bounds.Encapsulate(Bounds{particle.position, Vector3(particle.size)});
    }
    return bounds.Transformed(SpaceToWorld());
}

Matrix4 ParticleSystem::PlaceParticle(const Particle& particle, float size, const Matrix4& toWorld,
                                      const CameraView& view) const {
    Quaternion rotation = FromEuler(particle.rotation);
    Vector3 scale(size);
    if (look == ParticleLook::Billboard) {
        rotation = view.rotation * rotation;
    } else if (look == ParticleLook::Flat) {
        rotation = AngleAxis(90, kRight) * rotation;
    } else if (look == ParticleLook::Stretched) {
        const Vector3 heading = glm::conjugate(view.rotation) * Vector3(toWorld * Vector4(particle.velocity, 0));
        // The angle that turns +y to the heading as the camera sees it: a heading of (1, 0) gives
        // -90 degrees, which takes +y to +x.
        rotation = view.rotation * glm::angleAxis(std::atan2(-heading.x, heading.y), kForward);
        scale.y *= lengthScale;
    } else if (space == ParticleSpace::Local) {
        rotation = GetNode().Rotation() * rotation;
    }
    // The pivot counts in sizes: 0.5 along y at size 2 moves the centre by 1 along the turned y
    // axis.
    return ComposeMatrix(Vector3(toWorld * Vector4(particle.position, 1)) + rotation * (pivot * size), rotation, scale);
}

void ParticleSystem::Submit(DrawQueue& queue) {
    if (particles.empty()) {
        return;
    }

    const TextureRegion plain =
        SharedMaterial()->MainTexture() != nullptr ? TextureRegion() : BuiltinSprites::Glow().Region();
    const Matrix4 toWorld = SpaceToWorld();
    const float scale = Scale();
    Paint paint = PaintFor();
    for (const Particle& particle : particles) {
        // Runs from 0 at birth to 1 at the end: 1.5 seconds left of 2 give 0.25. A lifetime of
        // zero counts as the end, which avoids dividing by it.
        const float age = particle.lifetime > 0 ? 1 - particle.remainingLifetime / particle.lifetime : 1;
        const Matrix4 placement =
            PlaceParticle(particle, particle.size * sizeOverLifetime.Evaluate(age) * scale, toWorld, queue.View());
        paint.tint = particle.color * colorOverLifetime.Evaluate(age);

        if (look == ParticleLook::Mesh) {
            for (int submesh = 0; mesh != nullptr && submesh < mesh->SubmeshCount(); ++submesh) {
                queue.Add(*mesh, submesh, placement, paint);
            }
            continue;
        }
        // The list may have shrunk since the particle was emitted, hence the remainder.
        const Sprite* sprite = sprites.empty() ? nullptr : sprites[particle.spriteIndex % sprites.size()];
        geometry.Clear();
        geometry.AddQuad({-0.5f, -0.5f, 1, 1}, sprite != nullptr ? sprite->Region() : plain);
        queue.Add(geometry, placement, paint);
    }
}

}  // namespace grix::engine
