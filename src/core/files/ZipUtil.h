#pragma once

#include <filesystem>
#include <string>
#include <string_view>

/// gzip, for request bodies, answers and downloads. Bytes travel in strings. Corrupt or truncated data throws
/// std::runtime_error.
namespace grix::ZipUtil {

std::string GzipCompress(std::string_view unzipped);

/// The content as UTF-8 text, without a byte-order mark.
std::string GzipDecompress(std::string_view compressed);

/// Makes the file's folder. After a failure the file is as it was before.
void GzipDecompressToFile(const std::filesystem::path& filename, std::string_view compressed);

bool SeemsToBeGzipContent(std::string_view content);

}  // namespace grix::ZipUtil
