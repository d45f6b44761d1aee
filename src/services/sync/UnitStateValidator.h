#pragma once

#include <string>
#include <vector>

#include "base/OrderedMap.h"

namespace grix {

struct UnitPlayerStateDto;
struct UnitProgress;

/// Compares the server's units with the local collection, in developer builds before a sync replaces it.
namespace UnitStateValidator {

/// True when every server unit that the client has agrees in rank, ability levels, idols and rune slots. Units that
/// only one side has are not differences.
bool CheckForUnitDiscrepancy(const std::vector<UnitPlayerStateDto>* serverUnits,
                             const OrderedMap<std::string, UnitProgress>& clientUnits);

}  // namespace UnitStateValidator

}  // namespace grix
