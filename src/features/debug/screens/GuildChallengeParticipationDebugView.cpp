/*
 * Holds two debug aids. The first turns the guild's participation into two labels, remembering the
 * last percentage written to each so that UpdateContent touches a label only on a change. The
 * second writes its node's positions to the debug log.
 */
#include "features/debug/screens/GuildChallengeParticipationDebugView.h"

#include <fmt/format.h>

#include "base/Archive.h"
#include "core/logging/GrixLogger.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "progress/guild/GuildChallengeGuildState.h"
#include "progress/guild/GuildChallengeProgressionData.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/guild/GuildState.h"
#include "ui/widgets/utils/UIUtilsText.h"

namespace grix {

void GuildChallengeParticipationDebugView::Describe(Archive& archive) {
    CheatControlledSceneNode::Describe(archive);
    GRIX_FIELDS(archive, challengeChestParticipationText, challengeRewardParticipationText);
}

void GuildChallengeParticipationDebugView::UpdateContent(
    const GuildProgressionData* guildProgressionData,
    const GuildChallengeProgressionData* guildChallengeProgressionData, bool forceUpdate) {
    if (guildProgressionData == nullptr) {
        return;
    }
    // While the controlled node is hidden the labels are left as they are; `forceUpdate` gets past
    // this, so they can be filled before the node is shown.
    if (!forceUpdate && !(controlledSceneNode && controlledSceneNode->IsActive())) {
        return;
    }
    const GuildState* guild = guildProgressionData->GetGuildState();
    if (guild == nullptr) {
        return;
    }

    const GuildChallengeRewardState* chest = guild->GetOldestGuildChallengeLongTermChest();
    if (chest != nullptr && chest->participation) {
        const int percentage = chest->participation->GetPercentage();
        // An empty optional equals no number, so the first known percentage is written even when
        // it is 0.
        if (lastChestPercentage != percentage) {
            challengeChestParticipationText->SetText("Long term %\n" + UIUtils::ToPercentString(percentage));
            lastChestPercentage = percentage;
        }
    } else if (lastChestPercentage) {
        // Written once, on the change from known to unknown. Before a percentage has been known
        // the label keeps the text it came with.
        challengeChestParticipationText->SetText("Long term %\n???%");
        lastChestPercentage.reset();
    }

    if (guildChallengeProgressionData != nullptr && guildChallengeProgressionData->participation) {
        const int percentage = guildChallengeProgressionData->participation->GetPercentage();
        if (lastRewardPercentage == percentage) {
            // Leaves the whole method, which works because this is the last step: a step added
            // below would be skipped while the percentage stands still.
            return;
        }
        challengeRewardParticipationText->SetText("Challenge %\n" + UIUtils::ToPercentString(percentage));
        lastRewardPercentage = percentage;
    } else if (lastRewardPercentage) {
        challengeRewardParticipationText->SetText("Challenge %\n???%");
        lastRewardPercentage.reset();
    }
}

void TransformPositionReporter::Report(const char* moment) const {
    const Vector3 world = GetNode().Position();
    const Vector3 local = GetNode().LocalPosition();
    // World position first, then local, as in "Enabled: (10, 2, 0) | (1, 2, 0)".
    GrixLogger::LogDebug(
        fmt::format("{}: ({}, {}, {}) | ({}, {}, {})", moment, world.x, world.y, world.z, local.x, local.y, local.z));
}

}  // namespace grix
