#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace grix {

class Archive;

struct ReferralPlayerInfoDto {
    std::string userId;
    int64_t referredOn = 0;

    void Describe(Archive& archive);
};

/// Who referred the player, and whom they referred.
struct ReferralStateDto {
    std::string referralCode;
    std::optional<ReferralPlayerInfoDto> referringPlayer;
    std::vector<ReferralPlayerInfoDto> referredPlayers;

    void Describe(Archive& archive);
};

}  // namespace grix
