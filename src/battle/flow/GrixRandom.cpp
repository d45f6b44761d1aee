/*
 * Draws random integers from a seeded Mersenne Twister and, if asked to, keeps a text log of the
 * draws for comparing two runs.
 */
#include "battle/flow/GrixRandom.h"

#include "base/StackTrace.h"
#include "base/Strings.h"

namespace grix {

GrixRandom::GrixRandom(int seed, bool logUsage) : logUsage(logUsage), random(seed) {
    if (logUsage) {
        usages.push_back(fmt::format("GrixRandom created with seed {},", seed));
    }
}

int GrixRandom::Next(int minInclusive, int maxExclusive) {
    const int result = random.Next(minInclusive, maxExclusive);
    // Logged after the draw, so the count in the entry includes it.
    Log(result);
    return result;
}

int GrixRandom::Next(int maxExclusive) {
    const int result = random.Next(maxExclusive);
    Log(result);
    return result;
}

int GrixRandom::GetCount() const {
    return random.GetCount();
}

std::string GrixRandom::GetRandomLog() const {
    return Join(usages, "");
}

void GrixRandom::Log(int result) {
    if (!logUsage) {
        return;
    }

    constexpr int kOwnFrames = 2;
    const std::string callers = CaptureStackTrace(kOwnFrames);
    // Only the first line of the trace is kept; without a line break, `find` returns `npos` and
    // the whole text stays.
    usages.push_back(fmt::format("{} {} {},", GetCount(), result, Trim(callers.substr(0, callers.find('\n')))));
}

}  // namespace grix
