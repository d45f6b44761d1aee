/*
 * Runs a table of version pairs through one comparison: parts compare as numbers, so 1.10.0 passes
 * 1.9.5, and a malformed or empty version on either side gives false.
 */
#include <gtest/gtest.h>

#include "core/math/VersionCompare.h"

namespace grix {
namespace {

TEST(VersionCompare, ComparesNumberByNumber) {
    // An absent part ranks below a written zero: 1.2.0 passes 1.2, but 1.2 does not pass 1.2.0.
    const struct {
        const char* current;
        const char* wanted;
        bool expected;
    } cases[] = {{"1.10.0", "1.9.5", true}, {"1.2", "1.2", true},   {"1.2.0", "1.2", true},
                 {"1.2", "1.2.0", false},   {"beta", "1.0", false}, {"2", "1.0", false},
                 {"2.0", "", false},        {"2.-1", "1.0", false}, {"2.0.0.0.0", "1.0", false}};

    for (const auto& c : cases) {
        EXPECT_EQ(VersionCompare::IsVersionOrNewer(c.current, c.wanted), c.expected) << c.current << " " << c.wanted;
    }
}

}  // namespace
}  // namespace grix
