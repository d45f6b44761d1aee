#pragma once

namespace grix::HpScoreFractionCalculator {

/// The share of `totalScoreDamage` that `totalDamageDealt` of `totalHp` hit points earns, truncated toward zero; 0
/// when there are no hit points. The product is taken in 64 bits, so large hit points do not overflow it.
int GetScore(int totalScoreDamage, int totalHp, int totalDamageDealt);

}  // namespace grix::HpScoreFractionCalculator
