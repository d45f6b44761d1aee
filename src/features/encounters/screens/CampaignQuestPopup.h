#pragma once

#include <functional>
#include <string>

namespace grix {

class GameServices;
class MenuSystems;
class UserProgression;
struct LocationConfig;

/// What a tap on a campaign chest of the world map opens: the chest's contents in the purchase popup, with an open
/// button once its quest is done, and the claim of that quest.
namespace CampaignQuestPopup {

/// A claim started from the popup runs.
bool IsClaimingQuest();

/// One popup for each active campaign quest that can be claimed at `location`. `onQuestClaimed` runs once the quest
/// is claimed, or once the chest of a claim that was still running when the popup closed has been shown.
void TryShowChestPopup(const LocationConfig& location, std::function<void()> onQuestClaimed,
                       UserProgression& userProgression, MenuSystems& menuSystems, GameServices* gameServices,
                       const std::string& assetBundleGroup);

}  // namespace CampaignQuestPopup
}  // namespace grix
