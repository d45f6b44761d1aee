#pragma once

#include <optional>
#include <string>

#include "messages/common/RewardResultDto.h"
#include "messages/state/PlayerStateDto.h"
#include "messages/state/ReferralStateDto.h"
#include "sdk/UserDataDto.h"

namespace grix {

class Archive;

/// The answer to "GOOGLE_CONNECT".
struct GoogleConnectResponseDto {
    std::string status;     ///< "ok", "created" or "link_available".
    std::string newUserId;  ///< Set when the account belongs to another user.
    std::optional<UserDataDto> userData;
    std::optional<PlayerStateDto> player;

    void Describe(Archive& archive);
};

/// The answer to "GAME_CENTER_CONNECT".
struct GameCenterConnectResponseDto {
    std::string status;
    std::string newUserId;
    std::optional<UserDataDto> userData;
    std::optional<PlayerStateDto> player;

    void Describe(Archive& archive);
};

/// The answer to "REGISTER_INSTALL_REFERRER".
struct RegisterInstallReferrerResponseDto {
    std::optional<ReferralPlayerInfoDto> referringPlayer;
    std::optional<RewardResultDto> rewardResult;

    void Describe(Archive& archive);
};

}  // namespace grix
