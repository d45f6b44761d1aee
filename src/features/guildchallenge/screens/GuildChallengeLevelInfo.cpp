/*
 * Switches on the optional difficulty node that matches a level number and switches the other two
 * off; nodes that are not set are skipped.
 */
#include "features/guildchallenge/screens/GuildChallengeLevelInfo.h"

#include "base/Archive.h"
#include "engine/scene/Node.h"

namespace grix {

void GuildChallengeLevelInfo::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, easy, medium, hard);
}

void GuildChallengeLevelInfo::SetGuildChallengeLevel(int level) {
    if (level < 0 || level > 2) {
        return;
    }
    const struct {
        // A reference, so that the table does not copy the members.
        const OptionalRef<Node>& marker;
        int level;
    } markers[] = {{easy, 0}, {medium, 1}, {hard, 2}};
    for (const auto& entry : markers) {
        if (entry.marker) {
            entry.marker->SetActive(entry.level == level);
        }
    }
}

}  // namespace grix
