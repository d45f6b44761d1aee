/*
 * Archives the high scores and merges incoming ones by id.
 */
#include "progress/small/HighScoreProgressionData.h"

#include "base/Archive.h"

namespace grix {

void HighScoreProgressionData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, highScores);
}

void HighScoreProgressionData::UpdateHighScores(const std::optional<HighScoresDto>& incoming) {
    if (!incoming) {
        return;
    }
    for (const auto& [id, highScore] : incoming->highScores) {
        // A new id is inserted whole; either way the incoming score is then assigned, without
        // comparing.
        highScores.highScores.try_emplace(id, highScore).first->second.score = highScore.score;
    }
}

}  // namespace grix
