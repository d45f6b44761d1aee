#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "progress/herochallenge/HeroChallengeProgressionData.h"
#include "progress/units/PostGameHelper.h"

namespace grix {

class GameConfig;
class MenuSetupBase;
class UserProgressionData;
struct PvpMatch;
struct ReplayData;
struct SpellConfig;
struct SpellInfo;
struct UnitConfig;
struct UnitInfo;
struct Universe;

/// The tournament's part of an Encounter: one duel of a bout against a recorded player.
struct HeroChallengeEncounter {
    /// From the opponent's unit and spell descriptions, either of which may be missing.
    void Init(const UserProgressionData& userProgressionData, const Universe& universe, const GameConfig& gameConfig,
              const MenuSetupBase* menuSetup, const HeroChallengeOpponentData& opponent,
              const std::vector<UnitInfo>* unitInfos, const std::vector<SpellInfo>* spellInfos,
              const std::vector<std::string>& buffIds, bool coinFlip, bool twoMoves, int opponentIndex, int winStreak);
    /// The match against the opponent under the bout difficulty of the opponent index and win streak.
    void Init(const Universe& universe, const GameConfig& gameConfig, const MenuSetupBase* menuSetup,
              const HeroChallengeOpponentData& opponent, std::vector<UnitConfig> unitConfigs,
              std::vector<SpellConfig> spellConfigs, const std::vector<std::string>& buffIds, bool coinFlip,
              bool twoMoves, int opponentIndex, int winStreak);
    /// A duel rebuilt from a recording: always the first easy difficulty, with the recorded enemy hero stats.
    void InitFromReplay(const Universe& universe, const GameConfig& gameConfig, const MenuSetupBase* menuSetup,
                        const ReplayData& replay);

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
    /// Each creature's exhaust state as the battle started, which the post-game flow compares with the one after.
    CreatureExhaustStates exhaustedPlayerUnitsBeforeMatch;
    int numExhaustedBeforeRound = 0;
};

}  // namespace grix
