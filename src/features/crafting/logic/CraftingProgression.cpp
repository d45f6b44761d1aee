#include "features/crafting/logic/CraftingProgression.h"

#include <algorithm>

#include "content/items/ItemConfig.h"
#include "content/store/Recipe.h"
#include "core/events/GlobalEvents.h"
#include "core/logging/GrixLogger.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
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
    // TODO(ItemProgression): Cheat_AddItem and Cheat_TryDiscardItem in place of these grants and discards.
    ItemProgressionData& items = userProgressionData.items;
    for (const ItemAmountConfig& result : recipe->result) {
        const int amount = numTimes * result.amount;
        if (result.item != nullptr && amount > 0) {
            items.AddItem(result.item, amount, true);
            gameEventService.Cheat_AddItem(result.item->id, amount);
        }
    }
    for (const ItemAmountConfig& component : recipe->components) {
        const int amount = numTimes * component.amount;
        if (component.item != nullptr && amount > 0 && items.HasItemAmount(component.item, amount) &&
            items.TryConsumeItem(component.item, amount)) {
            gameEventService.Cheat_DiscardItem(component.item->id, amount);
        }
    }
    static_cast<void>(userProgression);
    userProgressionData.SaveAfterFrame();
    GlobalEvents::RequestRedDotUpdate();
    return true;
}

}  // namespace grix
