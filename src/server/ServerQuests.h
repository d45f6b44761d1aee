#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace grix {

struct GameEventContext;
class GameConfig;
struct GameRoundRecord;
struct HeroSpellConfig;
struct LevelPlayDataDto;
struct LocationConfig;
struct PlayerStateDto;
struct Product;
struct SpellInGameEvent;

/// What the other features tell the player's active quests, so that their objectives count on the server as the
/// client's quest updater counts them.
namespace ServerQuests {

/// Starts anew, in the slot of the moment, each active quest of a schedule whose run has ended unclaimed, as a start
/// of it would; its claims so far are kept. Names the objectives of every quest kept without their type.
void RenewEnded(PlayerStateDto& player, const GameConfig* content, int64_t nowMs);

/// `quit` is a battle given up, or ended unplayed by a kill of the game, which the client counts for no quest.
void OnEncounterCompleted(GameEventContext& context, const LocationConfig& location, int encounterIndex, bool victory,
                          bool quit, bool raid, int damageDealt);
/// Counts the hero spells that the report of a battle's end casts, won or lost, as the client counts them from the
/// same battle: every cast of a spell that a spell objective's filters take.
void OnSpellsCast(GameEventContext& context, const LocationConfig& location, int encounterIndex,
                  const std::vector<SpellInGameEvent>& casts);
/// The hard bots of the balancing tools, playing every mode from the weakest line-ups to the strongest
/// (`SpellCastBounds` in grix-bench), cast spells whose cheapest levels cost at most 135 thousandths of the hero's bar
/// of mana a turn, counted over the turns played and the one under way at any moment of the battle: a turn gains a few
/// points for itself and each move and ten for each match. The bound gives a little over three times as much.
inline constexpr int64_t kMostBarPerMillePerTurn = 500;

/// The mana that the casts of a battle's report may cost together, at the cheapest level of each:
/// `kMostBarPerMillePerTurn` of the fullest bar that the player can bring to the place a turn, for the turns played and
/// the one under way, no more of them than the time since the battle's start allows (`round`, when the back end began
/// it); a buff that doubles the mana gained in the first turns counts them twice (`BattleGate::CastsOf`).
int64_t MostSpellMana(const GameEventContext& context, const LocationConfig& location, const GameRoundRecord* round,
                      int turnsPlayed);
/// The least mana that a cast of the spell costs, at whichever of its levels.
int CheapestCast(const HeroSpellConfig& spell);
void OnItemObtained(GameEventContext& context, std::string_view itemId, int amount);
void OnUnitUpgraded(GameEventContext& context);
void OnProductPurchased(GameEventContext& context, const Product& product, int amount);
void OnAttunementXp(GameEventContext& context, int experience);

}  // namespace ServerQuests

}  // namespace grix
