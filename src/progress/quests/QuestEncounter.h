#pragma once

#include <string>

namespace grix {

/// What the pre-game screen shows in place of the level's own texts when a quest leads to the encounter. Both are
/// terms.
struct QuestEncounter {
    std::string levelText;
    std::string missionText;
};

}  // namespace grix
