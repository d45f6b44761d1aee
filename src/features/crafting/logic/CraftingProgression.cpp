/*
 * Turns a craft request into a change of the player's local items and, once that has succeeded, a
 * message through the game event service. Cheat requests branch off before both steps and edit the
 * items directly through ItemProgression.
 */
#include "features/crafting/logic/CraftingProgression.h"

#include <algorithm>

#include "content/items/ItemConfig.h"
#include "content/store/Recipe.h"
#include "core/events/GlobalEvents.h"
#include "core/logging/GrixLogger.h"
#include "features/items/logic/ItemProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progression/UserProgression.h"
#include "services/events/GameEventService.h"

namespace grix {

CraftingProgression::CraftingProgression(UserProgression& userProgression, UserProgressionData& userProgressionData,
                                         GameEventService& gameEventService)
    : userProgression(userProgression), userProgressionData(userProgressionData), gameEventService(gameEventService) {}

bool CraftingProgression::Craft(const Recipe* recipe, int numTimes, bool cheat) {
    if (cheat) {
        return Cheat_Craft(recipe, numTimes);
    }
    if (!userProgressionData.items.CraftLocally(recipe, numTimes, true)) {
        return false;
    }
    gameEventService.Craft(recipe->id, numTimes);
    return true;
}

bool CraftingProgression::Cheat_Craft(const Recipe* recipe, int numTimes) {
    if (recipe == nullptr) {
        GrixLogger::LogError("Trying to craft with null recipe");
        return false;
    }
    ItemProgression& items = *userProgression.itemProgression;
    // Amounts are per craft, so a result of 2 crafted 3 times grants 6.
    for (const ItemAmountConfig& result : recipe->result) {
        items.Cheat_AddItem(result.item, numTimes * result.amount, true);
    }
    for (const ItemAmountConfig& component : recipe->components) {
        // The outcome is not looked at: a component that is short neither stops the loop nor takes
        // back the results granted above.
        items.Cheat_TryDiscardItem(component.item, numTimes * component.amount);
    }
    // Saving and the red dot request come once, after both loops, so they cover the finished
    // change.
    userProgressionData.SaveAfterFrame();
    GlobalEvents::RequestRedDotUpdate();
    return true;
}

}  // namespace grix
