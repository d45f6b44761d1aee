/*
 * Registers two samples of one popup, for a store product's chest and for the chest that ends a
 * world, plus a tour step and an opening benchmark for that screen. Each sample's callback finds
 * its reward in the content or in the player's quests and throws if the chest data it needs is
 * absent. Only then does it fill the popup taken from the context's menus and return it as the
 * view.
 */
#include <stdexcept>

#include "content/GameConfig.h"
#include "content/loot/Reward.h"
#include "content/quests/QuestConfig.h"
#include "content/store/ChestConfigExtension.h"
#include "content/store/Product.h"
#include "core/text/LocalizationUtil.h"
#include "features/postgame/screens/LootNodePopup.h"
#include "progress/UserProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/quests/QuestsProgressionData.h"
#include "progression/UserProgression.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// The store's oak chest, as its details show what it may give.
const ScreenSampleRegistration lootNodePopup(
    {.name = "LootNodePopup", .show = [](ScreenSampleContext& context) -> IMenuView& {
         // Holding the shared pointer keeps the reward alive while Show reads it through a
         // reference.
         const std::shared_ptr<const Reward> product = context.content.GetProduct("product_chest_main")->GetReward(1);
         if (product == nullptr || !product->chestReward || !product->chestReward->lootNodeReward) {
             throw std::runtime_error("the sample content's oak chest gives no loot node");
         }
         LootNodePopup& popup = *context.menus.GetLootNodePopup();
         popup.Show(*product, "Oak chest", 1, false, false);
         return popup;
     }});

/// The chest at the end of the first world's progress bar, as a tap on it on the map shows what it holds.
const ScreenSampleRegistration lootNodePopupWorldChest(
    {.name = "LootNodePopup.WorldChest", .show = [](ScreenSampleContext& context) -> IMenuView& {
         UserProgressionData& record = context.progression.userProgressionData;
         const LocationConfig* end = record.locations.GetEndLocationForCurrentWorld(context.content, false);
         std::shared_ptr<const Reward> reward;
         // There is no early exit, so if several quests match, the last one's reward is kept.
         for (const QuestInstancePtr& quest : record.quests.GetAllQuestsNoAllocations()) {
             // Quests without a config are skipped. A null end location matches nothing, which
             // leaves the reward null for the check below to throw on.
             if (quest->config != nullptr && end != nullptr && quest->config->IsEndQuestLocation(end)) {
                 reward = record.quests.GetReward(*quest, 0);
             }
         }
         if (reward == nullptr || reward->GetChest() == nullptr) {
             throw std::runtime_error("the sample content's first world ends in no chest");
         }
         LootNodePopup& popup = *context.menus.GetLootNodePopup();
         // The header's "left" value is a fixed 4, not a count taken from the quest's progress.
         popup.Show(*reward,
                    LocalizationUtil::GetString2("term:worldmenu/chest_progress_header")
                        .Replace("chest", ChestConfigExtension::GetDisplayName(reward->GetChest()))
                        .Replace("left", 4)
                        .ToString(),
                    1, false, false);
         return popup;
     }});

// Its rows open deeper levels only: the tour looks and goes back.
const TourStepRegistration lootNodePopupTour({.screen = "LootNodePopup"});

const MenuOpenBenchmarkRegistration lootNodePopupOpenBenchmark({.screen = "LootNodePopup"});

}  // namespace
}  // namespace grix
