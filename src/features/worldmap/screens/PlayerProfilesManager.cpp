/*
 * Compares the players the profile service lists now with the placements remembered from earlier
 * calls, and moves only portraits whose location or chest flag has changed. Update first drops the
 * placements of players no longer listed, then places the others through RemovePlayerProfile and
 * AddPlayerProfile, which change the portrait group and the placement list together. A placement
 * stores the location and not the group, so the group is looked up on the map whenever it is
 * needed. Touch and FanIn work apart from this, on the one group remembered as touched last.
 */
#include "features/worldmap/screens/PlayerProfilesManager.h"

#include <algorithm>

#include "content/catalogue/Location.h"
#include "content/quests/QuestConfig.h"
#include "content/world/LocationConfig.h"
#include "features/worldmap/screens/LocationMarker.h"
#include "features/worldmap/screens/LocationMarkerChestHolder.h"
#include "features/worldmap/screens/LocationMarkerHolder.h"
#include "features/worldmap/screens/MapProfilePictureContainer.h"
#include "features/worldmap/screens/WorldMap.h"
#include "progress/UserProgressionData.h"
#include "progress/locations/LocationState.h"
#include "progress/locations/LocationStateResolver.h"
#include "progress/quests/QuestsProgressionData.h"
#include "services/PlayerProfileService.h"

namespace grix {

PlayerProfilesManager::PlayerProfilesManager(PlayerProfileService& service, WorldMap& map,
                                             UserProgressionData& progressionData, const GameConfig& config)
    : playerProfileService(service), worldMap(map), userProgressionData(progressionData), gameConfig(config) {}

// Null means that the map has no holder for the location, or that the holder lacks the marker or
// chest asked for; callers then skip the portrait. The lookup is const here but may still create
// the group on the marker or chest.
MapProfilePictureContainer* PlayerProfilesManager::GetMapProfilePictureContainer(const LocationConfig* location,
                                                                                 bool chest) const {
    LocationMarkerHolder* holder = worldMap.GetLocationMarker(location);
    if (holder == nullptr) {
        return nullptr;
    }
    if (chest) {
        return holder->locationMarkerChestHolder
                   ? holder->locationMarkerChestHolder->GetOrCreateProfilePictureContainer()
                   : nullptr;
    }
    return holder->locationMarker ? holder->locationMarker->GetOrCreateProfilePictureContainer() : nullptr;
}

// The result points into the vector, so it must not be used after a push_back or an erase on
// playerProfileLocations.
PlayerProfilesManager::Placement* PlayerProfilesManager::FindPlacement(const BasicPlayerProfile* profile) {
    const auto found = std::ranges::find(playerProfileLocations, profile, &Placement::profile);
    return found == playerProfileLocations.end() ? nullptr : &*found;
}

void PlayerProfilesManager::AddPlayerProfile(const BasicPlayerProfile& profile, const LocationConfig* location,
                                             bool chest, LocationMarker* justCompletedMarker) {
    MapProfilePictureContainer* container = GetMapProfilePictureContainer(location, chest);
    if (container != nullptr) {
        container->AddPlayerProfile(&profile);
    }
    // The placement is recorded even when no group was found. Update then takes the player as
    // placed and leaves the entry alone until the location or the chest flag changes.
    if (Placement* placement = FindPlacement(&profile)) {
        placement->where = {location, chest};
    } else {
        playerProfileLocations.push_back({&profile, {location, chest}});
    }
    const Location* asset = LocationConfigExtension::GetLocationAsset(location);
    // Only the player's own portrait follows the path, and not to an underground location; a
    // location without an asset counts as above ground.
    if (profile.socialUser.me && container != nullptr && (asset == nullptr || !asset->isUnderground)) {
        container->PlayerFollowPath(justCompletedMarker);
    }
}

void PlayerProfilesManager::RemovePlayerProfile(const BasicPlayerProfile& profile, const LocationConfig* location,
                                                bool chest) {
    if (MapProfilePictureContainer* container = GetMapProfilePictureContainer(location, chest)) {
        container->RemoveProfile(&profile);
    }
    // The location and chest flag came in by value, so erasing the very entry that Update read
    // them from does no harm.
    std::erase_if(playerProfileLocations,
                  [&profile](const Placement& placement) { return placement.profile == &profile; });
}

// Only the own profile can qualify, because the location state and the quest are read from this
// player's progression. A missing state or quest instance counts as not claimable.
bool PlayerProfilesManager::OnClaimableChest(const BasicPlayerProfile& profile, const LocationConfig& location) const {
    if (!profile.socialUser.me || location.endsCampaignQuest == nullptr) {
        return false;
    }
    const std::shared_ptr<const LocationState> state =
        userProgressionData.locationStateResolver.GetLocationState(location.id);
    if (!state || !state->completed) {
        return false;
    }
    const QuestInstancePtr quest =
        userProgressionData.quests.GetQuestInstance(location.endsCampaignQuest.get(), location.endsCampaignQuest->id);
    return quest && userProgressionData.quests.CanClaimAtLocation(*quest, &location);
}

void PlayerProfilesManager::Update(LocationMarker* justCompletedMarker) {
    // The service's list holds the player's own profile beside the others.
    std::vector<const BasicPlayerProfile*> current;
    // Players are told apart by the address of their profile object: a new object for the same
    // player counts as one player gone and one added.
    for (const BasicPlayerProfile& profile : playerProfileService.GetPlayers()) {
        current.push_back(&profile);
    }

    // The missing profiles are gathered first and erased in a second loop, since erasing inside
    // this one would invalidate its iterator.
    removedProfiles.clear();
    for (const Placement& placement : playerProfileLocations) {
        if (std::ranges::find(current, placement.profile) == current.end()) {
            removedProfiles.push_back(placement.profile);
        }
    }
    for (const BasicPlayerProfile* gone : removedProfiles) {
        // The profile object may be gone already: only its portrait and its placement are touched, by address.
        Placement* placement = FindPlacement(gone);
        if (placement == nullptr) {
            continue;
        }
        if (MapProfilePictureContainer* container =
                GetMapProfilePictureContainer(placement->where.location, placement->where.chest)) {
            container->RemoveProfile(gone);
        }
        std::erase_if(playerProfileLocations, [gone](const Placement& entry) { return entry.profile == gone; });
    }

    // Stays set until a portrait that stood on a chest is met. When the own portrait goes from the
    // chest of one location to the marker of the next, AddPlayerProfile thus gets null instead of
    // the completed marker.
    LocationMarker* handedOn = justCompletedMarker;
    for (const BasicPlayerProfile* profile : current) {
        const LocationConfig* location = profile->location;
        // A listed player without a main-story location is passed over, so an earlier portrait
        // stays where it was.
        if (location == nullptr || !location->IsMainStory()) {
            continue;
        }
        const bool chest = OnClaimableChest(*profile, *location);
        if (Placement* placement = FindPlacement(profile)) {
            if (placement->where.chest) {
                handedOn = nullptr;
            }
            if (placement->where.location == location && placement->where.chest == chest) {
                continue;
            }
            // The old entry is erased here, which leaves `placement` dangling; AddPlayerProfile
            // then appends a new one at the end of the list.
            RemovePlayerProfile(*profile, placement->where.location, placement->where.chest);
        }
        AddPlayerProfile(*profile, location, chest, handedOn);
    }
}

void PlayerProfilesManager::Touch(MapProfilePictureContainer& container) {
    // Folds the previous group before the new one is remembered, also when both are the same
    // group.
    FanIn();
    lastTouchedProfilePictureContainer = &container;
    container.Touch();
}

void PlayerProfilesManager::TouchOutside() {
    FanIn();
}

void PlayerProfilesManager::FanIn() {
    if (lastTouchedProfilePictureContainer) {
        lastTouchedProfilePictureContainer->FanIn(false);
    }
    lastTouchedProfilePictureContainer = nullptr;
}

}  // namespace grix
