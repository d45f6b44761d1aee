/*
 * Joins a run's current and maximum health into one string, so 30 of 40 reads "30/40".
 */
#include "features/crusade/screens/CrusadeHealth.h"

#include <fmt/format.h>

#include "progress/crusades/CrusadeProgressionData.h"

namespace grix::CrusadeHealth {

std::string Text(const CrusadeProgressionData& crusade) {
    return fmt::format("{}/{}", crusade.GetHp(), crusade.GetMaxHp());
}

}  // namespace grix::CrusadeHealth
