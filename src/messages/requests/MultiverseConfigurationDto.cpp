#include "messages/requests/MultiverseConfigurationDto.h"

#include "base/Archive.h"

namespace grix {

void UniverseConfigurationDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, universeId);
}

void MultiverseConfigurationDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, multiverseProtocolVersion, dataVersion, universes);
}

}  // namespace grix
