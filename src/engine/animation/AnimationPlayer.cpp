/*
 * Steps the enabled players from one shared list in the Animation phase of each frame. OnEnable
 * appends a player, and OnDisable leaves a null in its place so that a walk in progress keeps its
 * positions.
 */
#include "engine/animation/AnimationPlayer.h"

#include <algorithm>

#include "engine/scene/EngineLog.h"
#include "engine/scene/FrameLoop.h"

namespace grix::engine {
namespace {

std::vector<AnimationPlayer*> runningPlayers;

}  // namespace

void AnimationPlayer::Describe(Archive& archive) {
    GRIX_FIELDS(archive, speed, unscaled);
}

void AnimationPlayer::OnEnable() {
    // A static local, so the system is added when the first player is enabled and not again.
    [[maybe_unused]] static const int system = FrameLoop::AddSystem(FramePhase::Animation, &AdvanceAll);
    runningPlayers.push_back(this);
    pose.Refresh();
}

void AnimationPlayer::OnDisable() {
    std::ranges::replace(runningPlayers, this, nullptr);
}

void AnimationPlayer::AdvanceAll() {
    // By index, and with gaps for the disabled: events enable and disable players on the way.
    for (size_t index = 0; index < runningPlayers.size(); ++index) {
        if (AnimationPlayer* player = runningPlayers[index]) {
            const float seconds = player->unscaled ? Time::UnscaledDelta() : Time::Delta();
            EngineLog::Guarded("an animation", [&] { player->Advance(seconds * player->speed); });
        }
    }
    // Only after the walk: erasing during it would move players past the index.
    std::erase(runningPlayers, nullptr);
}

}  // namespace grix::engine
