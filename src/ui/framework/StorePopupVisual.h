#pragma once

#include <string>
#include <vector>

#include "content/store/UiComposerCommands.h"
#include "core/text/StringReplaceParameters.h"

namespace grix {

class UserProgressionData;
struct StorePopupConfig;

/// The look of a store shown as a popup or a panel: its header, its promotional picture with the commands of its
/// places and heights, and the text parameters that tell the player's rewarded-ad attempts, which hosts refresh.
class StorePopupVisual {
public:
    std::string headerTerm;
    std::string productAvailableHeaderTerm;
    std::string promotionalAssetId;
    std::string productVisualId;
    int headerHeight = 0;
    int bottomHeight = 0;
    std::vector<UiComposerTargetCommand> promotionalAssetSlots;
    StringReplaceParameters parameters;

    static StorePopupVisual Create(const StorePopupConfig& storePopupConfig, const UserProgressionData& player);

    /// "ads_left", "ads_max", "ads_on_cooldown", "ads_off_cooldown" and "ads_attempts_timer" at the client's time now.
    void UpdateDefaultParameters(const UserProgressionData& player);
};

}  // namespace grix
