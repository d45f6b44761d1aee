#pragma once

#include <string_view>

/// Compares versions of two to four numbers with dots between them.
namespace grix::VersionCompare {

/// A missing number counts as below 0, so "1.2" is older than "1.2.0". False when either text is not a version.
bool IsVersionOrNewer(std::string_view currentVersion, std::string_view version);

/// Whether the device runs at least that version of iOS, which no device of this build does.
bool IsIosVersionOrNewer(std::string_view version);

}  // namespace grix::VersionCompare
