#pragma once

#include <string>
#include <vector>

namespace grix {

class Archive;

/// Which of the referred players have completed one quest. The valid ones are those that are not ignored.
struct OtherPlayerQuestProgress {
    /// User ids, in the order in which the completions arrived.
    std::vector<std::string> playersCompleted;
    std::vector<std::string> playersIgnored;

    std::vector<std::string> GetValidPlayers() const;
    int GetNumValidPlayers() const;
    /// The position among the valid players, or -1.
    int GetCompletedIndex(const std::string& userId) const;

    void Describe(Archive& archive);
};

}  // namespace grix
