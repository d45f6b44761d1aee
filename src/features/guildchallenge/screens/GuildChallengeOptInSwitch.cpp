/*
 * Shows whether the player is opted in to the guild challenge by switching paired nodes on and
 * off: the switch reads the flag from the global progression itself, while the element shows what
 * its caller passes in.
 */
#include "features/guildchallenge/screens/GuildChallengeOptInSwitch.h"

#include <fmt/format.h>

#include "base/Archive.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "progress/UserProgressionData.h"
#include "progress/guild/GuildProgressionData.h"
#include "progression/HeadlessGlobals.h"

namespace grix {

void GuildChallengeOptInSwitch::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, optInContent, optOutContent);
}

void GuildChallengeOptInSwitch::Refresh(bool force) {
    const HeadlessGlobals* root = HeadlessGlobals::GetHeadlessDontCreate();
    // Without progression data the nodes and the remembered flag stay as they are, even when
    // forced.
    if (root == nullptr || root->userProgressionData == nullptr) {
        return;
    }
    const bool optIn = root->userProgressionData->guild.guildChallenge.optIn;
    // Nodes are touched only when the flag differs from the one last applied; `force` applies it
    // regardless, for nodes that may not match it yet.
    if (optIn == optInLastFrame && !force) {
        return;
    }
    if (optInContent) {
        optInContent->SetActive(optIn);
    }
    if (optOutContent) {
        optOutContent->SetActive(!optIn);
    }
    optInLastFrame = optIn;
}

void OptInElement::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, optedIn, optedOut, numberOfMembersOptedInForChallenge);
}

// The guild's count is hidden here, as it means nothing for a single player.
void OptInElement::ShowForPlayer(bool isOptedIn) {
    if (numberOfMembersOptedInForChallenge) {
        numberOfMembersOptedInForChallenge->GetNode().SetActive(false);
    }
    if (optedIn) {
        optedIn->SetActive(isOptedIn);
    }
    if (optedOut) {
        optedOut->SetActive(!isOptedIn);
    }
}

void OptInElement::ShowForGuild(int numberOptedIn, int numMembers) {
    if (numberOfMembersOptedInForChallenge) {
        // 12 opted in of 30 members reads "12/30".
        numberOfMembersOptedInForChallenge->SetText(fmt::format("{}/{}", numberOptedIn, numMembers));
    }
}

}  // namespace grix
