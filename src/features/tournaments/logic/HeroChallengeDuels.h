#pragma once

#include <memory>

namespace grix {

class GameConfig;
class MenuSetupBase;
class UserProgressionData;
struct Encounter;
struct HeroChallengeBoutData;
struct LiveEventProgressionData;
struct Universe;

/// What the next duel of a bout can do to it: whether winning or even losing it wins the bout, and whether it is
/// the bout's last.
struct DuelOutcomes {
    bool winBoutOnVictory = false;
    bool winBoutOnLoss = false;
    bool lastDuelInBout = false;
};

/// The next duel of the tournament's running bout, as the tournament's screen prepares it for the pre-game screen.
namespace HeroChallengeDuels {

DuelOutcomes GetDuelOutcomes(const HeroChallengeBoutData& bout);

/// What a duel is worth before the streak bonus: its points divided by the factor, in single precision.
int BasePoints(int points, float factor);

/// The encounter of the bout's next duel: the opponent that the back end's answer named for the bout, with the units,
/// spells and buffs of that duel, the points that a win or a loss brings and the player's gear; null when the bout
/// has no duel left or the content no tournament location. The player's creatures are not yet in it.
std::shared_ptr<Encounter> CreateEncounter(LiveEventProgressionData& liveEvent, const UserProgressionData& player,
                                           const Universe& universe, const GameConfig& gameConfig,
                                           const MenuSetupBase* menuSetup);

}  // namespace HeroChallengeDuels

}  // namespace grix
