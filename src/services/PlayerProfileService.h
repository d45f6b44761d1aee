#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "content/heroes/EquipmentMap.h"
#include "content/items/ItemType.h"
#include "content/units/UnitElement.h"
#include "content/units/UnitInfo.h"
#include "progress/guild/GuildMember.h"
#include "sdk/events/PlayerEventSender.h"
#include "sdk/web/RetryTracker.h"

namespace grix {

class GameConfig;
class GameEventService;
class IClientAPI;
class PlayerEventService;
class Settings;
struct AvatarEntry;
struct LocationConfig;
struct LoginUser;
struct PlayerInfoResponseDto;
struct Universe;
class UserProgressionData;

/// How a player is shown to others: on the world map, in guild lists, on a battle's baseline.
struct BasicPlayerProfile {
    SocialUser socialUser;
    const AvatarEntry* avatar = nullptr;
    /// Where on the campaign map the player stands; none for nowhere.
    const LocationConfig* location = nullptr;

    void Set(const std::string& userId, const std::string& displayName, const std::string& avatarIconId,
             const AvatarEntry* newAvatar, int heroLevel, int equipmentLevel, std::optional<EquipmentMap> equipmentMap,
             const LocationConfig* newLocation, bool me);
};

/// Another player's whole profile, as the profile screen shows it.
struct ExtendedPlayerProfile {
    std::string userId;
    int level = 0;
    int equipmentLevel = 0;
    std::string displayName;
    std::string avatar;
    OrderedMap<UnitElement, std::string> lineup;
    OrderedMap<SpellSlotType, std::string> lineupSpells;
    std::vector<UnitInfo> units;
    std::optional<int> pvpRating;
    std::optional<std::string> pvpTitleId;
    std::string guildName;
    std::optional<std::string> guildCountryCode;
    std::string guildId;
    std::string guildIcon;
    std::optional<std::string> lastCompletedLocationId;
    std::optional<std::string> lastCompletedEliteLocationId;
    EquipmentMap equipment;
};

/// The local player's name and avatar with their rules, other players' profiles, and the players shown on the map.
class PlayerProfileService {
public:
    static constexpr int minPlayerNameLength = 4;
    static constexpr int maxPlayerNameLength = 16;
    static constexpr int coPresenceCadenceSeconds = 1800;

    /// `ErrorUnshowable`: the name holds what the back end refuses in a text that others read
    /// (PlayerTexts::Refusal); nothing is sent.
    enum class SetPlayerDataResult {
        Ok = 0,
        ErrorToShort = 1,
        ErrorToLong = 2,
        ErrorTooManyChanges = 3,
        ErrorUnshowable = 4,
        /// Of the basic Latin characters only letters, digits and spaces (PlayerTexts::NameCharactersRefusal).
        ErrorCharacters = 5
    };

    using GetPlayerProfileCompleted = std::function<void(std::optional<ExtendedPlayerProfile>, MaybeError)>;

    PlayerProfileService(IClientAPI& clientApi, UserProgressionData& userProgressionData,
                         PlayerEventService& playerEventService, GameEventService& gameEventService,
                         const Universe& universe, const Settings& settings, const GameConfig& gameConfig);

    /// May be negative.
    int GetNumHeroNameChangesLeft() const;
    int GetNumHeroNameChangesDone() const;

    SetPlayerDataResult SetPlayerData(const std::string& rawName, const std::string& avatar,
                                      EmptyEventCallback callback);
    /// Names a new player, through the game-event queue, and saves at once.
    void GivePlayerDefaultNameAndAvatarIfNeeded();

    /// The request id, for cancelling; −1 without a session.
    int64_t GetPlayerProfile(const std::string& requestedUserId, GetPlayerProfileCompleted callback);
    ExtendedPlayerProfile ToExtendedPlayerInfo(const PlayerInfoResponseDto& response, const std::string& userId) const;

    const AvatarEntry* GetAvatarIcon(const std::string& avatarIconId, bool me) const;

    /// Refreshed from the player's records first.
    BasicPlayerProfile& GetMyBasicPlayerProfile();
    SocialUser& GetMySocialUser() { return GetMyBasicPlayerProfile().socialUser; }
    const LoginUser& GetMyLoginUser();

    /// Shown at the main-story location after the last completed one, or at it when it is the last.
    void SetPlayerProfile(BasicPlayerProfile& basicPlayerProfile, const std::string& userId,
                          const std::optional<std::string>& lastCompletedLocationId, const std::string& displayName,
                          const std::string& avatarIconId, int playerLevel, int equipmentLevel,
                          std::optional<EquipmentMap> equipmentMap, bool me) const;

    /// Asks the server for the players around, at most once every half hour.
    void UpdatePlayers();
    /// Drops the players around and the half hour since they were asked for, so that the next `UpdatePlayers` asks
    /// at once: for a device whose player, progress or clock has been replaced since.
    void ForgetPlayersAround();
    /// The back end has been asked for the players around and has not answered yet.
    bool IsListingPlayersAround() const { return listingPlayersAround; }
    bool HasPlayerProfile(const std::string& userId) const;
    /// Four filler players at each main-story location, for developers.
    void AddDummyPlayers();
    void AddDummyPlayer(int playerId, const LocationConfig& location);
    const std::vector<BasicPlayerProfile>& GetPlayers() const { return playerProfiles; }

    void UpdateMyPlayerProfile(const LocationConfig* lastReachedMainStoryLocation);

private:
    void OnSetPlayerData(const std::string& name, const std::string& avatar, bool nameChanged, bool cheat,
                         const MaybeError& error);

    IClientAPI& clientApi;
    UserProgressionData& userProgressionData;
    BasicPlayerProfile myBasicPlayerProfile;
    std::vector<BasicPlayerProfile> playerProfiles;
    const Universe& universe;
    const Settings& settings;
    const GameConfig& gameConfig;
    PlayerEventService& playerEventService;
    GameEventService& gameEventService;
    RetryTracker coPresenceCadenceTracker{std::vector<int>{coPresenceCadenceSeconds}};
    bool listingPlayersAround = false;
};

}  // namespace grix
