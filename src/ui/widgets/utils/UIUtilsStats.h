#pragma once

namespace grix::UIUtils {

/// How a value compares with the one it replaces.
enum class ComparisonState { Better = 0, Same = 1, Worse = 2 };

}  // namespace grix::UIUtils
