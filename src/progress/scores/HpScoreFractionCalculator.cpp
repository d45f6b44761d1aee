#include "progress/scores/HpScoreFractionCalculator.h"

#include <cstdint>

namespace grix::HpScoreFractionCalculator {

int GetScore(int totalScoreDamage, int totalHp, int totalDamageDealt) {
    if (totalHp == 0) {
        return 0;
    }
    return static_cast<int>(static_cast<int64_t>(totalScoreDamage) * totalDamageDealt / totalHp);
}

}  // namespace grix::HpScoreFractionCalculator
