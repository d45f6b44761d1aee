#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "settings/ActiveBuildSettings.h"

namespace grix {
namespace {

// The build writes where it came from beside the package's settings, which leave those fields empty.
TEST(ActiveBuildSettings, NameTheCommitTheyWereBuiltFromWithItsShortIdForABuildNumber) {
    const ActiveBuildSettings& active = ActiveBuildSettings::Load();

    ASSERT_EQ(active.commit.size(), 40u);
    EXPECT_EQ(active.commit.find_first_not_of("0123456789abcdef"), std::string::npos) << active.commit;
    EXPECT_FALSE(active.buildTime.empty());
    const char* ciBuildNumber = std::getenv("BUILD_NUMBER");
    if (ciBuildNumber == nullptr || *ciBuildNumber == '\0') {
        EXPECT_EQ(active.jenkinsBuildNumber, active.commit.substr(0, 8));
    } else {
        EXPECT_EQ(active.jenkinsBuildNumber, ciBuildNumber);
    }
}

}  // namespace
}  // namespace grix
