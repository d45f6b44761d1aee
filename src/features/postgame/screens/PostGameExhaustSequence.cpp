/*
 * Works out which creatures lost their last attempt in the battle, then hands the creature strip a
 * sequence that reports back creature by creature. PlayCreatureExhaustSequence computes the flags
 * once up front and gives them both to the strip and to the callback that the strip runs for a
 * creature id. That callback looks the id up in the encounter's line-up, updates the post-game
 * menu, and passes on the running count. The count lives in shared memory, since it must survive
 * after the function has returned.
 */
#include "features/postgame/screens/PostGameExhaustSequence.h"

#include <algorithm>

#include "battle/modes/GameEndData.h"
#include "content/units/UnitTypeConfig.h"
#include "core/logging/GrixLogger.h"
#include "features/postgame/screens/PostGameMenu.h"
#include "features/units/screens/CollectionStatusWidget.h"
#include "progress/encounters/Encounter.h"
#include "ui/framework/MenuSystems.h"

namespace grix::PostGameHelper {

std::vector<bool> GetCreaturesThatGotExhausted(const std::vector<std::string>& creatures,
                                               const CreatureExhaustStates& before,
                                               const CreatureExhaustStates& after) {
    // One flag is pushed for each creature on every path, so a flag's index is also the creature's
    // index in the list.
    std::vector<bool> flags;
    flags.reserve(creatures.size());
    for (const std::string& id : creatures) {
        const CreatureExhaustState* stateBefore = before.Find(id);
        const CreatureExhaustState* stateAfter = after.Find(id);
        if (stateBefore == nullptr || stateAfter == nullptr) {
            GrixLogger::LogError("Missing creature in creature exhaust states");
            flags.push_back(false);
            continue;
        }
        // Only the step from some attempts to none counts: 1 before and 0 after gives true, 2 and
        // 1 gives false, and 0 and 0 gives false because the creature was already used up.
        flags.push_back(stateBefore->attemptsLeft > 0 && stateAfter->attemptsLeft < 1);
    }
    return flags;
}

void PlayCreatureExhaustSequence(CollectionStatusWidget& creatureWidget, std::shared_ptr<const GameEndData> gameEndData,
                                 const std::vector<std::string>& creatures,
                                 const CreatureExhaustStates& creatureExhaustStatesBefore,
                                 const CreatureExhaustStates& creatureExhaustStatesAfter, int numExhausted,
                                 MenuSystems& menuSystems,
                                 std::function<void(int, const std::vector<Rarity>&)> setNumExhausted, float delay) {
    std::vector<bool> gotExhausted =
        GetCreaturesThatGotExhausted(creatures, creatureExhaustStatesBefore, creatureExhaustStatesAfter);
    // Copies of the callback share this one counter, so the count keeps growing from call to call;
    // an int captured by value would be separate in each copy.
    auto exhausted = std::make_shared<int>(numExhausted);
    // The flags are copied here because the original vector is moved into the strip below. The end
    // data is held by shared pointer, but menuSystems is held by reference and must outlive the
    // sequence.
    const auto onCreatureExcluded = [gameEndData, flags = gotExhausted, before = creatureExhaustStatesBefore,
                                     after = creatureExhaustStatesAfter, exhausted, &menuSystems,
                                     setNumExhausted](const std::string& id) {
        const Encounter* encounter = gameEndData != nullptr ? gameEndData->gameRoundValues.encounter.get() : nullptr;
        std::vector<Rarity> rarities;
        if (encounter != nullptr) {
            const std::vector<const UnitTypeConfig*>& units = encounter->playerUnitTypes;
            const auto found = std::ranges::find_if(
                units, [&id](const UnitTypeConfig* unit) { return unit != nullptr && unit->id == id; });
            // The index counts places in playerUnitTypes, while the flags follow the order of
            // creatures, so the two lists have to line up. A creature outside the line-up gets -1,
            // which the range check below keeps away from the flags.
            const int index = found != units.end() ? static_cast<int>(found - units.begin()) : -1;
            if (const CreatureExhaustState* stateAfter = after.Find(id)) {
                const CreatureExhaustState* stateBefore = before.Find(id);
                if (PostGameMenu* menu = menuSystems.GetPostGameMenu()) {
                    // Without a state from before the battle, the state after it stands in for
                    // both, so the menu is shown no change.
                    menu->ShowExhaustUpdateSequence(index, stateBefore != nullptr ? *stateBefore : *stateAfter,
                                                    *stateAfter);
                }
                if (index >= 0 && index < static_cast<int>(flags.size()) && flags[static_cast<size_t>(index)]) {
                    ++*exhausted;
                }
            }
            if (encounter->HasLineupRestrictions()) {
                rarities = encounter->simpleLineupRestriction.eligibleUnitRarities;
            }
        }
        // Reported for each creature the strip calls back about, even when the count has not moved
        // or there is no encounter.
        if (setNumExhausted) {
            setNumExhausted(*exhausted, rarities);
        }
    };
    // The developers' loop starts over from a strip on which every creature of the battle stands again.
    const auto debugReset = [widget = OptionalRef<CollectionStatusWidget>(&creatureWidget), creatures] {
        if (CollectionStatusWidget* strip = widget.Get()) {
            strip->Refresh({}, creatures, {});
        }
    };
    creatureWidget.ShowExcludeSequence(creatures, std::move(gotExhausted), onCreatureExcluded, delay, debugReset);
}

}  // namespace grix::PostGameHelper
