#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Everything that the game and the engine log during one test. An error that the test did not expect fails it, and
/// a failed test prints its last lines.
///
///     TestLog::ExpectError("Failed to get item: Sword");
///     EXPECT_EQ(config.GetItem("Sword"), nullptr);
///     EXPECT_TRUE(TestLog::Contains("Saved file"));
///
/// Set GRIX_TEST_LOG=1 to see the lines as they are written.
namespace grix::TestLog {

enum class Level { Info, Warning, Error };

/// At least one error of this test, earlier or later, must contain the text. All that do are expected.
void ExpectError(std::string_view text);

/// Errors that contain the text may occur or not.
void AllowErrors(std::string_view text);

/// Whether a line of any level so far contains the text.
bool Contains(std::string_view text);

/// The lines of one level so far, oldest first.
std::vector<std::string> Lines(Level level);

/// Called by the hooks that listen to the logs, from any thread.
void Record(Level level, std::string_view text);

}  // namespace grix::TestLog
