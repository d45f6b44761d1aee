#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "messages/common/EquipmentDto.h"
#include "messages/common/UnitsDto.h"

namespace grix {

class Archive;

/// Progress part of a profile.
struct ProgressInfoDto {
    std::string lastCompletedLocation;
    std::string lastCompletedEliteLocation;
    int pvpRating = 0;
    std::string pvpTitleId;

    void Describe(Archive& archive);
};

/// Hero part of a profile.
struct HeroInfoDto {
    int level = 0;
    std::string displayName;
    std::string avatar;
    std::optional<LineupDto> lineup;
    std::optional<UnitsDto> units;
    std::string guildId;
    std::optional<ProgressInfoDto> progressInfo;
    std::optional<EquipmentDto> equipment;

    void Describe(Archive& archive);
};

/// Guild part of a profile.
struct GuildInfoDto {
    std::string name;
    std::string icon;
    std::string countryCode;
    int rank = 0;

    void Describe(Archive& archive);
};

/// The answer to "GET_PLAYER_INFO".
struct PlayerInfoResponseDto {
    std::optional<HeroInfoDto> heroInfo;
    std::optional<GuildInfoDto> guildInfo;

    void Describe(Archive& archive);
};

/// One other player on the map.
struct BasicPlayerInfoDto {
    std::string userId;
    std::string lastCompletedLocation;
    int playerLevel = 0;
    std::string displayName;
    std::string avatarUnitId;
    std::optional<EquipmentDto> equipment;

    void Describe(Archive& archive);
};

/// The answer to "LIST_CO_PRESENCE".
struct ListCoPresenceResponseDto {
    std::vector<BasicPlayerInfoDto> content;

    void Describe(Archive& archive);
};

/// Display data of one user.
struct PlayerInfoDto {
    std::string displayName;
    std::string avatar;
    int level = 0;

    void Describe(Archive& archive);
};

/// The answer to "GET_PLAYER_INFOS".
struct GetPlayerInfosResponseDto {
    OrderedMap<std::string, PlayerInfoDto> heroInfos;

    void Describe(Archive& archive);
};

}  // namespace grix
