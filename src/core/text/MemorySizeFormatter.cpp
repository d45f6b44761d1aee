/*
 * Divides a byte count by 1024 until it is below 1024 or the units run out, then prints it with
 * the unit reached: 3145728 becomes 3072, then 3, and reads "3 MB" in the default format.
 */
#include "core/text/MemorySizeFormatter.h"

#include <fmt/format.h>

#include "base/Numbers.h"
#include "base/Require.h"

namespace grix::MemorySizeFormatter {

std::string GetReadableSize(uint64_t size, std::string_view format) {
    static constexpr std::string_view kUnits[] = {"B", "kB", "MB", "GB", "TB"};
    return GetReadableSize(size, kUnits, format);
}

std::string GetReadableSize(uint64_t size, std::span<const std::string_view> sizes, std::string_view format) {
    constexpr double kUnitStep = 1024;
    Require(!sizes.empty(), "there is a unit to give the size in");

    auto amount = static_cast<double>(size);
    size_t unit = 0;
    // The second test keeps `unit` inside the list, so a very large size stays in the last unit,
    // as in "5120 TB".
    while (amount >= kUnitStep && unit + 1 < sizes.size()) {
        amount /= kUnitStep;
        ++unit;
    }
    return fmt::format("{} {}", FormatNumber(amount, format), sizes[unit]);
}

}  // namespace grix::MemorySizeFormatter
