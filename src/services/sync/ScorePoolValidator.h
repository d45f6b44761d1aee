#pragma once

namespace grix {

struct ScorePoolsDto;
struct ScorePoolsProgressionData;

/// Compares the server's score pools with the local ones, in developer builds before a sync replaces them.
namespace ScorePoolValidator {

bool Validate(const ScorePoolsProgressionData& client, const ScorePoolsDto* server);

}  // namespace ScorePoolValidator

}  // namespace grix
