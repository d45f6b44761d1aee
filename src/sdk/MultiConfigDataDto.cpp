/*
 * Looks up a built-in game config by its variations or by its client hash. The lookups return
 * pointers into gameConfigs, so a result holds only while that list stays unchanged. The
 * best-match lookup tries ever looser rules and stops at the first that finds something.
 */
#include "sdk/MultiConfigDataDto.h"

#include <algorithm>

#include "base/Archive.h"
#include "core/collections/CollectionExtensions.h"
#include "core/logging/ZTLogger.h"
#include "sdk/config/GameConfigVariationUtil.h"

namespace grix {

void GameConfigMetadataDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, clientGameConfigHash, serverGameConfigHash, variations);
}

const GameConfigMetadataDto* MultiConfigDataDto::GetGameConfig(const std::vector<std::string>& variations) const {
    // Compares whole lists, order included: a config with "a", "b" is not found by asking for "b",
    // "a".
    const auto config = std::ranges::find(gameConfigs, variations, &GameConfigMetadataDto::variations);
    return config == gameConfigs.end() ? nullptr : &*config;
}

const GameConfigMetadataDto* MultiConfigDataDto::GetGameConfig(std::string_view clientGameConfigHash) const {
    const auto config =
        std::ranges::find(gameConfigs, clientGameConfigHash, &GameConfigMetadataDto::clientGameConfigHash);
    return config == gameConfigs.end() ? nullptr : &*config;
}

// The log flag affects only the messages, not the choice. An empty request is already met by the
// exact step when a default config exists.
const GameConfigMetadataDto* MultiConfigDataDto::GetGameConfigBestMatch(const std::vector<std::string>& variations,
                                                                        bool log) const {
    if (const GameConfigMetadataDto* exact = GetGameConfig(variations)) {
        if (log) {
            ZTLogger::LogDebug("Found Bundled GameConfig using variations (exact match): {}",
                               ToStringNullSafe(variations));
        }
        return exact;
    }
    if (const GameConfigMetadataDto* closest =
            GameConfigVariationMatcher::GetMostCloselyMatchedGameConfig(variations, gameConfigs)) {
        if (log) {
            ZTLogger::LogDebug("Found Bundled GameConfig using variations (fuzzy match): {}",
                               ToStringNullSafe(variations));
        }
        return closest;
    }
    // The default config is the one without variations. The vector type is spelled out because a
    // bare {} would fit both overloads.
    if (const GameConfigMetadataDto* fallback = GetGameConfig(std::vector<std::string>())) {
        if (log) {
            ZTLogger::LogDebug("Did not find GameConfig using variations, loading bundled default.");
        }
        return fallback;
    }
    if (log) {
        ZTLogger::LogDebug("Did not find GameConfig default, loading first.");
    }
    // Calling front on an empty list is undefined, hence the check.
    return gameConfigs.empty() ? nullptr : &gameConfigs.front();
}

void MultiConfigDataDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, multiConfigHash, gameConfigs);
}

}  // namespace grix
