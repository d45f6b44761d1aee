#pragma once

namespace grix {

struct TreasureCavesProgressionData;
struct TreasureCavesStateDto;

/// Compares the server's treasure caves with the local ones, in developer builds before a sync replaces them.
namespace TreasureCavesStateValidator {

bool Validate(const TreasureCavesStateDto* server, const TreasureCavesProgressionData& client);

}  // namespace TreasureCavesStateValidator

}  // namespace grix
