#pragma once

#include <optional>

#include "messages/state/GameModeStateDtos.h"

namespace grix {

/// The player's best scores, as the server keeps them.
struct HighScoreProgressionData {
    HighScoresDto highScores;

    void Describe(Archive& archive);
    void Reset() { highScores = {}; }

    const HighScoreDto* GetHighScore(std::string_view id) const { return highScores.GetHighScore(id); }
    /// Of a score that is known already only the number changes.
    void UpdateHighScores(const std::optional<HighScoresDto>& incoming);
};

}  // namespace grix
