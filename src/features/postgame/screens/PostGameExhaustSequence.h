#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/Rarity.h"
#include "progress/units/PostGameHelper.h"

namespace grix {

class CollectionStatusWidget;
class MenuSystems;
struct GameEndData;

namespace PostGameHelper {

/// Plays on the creature strip, creature by creature, which ones the battle used up, and updates the post-game
/// menu's slot of each as the strip reaches it. `setNumExhausted` hears the growing count, starting from
/// `numExhausted`, with the rarities that the encounter allows (none without a restriction).
void PlayCreatureExhaustSequence(CollectionStatusWidget& creatureWidget, std::shared_ptr<const GameEndData> gameEndData,
                                 const std::vector<std::string>& creatures,
                                 const CreatureExhaustStates& creatureExhaustStatesBefore,
                                 const CreatureExhaustStates& creatureExhaustStatesAfter, int numExhausted,
                                 MenuSystems& menuSystems,
                                 std::function<void(int, const std::vector<Rarity>&)> setNumExhausted, float delay);

/// Whether each creature, in order, went from an attempt left to none; a creature missing from either set is logged
/// and counts as not.
std::vector<bool> GetCreaturesThatGotExhausted(const std::vector<std::string>& creatures,
                                               const CreatureExhaustStates& before, const CreatureExhaustStates& after);

}  // namespace PostGameHelper

}  // namespace grix
