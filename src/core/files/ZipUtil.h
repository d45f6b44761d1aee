#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

/// gzip, for request bodies, answers and downloads. Bytes travel in strings. Corrupt or truncated data throws
/// std::runtime_error.
namespace grix::ZipUtil {

std::string GzipCompress(std::string_view unzipped);

/// The content as UTF-8 text, without a byte-order mark.
std::string GzipDecompress(std::string_view compressed);

/// Thrown when the unpacked content would pass the size that the caller allows.
struct TooLargeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The same, for content from outside: stops with TooLargeError as soon as the unpacked size passes `largest` bytes,
/// so that a small body cannot unpack to an unbounded one.
std::string GzipDecompress(std::string_view compressed, size_t largest);

/// The same, telling `growing` the memory that the unpacked content is about to take, before it takes it (while the
/// content moves to a larger room, the old room as well), so that the caller may stop the unpacking by throwing:
/// where many unpack at once, each within its bound, and together within another.
std::string GzipDecompress(std::string_view compressed, size_t largest, const std::function<void(size_t)>& growing);

/// Makes the file's folder. After a failure the file is as it was before.
void GzipDecompressToFile(const std::filesystem::path& filename, std::string_view compressed);

bool SeemsToBeGzipContent(std::string_view content);

}  // namespace grix::ZipUtil
