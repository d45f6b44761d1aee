#include "sdk/MultiConfigDataDto.h"

#include <algorithm>

#include "base/Archive.h"

namespace grix {

void GameConfigMetadataDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, clientGameConfigHash, serverGameConfigHash, variations);
}

const GameConfigMetadataDto* MultiConfigDataDto::GetGameConfig(const std::vector<std::string>& variations) const {
    const auto config = std::ranges::find(gameConfigs, variations, &GameConfigMetadataDto::variations);
    return config == gameConfigs.end() ? nullptr : &*config;
}

void MultiConfigDataDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, multiConfigHash, gameConfigs);
}

}  // namespace grix
