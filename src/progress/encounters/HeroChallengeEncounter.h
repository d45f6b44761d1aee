#pragma once

#include <memory>
#include <optional>
#include <string>

#include "progress/herochallenge/HeroChallengeProgressionData.h"

namespace grix {

struct PvpMatch;

/// The tournament's part of an Encounter: one duel of a bout against a recorded player.
struct HeroChallengeEncounter {
    // TODO(UserProgression): the builders: from unit and spell infos, from unit and spell configurations (the match
    // against the opponent under the bout difficulty of the opponent index and win streak), and from a recording
    // (the first easy difficulty, with the recorded enemy hero stats).

    std::string boutId;
    std::shared_ptr<PvpMatch> match;
    std::optional<HeroChallengeOpponentData> opponentData;
    float streakBeforeBoutWon = 0;
    float streakAfterBoutWon = 0;
    int pointsAfterWin = 0;
    int pointsAfterWinIncludingStreakBonus = 0;
    int pointsAfterLoss = 0;
    int pointsAfterLossIncludingStreakBonus = 0;
    bool winBoutOnVictory = false;
    bool winBoutOnLoss = false;
    bool lastDuelInBout = false;
    int playerPositionAtStart = 0;
    // TODO(PostGameHelper): exhaustedPlayerUnitsBeforeMatch, the exhaust state of each unit id, which the post-game
    // flow fills.
    int numExhaustedBeforeRound = 0;
};

}  // namespace grix
