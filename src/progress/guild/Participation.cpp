/*
 * Keeps battle counts against their maximum, adds them up, gives them as a whole percentage and
 * passes both numbers to an archive.
 */
#include "progress/guild/Participation.h"

#include "base/Archive.h"
#include "base/Rounding.h"

namespace grix {

int Participation::GetPercentage(int current, int max) {
    if (max == 0) {
        return 0;
    }
    // In 32-bit floats, as the server does: 53 of 100 gives 52.
    const float fraction = static_cast<float>(current) / static_cast<float>(max);
    const float percent = fraction * 100.0F;
    return TruncateToInt(percent);
}

void Participation::Add(const std::optional<Participation>& participation) {
    if (!participation.has_value()) {
        return;
    }
    // Both sides add up separately, so 1 of 2 plus 3 of 10 becomes 4 of 12, or 33 percent.
    current += participation->current;
    max += participation->max;
}

void Participation::Describe(Archive& archive) {
    GRIX_FIELDS(archive, current, max);
}

}  // namespace grix
