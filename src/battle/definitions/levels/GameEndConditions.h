#pragma once

namespace grix {

class Archive;
struct UnitType;

/// How a level is won and lost, besides by hit points. A number counts only when it is above 0.
struct GameEndConditions {
    int winAfterTurns = 0;
    int loseAfterTurns = 0;
    /// Win by killing every enemy whose placement has the flag "KillTarget".
    bool killTargets = false;
    int winReinforceNum = 0;
    /// Column matches.
    int winMatchesNum = 0;
    /// Walls.
    int winBarriersNum = 0;
    /// 2 x 2 matches.
    int winBigMatchesNum = 0;
    int winSpellsNum = 0;
    /// Deleted units.
    int winWithdrawNum = 0;
    /// T and L matches.
    int winMatchShapeNum = 0;
    /// Merges.
    int winCombinedMatchNum = 0;
    int winEnemiesKilledNum = 0;
    /// The turn limits in force, which `Refresh` sets from the designed ones and a mode may then change.
    int winAfterTurns2 = 0;
    int loseAfterTurns2 = 0;

    /// The conditions for a new battle: these, refreshed.
    GameEndConditions Copy() const;
    void Refresh();

    bool WinAfterTurn(int turn) const { return Reached(winAfterTurns2, turn); }
    bool LoseAfterTurn(int turn) const { return Reached(loseAfterTurns2, turn); }
    bool HasMaxTurns() const { return winAfterTurns2 > 0 || loseAfterTurns2 > 0; }
    /// 0 without a limit.
    int GetTurnsLeft(int turn) const;
    /// Whether the battle is won by destroying the enemy's back line.
    bool IsKillBaseline() const { return !HasMaxTurns() && !killTargets; }

    bool HasKilledAmountOfEnemiesWin() const { return winEnemiesKilledNum > 0; }
    bool HasShapeWin() const { return winMatchShapeNum > 0; }
    bool HasWinAfterAmountOfCombines() const { return winCombinedMatchNum > 0; }
    bool HasWinAfterAmountOfSunbursts() const { return winSpellsNum > 0; }
    bool HasWinAfterBigMatches() const { return winBigMatchesNum > 0; }
    bool HasWinAfterWithdraw() const { return winWithdrawNum > 0; }
    bool HasWinAfterBarriers() const { return winBarriersNum > 0; }
    bool HasWinAfterMatch() const { return winMatchesNum > 0; }
    bool HasWinAfterReinforce() const { return winReinforceNum > 0; }

    bool WinAfterAmountOfEnemiesKilled(int amount) const { return Reached(winEnemiesKilledNum, amount); }
    bool WinAfterShapesMatched(int amount) const { return Reached(winMatchShapeNum, amount); }
    bool WinAfterCombinedMatch(int amount) const { return Reached(winCombinedMatchNum, amount); }
    bool WinAfterSunbursts(int amount) const { return Reached(winSpellsNum, amount); }
    bool WinAfterBigMatches(int amount) const { return Reached(winBigMatchesNum, amount); }
    bool WinAfterWithdraw(int amount) const { return Reached(winWithdrawNum, amount); }
    bool WinAfterBarriers(int amount) const { return Reached(winBarriersNum, amount); }
    bool WinAfterMatch(int amount) const { return Reached(winMatchesNum, amount); }
    bool WinAfterReinforce(int amount) const { return Reached(winReinforceNum, amount); }

    void Describe(Archive& archive);

private:
    static bool Reached(int target, int amount) { return target > 0 && amount >= target; }
};

/// A number of kills of one type. No rule of a battle evaluates it.
struct KillTask {
    int kills = 0;
    const UnitType* type = nullptr;

    void Describe(Archive& archive);
};

}  // namespace grix
