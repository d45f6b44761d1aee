/*
 * Filters the completed players against the ignored ones afresh on each call, so a change to
 * either list shows at once in the count and the index.
 */
#include "progress/quests/OtherPlayerQuestProgress.h"

#include <algorithm>

#include "base/Archive.h"

namespace grix {

std::vector<std::string> OtherPlayerQuestProgress::GetValidPlayers() const {
    std::vector<std::string> valid;
    for (const std::string& userId : playersCompleted) {
        if (std::ranges::find(playersIgnored, userId) == playersIgnored.end()) {
            valid.push_back(userId);
        }
    }
    return valid;
}

int OtherPlayerQuestProgress::GetNumValidPlayers() const {
    return static_cast<int>(GetValidPlayers().size());
}

// Ignored players take up no position: with a, b and c completed and a ignored, b has index 0 and
// a gives -1.
int OtherPlayerQuestProgress::GetCompletedIndex(const std::string& userId) const {
    const std::vector<std::string> valid = GetValidPlayers();
    const auto found = std::ranges::find(valid, userId);
    return found != valid.end() ? static_cast<int>(found - valid.begin()) : -1;
}

void OtherPlayerQuestProgress::Describe(Archive& archive) {
    GRIX_FIELDS(archive, playersCompleted, playersIgnored);
}

}  // namespace grix
