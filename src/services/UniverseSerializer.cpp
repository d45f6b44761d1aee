#include "services/UniverseSerializer.h"

#include "base/Json.h"
#include "content/catalogue/Universe.h"
#include "messages/requests/MultiverseConfigurationDto.h"

namespace grix::UniverseSerializer {

std::string SerializeMultiverse(const Multiverse& multiverse) {
    MultiverseConfigurationDto dto;
    dto.dataVersion = multiverse.dataVersion;
    dto.multiverseProtocolVersion = std::string(MultiverseConfigurationDto::currentMultiverseProtocolVersion);
    const std::string universeId = multiverse.universe ? multiverse.universe->universeId : std::string();
    dto.universes[universeId] = UniverseConfigurationDto{.universeId = universeId};
    return ToJson(dto);
}

}  // namespace grix::UniverseSerializer
