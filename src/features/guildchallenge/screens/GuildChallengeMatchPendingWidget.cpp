/*
 * Shows or hides one node by whether the player's record holds an active round of the
 * TeamChallenge mode, checked on Init and again on each frame.
 */
#include "features/guildchallenge/screens/GuildChallengeMatchPendingWidget.h"

#include "base/Archive.h"
#include "content/GameMode.h"
#include "engine/scene/Node.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/ActiveGameRounds.h"

namespace grix {

void GuildChallengeMatchPendingWidget::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, content);
}

void GuildChallengeMatchPendingWidget::Init(const UserProgressionData& progressionData) {
    userProgressionData = &progressionData;
    Refresh();
}

void GuildChallengeMatchPendingWidget::Refresh() {
    // Frames may come before Init has given the record.
    if (userProgressionData == nullptr) {
        return;
    }
    const bool pending =
        userProgressionData->activeGameRounds.GetActiveGameRoundForGameMode(GameMode::TeamChallenge) != nullptr;
    // Since this is polled, the node is touched only on a change.
    if (content->IsActive() != pending) {
        content->SetActive(pending);
    }
}

}  // namespace grix
