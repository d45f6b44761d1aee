/*
 * Holds two stateless helpers that the mode cards call to set an item icon and to apply seasonal
 * decoration; each returns at once when its target is null.
 */
#include "features/gamemodes/screens/GameModesMenuSectionUtil.h"

#include "content/catalogue/Item.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/modes/LiveEventConfiguration.h"
#include "content/items/ItemConfig.h"
#include "engine/ui/canvas/UiImage.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"

namespace grix::GameModesMenuSectionUtil {

void ShowItemIcon(engine::UiImage* image, const ItemConfig* item) {
    if (image == nullptr) {
        return;
    }
    // A missing item or asset sets a null sprite, so an icon from an earlier call does not stay on
    // the image.
    const Item* asset = item != nullptr ? item->GetItemAsset() : nullptr;
    image->SetSprite(asset != nullptr ? asset->icon.Get() : nullptr);
}

void DecorateForSeasons(const UserProgressionData& record, const Universe* universe, LocationType mode, Node* root) {
    if (root == nullptr) {
        return;
    }
    std::vector<std::string> seasons;
    // Only the config ids are gathered. With no season active the empty list is still passed on,
    // rather than returning early.
    for (const auto& event : record.liveEvents.GetActiveLiveEventsForType(LiveEventType::Season)) {
        seasons.push_back(event->liveEventConfigId);
    }
    LiveEventVisuals::SetupEventGmsDecoration(seasons, mode,
                                              universe != nullptr ? universe->liveEventConfiguration : nullptr, root);
}

}  // namespace grix::GameModesMenuSectionUtil
