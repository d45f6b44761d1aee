/*
 * Keeps the local player's name, avatar and map position, and the list of players around. A name
 * or avatar change is checked locally, sent, and written to the saved record only after an answer
 * without an error. UpdatePlayers can be called again and again: the cadence tracker holds it
 * back, and each good answer rebuilds the list. SetPlayerProfile fills the entries of the local
 * player, of others and of dummies, so all follow one rule for the position. Answer callbacks
 * point back to the service, which has to live until they have run.
 */
#include "services/PlayerProfileService.h"

#include "base/Strings.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/world/LocationConfig.h"
#include "core/logging/GrixLogger.h"
#include "core/text/PlayerTexts.h"
#include "messages/common/UnitsDto.h"
#include "messages/responses/ProfileResponses.h"
#include "progress/UserProgressionData.h"
#include "progress/account/PlayerProfileProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/units/UnitTranslation.h"
#include "sdk/IClientAPI.h"
#include "services/NameGenerator.h"
#include "services/PlayerEventService.h"
#include "services/events/GameEventService.h"
#include "services/sync/ResponseDtoTranslator.h"
#include "settings/Settings.h"

namespace grix {

// Sets identity, avatar and position in one go. Avatar and location are plain pointers that the
// profile does not own, and a null location means that the player has no position.
void BasicPlayerProfile::Set(const std::string& userId, const std::string& displayName, const std::string& avatarIconId,
                             const AvatarEntry* newAvatar, int heroLevel, int equipmentLevel,
                             std::optional<EquipmentMap> equipmentMap, const LocationConfig* newLocation, bool me) {
    socialUser.Set(userId, displayName, avatarIconId, me, heroLevel, equipmentLevel, std::move(equipmentMap));
    avatar = newAvatar;
    location = newLocation;
}

PlayerProfileService::PlayerProfileService(IClientAPI& clientApi, UserProgressionData& userProgressionData,
                                           PlayerEventService& playerEventService, GameEventService& gameEventService,
                                           const Universe& universe, const Settings& settings,
                                           const GameConfig& gameConfig)
    : clientApi(clientApi),
      userProgressionData(userProgressionData),
      universe(universe),
      settings(settings),
      gameConfig(gameConfig),
      playerEventService(playerEventService),
      gameEventService(gameEventService) {}

// With a limit of 3 and 2 changes counted, 1 is left. A limit below the count gives a negative
// number, so test for less than 1, not for 0.
int PlayerProfileService::GetNumHeroNameChangesLeft() const {
    return gameConfig.maxHeroNameChanges - userProgressionData.hero.numNameChanges;
}

int PlayerProfileService::GetNumHeroNameChangesDone() const {
    return userProgressionData.hero.numNameChanges;
}

// Ok means that the request was handed on or that there was nothing to change; whether the change
// was accepted is known only in the callback. A refusal for length, visibility or characters
// returns its code without calling the callback.
PlayerProfileService::SetPlayerDataResult PlayerProfileService::SetPlayerData(const std::string& rawName,
                                                                              const std::string& avatar,
                                                                              EmptyEventCallback callback) {
    const bool cheat = settings.IsCheatMode();
    // Trimmed before all else: " Rex " is measured as "Rex" and equals a stored "Rex", so it does
    // not count as a new name.
    const std::string name = Trim(rawName);
    if (PlayerTexts::NameLength(name) < minPlayerNameLength) {
        return SetPlayerDataResult::ErrorToShort;
    }
    if (PlayerTexts::NameLength(name) > maxPlayerNameLength) {
        return SetPlayerDataResult::ErrorToLong;
    }
    if (PlayerTexts::Refusal(name, {.visible = true, .name = true})) {
        return SetPlayerDataResult::ErrorUnshowable;
    }
    const HeroProgressionData& hero = userProgressionData.hero;
    const bool nameChanged = name != hero.name;
    const bool avatarChanged = avatar != hero.avatar;
    // Checked for a new name only, so a player whose stored name breaks this rule can still change
    // the avatar.
    if (nameChanged && PlayerTexts::NameCharactersRefusal(name)) {
        return SetPlayerDataResult::ErrorCharacters;
    }
    if (!nameChanged && !avatarChanged) {
        CallIfSet(callback, std::nullopt);
        return SetPlayerDataResult::Ok;
    }
    // A new avatar alone needs no change left, and cheat mode lifts the limit.
    if (nameChanged && GetNumHeroNameChangesLeft() < 1 && !cheat) {
        CallIfSet(callback, std::nullopt);
        return SetPlayerDataResult::ErrorTooManyChanges;
    }
    // nameChanged is captured because it compares with the name stored at the time of the call.
    // Name and avatar are copied, as the originals may be gone when the answer comes.
    playerEventService.SetPlayerData(name, avatar, cheat,
                                     [this, name, avatar, nameChanged, cheat, callback](MaybeError error) {
                                         // The record is updated first, so the callback already
                                         // sees the new name.
                                         OnSetPlayerData(name, avatar, nameChanged, cheat, error);
                                         CallIfSet(callback, std::move(error));
                                     });
    return SetPlayerDataResult::Ok;
}

void PlayerProfileService::OnSetPlayerData(const std::string& name, const std::string& avatar, bool nameChanged,
                                           bool cheat, const MaybeError& error) {
    if (error) {
        return;
    }
    myBasicPlayerProfile.socialUser.displayName = name;
    myBasicPlayerProfile.socialUser.avatarId = avatar;
    myBasicPlayerProfile.avatar = GetAvatarIcon(avatar, true);
    HeroProgressionData& hero = userProgressionData.hero;
    hero.name = name;
    hero.avatar = avatar;
    // Counts new names, not requests: a new avatar under the same name leaves the number as it is,
    // and so does a change in cheat mode.
    if (nameChanged && !cheat) {
        hero.numNameChanges++;
    }
    // This is the saved record's own playerProfiles, not this service's list of players around.
    userProgressionData.playerProfiles.UpdateNameAndAvatar(clientApi.GetLoginUser().userId, name, avatar);
    userProgressionData.SaveNow(true);
}

// An empty name marks a player who has none yet, so a second call changes nothing. The name is
// stored without waiting for an answer, and numNameChanges is not raised, so the default name
// costs no change.
void PlayerProfileService::GivePlayerDefaultNameAndAvatarIfNeeded() {
    HeroProgressionData& hero = userProgressionData.hero;
    if (!hero.name.empty()) {
        return;
    }
    NameGenerator nameGenerator;
    const std::string name = nameGenerator.GenerateRandomName();
    gameEventService.SetPlayerData(name, "");
    hero.name = name;
    hero.avatar.clear();
    userProgressionData.SaveNow(true);
}

int64_t PlayerProfileService::GetPlayerProfile(const std::string& requestedUserId, GetPlayerProfileCompleted callback) {
    return playerEventService.GetPlayerProfile(
        requestedUserId,
        [this, requestedUserId, callback](std::optional<PlayerInfoResponseDto> response, MaybeError error) {
            if (error) {
                CallIfSet(callback, std::nullopt, std::move(error));
                return;
            }
            // A success without a record is a profile with nothing in it.
            CallIfSet(callback, ToExtendedPlayerInfo(response.value_or(PlayerInfoResponseDto{}), requestedUserId),
                      std::nullopt);
        });
}

// Parts missing from the answer leave the profile's defaults in place. The user id is the
// requested one, so it is set even for an empty answer.
ExtendedPlayerProfile PlayerProfileService::ToExtendedPlayerInfo(const PlayerInfoResponseDto& response,
                                                                 const std::string& userId) const {
    ExtendedPlayerProfile profile;
    profile.userId = userId;
    if (response.heroInfo) {
        const HeroInfoDto& hero = *response.heroInfo;
        profile.level = hero.level;
        profile.equipmentLevel = hero.equipment ? hero.equipment->totalEquipmentLevel : 0;
        profile.displayName = hero.displayName;
        profile.avatar = hero.avatar;
        if (hero.lineup) {
            if (hero.lineup->unitLineup) {
                ResponseDtoTranslator::ApplyUnitLineup(*hero.lineup->unitLineup, profile.lineup);
            }
            ResponseDtoTranslator::ApplyUnitLineupSpells(hero.lineup->spellsPerSlot, profile.lineupSpells);
        }
        ResponseDtoTranslator::ApplyUnitInfo(hero.units ? &*hero.units : nullptr, profile.units);
        if (hero.progressInfo) {
            profile.pvpRating = hero.progressInfo->pvpRating;
            profile.pvpTitleId = hero.progressInfo->pvpTitleId;
            profile.lastCompletedLocationId = hero.progressInfo->lastCompletedLocation;
            profile.lastCompletedEliteLocationId = hero.progressInfo->lastCompletedEliteLocation;
        }
        profile.guildId = hero.guildId;
        if (hero.equipment) {
            // Another player's gear: nothing of it enters the local item record.
            ItemProgressionData scratchItems;
            ResponseDtoTranslator::ApplyEquipment(&*hero.equipment, profile.equipment, scratchItems, gameConfig);
        }
    }
    // Independent of heroInfo: guildId comes from there, while name, country and icon come from
    // here, so one can be set without the other.
    if (response.guildInfo) {
        profile.guildName = response.guildInfo->name;
        profile.guildCountryCode = response.guildInfo->countryCode;
        profile.guildIcon = response.guildInfo->icon;
    }
    return profile;
}

const AvatarEntry* PlayerProfileService::GetAvatarIcon(const std::string& avatarIconId, bool me) const {
    return universe.GetAvatarEntry(avatarIconId, me);
}

// Refills the shared member from the saved record and returns a reference to it, so the next call
// changes what a holder sees. UpdatePlayers copies it into its list for that reason.
BasicPlayerProfile& PlayerProfileService::GetMyBasicPlayerProfile() {
    const HeroProgressionData& hero = userProgressionData.hero;
    SetPlayerProfile(myBasicPlayerProfile, clientApi.GetLoginUser().userId,
                     userProgressionData.locations.latestPlayedLocation, hero.name, hero.avatar, hero.level,
                     userProgressionData.items.GetTotalHeroGearLevel(false), hero.equipmentMap, true);
    return myBasicPlayerProfile;
}

const LoginUser& PlayerProfileService::GetMyLoginUser() {
    return clientApi.GetLoginUser();
}

void PlayerProfileService::SetPlayerProfile(BasicPlayerProfile& basicPlayerProfile, const std::string& userId,
                                            const std::optional<std::string>& lastCompletedLocationId,
                                            const std::string& displayName, const std::string& avatarIconId,
                                            int playerLevel, int equipmentLevel,
                                            std::optional<EquipmentMap> equipmentMap, bool me) const {
    // A player stands at the main-story location after the completed one: with A, B and C in that
    // order, completing A gives B, and completing C, the last, gives C. No id, or one without a
    // location in the config, leaves null.
    const LocationConfig* location = nullptr;
    if (lastCompletedLocationId) {
        if (const LocationConfig* completed = gameConfig.GetLocation(*lastCompletedLocationId, false)) {
            const LocationConfig* next = completed->GetNextMainStoryLocation();
            location = next ? next : completed;
        }
    }
    basicPlayerProfile.Set(userId, displayName, avatarIconId, GetAvatarIcon(avatarIconId, me), playerLevel,
                           equipmentLevel, std::move(equipmentMap), location, me);
}

void PlayerProfileService::UpdatePlayers() {
    // Done before the connection check, so the list holds the local player even offline.
    if (playerProfiles.empty()) {
        playerProfiles.push_back(GetMyBasicPlayerProfile());
    }
    if (!clientApi.IsConnected() || coPresenceCadenceTracker.WaitForRetry()) {
        return;
    }
    // Started before the send, so a listing that fails has to wait its turn as well.
    coPresenceCadenceTracker.TriggerWaitForRetry();
    // Raised before the send: without a session the callback runs before ListCoPresence returns,
    // and a flag raised afterwards would stay up with no answer to lower it.
    listingPlayersAround = true;
    playerEventService.ListCoPresence([this](std::optional<ListCoPresenceResponseDto> response, MaybeError error) {
        listingPlayersAround = false;
        if (error || !response) {
            return;
        }
        // Cleared only after a good answer, so a failed one keeps the former list. It also comes
        // before the loop, so the duplicate check sees this answer's players alone; for a repeated
        // id the first entry wins.
        playerProfiles.clear();
        for (const BasicPlayerInfoDto& player : response->content) {
            if (HasPlayerProfile(player.userId)) {
                GrixLogger::LogError("Duplicate users in list co-precense response");
                continue;
            }
            std::optional<EquipmentMap> equipmentMap;
            if (player.equipment && player.equipment->equipmentItems) {
                equipmentMap.emplace();
                ResponseDtoTranslator::ParseEquipmentItemsDto(&*player.equipment->equipmentItems, *equipmentMap,
                                                              gameConfig);
            }
            BasicPlayerProfile& profile = playerProfiles.emplace_back();
            // An empty location string is turned into no value, which leaves the player without a
            // position.
            SetPlayerProfile(
                profile, player.userId,
                player.lastCompletedLocation.empty() ? std::nullopt : std::optional(player.lastCompletedLocation),
                player.displayName, player.avatarUnitId, player.playerLevel,
                player.equipment ? player.equipment->totalEquipmentLevel : 0, std::move(equipmentMap), false);
        }
        playerProfiles.push_back(GetMyBasicPlayerProfile());
        if (settings.GetFeatureToggle(FeatureToggle::MapDummyPlayers)) {
            AddDummyPlayers();
        }
    });
}

// Resets the cadence along with the list, so the next UpdatePlayers starts over without the wait
// left from the last listing.
void PlayerProfileService::ForgetPlayersAround() {
    playerProfiles.clear();
    coPresenceCadenceTracker.ResetRetryCount();
    coPresenceCadenceTracker.ResetRetryTimer();
}

bool PlayerProfileService::HasPlayerProfile(const std::string& userId) const {
    return std::ranges::any_of(playerProfiles,
                               [&](const BasicPlayerProfile& profile) { return profile.socialUser.userId == userId; });
}

// Four per main-story location, numbered on across locations: the third one gets 8 to 11.
void PlayerProfileService::AddDummyPlayers() {
    int number = 0;
    for (const LocationConfig* location : gameConfig.allLocations) {
        if (location == nullptr || !location->IsMainStory()) {
            continue;
        }
        for (int i = 0; i < 4; i++) {
            AddDummyPlayer(number++, *location);
        }
    }
}

// Number 13 becomes "DummyPlayer13" with "avatar3". The given location counts as completed, so the
// dummy stands at the next one, if there is one. Dummies share an empty user id and are added
// without the duplicate check.
void PlayerProfileService::AddDummyPlayer(int playerId, const LocationConfig& location) {
    BasicPlayerProfile& profile = playerProfiles.emplace_back();
    SetPlayerProfile(profile, "", location.id, "DummyPlayer" + std::to_string(playerId),
                     "avatar" + std::to_string(playerId % 10), 15, 4, std::nullopt, false);
}

// A null argument keeps the present location, which is still passed on to the listed copy.
void PlayerProfileService::UpdateMyPlayerProfile(const LocationConfig* lastReachedMainStoryLocation) {
    if (lastReachedMainStoryLocation != nullptr) {
        myBasicPlayerProfile.location = lastReachedMainStoryLocation;
    }
    // The map's list holds its own copy of the local profile, which moves with the player too: without a completed
    // location the record alone places the player nowhere.
    for (BasicPlayerProfile& listed : playerProfiles) {
        if (listed.socialUser.me && myBasicPlayerProfile.location != nullptr) {
            listed.location = myBasicPlayerProfile.location;
        }
    }
}

}  // namespace grix
