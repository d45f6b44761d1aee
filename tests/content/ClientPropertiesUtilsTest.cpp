/*
 * Writes client properties and reads them back by key, covering the default for a missing key or a
 * value of another type.
 */
#include <gtest/gtest.h>

#include "content/ClientPropertiesUtils.h"
#include "support/TestLog.h"

namespace grix::ClientPropertiesUtils {
namespace {

GRIX_ENUM(Hint, SawIntro);

TEST(ClientPropertiesUtils, ReadsBackWhatItWritesAndElseGivesTheDefault) {
    // The enumerator's name becomes the key, which is why the value is found under "SawIntro"
    // below.
    Properties properties = GetPropertiesToSet(Hint::SawIntro, *GetValue(std::optional(true)));
    properties["count"] = *GetValue(std::optional(-12));

    EXPECT_TRUE(GetBoolValue(properties, "SawIntro", false, true));
    EXPECT_EQ(GetIntValue(properties, "count", 7, true), -12);
    // The key exists but holds a bool, so the default is returned.
    EXPECT_EQ(GetIntValue(properties, "SawIntro", 7, true), 7);
    EXPECT_EQ(GetValue(properties, "name", "none", false), "none");
    EXPECT_EQ(GetValue(std::optional<bool>()), std::nullopt);

    // Announced before the read that logs it.
    TestLog::ExpectError("Failed to get required int value: gone");
    EXPECT_EQ(GetIntValue(properties, "gone", 7, true), 7);
}

}  // namespace
}  // namespace grix::ClientPropertiesUtils
