#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace grix {

struct Product;
struct GameEventContext;
struct GameEventOutcome;
struct GeneralCooldownDto;

/// The attempts of the modes that keep their own (a bounty lane's, a treasure cave's): a start takes one, or spends
/// the play pass bought just before it; and the developers' reset of them for "CHEAT__RESET_COOLDOWNS", where each
/// mode that keeps attempts of its own answers for its name.
namespace ModeCooldowns {

/// Takes one of the attempts of the lane or cave named `progressId`; with none left, spends the start product that the
/// player bought just before this start (once: a second start needs a second purchase). Nullopt when the start may
/// go on, else the refusal, with nothing changed.
std::optional<GameEventOutcome> TakeAttempt(GameEventContext& context, GeneralCooldownDto& attempts,
                                            const std::string& progressId, const Product* startProduct);
/// As TakeAttempt, for a start that counts against several attempts at once (a cave's own and those that all caves
/// share): each must have one left, and each then gives one.
std::optional<GameEventOutcome> TakeAttempts(GameEventContext& context,
                                             const std::vector<GeneralCooldownDto*>& attempts,
                                             const std::string& progressId, const Product* startProduct);

/// Spends the purchase of the start product that the player made just before now, once: a second start needs a
/// second purchase. False when there is none to spend.
bool SpendPaidStart(GameEventContext& context, const Product* startProduct);

/// Starts the attempts of the mode afresh: those of the lane or cave named, or, for none named, those that all of the
/// mode's share and each one's own. False for a mode that keeps no attempts here.
bool Reset(GameEventContext& context, std::string_view gameMode, const std::string& progressId);

}  // namespace ModeCooldowns

}  // namespace grix
