/*
 * Show restarts the timer and OnFrame advances it until it reaches showTime, then switches the
 * node off.
 */
#include "presentation/battle/hud/GameHudSpamAlert.h"

#include "base/Archive.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"

namespace grix {

void GameHudSpamAlert::Describe(Archive& archive) {
    GRIX_FIELDS(archive, showTime, enemyTurnRootAnimation);
}

void GameHudSpamAlert::Show() {
    timer = 0;
    GetNode().SetActive(true);
    if (engine::ClipPlayer* animation = enemyTurnRootAnimation.Get()) {
        animation->Play();
    }
}

void GameHudSpamAlert::Hide() {
    GetNode().SetActive(false);
}

// The timer starts at 999, so a node active before the first Show hides on its first frame.
void GameHudSpamAlert::OnFrame() {
    timer += engine::Time::Delta();
    if (timer >= showTime) {
        Hide();
    }
}

}  // namespace grix
