#pragma once

namespace grix {

struct TreasureHuntStatesDto;
struct TreasureHuntsProgressionData;

/// Compares the server's treasure hunts of the game modes with the local ones, in developer builds before a sync
/// replaces them.
namespace TreasureHuntStateValidator {

/// Hunts are compared only when both sides hold the same number of them.
bool Validate(const TreasureHuntsProgressionData* client, const TreasureHuntStatesDto* server);

}  // namespace TreasureHuntStateValidator

}  // namespace grix
