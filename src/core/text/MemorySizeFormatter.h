#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

/// Byte counts for people: 1536 is "1.5 kB". `format` is a pattern of FormatNumber.
namespace grix::MemorySizeFormatter {

std::string GetReadableSize(uint64_t size, std::string_view format = "0.#");

/// `sizes` names the units, each 1024 times the one before.
std::string GetReadableSize(uint64_t size, std::span<const std::string_view> sizes, std::string_view format);

}  // namespace grix::MemorySizeFormatter
