/*
 * Shows where an item can be found as a level icon and passes the stored find result to the
 * callback when pressed.
 */
#include "features/encounters/screens/LocationIcon.h"

#include "base/Archive.h"
#include "battle/definitions/levels/Level.h"
#include "content/world/LocationConfig.h"
#include "core/assets/GrixAssets.h"
#include "engine/render/images/Sprite.h"
#include "engine/ui/canvas/UiImage.h"

namespace grix {

void LocationIcon::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, icon);
    GRIX_METHODS(archive, OnClick);
}

void LocationIcon::Init(FindItemResult result, Callback onClickCallback) {
    findItemResult = std::move(result);
    onClick = std::move(onClickCallback);
    const Level* level = findItemResult.location != nullptr
                             ? LocationConfigExtension::GetLevelAsset(*findItemResult.location, 0)
                             : nullptr;
    // With no location, no level or no loadable sprite, the image keeps the sprite it already has.
    if (level != nullptr && level->icon.HasReference()) {
        if (const engine::Sprite* sprite = GrixAssets::LoadAsset<engine::Sprite>(level->icon, false)) {
            icon->SetSprite(sprite);
        }
    }
}

void LocationIcon::OnClick() {
    if (onClick) {
        // The copy keeps the running function alive if the handler calls Init on this icon, which
        // replaces onClick.
        const Callback callback = onClick;
        callback(findItemResult);
    }
}

}  // namespace grix
