#pragma once

#include <string>
#include <vector>

#include "content/world/LocationConfig.h"
#include "engine/scene/SceneFwd.h"

namespace grix {

class UserProgressionData;
struct ItemConfig;
struct Universe;

namespace engine {
class UiImage;
}  // namespace engine

/// What the sections of the game-modes screen share.
namespace GameModesMenuSectionUtil {

/// Shows the item's icon on `image`; nothing for a missing image.
void ShowItemIcon(engine::UiImage* image, const ItemConfig* item);
/// Decorates `root` for the seasons that run now, as they dress this mode.
void DecorateForSeasons(const UserProgressionData& record, const Universe* universe, LocationType mode, Node* root);

}  // namespace GameModesMenuSectionUtil

}  // namespace grix
