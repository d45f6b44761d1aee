#pragma once

#include <string>
#include <string_view>

#include "base/OrderedMap.h"

namespace grix {

class Archive;

struct UniverseConfigurationDto {
    std::string universeId;

    void Describe(Archive& archive);
};

/// The designed universes that a developer uploads to the server.
struct MultiverseConfigurationDto {
    static constexpr std::string_view currentMultiverseProtocolVersion = "1.0.6";

    std::string multiverseProtocolVersion;
    int dataVersion = 0;
    OrderedMap<std::string, UniverseConfigurationDto> universes;

    void Describe(Archive& archive);
};

}  // namespace grix
