#pragma once

#include <vector>

#include "engine/scene/Ref.h"

namespace grix {

class GameConfig;
class LocationMarker;
class MapProfilePictureContainer;
class PlayerProfileService;
class UserProgressionData;
class WorldMap;
struct BasicPlayerProfile;
struct LocationConfig;

/// Keeps the portraits of players on the campaign map: the player's own and those of the players that the profile
/// service lists as present, each at the marker of that player's last completed main-story location, the own one on
/// the location's chest while its campaign quest can be claimed there. Made by the world map when it wakes and kept
/// with it; the portrait groups and the markers belong to the map.
class PlayerProfilesManager {
public:
    struct PlayerProfileLocation {
        const LocationConfig* location = nullptr;
        bool chest = false;
    };

    PlayerProfilesManager(PlayerProfileService& playerProfileService, WorldMap& worldMap,
                          UserProgressionData& userProgressionData, const GameConfig& gameConfig);

    /// Brings the portraits up to date; the marker is the one the player has just completed, or null.
    void Update(LocationMarker* justCompletedMarker);
    void Touch(MapProfilePictureContainer& container);
    /// A press on anything but a portrait: the group fanned out last folds.
    void TouchOutside();
    void FanIn();

    MapProfilePictureContainer* GetMapProfilePictureContainer(const LocationConfig* location, bool chest) const;
    void AddPlayerProfile(const BasicPlayerProfile& profile, const LocationConfig* location, bool chest,
                          LocationMarker* justCompletedMarker);
    void RemovePlayerProfile(const BasicPlayerProfile& profile, const LocationConfig* location, bool chest);

private:
    struct Placement {
        const BasicPlayerProfile* profile = nullptr;
        PlayerProfileLocation where;
    };

    bool OnClaimableChest(const BasicPlayerProfile& profile, const LocationConfig& location) const;
    Placement* FindPlacement(const BasicPlayerProfile* profile);

    PlayerProfileService& playerProfileService;
    WorldMap& worldMap;
    UserProgressionData& userProgressionData;
    const GameConfig& gameConfig;
    /// By profile object, in placing order.
    std::vector<Placement> playerProfileLocations;
    std::vector<const BasicPlayerProfile*> removedProfiles;
    Ref<MapProfilePictureContainer> lastTouchedProfilePictureContainer;
};

}  // namespace grix
